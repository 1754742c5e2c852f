// The element catalog the page takes (catalog.json in the site, from kavrel elements --json),
// checked against its contract, docs/element-catalog.schema.json, which kavrel's and the
// Python package's tests check their catalog against too.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {readFile} from 'node:fs/promises';
import {join} from 'node:path';
import Ajv from 'ajv';
import {paths} from './harness.mjs';

const schema = JSON.parse(await readFile(join(paths.repository, 'docs/element-catalog.schema.json'), 'utf8'));
const validate = new Ajv({allErrors: true}).compile(schema);
const siteCatalog = async () => JSON.parse(await readFile(join(paths.site, 'catalog.json'), 'utf8'));

function complaints(catalog) {
  return validate(catalog) ? [] : validate.errors.map((error) => `${error.instancePath}: ${error.message}`);
}

test('the site\'s catalog holds to the contract', async () => {
  assert.deepEqual(complaints(await siteCatalog()), []);
});

test('a catalog that lost a field the page reads is refused, at every level', async () => {
  const catalog = await siteCatalog();
  const holders = [[], ['families', 4], ['families', 4, 'elements', 1], ['ale'], ['ale', 'items', 4],
    ['ale', 'settings_groups', 0], ['ale', 'settings_groups', 0, 'settings', 1]];
  for (const holder of holders) {
    const fields = holder.reduce((object, step) => object[step], catalog);
    for (const field of Object.keys(fields)) {
      const changed = structuredClone(catalog);
      delete holder.reduce((object, step) => object[step], changed)[field];
      assert.notDeepEqual(complaints(changed), [], `${holder.join('/')} without ${field}`);
    }
  }
});
