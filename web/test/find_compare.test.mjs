// Finding and comparing: the filter finds fields by name or by value in every family and in
// an ALE map, each found field a link to it; "Compare with…" lists the differences from a
// second image as kavrel's diff prints them, each linked to its field.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {Editor, expectNoSidewaysScroll, join, kavrel, kavrelDiff, paths, readFile, scratch, screens, writeFile}
  from './harness.mjs';

let editor;
let folder;
before(async () => {
  folder = await scratch('find');
  editor = await Editor.open();
});
after(async () => editor?.close());

async function find(typed) {
  await editor.page.fill('#filter', typed);
  if (typed === '') {
    return {said: null, found: []};
  }
  return {
    said: await editor.page.textContent('#found p'),
    found: await editor.page.locator('#found li').allTextContents(),
  };
}

test('the filter finds fields by element name or by value across the families', async () => {
  await editor.openImage(paths.sample);
  const cases = [
    ['8719000', /^\d+ found:$/, 'channels[7].RXFrequency = 8\u202f719\u202f000'],
    ['8 719 000', /^\d+ found:$/, 'channels[7].RXFrequency = 8\u202f719\u202f000'],
    ['RX', /^\d+ found \(the first 50 shown; type more to narrow\):$/, 'channels[0].RXFrequency = 2\u202f182\u202f000'],
    ['coast 801', /^1 found:$/, 'labels[7] = Coast 801'],
    ['noiseblanker', /^\d+ found:$/, 'settings.NoiseBlanker = 1'],
    // The radio's channel 7 is the slot whose ChannelNumber is 7: every field of that slot.
    ['channel 7', /^13 found:$/, 'channels[6].ChannelNumber = 7'],
    ['CH 7', /^13 found:$/, 'channels[6].RXFrequency = 4\u202f357\u202f000'],
    ['ch 999', /^Nothing holds "ch 999"\.$/, undefined],
    ['no such thing', /^Nothing holds "no such thing"\.$/, undefined],
  ];
  for (const [typed, said, wanted] of cases) {
    const result = await find(typed);
    assert.match(result.said, said, typed);
    assert.equal(wanted === undefined ? result.found.length === 0 : result.found.includes(wanted), true,
      `${typed}: ${result.found.slice(0, 5).join(', ')}`);
  }
  // A found field beyond the rows drawn is drawn and focused.
  const far = await find('channels[300].Mode');
  assert.deepEqual(far.found, ['channels[300].Mode = 0', 'channels[300].ModeOverride = 0']);
  await editor.page.click('#found a >> nth=0');
  assert.equal(await editor.focused(), 'channels[300].Mode');
  await find('');
  assert.equal(await editor.page.locator('#found li').count(), 0, 'an empty filter finds nothing');
  assert.equal(await editor.page.isVisible('#found'), false, 'an empty filter shows no list');
});

test('the filter\'s list follows an edit, its undo and its redo', async () => {
  await editor.openImage(paths.sample);
  const line = 'channels[7].RXFrequency = 8\u202f719\u202f000';
  const listed = async () => editor.page.locator('#found li').allTextContents();
  assert.ok((await find('8719000')).found.includes(line));
  await editor.type('channels[7].RXFrequency', '8720000');
  assert.ok(!(await listed()).includes(line), 'the list still shows the value from before the edit');
  await editor.page.click('#undo');
  assert.ok((await listed()).includes(line), 'the list lost the value that the undo brought back');
  await editor.page.click('#redo');
  assert.ok(!(await listed()).includes(line), 'the list still shows the value that the redo replaced');
  await editor.page.click('#undo');
  await find('');
});

