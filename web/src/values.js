// An element's value as the exports pass it (4 little-endian bytes for a number, the field's
// width for a text, one byte for a lock) and as a technician types and reads it, with the same
// rules and messages as kavrel: a number in decimal (with an optional minus sign) or in
// hexadecimal after 0x must fit its field; a text is one character per byte (U+0001 to
// U+00FF) and at most the field's width.

function littleEndian(bytes) {
  return (bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24) >>> 0;
}

// The text a get delivered: its bytes up to the first zero, one character per byte.
function textOf(bytes) {
  let text = '';
  for (const byte of bytes) {
    if (byte === 0) {
      break;
    }
    text += String.fromCharCode(byte);
  }
  return text;
}

// The value as the page shows it: a number, or the text.
export function displayValue(element, bytes) {
  switch (element.kind) {
    case 'unsigned': return littleEndian(bytes);
    case 'signed': return littleEndian(bytes) | 0;
    case 'byte': return bytes[0];
    case 'text': return textOf(bytes);
    default: throw new Error(`unknown kind "${element.kind}" of element ${element.name}`);
  }
}

// A value as JSON writes it in kavrel's messages: numbers plain, texts with every byte that
// is not printable ASCII as \u00XX (\n and the like by their short escapes).
export function jsonText(value) {
  if (typeof value === 'number') {
    return String(value);
  }
  const short = {'"': '\\"', '\\': '\\\\', '\b': '\\b', '\f': '\\f', '\n': '\\n', '\r': '\\r', '\t': '\\t'};
  let text = '"';
  for (const character of value) {
    const code = character.charCodeAt(0);
    if (short[character]) {
      text += short[character];
    } else if (code < 0x20 || code > 0x7e) {
      text += '\\u' + code.toString(16).padStart(4, '0');
    } else {
      text += character;
    }
  }
  return text + '"';
}

function fieldDescription(element) {
  switch (element.kind) {
    case 'signed': return `a signed field of ${element.bits} bits`;
    case 'byte': return 'a one-byte field';
    default: return `a field of ${element.bits} bits`;
  }
}

function rangeOf(element) {
  if (element.kind === 'signed') {
    const half = 1n << BigInt(element.bits - 1);
    return [-half, half - 1n];
  }
  return [0n, (1n << BigInt(element.kind === 'byte' ? 8 : element.bits)) - 1n];
}

function numberBytes(element, value) {
  const bits = BigInt.asUintN(32, value);
  if (element.kind === 'byte') {
    return Uint8Array.of(Number(bits & 0xffn));
  }
  return Uint8Array.of(Number(bits & 0xffn), Number(bits >> 8n & 0xffn), Number(bits >> 16n & 0xffn),
    Number(bits >> 24n & 0xffn));
}

// A number of five digits or more in groups of three, apart by a narrow no-break space
// (8 719 000); shorter numbers and texts as they are.
export const kGroupSeparator = '\u202f';

export function groupDigits(value) {
  const text = String(value);
  return /^-?[0-9]{5,}$/.test(text) ? text.replace(/\B(?=([0-9]{3})+$)/g, kGroupSeparator) : text;
}

// The value as a field shows it: numbers grouped, texts exactly as stored (a phone number
// or an MMSI is a text of digits, and editing it as shown must give back those bytes).
export function shownValue(element, bytes) {
  const value = displayValue(element, bytes);
  return element.kind === 'text' ? value : groupDigits(value);
}

// A space between two digits groups them and is dropped: 8 719 000 is 8719000.
function ungrouped(typed) {
  return typed.replace(/(?<=[0-9])[ \u00a0\u202f](?=[0-9])/g, '');
}

// {bytes} for the set export, or {error} saying why the typed value does not fit.
export function parseValue(element, typed) {
  if (element.kind === 'text') {
    return parseText(element, typed);
  }
  const written = typed.trim();
  const match = /^(-?)(?:0[xX]([0-9a-fA-F]+)|([0-9]+))$/.exec(ungrouped(written));
  if (!match) {
    return {error: `"${written}" is not an integer`};
  }
  const magnitude = match[2] !== undefined ? BigInt('0x' + match[2]) : BigInt(match[3]);
  const value = match[1] ? -magnitude : magnitude;
  const [low, high] = rangeOf(element);
  if (value < low || value > high) {
    return {error: `${written} does not fit ${fieldDescription(element)} (${low} to ${high})`};
  }
  return {bytes: numberBytes(element, value)};
}

