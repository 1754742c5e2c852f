// The editor on an ALE map in a real browser: a map that kavrel built opens and saves to
// the same bytes; an edited setting, a new element and a removed one save as kavrel builds
// the same document; a setting or element that does not fit is refused at its field.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {Editor, join, kavrel, paths, readFile, scratch, writeFile} from './harness.mjs';

let editor;
let folder;
let document;
let built;
before(async () => {
  folder = await scratch('ale');
  document = JSON.parse(await readFile(join(paths.fixtures, 'ale_map.json'), 'utf8'));
  built = join(folder, 'ale_map.bin');
  kavrel('ale', 'build', join(paths.fixtures, 'ale_map.json'), '-o', built);
  editor = await Editor.open();
});
after(async () => editor?.close());

test('maps open with their elements, messages and settings and save unchanged', async () => {
  await editor.openAle(built);
  assert.equal(await editor.page.textContent('#status'), 'Opened ale_map.bin, 970 bytes.');
  assert.equal(await editor.value('AddressTableElement[7]'), document.AddressTableElement['7']);
  await editor.tab('TxOrderwireMessageElement');
  assert.equal(await editor.value('TxOrderwireMessageElement[4]'), document.TxOrderwireMessageElement['4']);
  await editor.tab('SoundingSettings');
  assert.equal(await editor.value('SoundingSettings.GlobalNextSound'), document.SoundingSettings.GlobalNextSound);
  // Every setting in hexadecimal, a one-byte one as two digits.
  assert.equal(await editor.value('SoundingSettings.SoundingMode'),
    document.SoundingSettings.SoundingMode.toString(16).toUpperCase().padStart(2, '0'));
  const saved = await editor.save(folder);
  assert.ok(saved.bytes.equals(await readFile(built)), 'the saved map differs from the opened one');
  assert.deepEqual(await editor.changes(), []);

  await editor.openAle(paths.sampleAle);
  assert.equal(await editor.page.textContent('#status'), `Opened sample_ale.bin, ${(await readFile(paths.sampleAle)).length} bytes.`);
  const sample = await editor.save(folder);
  assert.ok(sample.bytes.equals(await readFile(paths.sampleAle)), 'the saved sample map differs from examples/sample_ale.bin');
});

test('a map that a rebuild would not give back whole is opened with a warning', async () => {
  const twice = join(folder, 'twice.bin');
  const map = await readFile(built);
  await writeFile(twice, Buffer.concat([map, map]));
  await editor.openAle(twice);
  assert.match(await editor.page.textContent('#status'),
    /^twice\.bin: saving builds the map anew .* will not be byte for byte the same$/);
  const saved = await editor.save(folder);
  assert.ok(saved.bytes.equals(map), 'the second copy of every record should be left out');
});

test('edits save as kavrel builds the edited document', async () => {
  await editor.openAle(built);
  await editor.tab('SystemSettings');
  await editor.type('SystemSettings.ScanRate', '1A');
  await editor.type('SystemSettings.ActivityTimeout', '1E00');
  await editor.tab('ScanListElement');
  // A removal is undone and redone as any edit.
  await editor.page.click('button:text("Remove")');
  assert.equal(await editor.page.locator('[data-field="ScanListElement[7]"]').count(), 0);
  await editor.page.click('#undo');
  assert.equal(await editor.value('ScanListElement[7]'), document.ScanListElement['7']);
  await editor.page.click('#redo');
  assert.equal(await editor.page.locator('[data-field="ScanListElement[7]"]').count(), 0);
  await editor.page.fill('input[aria-label="index of the new element"]', '3');
  await editor.page.click('button:text("Add element")');
  const data = '0102030405060708090A0B0C0D0E0F101112131415161718191A1B1C';
  await editor.type('ScanListElement[3]', data);
  const saved = await editor.save(folder);

  const edited = structuredClone(document);
  edited.SystemSettings.ScanRate = 0x1a;
  edited.SystemSettings.ActivityTimeout = '1E00';
  edited.ScanListElement = {3: data};
  await writeFile(join(folder, 'edited.json'), JSON.stringify(edited));
  const expected = join(folder, 'expected.bin');
  kavrel('ale', 'build', join(folder, 'edited.json'), '-o', expected);
  assert.ok(saved.bytes.equals(await readFile(expected)), 'the saved map differs from kavrel ale build\'s');
  assert.equal((await editor.changes()).length, 4);
  assert.deepEqual(editor.requestsAfterLoading(), []);
});

test('values that do not fit are refused at their fields', async () => {
  await editor.openAle(built);
  const cases = [
    {tab: 'AddressTableElement', place: 'AddressTableElement[1]', typed: 'ABCD',
      reason: 'holds 2 bytes, the item takes exactly 46'},
    {tab: 'AddressTableElement', place: 'AddressTableElement[1]', typed: 'XY', reason: 'expected 46 bytes as 92 hexadecimal digits'},
    {tab: 'TxOrderwireMessageElement', place: 'TxOrderwireMessageElement[0]', typed: 'M'.repeat(91),
      reason: 'message of 91 bytes is longer than the 90 bytes an extraction returns'},
    {tab: 'SystemSettings', place: 'SystemSettings.ScanRate', typed: '300',
      reason: 'expected 1 bytes as 2 hexadecimal digits'},
    {tab: 'SystemSettings', place: 'SystemSettings.ActivityTimeout', typed: '0A', reason: 'holds 1 bytes, the item takes exactly 2'},
  ];
  const had = new Map();
  for (const {tab, place, typed, reason} of cases) {
    await editor.tab(tab);
    if (!had.has(place)) {
      had.set(place, await editor.value(place));
    }
    await editor.type(place, typed);
    await editor.expectRefused(place, reason);
  }
  // Saving is refused while a field holds a refused value: it takes the technician to that
  // field, where Escape puts back the value the field had.
  for (const [place, value] of had) {
    await editor.page.click('#save');
    assert.match(await editor.page.textContent('#status'), new RegExp(`^Not saved: ${place.replace(/[[\].]/g, '\\$&')} holds `));
    assert.equal(await editor.page.evaluate(() => document.activeElement.dataset.place), place);
    await editor.page.keyboard.press('Escape');
    assert.equal(await editor.fieldClass(place), 'field', place);
    assert.equal(await editor.value(place), value, place);
  }
  const saved = await editor.save(folder);
  assert.ok(saved.bytes.equals(await readFile(built)));
});

