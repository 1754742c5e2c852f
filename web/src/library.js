// The library as the page calls it: the WebAssembly module built from the same sources as
// libKavrelDLL, reached only through its exports. Buffers handed to the exports live in the
// module's memory (malloc'd once); every value the page shows or stores passes through a get
// or a set export, so no layout is known here beyond the catalog's names and widths.
import loadKavrelDLL from '../KavrelDLL.js';

export class Library {
  static async load(catalog) {
    return new Library(await loadKavrelDLL(), catalog);
  }

  constructor(module, catalog) {
    this.module = module;
    this.catalog = catalog;
    this.imageSize = catalog.image_size;
    if (module._SizeofEntireE2() !== this.imageSize) {
      throw new Error(`the module's image size ${module._SizeofEntireE2()} is not the catalog's ${this.imageSize}`);
    }
    this.aleCapacity = catalog.ale.capacity;
    const widest = Math.max(4, ...catalog.families.flatMap((family) => family.elements.map((e) => e.width)),
      ...catalog.ale.items.map((item) => item.max_data_length),
      ...catalog.ale.settings_groups.map((group) => group.block_length));
    this.imageBuffer = module._malloc(Math.max(this.imageSize, this.aleCapacity));
    this.originalBuffer = module._malloc(this.imageSize);
    this.valueBuffer = module._malloc(widest);
    this.names = new Map();
    this.families = new Map(catalog.families.map((family) => [family.key, this.accessFor(family)]));
  }

  heap() {
    return this.module.HEAPU8;
  }

  // Calls the export of that C name (the module's glue names it with one more underscore).
  call(name, ...args) {
    const exported = this.module[`_${name}`];
    if (typeof exported !== 'function') {
      throw new Error(`the module has no export ${name}`);
    }
    return exported(...args);
  }

  // A zero-terminated copy of an element name in the module's memory, made once per name.
  namePointer(name) {
    let pointer = this.names.get(name);
    if (pointer === undefined) {
      pointer = this.module._malloc(name.length + 1);
      const heap = this.heap();
      for (let i = 0; i < name.length; ++i) {
        heap[pointer + i] = name.charCodeAt(i);
      }
      heap[pointer + name.length] = 0;
      this.names.set(name, pointer);
    }
    return pointer;
  }

  // The calls of one family through the exports its catalog entry names, shaped as the entry
  // says: a single record transfers without an index, a record of named elements passes
  // names, a text family passes the text alone, a list passes the entry's position (and the
  // slot too when edited in place, the family with no read and write).
  accessFor(family) {
    const wiring = family.exports;
    if (!wiring?.get || !wiring?.set) {
      throw new Error(`the catalog names no get and set exports of the family "${family.key}"`);
    }
    const indexed = family.slots > 0;
    const transfer = (name) => name ? (slot) => (indexed ? this.call(name, slot) : this.call(name)) : () => 1;
    const argumentsOf = (slot, element) => {
      switch (family.shape) {
        case 'record': return [this.namePointer(element.name)];
        case 'text': return [];
        case 'list': return wiring.read ? [family.elements.indexOf(element)] :
          [slot, family.elements.indexOf(element)];
        default: throw new Error(`unknown shape "${family.shape}" of family "${family.key}"`);
      }
    };
    return {
      read: transfer(wiring.read),
      write: transfer(wiring.write),
      get: (slot, element) => this.call(wiring.get, ...argumentsOf(slot, element), this.valueBuffer),
      set: (slot, element) => this.call(wiring.set, ...argumentsOf(slot, element), this.valueBuffer),
    };
  }

  expect(result, what) {
    if (result !== 1) {
      throw new Error(`the library refused ${what}`);
    }
  }

  setImage(bytes) {
    if (bytes.length !== this.imageSize) {
      throw new Error(`an image has ${this.imageSize} bytes, not ${bytes.length}`);
    }
    this.heap().set(bytes, this.imageBuffer);
    this.expect(this.call('_SetE2MemoryMap', this.imageBuffer), 'the image');
  }

  // Keeps the image as opened in the module's memory, for restoreSlot.
  keepOriginal(bytes) {
    this.heap().set(bytes, this.originalBuffer);
  }

  // Reads a slot of the image as opened into the family's working record, the image edited
  // so far staying the library's image: the working record is no part of the image, so the
  // image is taken aside, the original loaded and read, and the edited image loaded back.
  restoreSlot(family, slot) {
    this.expect(this.call('_GetE2MemoryMap', this.imageBuffer), 'to hand back the image');
    this.expect(this.call('_SetE2MemoryMap', this.originalBuffer), 'the image as opened');
    this.readSlot(family, slot);
    this.expect(this.call('_SetE2MemoryMap', this.imageBuffer), 'the edited image');
  }

  takeImage() {
    this.expect(this.call('_GetE2MemoryMap', this.imageBuffer), 'to hand back the image');
    return this.heap().slice(this.imageBuffer, this.imageBuffer + this.imageSize);
  }

  readSlot(family, slot) {
    this.expect(this.families.get(family.key).read(slot), `to read ${family.key} slot ${slot}`);
  }

  writeSlot(family, slot) {
    this.expect(this.families.get(family.key).write(slot), `to write ${family.key} slot ${slot}`);
  }

  // The bytes one get delivers for the element of the slot read last, as a view of the
  // module's memory that the next call overwrites.
  getElement(family, slot, element) {
    this.expect(this.families.get(family.key).get(slot, element), `to get ${family.key} ${element.name}`);
    return this.heap().subarray(this.valueBuffer, this.valueBuffer + element.width);
  }

  setElement(family, slot, element, bytes) {
    this.heap().set(bytes, this.valueBuffer);
    this.expect(this.families.get(family.key).set(slot, element), `to set ${family.key} ${element.name}`);
  }

  // ALE map: the exports named by the catalog's items and settings groups.
  clearAle() {
    this.call('_ClearALEMemoryMap');
  }

  loadAle(bytes) {
    const kept = bytes.subarray(0, this.aleCapacity);
    this.heap().set(kept, this.imageBuffer);
    this.call('_SetALEMemoryMap', this.imageBuffer, kept.length);
  }

  takeAle() {
    const count = this.call('_GetALEMemoryMap', this.imageBuffer);
    return this.heap().slice(this.imageBuffer, this.imageBuffer + count);
  }

  aleSize() {
    return this.call('ALEMM_rawdatasize_get');
  }

  // The data bytes of the extraction's buffer (length bytes) when the export returns 1.
  extract(exportName, args, length) {
    const heap = this.heap();
    heap.fill(0, this.valueBuffer, this.valueBuffer + length);
    const found = this.call(exportName, ...args, this.valueBuffer);
    return found === 1 ? heap.slice(this.valueBuffer, this.valueBuffer + length) : null;
  }

  append(exportName, bytes) {
    this.heap().set(bytes, this.valueBuffer);
    return this.call(exportName, this.valueBuffer);
  }
}
