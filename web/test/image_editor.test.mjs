// The editor on an E2 image in a real browser: edits through the page give the very bytes
// that kavrel gives for the same edits, the change list is kavrel's diff, a value that does
// not fit is refused at its field, and after loading the page makes no request.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {Editor, join, kavrel, kavrelDiff, paths, readFile, scratch, writeFile} from './harness.mjs';

describe('image editor', () => {
  let editor;
  let folder;
  before(async () => {
    folder = await scratch('image');
    editor = await Editor.open();
  });
  after(async () => editor?.close());

  test('edits of a channel, a label, a setting and a menu lock save as kavrel apply makes them', async () => {
    await editor.openImage(paths.sample);
    const secureMode = Number(kavrel('get', paths.sample, 'settings.SecureMode'));
    const lock = 'ProtectedMenu.RFSettings.NoiseBlanker';
    const lockValue = (Number(kavrel('get', paths.sample, `menulocks["${lock}"]`)) + 1) % 256;

    await editor.type('channels[7].TXFrequency', 14300000);
    await editor.tab('labels');
    await editor.type('labels[3]', 'HARBOUR NET');
    await editor.tab('settings');
    await editor.type('settings.SecureMode', 1 - secureMode);
    await editor.tab('menulocks');
    await editor.type(`menulocks.${lock}`, lockValue);
    await editor.tab('channels');

    const saved = await editor.save(folder);
    const edits = join(folder, 'edits.json');
    await writeFile(edits, JSON.stringify({
      channels: {7: {TXFrequency: 14300000}}, labels: {3: 'HARBOUR NET'},
      settings: {SecureMode: 1 - secureMode}, menulocks: {[lock]: lockValue},
    }));
    const expected = join(folder, 'expected.bin');
    kavrel('apply', paths.sample, edits, '-o', expected);
    assert.ok(saved.bytes.equals(await readFile(expected)), 'the saved image differs from kavrel apply\'s');

    const differences = kavrelDiff(paths.sample, saved.file);
    assert.equal(differences.length, 4);
    assert.deepEqual(await editor.changes(), differences);
    for (const place of ['channels[7].TXFrequency', 'labels[3]', `menulocks.${lock}`]) {
      await editor.tab(place.split(/[[.]/)[0]);
      assert.equal(await editor.fieldClass(place), 'field edited', place);
    }
    assert.deepEqual(editor.requestsAfterLoading(), []);
    assert.deepEqual(editor.errors, []);
  });

  test('a value that does not fit is refused at its field and changes nothing', async () => {
    await editor.openImage(paths.sample);
    const cases = [
      {tab: 'channels', place: 'channels[7].Mode', typed: '9', reason: '9 does not fit a field of 3 bits (0 to 7)'},
      {tab: 'channels', place: 'channels[7].ChannelLabel', typed: '128',
        reason: '128 does not fit a signed field of 8 bits (-128 to 127)'},
      {tab: 'channels', place: 'channels[7].RXFrequency', typed: '12.5',
        reason: '"12.5" is not an integer: the field takes a whole number from 0 to 4294967295'},
      {tab: 'labels', place: 'labels[3]', typed: 'A'.repeat(21),
        reason: 'text of 21 bytes is longer than the field\'s 20 bytes'},
      {tab: 'menulocks', place: 'menulocks.ProtectedMenu.RFSettings.NoiseBlanker', typed: '256',
        reason: '256 does not fit a one-byte field (0 to 255)'},
    ];
    for (const {tab, place, typed, reason} of cases) {
      await editor.tab(tab);
      const before = await editor.value(place);
      await editor.type(place, typed);
      await editor.expectRefused(place, reason);
      await editor.type(place, before);
      assert.equal(await editor.fieldClass(place), 'field', `${place} after a value that fits`);
    }
    assert.deepEqual(await editor.changes(), []);
    const saved = await editor.save(await scratch('refused'));
    assert.ok(saved.bytes.equals(await readFile(paths.sample)), 'a refused value reached the image');
  });

  test('each channel shows the text of the label its ChannelLabel selects', async () => {
    await editor.openImage(paths.sample);
    await editor.tab('labels');
    await editor.type('labels[5]', 'ROUTE 5');
    await editor.tab('channels');
    await editor.type('channels[2].ChannelLabel', 5);
    assert.equal(await editor.page.textContent('td.label-text[data-slot="2"]'), 'ROUTE 5');
    await editor.type('channels[2].ChannelLabel', -1);
    assert.equal(await editor.page.textContent('td.label-text[data-slot="2"]'), '(no label)');
    // An empty slot (ChannelValid 0) is no channel: its label index names no text to show.
    const empty = 'td.label-text[data-slot="30"]';
    assert.equal(await editor.value('channels[30].ChannelValid'), '0');
    assert.equal(await editor.page.textContent(empty), '');
    await editor.type('channels[30].ChannelValid', 1);
    assert.equal(await editor.page.textContent(empty), 'Distress 2182');
    await editor.type('channels[30].ChannelValid', 0);
    assert.equal(await editor.page.textContent(empty), '');
  });
});

test('the README\'s address opens the sample image, a dropped file opens, a short one is refused, and no request is made', async () => {
  const folder = await scratch('dropped');
  const editor = await Editor.open('?sample');
  try {
    assert.equal(await editor.value('channels[7].RXFrequency'), kavrel('get', paths.sample, 'channels[7].RXFrequency').trim());
    const image = await readFile(paths.sample);
    image[0] ^= 0xff;
    const dropped = join(folder, 'dropped.bin');
    await writeFile(dropped, image);
    await editor.drop('dropped.bin', image);
    await editor.page.waitForSelector('#file-name:text("dropped.bin")');

    // A file that is neither an image's size nor holds an ALE record is refused by its size.
    // Each refusal is read once the page has reported on that file: the one before it is
    // already shown as an error.
    const refused = async (action) => {
      const status = await editor.reported(action);
      assert.equal(await editor.page.locator('#status.error').count(), 1, status);
      assert.equal(await editor.page.textContent('#file-name'), 'dropped.bin (E2 image)');
      return status;
    };
    assert.equal(await refused(() => editor.drop('truncated.bin', image.subarray(0, 32000))),
      'truncated.bin: 32000 bytes that hold no ALE record; expected an E2 image of 32768 bytes or an ALE map ' +
      'of ALE records');

    const short = join(folder, 'short.bin');
    await writeFile(short, image.subarray(0, 100));
    assert.equal(await refused(() => editor.page.setInputFiles('#open-image', short)),
      'short.bin: an E2 image has 32768 bytes; this file has 100');

    const mode = String((Number(kavrel('get', dropped, 'channels[0].Mode')) + 1) % 8);
    await editor.type('channels[0].Mode', mode);
    const saved = await editor.save(folder);
    const expected = join(folder, 'expected.bin');
    kavrel('set', dropped, 'channels[0].Mode', mode, '-o', expected);
    assert.ok(!saved.bytes.equals(image), 'the edit did not reach the saved image');
    assert.ok(saved.bytes.equals(await readFile(expected)), 'the saved image differs from kavrel set\'s');
    assert.deepEqual(editor.requestsAfterLoading(), []);
  } finally {
    await editor.close();
  }
});
