// The document cases shared with kavrel's and the Python package's tests
// (tests/shared_cases/document_cases.json) that the page takes part in: it writes each
// element's place and change as kavrel does, and takes each ALE value typed into its field as the map
// then holds it (hexadecimal in upper case, a message as its text), or refuses it with
// kavrel's reason. The page reads no image or ALE documents, so their cases are not its.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {readFile} from 'node:fs/promises';
import {join} from 'node:path';
import {paths} from './harness.mjs';
import {elementPlace} from '../src/image_session.js';
import {isMessage, messageRoom} from '../src/ale_session.js';
import {hexBytes, jsonText, toHex} from '../src/values.js';
import {messageBytes, settingBytes} from '../src/views/ale_view.js';

const cases = JSON.parse(readFileSync(new URL('../../tests/shared_cases/document_cases.json', import.meta.url)));
const catalog = JSON.parse(await readFile(join(paths.site, 'catalog.json'), 'utf8'));

function section(name) {
  const found = cases[name].cases;
  assert.ok(found.length > 0, name);
  return found;
}

test('each place is written as kavrel writes it', () => {
  for (const c of section('places')) {
    const family = catalog.families.find((candidate) => candidate.key === c.family);
    const element = family.elements.find((candidate) => candidate.name === c.element);
    assert.equal(elementPlace(family, c.slot ?? 0, element), c.place, JSON.stringify(c));
  }
});

test('each element\'s change is written as kavrel\'s diff writes it', () => {
  for (const c of section('differences')) {
    for (const {place, before, after, line} of c.differences) {
      assert.equal(`${place}: ${jsonText(before)} -> ${jsonText(after)}`, line, JSON.stringify(c));
    }
  }
});

// The field's reading of a typed value: {bytes} or {error}, and the bytes as a dump shows them.
function typedInto(member, key, typed) {
  const item = catalog.ale.items.find((candidate) => candidate.key === member);
  if (item) {
    return isMessage(item) ? [messageBytes(typed, messageRoom(item)), (bytes) => String.fromCharCode(...bytes)] :
      [hexBytes(typed, item.data_length - 1), toHex];
  }
  const group = catalog.ale.settings_groups.find((candidate) => candidate.key === member);
  const setting = group.settings.find((candidate) => candidate.name === key);
  return [settingBytes(typed, setting.length), toHex];
}

test('each ALE value is held as a dump shows it, or refused with kavrel\'s reason', () => {
  for (const c of section('ale_values')) {
    const [result, shown] = typedInto(c.member, c.key, c.value);
    const what = JSON.stringify(c);
    if (c.holds !== undefined) {
      assert.equal(result.error, undefined, what);
      assert.equal(shown(result.bytes), c.holds, what);
    } else {
      assert.ok(result.error?.includes(c.refused), `${what} gave ${JSON.stringify(result)}`);
    }
  }
});
