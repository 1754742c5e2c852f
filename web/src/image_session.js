// One opened image and the technician's edits to it. The image as opened is kept whole; the
// library's image is always that image with the edits applied through the exports, in
// catalog order, a slot read, its changed elements set and the slot written back, as kavrel's
// apply does. An edit back to the value the image holds is dropped rather than set (a text
// set clears the bytes after the text's first zero, which belong to no element), so bytes
// outside the edited elements keep their values and a save is byte-exact.
import {displayValue, jsonText, sameBytes} from './values.js';

const key = (familyIndex, slot, elementIndex) => `${familyIndex}/${slot}/${elementIndex}`;

export function slotCount(family) {
  return family.slots > 0 ? family.slots : 1;
}

// The place of an element as kavrel's paths write it: channels[7].Mode, settings.ScanRate,
// scantables[2][5], labels[3].
export function elementPlace(family, slot, element) {
  const place = family.slots > 0 ? `${family.key}[${slot}]` : family.key;
  switch (family.shape) {
    case 'record': return `${place}.${element.name}`;
    case 'list': return `${place}[${element.name}]`;
    default: return place;
  }
}

export class ImageSession {
  constructor(library, bytes, fileName) {
    this.library = library;
    this.families = library.catalog.families;
    this.fileName = fileName;
    this.original = Uint8Array.from(bytes);
    this.edits = new Map();
    library.setImage(this.original);
    this.originalValues = this.families.map((family) => this.readAll(family));
  }

  // Every element's value of every slot, as the library delivers it now.
  readAll(family) {
    const slots = [];
    for (let slot = 0; slot < slotCount(family); ++slot) {
      this.library.readSlot(family, slot);
      slots.push(family.elements.map((element) => this.library.getElement(family, slot, element)));
    }
    return slots;
  }

  originalValue(familyIndex, slot, elementIndex) {
    return this.originalValues[familyIndex][slot][elementIndex];
  }

  value(familyIndex, slot, elementIndex) {
    return this.edits.get(key(familyIndex, slot, elementIndex))?.bytes ??
      this.originalValue(familyIndex, slot, elementIndex);
  }

  displayed(familyIndex, slot, elementIndex) {
    return displayValue(this.families[familyIndex].elements[elementIndex], this.value(familyIndex, slot, elementIndex));
  }

  isEdited(familyIndex, slot, elementIndex) {
    return this.edits.has(key(familyIndex, slot, elementIndex));
  }

  // Takes a value for an element (bytes as the set export reads them); a value equal to the
  // opened image's drops the edit.
  edit(familyIndex, slot, elementIndex, bytes) {
    const id = key(familyIndex, slot, elementIndex);
    if (sameBytes(bytes, this.originalValue(familyIndex, slot, elementIndex))) {
      this.edits.delete(id);
    } else {
      this.edits.set(id, {familyIndex, slot, elementIndex, bytes: Uint8Array.from(bytes)});
    }
    this.apply();
  }

  revertAll() {
    this.edits.clear();
    this.apply();
  }

  sortedEdits() {
    return [...this.edits.values()].sort((a, b) =>
      a.familyIndex - b.familyIndex || a.slot - b.slot || a.elementIndex - b.elementIndex);
  }

  apply() {
    const library = this.library;
    library.setImage(this.original);
    const edits = this.sortedEdits();
    for (let i = 0; i < edits.length;) {
      const {familyIndex, slot} = edits[i];
      const family = this.families[familyIndex];
      library.readSlot(family, slot);
      for (; i < edits.length && edits[i].familyIndex === familyIndex && edits[i].slot === slot; ++i) {
        library.setElement(family, slot, family.elements[edits[i].elementIndex], edits[i].bytes);
      }
      library.writeSlot(family, slot);
    }
  }

  // The edited image as the library hands it back.
  save() {
    return this.library.takeImage();
  }

  // The differences between the opened image and the edited one, as kavrel's diff lists
  // them: every element whose value the library now delivers differently, in catalog order.
  changes() {
    const lines = [];
    for (const {familyIndex, slot, elementIndex} of this.sortedEdits()) {
      const family = this.families[familyIndex];
      const element = family.elements[elementIndex];
      this.library.readSlot(family, slot);
      const now = this.library.getElement(family, slot, element);
      const before = this.originalValue(familyIndex, slot, elementIndex);
      if (sameBytes(now, before)) {
        continue;
      }
      const what = element.secret ? 'differs (secret)' :
        `${jsonText(displayValue(element, before))} -> ${jsonText(displayValue(element, now))}`;
      lines.push({familyIndex, slot, elementIndex, text: `${elementPlace(family, slot, element)}: ${what}`});
    }
    return lines;
  }
}
