// The value cases shared with kavrel's and the Python package's tests
// (tests/shared_cases/element_values.json): the page gives the bytes or the refusal each case
// states, a number typed as the text a technician types.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {parseValue, toHex} from '../src/values.js';

const {cases} = JSON.parse(readFileSync(new URL('../../tests/shared_cases/element_values.json', import.meta.url)));

function elementOfShape(shape) {
  switch (shape.kind) {
    case 'text': return {name: 'value', kind: 'text', bits: 8 * shape.width, width: shape.width};
    case 'byte': return {name: 'value', kind: 'byte', bits: 8, width: 1};
    default: return {name: 'value', kind: shape.kind, bits: shape.bits, width: 4};
  }
}

test('each shared case gives its bytes or its refusal', () => {
  assert.ok(cases.length > 0);
  for (const c of cases) {
    const result = parseValue(elementOfShape(c.element), String(c.value));
    const what = JSON.stringify(c);
    if (c.bytes !== undefined) {
      assert.equal(result.error, undefined, what);
      assert.equal(toHex(result.bytes).toLowerCase(), c.bytes, what);
    } else {
      assert.ok(result.error?.includes(c.refused), `${what} gave ${JSON.stringify(result)}`);
    }
  }
});
