// The page's reading of typed values, without a browser: what each field takes, the bytes the
// set export then reads (4 little-endian bytes, 1 for a lock, the text's width), and the
// reason given for what does not fit, worded as kavrel words it.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {displayValue, groupDigits, jsonText, parseField, parseValue, leadingText, shownValue} from '../src/values.js';

const unsigned = (bits) => ({name: 'u', kind: 'unsigned', bits, width: 4});
const signed = (bits) => ({name: 's', kind: 'signed', bits, width: 4});
const lock = {name: 'lock', kind: 'byte', bits: 8, width: 1};
const text = {name: 'text', kind: 'text', bits: 40, width: 5};

test('typed values that fit become the bytes the set export reads', () => {
  const cases = [
    [unsigned(3), '7', [7, 0, 0, 0]],
    [unsigned(32), '4294967295', [0xff, 0xff, 0xff, 0xff]],
    [unsigned(32), '0x12345678', [0x78, 0x56, 0x34, 0x12]],
    [unsigned(16), ' 0XfFfF ', [0xff, 0xff, 0, 0]],
    [unsigned(1), '-0', [0, 0, 0, 0]],
    [signed(8), '-128', [0x80, 0xff, 0xff, 0xff]],
    [signed(8), '127', [0x7f, 0, 0, 0]],
    [signed(2), '-1', [0xff, 0xff, 0xff, 0xff]],
    [lock, '255', [0xff]],
    [text, 'AB', [0x41, 0x42, 0, 0, 0]],
    [text, 'ÿé12x', [0xff, 0xe9, 0x31, 0x32, 0x78]],
    [text, '', [0, 0, 0, 0, 0]],
    [unsigned(32), '8 719 000', [0x98, 0x0a, 0x85, 0]],
    [unsigned(32), '8\u202f719\u202f000', [0x98, 0x0a, 0x85, 0]],
    [signed(32), '-1 000', [0x18, 0xfc, 0xff, 0xff]],
  ];
  for (const [element, typed, bytes] of cases) {
    assert.deepEqual(parseValue(element, typed), {bytes: Uint8Array.from(bytes)}, `${element.kind} ${typed}`);
  }
});

test('typed values that do not fit are refused with the reason', () => {
  const cases = [
    [unsigned(3), '8', '8 does not fit a field of 3 bits (0 to 7)'],
    [unsigned(32), '4294967296', '4294967296 does not fit a field of 32 bits (0 to 4294967295)'],
    [unsigned(3), '-1', '-1 does not fit a field of 3 bits (0 to 7)'],
    [signed(8), '-129', '-129 does not fit a signed field of 8 bits (-128 to 127)'],
    [signed(8), '128', '128 does not fit a signed field of 8 bits (-128 to 127)'],
    [lock, '0x100', '0x100 does not fit a one-byte field (0 to 255)'],
    [unsigned(8), '1e3', '"1e3" is not an integer'],
    [unsigned(8), '', '"" is not an integer'],
    [unsigned(8), '0x', '"0x" is not an integer'],
    [unsigned(32), '8  719', '"8  719" is not an integer'],
    [unsigned(32), '0x 12', '"0x 12" is not an integer'],
    [text, 'ABCDEF', 'text of 6 bytes is longer than the field\'s 5 bytes'],
    [text, 'A\u0000B', 'the text holds a zero byte at position 1, which would end it there'],
    [text, 'A\u0100', '"\u0100" is beyond U+00FF; each character stands for one byte'],
  ];
  for (const [element, typed, error] of cases) {
    assert.deepEqual(parseValue(element, typed), {error}, `${element.kind} ${JSON.stringify(typed)}`);
  }
});

test('a field that refuses a text that is no number says what it takes', () => {
  const cases = [
    [unsigned(32), '14.3', '"14.3" is not an integer: the field takes a whole number from 0 to 4294967295'],
    [signed(8), 'x', '"x" is not an integer: the field takes a whole number from -128 to 127'],
    [lock, '', '"" is not an integer: the field takes a whole number from 0 to 255'],
    [unsigned(3), '8', '8 does not fit a field of 3 bits (0 to 7)'],
    [text, 'ABCDEF', 'text of 6 bytes is longer than the field\'s 5 bytes'],
  ];
  for (const [element, typed, error] of cases) {
    assert.deepEqual(parseField(element, typed), {error}, `${element.kind} ${JSON.stringify(typed)}`);
  }
  assert.deepEqual(parseField(unsigned(3), '7'), parseValue(unsigned(3), '7'));
});

test('delivered bytes show as numbers and texts, and in change lines as kavrel writes JSON', () => {
  assert.equal(displayValue(unsigned(32), Uint8Array.of(0x78, 0x56, 0x34, 0x12)), 0x12345678);
  assert.equal(displayValue(unsigned(32), Uint8Array.of(0xff, 0xff, 0xff, 0xff)), 4294967295);
  assert.equal(displayValue(signed(8), Uint8Array.of(0x80, 0xff, 0xff, 0xff)), -128);
  assert.equal(displayValue(lock, Uint8Array.of(0xbb)), 187);
  assert.equal(displayValue(text, Uint8Array.of(0x41, 0, 0x42, 0x43, 0)), 'A');
  assert.equal(jsonText(-57), '-57');
  assert.equal(jsonText('a"b\\\n\u0006\u00e9~'), '"a\\"b\\\\\\n\\u0006\\u00e9~"');
});

test('numbers of five digits or more show in groups of three', () => {
  const cases = [[0, '0'], [1234, '1234'], [12345, '12\u202f345'], [8719000, '8\u202f719\u202f000'],
    [-8719000, '-8\u202f719\u202f000'], [4294967295, '4\u202f294\u202f967\u202f295'], ['Coast 12345', 'Coast 12345']];
  for (const [value, shown] of cases) {
    assert.equal(groupDigits(value), shown, String(value));
  }
  // A field groups a number's digits, never a text's: the text of digits shows as stored.
  assert.equal(shownValue(unsigned(32), Uint8Array.of(0x98, 0x0a, 0x85, 0)), '8\u202f719\u202f000');
  assert.equal(shownValue(text, Uint8Array.of(0x31, 0x36, 0x34, 0x32, 0x30)), '16420');
});

test('data shows the text it begins with when every byte of that text is printable', () => {
  const cases = [[[0x42, 0x41, 0x53, 0x45, 0, 0, 1, 0], 'BASE'], [[0x20, 0x7e], ' ~'], [[0x41, 0, 0x01], 'A'],
    [[0x41, 0x7f, 0], null], [[0x41, 0x01, 0], null], [[0, 0x41], null], [[0xff, 0xff], null], [[], null]];
  for (const [bytes, text] of cases) {
    assert.equal(leadingText(Uint8Array.from(bytes)), text, JSON.stringify(bytes));
  }
});
