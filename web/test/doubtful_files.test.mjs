// Files that are not what they seem: 32,768 bytes that look like no radio's image open (the
// library refuses no value) with a warning saying what looks wrong; an empty file is no ALE
// map; and a map of no record is saved as an empty file only when the technician agrees.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {Editor, join, paths, readFile, scratch, writeFile} from './harness.mjs';

let editor;
let folder;
before(async () => {
  folder = await scratch('doubtful');
  editor = await Editor.open();
});
after(async () => editor?.close());

// Bytes of a small deterministic generator, so that the file is the same on every run.
function randomBytes(length, seed) {
  const bytes = Buffer.alloc(length);
  let state = seed;
  for (let i = 0; i < length; ++i) {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    bytes[i] = state >>> 24;
  }
  return bytes;
}

// The start of a PNG (signature and header chunk) padded with zeros to an image's size.
function paddedPng() {
  const bytes = Buffer.alloc(32768);
  Buffer.from('89504E470D0A1A0A0000000D49484452000000100000001008060000001FF3FF61', 'hex').copy(bytes);
  return bytes;
}

test('an image that looks like no radio\'s opens with a warning saying what looks wrong', async () => {
  const cases = [
    ['random.bin', randomBytes(32768, 7), /: opened, but it does not look like a radio's image: .*most label bytes are unprintable \(\d+ of \d+\)/],
    ['zeros.bin', Buffer.alloc(32768), /: opened, but it does not look like a radio's image: every byte is 0x00$/],
    ['ones.bin', Buffer.alloc(32768, 0xff), /: opened, but it does not look like a radio's image: every byte is 0xFF$/],
    ['png32768.bin', paddedPng(), /: opened, but it does not look like a radio's image: no channel is marked valid \(ChannelValid 1\)$/],
  ];
  for (const [name, bytes, said] of cases) {
    const file = join(folder, name);
    await writeFile(file, bytes);
    const status = await editor.openImage(file);
    assert.match(status, new RegExp(`^${name.replace('.', '\\.')}${said.source}`), name);
    assert.equal(await editor.page.locator('#status.warning').count(), 1, name);
    assert.equal(await editor.page.textContent('#file-name'), `${name} (E2 image)`, `${name} was not opened`);
  }
  assert.equal(await editor.openImage(paths.sample), 'Opened sample_image.bin, 32768 bytes.');
  assert.equal(await editor.page.locator('#status.warning').count(), 0, 'a radio\'s image opens without a warning');
});

test('an empty file is refused as an ALE map, from the picker and dropped', async () => {
  await editor.openImage(paths.sample);
  const empty = join(folder, 'empty.bin');
  await writeFile(empty, Buffer.alloc(0));
  const refusal = 'empty.bin: the file is empty: an ALE map holds at least one ALE record';
  assert.equal(await editor.reported(() => editor.page.setInputFiles('#open-ale', empty)), refusal);
  assert.equal(await editor.page.locator('#status.error').count(), 1);
  assert.equal(await editor.reported(() => editor.drop('empty.bin', Buffer.alloc(0))), refusal);
  assert.equal(await editor.page.textContent('#file-name'), 'sample_image.bin (E2 image)');
});

test('a map of no record is saved as 0 bytes only when the technician agrees', async () => {
  await editor.reported(() => editor.page.click('#new-ale'));
  const asked = [];
  const answer = (accept) => {
    editor.onDialog = async (dialog) => {
      asked.push(dialog.message());
      await (accept ? dialog.accept() : dialog.dismiss());
    };
  };
  try {
    const downloads = [];
    const count = (download) => downloads.push(download);
    editor.page.on('download', count);
    answer(false);
    assert.equal(await editor.reported(() => editor.page.click('#save')), 'Not saved: the map holds no record.');
    assert.deepEqual(asked, ['new-ale-map.bin holds no ALE record. Save it as an empty file of 0 bytes?']);
    editor.page.off('download', count);
    assert.deepEqual(downloads, []);
    answer(true);
    const saved = await editor.save(folder);
    assert.equal(saved.bytes.length, 0);
    assert.equal(asked.length, 2);
    assert.deepEqual(await readFile(saved.file), Buffer.alloc(0));
  } finally {
    editor.onDialog = null;
  }
});
