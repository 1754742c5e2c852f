// The page calls the library only by the export names of the generated catalog: every one
// of them is in the export list, and every family names the calls its shape needs (a get
// and a set, and a slot read and write for every family but those edited in place).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {readFile} from 'node:fs/promises';
import {join} from 'node:path';
import {paths} from './harness.mjs';

const exportList = async () => new Set((await readFile(paths.exportList, 'utf8')).split('\n')
  .map((line) => line.replace(/#.*/, '').trim()).filter((line) => line !== ''));
const generatedCatalog = async () => JSON.parse(await readFile(join(paths.site, 'catalog.json'), 'utf8'));

test('every family of the catalog names exports of the export list, as its shape needs', async () => {
  const listed = await exportList();
  const catalog = await generatedCatalog();
  assert.equal(catalog.families.length, 12);
  for (const family of catalog.families) {
    const wiring = family.exports;
    const inPlace = wiring.read === undefined;
    assert.deepEqual(Object.keys(wiring).sort(), inPlace ? ['get', 'set'] : ['get', 'read', 'set', 'write'], family.key);
    assert.ok(!inPlace || family.shape === 'list', `${family.key} is edited in place but is not a list`);
    for (const name of Object.values(wiring)) {
      assert.ok(listed.has(name), `${family.key}: ${name} is not in the export list`);
    }
  }
});

test('every export the catalog names for the ALE map is in the export list', async () => {
  const listed = await exportList();
  const {ale} = await generatedCatalog();
  const named = [...ale.items.flatMap((item) => [item.append, item.extract]),
    ...ale.settings_groups.flatMap((group) => [group.append, ...group.settings.map((setting) => setting.extract)])];
  assert.equal(named.length, 5 * 2 + 3 + 24);
  for (const name of named) {
    assert.ok(listed.has(name), `${name} is not in the export list`);
  }
});