// What a number field takes, in words: "a whole number from 0 to 7".
export function numberRange(element) {
  const [low, high] = rangeOf(element);
  return `a whole number from ${low} to ${high}`;
}

// parseValue as a field refuses: a typed text that is no number also says what the field
// takes (kavrel's reason alone names only what was typed).
export function parseField(element, typed) {
  const result = parseValue(element, typed);
  if (result.error && element.kind !== 'text' && result.error.endsWith('is not an integer')) {
    return {error: `${result.error}: the field takes ${numberRange(element)}`};
  }
  return result;
}

// The bytes of a text of one character per byte, or {error} for a character beyond U+00FF.
export function textBytes(typed) {
  const bytes = [];
  for (const character of typed) {
    const code = character.codePointAt(0);
    if (code > 0xff) {
      return {error: `"${character}" is beyond U+00FF; each character stands for one byte`};
    }
    bytes.push(code);
  }
  return {bytes: Uint8Array.from(bytes)};
}

function parseText(element, typed) {
  const {bytes, error} = textBytes(typed);
  if (error) {
    return {error};
  }
  const zero = bytes.indexOf(0);
  if (zero >= 0) {
    return {error: `the text holds a zero byte at position ${zero}, which would end it there`};
  }
  if (bytes.length > element.width) {
    return {error: `text of ${bytes.length} bytes is longer than the field's ${element.width} bytes`};
  }
  const value = new Uint8Array(element.width);
  value.set(bytes);
  return {bytes: value};
}

export function sameBytes(a, b) {
  return a.length === b.length && a.every((byte, i) => byte === b[i]);
}

// Two values that may be absent (undefined, as an ALE entry the map does not hold): the same
// when both are absent or both hold the same bytes.
export function sameValue(a, b) {
  return a === undefined || b === undefined ? a === b : sameBytes(a, b);
}

// Hexadecimal text of bytes, upper case, and its inverse (null for anything but pairs of
// hexadecimal digits).
export function toHex(bytes) {
  return Array.from(bytes, (byte) => byte.toString(16).toUpperCase().padStart(2, '0')).join('');
}

export function fromHex(text) {
  const digits = text.replace(/\s+/g, '');
  if (digits.length % 2 !== 0 || /[^0-9a-fA-F]/.test(digits)) {
    return null;
  }
  return Uint8Array.from(digits.match(/../g) ?? [], (pair) => parseInt(pair, 16));
}

// {bytes} of exactly `length` bytes typed in hexadecimal, or {error}.
export function hexBytes(typed, length) {
  const bytes = fromHex(typed);
  if (!bytes) {
    return {error: `expected ${length} bytes as ${2 * length} hexadecimal digits`};
  }
  if (bytes.length !== length) {
    return {error: `holds ${bytes.length} bytes, the item takes exactly ${length}`};
  }
  return {bytes};
}

// The text that data begins with: its bytes up to the first zero (or to its end) when there
// is at least one and every one is printable ASCII; null for anything else.
export function leadingText(bytes) {
  let end = bytes.indexOf(0);
  if (end < 0) {
    end = bytes.length;
  }
  if (end === 0) {
    return null;
  }
  let text = '';
  for (let i = 0; i < end; ++i) {
    if (bytes[i] < 0x20 || bytes[i] > 0x7e) {
      return null;
    }
    text += String.fromCharCode(bytes[i]);
  }
  return text;
}

// The room of the text that data begins with: its bytes and the zeros after them, up to the
// next byte that is not zero (the data's next field), or to the data's end.
export function textRoom(bytes) {
  let end = bytes.indexOf(0);
  if (end < 0) {
    return bytes.length;
  }
  while (end < bytes.length && bytes[end] === 0) {
    ++end;
  }
  return end;
}

// {bytes}: the data with its leading text replaced by the typed one (printable ASCII, in the
// text's room, the rest of the room zero), or {error}.
export function withLeadingText(bytes, typed) {
  const room = textRoom(bytes);
  if (/[^\x20-\x7e]/.test(typed)) {
    const [character] = typed.match(/[^\x20-\x7e]/);
    return {error: `${JSON.stringify(character)} is not printable ASCII, which a text here holds (space to ~)`};
  }
  if (typed.length > room) {
    return {error: `text of ${typed.length} characters is longer than the ${room} bytes before the data that follows it`};
  }
  const result = Uint8Array.from(bytes);
  result.fill(0, 0, room);
  for (let i = 0; i < typed.length; ++i) {
    result[i] = typed.charCodeAt(i);
  }
  return {bytes: result};
}
