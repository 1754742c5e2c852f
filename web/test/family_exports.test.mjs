// The page's wiring of families to exports names only exports of the export list, and wires
// every family of the generated catalog, with the transfer calls its shape needs: a slot read
// and write for every family but those edited in place.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {readFile} from 'node:fs/promises';
import {join} from 'node:path';
import {familyExports} from '../src/family_exports.js';
import {paths} from './harness.mjs';

test('every family of the catalog is wired to exports of the export list', async () => {
  const listed = new Set((await readFile(paths.exportList, 'utf8')).split('\n')
    .map((line) => line.replace(/#.*/, '').trim()).filter((line) => line !== ''));
  const catalog = JSON.parse(await readFile(join(paths.site, 'catalog.json'), 'utf8'));
  assert.deepEqual(Object.keys(familyExports).sort(), catalog.families.map((family) => family.key).sort());
  for (const family of catalog.families) {
    const wiring = familyExports[family.key];
    const inPlace = wiring.read === undefined;
    assert.deepEqual(Object.keys(wiring).sort(), inPlace ? ['get', 'set'] : ['get', 'read', 'set', 'write'], family.key);
    assert.ok(!inPlace || family.shape === 'list', `${family.key} is edited in place but is not a list`);
    for (const name of Object.values(wiring)) {
      assert.ok(listed.has(name), `${family.key}: ${name} is not in the export list`);
    }
  }
});
