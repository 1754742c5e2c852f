// Comparing the edited image with another one, as kavrel's diff does: every element whose
// value differs, slot by slot in catalog order; then the other image's values are carried
// into the edited one, and what still differs lies outside all elements (bytes after a
// text's first zero among them), listed as runs of bytes. The library holds the edited image
// again afterwards.
import {displayValue, jsonText, sameBytes, toHex} from './values.js';
import {elementPlace, readFamily, slotCount} from './image_session.js';

function hexRun(bytes, from, to) {
  return Array.from(bytes.subarray(from, to), (byte) => toHex([byte])).join(' ');
}

function offsets(from, to) {
  const hex = (offset) => `0x${offset.toString(16).toUpperCase().padStart(4, '0')}`;
  return to - from === 1 ? `byte ${from} (${hex(from)})` :
    `bytes ${from} to ${to - 1} (${hex(from)} to ${hex(to - 1)})`;
}

// [{target, text}] with target null for a run of bytes outside all elements.
export function compareImages(session, other) {
  const library = session.library;
  const edited = library.takeImage();
  library.setImage(other);
  const otherValues = session.families.map((family) => readFamily(library, family));
  library.setImage(edited);

  const differences = [];
  session.families.forEach((family, familyIndex) => {
    for (let slot = 0; slot < slotCount(family); ++slot) {
      const differing = [];
      family.elements.forEach((element, elementIndex) => {
        const a = session.value({familyIndex, slot, elementIndex});
        const b = otherValues[familyIndex].get(slot, elementIndex);
        if (sameBytes(a, b)) {
          return;
        }
        differing.push(elementIndex);
        const what = element.secret ? 'differs (secret)' :
          `${jsonText(displayValue(element, a))} -> ${jsonText(displayValue(element, b))}`;
        differences.push({target: {familyIndex, slot, elementIndex}, text: `${elementPlace(family, slot, element)}: ${what}`});
      });
      if (differing.length === 0) {
        continue;
      }
      if (family.exports.read) {
        library.readSlot(family, slot);
      }
      for (const elementIndex of differing) {
        library.setElement(family, slot, family.elements[elementIndex], otherValues[familyIndex].get(slot, elementIndex));
      }
      if (family.exports.write) {
        library.writeSlot(family, slot);
      }
    }
  });
  const carried = library.takeImage();
  library.setImage(edited);
  for (let i = 0; i < carried.length;) {
    if (carried[i] === other[i]) {
      ++i;
      continue;
    }
    let end = i;
    while (end < carried.length && carried[end] !== other[end]) {
      ++end;
    }
    differences.push({target: null,
      text: `${offsets(i, end)} outside all elements: ${hexRun(edited, i, end)} -> ${hexRun(other, i, end)}`});
    i = end;
  }
  return differences;
}
