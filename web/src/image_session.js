// One opened image and the technician's edits to it. The image as opened is kept whole (in
// the page and in the module's memory); an edit rebuilds its one slot as kavrel's apply does:
// the slot as opened read, the slot's edited elements set in catalog order, the slot written
// back. An edit back to the value the image held drops that element's edit rather than
// setting it (a text set clears the bytes after the text's first zero, which belong to no
// element), so bytes outside the edited elements keep their values and a save is byte-exact.
//
// A target names one element of one slot: {familyIndex, slot, elementIndex}.
import {displayValue, jsonText, sameBytes, shownValue} from './values.js';
import {implausibleImage} from './image_checks.js';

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

// Every element's value of every slot of one family in one buffer, each element's bytes at
// a fixed place: a grid of thousands of values costs one allocation, not thousands.
export class FamilyValues {
  constructor(family) {
    this.family = family;
    this.offsets = [];
    let width = 0;
    for (const element of family.elements) {
      this.offsets.push(width);
      width += element.width;
    }
    this.widths = family.elements.map((element) => element.width);
    this.slotWidth = width;
    this.bytes = new Uint8Array(width * slotCount(family));
  }

  get(slot, elementIndex) {
    const at = slot * this.slotWidth + this.offsets[elementIndex];
    return this.bytes.subarray(at, at + this.widths[elementIndex]);
  }

  set(slot, elementIndex, bytes) {
    this.bytes.set(bytes, slot * this.slotWidth + this.offsets[elementIndex]);
  }

  copy() {
    const copy = new FamilyValues(this.family);
    copy.bytes.set(this.bytes);
    return copy;
  }
}

// Every element's value of every slot of a family, as the library delivers them now.
export function readFamily(library, family) {
  const values = new FamilyValues(family);
  for (let slot = 0; slot < slotCount(family); ++slot) {
    library.readSlot(family, slot);
    family.elements.forEach((element, elementIndex) => {
      values.set(slot, elementIndex, library.getElement(family, slot, element));
    });
  }
  return values;
}

export class ImageSession {
  kind = 'image';

  constructor(library, bytes, fileName) {
    this.library = library;
    this.families = library.catalog.families;
    this.fileName = fileName;
    this.original = Uint8Array.from(bytes);
    library.setImage(this.original);
    library.keepOriginal(this.original);
    this.openedValues = this.families.map((family) => readFamily(library, family));
    this.values = this.openedValues.map((values) => values.copy());
    // The values of the file as last saved (as opened until the first save).
    this.savedValues = this.openedValues;
    const implausible = implausibleImage(this);
    this.warnings = implausible.length === 0 ? [] :
      [`opened, but it does not look like a radio's image: ${implausible.join('; ')}`];
    // "read export/slot" -> Map(familyIndex * 1024 + elementIndex -> {familyIndex, slot,
    // elementIndex, bytes}): the elements edited in that slot.
    this.slotEdits = new Map();
  }

  key({familyIndex, slot, elementIndex}) {
    return `${familyIndex}/${slot}/${elementIndex}`;
  }

  // Catalog order, as kavrel's diff lists the differences.
  order({familyIndex, slot, elementIndex}) {
    return (familyIndex * 1024 + slot) * 1024 + elementIndex;
  }

  family(target) {
    return this.families[target.familyIndex];
  }

  element(target) {
    return this.family(target).elements[target.elementIndex];
  }

  place(target) {
    return elementPlace(this.family(target), target.slot, this.element(target));
  }

  value({familyIndex, slot, elementIndex}) {
    return this.values[familyIndex].get(slot, elementIndex);
  }

  openedValue({familyIndex, slot, elementIndex}) {
    return this.openedValues[familyIndex].get(slot, elementIndex);
  }

  isEdited(target) {
    return !sameBytes(this.value(target), this.openedValue(target));
  }

  shown(target) {
    return shownValue(this.element(target), this.value(target));
  }