test('a new map is built from what is typed, and a group only whole', async () => {
  assert.equal(await editor.reported(() => editor.page.click('#new-ale')), 'Opened new-ale-map.bin, 0 bytes.');
  assert.deepEqual(await editor.changes(), [], 'an untouched new map lists changes');
  const data = 'AA'.repeat(46);
  await editor.page.fill('input[aria-label="index of the new element"]', '5');
  await editor.page.click('button:text("Add element")');
  assert.equal(await editor.focused(), 'AddressTableElement[5]', 'a new element\'s field takes the focus');
  await editor.type('AddressTableElement[5]', data);
  await editor.tab('CallSettings');
  await editor.type('CallSettings.ScanListSelection', 2);
  await editor.tab('SoundingSettings');
  await editor.type('SoundingSettings.SoundingMode', 1);
  await editor.page.click('#save');
  assert.equal(await editor.page.textContent('#status'), 'Not saved: SoundingSettings: a group is saved whole, and ' +
    'TxSoundLength, GlobalSoundingAddress, GlobalSoundingInterval, GlobalNextSound are missing');

  for (const [name, value] of [['TxSoundLength', 4], ['GlobalSoundingAddress', 5], ['GlobalSoundingInterval', '00003C00'],
    ['GlobalNextSound', '10203040']]) {
    await editor.type(`SoundingSettings.${name}`, value);
  }
  const saved = await editor.save(folder);
  const made = {AddressTableElement: {5: data}, CallSettings: {ScanListSelection: 2},
    SoundingSettings: {SoundingMode: 1, TxSoundLength: 4, GlobalSoundingAddress: 5, GlobalSoundingInterval: '00003C00',
      GlobalNextSound: '10203040'}};
  await writeFile(join(folder, 'new.json'), JSON.stringify(made));
  const expected = join(folder, 'new-expected.bin');
  kavrel('ale', 'build', join(folder, 'new.json'), '-o', expected);
  assert.ok(saved.bytes.equals(await readFile(expected)), 'the new map differs from kavrel ale build\'s');
});

test('a station name is edited as text where the data begins with one, in the room it has', async () => {
  // BASE, zeros up to byte 15, then the element's next field; an element of no text.
  const named = Buffer.alloc(46);
  named.write('BASE');
  named[16] = 0x07;
  const source = join(folder, 'names.json');
  await writeFile(source, JSON.stringify({AddressTableElement: {3: named.toString('hex').toUpperCase(), 4: 'FF'.repeat(46)}}));
  const map = join(folder, 'names.bin');
  kavrel('ale', 'build', source, '-o', map);
  await editor.openAle(map);
  const text = 'AddressTableElement[3] text';
  assert.equal(await editor.value(text), 'BASE');
  assert.equal(await editor.field('AddressTableElement[4] text').count(), 0, 'data of no text is edited as hex alone');
  const cases = [
    ['A'.repeat(17), 'text of 17 characters is longer than the 16 bytes before the data that follows it'],
    ['N\u00e9', '"\u00e9" is not printable ASCII, which a text here holds (space to ~)'],
  ];
  for (const [typed, reason] of cases) {
    await editor.type(text, typed);
    await editor.expectRefused(text, reason);
  }
  await editor.type(text, 'KESTREL 2');
  const renamed = Buffer.from(named);
  renamed.fill(0, 0, 16);
  renamed.write('KESTREL 2');
  assert.equal(await editor.value('AddressTableElement[3]'), renamed.toString('hex').toUpperCase(), 'the hexadecimal follows');
  assert.equal(await editor.fieldClass(text), 'field edited');
  await writeFile(source, JSON.stringify({AddressTableElement: {3: renamed.toString('hex').toUpperCase(), 4: 'FF'.repeat(46)}}));
  const expected = join(folder, 'renamed.bin');
  kavrel('ale', 'build', source, '-o', expected);
  const saved = await editor.save(folder);
  assert.ok(saved.bytes.equals(await readFile(expected)), 'the renamed map differs from kavrel ale build\'s');
});

test('saving a settings group with missing values takes the technician to the first', async () => {
  await editor.reported(() => editor.page.click('#new-ale'));
  await editor.tab('SystemSettings');
  await editor.type('SystemSettings.ScanRate', '5');
  await editor.tab('AddressTableElement');
  await editor.page.click('#save');
  assert.match(await editor.page.textContent('#status'), /^Not saved: SystemSettings: a group is saved whole, and ActivityTimeout, /);
  assert.equal(await editor.page.getAttribute('[role="tab"][aria-selected="true"]', 'data-ale'), 'SystemSettings');
  assert.equal(await editor.focused(), 'SystemSettings.ActivityTimeout');
});