test('an ALE map shows printable data as text beside its hexadecimal, and the filter finds it', async () => {
  const map = join(folder, 'names.bin');
  const base = Buffer.alloc(46);
  base.write('BASE');
  await writeFile(join(folder, 'names.json'), JSON.stringify({AddressTableElement: {3: base.toString('hex').toUpperCase(),
    4: 'FF'.repeat(46)}}));
  kavrel('ale', 'build', join(folder, 'names.json'), '-o', map);
  await editor.openAle(map);
  assert.equal(await editor.value('AddressTableElement[3]'), base.toString('hex').toUpperCase());
  assert.deepEqual(await editor.page.locator('td.printable').allTextContents(), ['BASE', '']);
  assert.deepEqual((await find('base')).found, [`AddressTableElement[3] = ${base.toString('hex').toUpperCase()}`]);
  await editor.page.click('#found a');
  assert.equal(await editor.focused(), 'AddressTableElement[3]');
  await find('');
});

test('comparing with a second image lists kavrel diff\'s lines, each a link to its field', async () => {
  await editor.openImage(paths.sample);
  await editor.type('channels[0].Mode', '2');
  const other = join(folder, 'other.bin');
  kavrel('set', paths.sample, 'channels[7].Mode=3', 'labels[3]=NEW NAME', '-o', other);
  const bytes = await readFile(other);
  bytes[21400] ^= 0x5a; // between the scan tables and the exclusion zones: no element's byte
  await writeFile(other, bytes);

  await editor.page.setInputFiles('#compare-file', other);
  await editor.page.waitForSelector('#comparison li');
  const shown = await editor.page.locator('#comparison li').allTextContents();
  const edited = await editor.save(folder);
  const expected = kavrelDiff(edited.file, other);
  assert.deepEqual(shown, expected);
  assert.equal(expected.length, 4, expected.join('\n'));
  assert.match(await editor.page.textContent('#comparison h2'), /^Compared with other\.bin: 4 differences$/);

  await editor.page.locator('#comparison a').filter({hasText: 'labels[3]'}).click();
  assert.equal(await editor.focused(), 'labels[3]');
  // The comparison leaves the edited image as it was.
  const again = await editor.save(folder);
  assert.ok(again.bytes.equals(edited.bytes), 'comparing changed the image being edited');
  assert.deepEqual(await editor.changes(), ['channels[0].Mode: 1 -> 2']);
});

test('on a phone: find channel 7 by its frequency, change it, undo, redo, save as kavrel set', async () => {
  const phone = await Editor.open('?sample', screens.phone);
  try {
    await phone.page.fill('#filter', '8719000');
    await phone.page.locator('#found a').filter({hasText: 'channels[7].RXFrequency'}).click();
    assert.equal(await phone.focused(), 'channels[7].RXFrequency');
    await phone.page.keyboard.type('8 720 000');
    await phone.page.keyboard.press('Enter');
    assert.deepEqual(await phone.changes(), ['channels[7].RXFrequency: 8719000 -> 8720000']);
    await phone.page.click('#undo');
    assert.equal(await phone.value('channels[7].RXFrequency'), '8719000');
    assert.deepEqual(await phone.changes(), []);
    await phone.page.click('#redo');
    assert.equal(await phone.value('channels[7].RXFrequency'), '8720000');
    const saved = await phone.save(folder);
    const expected = join(folder, 'phone-expected.bin');
    kavrel('set', paths.sample, 'channels[7].RXFrequency=8720000', '-o', expected);
    assert.ok(saved.bytes.equals(await readFile(expected)), 'the saved image differs from kavrel set\'s');
    await expectNoSidewaysScroll(phone, 'the phone');
    // A comparison's list comes above the grid, where the phone shows it, not below 512 rows.
    await phone.page.setInputFiles('#compare-file', paths.sample);
    await phone.page.waitForSelector('#comparison h2');
    const [list, grid] = await Promise.all(['#comparison', '.grid'].map((selector) => phone.page.locator(selector).boundingBox()));
    assert.ok(list.y + list.height <= grid.y, 'the comparison is not above the grid');
    assert.ok(list.y < 844, 'the comparison starts below the first screen');
    assert.deepEqual(phone.requestsAfterLoading(), []);
  } finally {
    await phone.close();
  }
});