  // Gives the element these bytes (as the set export reads them) and keeps what the library
  // then delivers for it.
  put(target, bytes) {
    const {familyIndex, slot, elementIndex} = target;
    const family = this.family(target);
    const element = this.element(target);
    // Families read by the same export share one record (the menu locks live in the
    // settings record): a slot is rebuilt with the edits of all of them.
    const slotKey = `${family.exports.read ?? family.key}/${slot}`;
    const edits = this.slotEdits.get(slotKey) ?? new Map();
    const order = familyIndex * 1024 + elementIndex;
    if (sameBytes(bytes, this.openedValue(target))) {
      edits.delete(order);
    } else {
      edits.set(order, {familyIndex, slot, elementIndex, bytes: Uint8Array.from(bytes)});
    }
    if (edits.size === 0) {
      this.slotEdits.delete(slotKey);
    } else {
      this.slotEdits.set(slotKey, edits);
    }
    const library = this.library;
    if (family.exports.read) {
      library.restoreSlot(family, slot);
      for (const index of [...edits.keys()].sort((a, b) => a - b)) {
        const edit = edits.get(index);
        library.setElement(this.families[edit.familyIndex], slot, this.element(edit), edit.bytes);
      }
      library.writeSlot(family, slot);
    } else {
      // Edited in place: a numeric element's set touches its own bytes and no others.
      library.setElement(family, slot, element, edits.get(order)?.bytes ?? this.openedValue(target));
    }
    this.values[familyIndex].set(slot, elementIndex, library.getElement(family, slot, element));
  }

  // The change line of one element, as kavrel's diff words it, or null when it is unchanged.
  change(target) {
    if (!this.isEdited(target)) {
      return null;
    }
    const element = this.element(target);
    const what = element.secret ? 'differs (secret)' : `${jsonText(displayValue(element, this.openedValue(target)))}` +
      ` -> ${jsonText(displayValue(element, this.value(target)))}`;
    return `${this.place(target)}: ${what}`;
  }

  // Every changed element with its line, in catalog order.
  changes() {
    const targets = [];
    for (const edits of this.slotEdits.values()) {
      targets.push(...edits.values());
    }
    return targets.filter((target) => this.isEdited(target)).sort((a, b) => this.order(a) - this.order(b))
      .map(({familyIndex, slot, elementIndex}) => {
        const target = {familyIndex, slot, elementIndex};
        return {target, text: this.change(target)};
      });
  }

  // Every field with its place and value, for the page's filter.
  * fields() {
    for (let familyIndex = 0; familyIndex < this.families.length; ++familyIndex) {
      const family = this.families[familyIndex];
      for (let slot = 0; slot < slotCount(family); ++slot) {
        for (let elementIndex = 0; elementIndex < family.elements.length; ++elementIndex) {
          const target = {familyIndex, slot, elementIndex};
          const element = family.elements[elementIndex];
          yield {target, place: elementPlace(family, slot, element), name: element.name,
            numeric: element.kind !== 'text', values: element.secret ? [] : [shownValue(element, this.values[familyIndex].get(slot, elementIndex))]};
        }
      }
    }
  }

  // The edited image as the library hands it back.
  save() {
    return this.library.takeImage();
  }

  // The values as they are now are those of the file saved.
  markSaved() {
    this.savedValues = this.values.map((values) => values.copy());
  }

  // How many elements differ from the file as last saved: a family whose values are all as
  // saved costs one comparison of its buffer.
  unsavedCount() {
    let count = 0;
    this.families.forEach((family, familyIndex) => {
      const now = this.values[familyIndex];
      const saved = this.savedValues[familyIndex];
      if (sameBytes(now.bytes, saved.bytes)) {
        return;
      }
      for (let slot = 0; slot < slotCount(family); ++slot) {
        family.elements.forEach((element, elementIndex) => {
          count += sameBytes(now.get(slot, elementIndex), saved.get(slot, elementIndex)) ? 0 : 1;
        });
      }
    });
    return count;
  }
}
