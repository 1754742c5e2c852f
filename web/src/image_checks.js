// Signs that 32,768 bytes are no radio's image (a file of another kind that happens to have
// the size, a blank or a damaged dump): the library gives values no meaning and opens any
// such file, so the page opens it too and says what looks wrong.
import {displayValue} from './values.js';

const printable = (byte) => byte >= 0x20 && byte <= 0x7e;

// The elements of a family by name, as {family, familyIndex, elementIndex}, or null.
function find(families, key, name) {
  const familyIndex = families.findIndex((family) => family.key === key);
  const family = families[familyIndex];
  const elementIndex = family ? family.elements.findIndex((element) => name === undefined || element.name === name) : -1;
  return elementIndex < 0 ? null : {family, familyIndex, elementIndex};
}

// What looks wrong with the image as opened, one phrase each; none for a plausible image.
export function implausibleImage(session) {
  const bytes = session.original;
  if (bytes.every((byte) => byte === bytes[0])) {
    return [`every byte is 0x${bytes[0].toString(16).toUpperCase().padStart(2, '0')}`];
  }
  const found = [];
  const valid = find(session.families, 'channels', 'ChannelValid');
  if (valid) {
    const element = valid.family.elements[valid.elementIndex];
    let count = 0;
    for (let slot = 0; slot < Math.max(valid.family.slots, 1); ++slot) {
      const target = {familyIndex: valid.familyIndex, slot, elementIndex: valid.elementIndex};
      count += displayValue(element, session.openedValue(target)) === 1 ? 1 : 0;
    }
    if (count === 0) {
      found.push('no channel is marked valid (ChannelValid 1)');
    }
  }
  const labels = find(session.families, 'labels');
  if (labels) {
    let text = 0;
    let unprintable = 0;
    for (let slot = 0; slot < Math.max(labels.family.slots, 1); ++slot) {
      const value = session.openedValue({familyIndex: labels.familyIndex, slot, elementIndex: labels.elementIndex});
      const end = value.indexOf(0);
      for (const byte of value.subarray(0, end < 0 ? value.length : end)) {
        ++text;
        unprintable += printable(byte) ? 0 : 1;
      }
    }
    if (unprintable * 2 > text) {
      found.push(`most label bytes are unprintable (${unprintable} of ${text})`);
    }
  }
  return found;
}
