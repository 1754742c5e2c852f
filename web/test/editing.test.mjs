// Edits are safe: undone and redone by keys and buttons, reverted one by one from the change
// list (whose lines take the technician to their fields), never dropped without asking, and
// never saved while a field holds a value that was refused.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {Editor, join, kavrel, paths, readFile, scratch} from './harness.mjs';

const rx = 'channels[7].RXFrequency';
const tx = 'channels[7].TXFrequency';
const lines = {rx: `${rx}: 8719000 -> 8720000`, tx: `${tx}: 8195000 -> 8196000`};
let editor;
let folder;
before(async () => {
  folder = await scratch('editing');
  editor = await Editor.open();
});
after(async () => editor?.close());

async function expectState(values, changes, what) {
  assert.deepEqual([await editor.value(rx), await editor.value(tx)], values, what);
  assert.deepEqual(await editor.changes(), changes, what);
}

test('undo and redo, by the keys and by the buttons, walk through the edits', async () => {
  await editor.openImage(paths.sample);
  await editor.type(rx, '8720000');
  await editor.type(tx, '8196000');
  await expectState(['8720000', '8196000'], [lines.rx, lines.tx], 'after two edits');
  const press = (keys) => () => editor.page.keyboard.press(keys);
  const click = (id) => () => editor.page.click(`#${id}`);
  const steps = [
    ['Ctrl+Z', press('Control+z'), ['8720000', '8195000'], [lines.rx]],
    ['Ctrl+Z', press('Control+z'), ['8719000', '8195000'], []],
    ['Ctrl+Z with nothing left', press('Control+z'), ['8719000', '8195000'], []],
    ['Ctrl+Shift+Z', press('Control+Shift+z'), ['8720000', '8195000'], [lines.rx]],
    ['Redo button', click('redo'), ['8720000', '8196000'], [lines.rx, lines.tx]],
    ['Undo button', click('undo'), ['8720000', '8195000'], [lines.rx]],
  ];
  for (const [what, act, values, changes] of steps) {
    await act();
    await expectState(values, changes, what);
  }
  assert.equal(await editor.page.isDisabled('#redo'), false);
  await editor.type(tx, '8196000');
  assert.equal(await editor.page.isDisabled('#redo'), true, 'a new edit drops the steps undone');

  const saved = await editor.save(folder);
  const expected = join(folder, 'expected.bin');
  kavrel('set', paths.sample, `${rx}=8720000`, `${tx}=8196000`, '-o', expected);
  assert.ok(saved.bytes.equals(await readFile(expected)), 'the saved image differs from kavrel set\'s');
});

test('a change line takes the technician to its field, and reverts that change alone', async () => {
  await editor.openImage(paths.sample);
  await editor.type(rx, '8720000');
  await editor.tab('labels');
  await editor.type('labels[3]', 'HARBOUR');
  await editor.tab('channels');
  await editor.type(tx, '8196000');
  const label = 'labels[3]: "Coast 8A" -> "HARBOUR"';
  assert.deepEqual(await editor.changes(), [lines.rx, lines.tx, label], 'lines in catalog order');

  const line = (text) => editor.page.locator('#changes a.change').filter({hasText: text});
  await line(label).click();
  assert.equal(await editor.page.getAttribute('[role="tab"][aria-selected="true"]', 'data-family'), 'labels');
  assert.equal(await editor.focused(), 'labels[3]');
  await line(lines.tx).click();
  assert.equal(await editor.focused(), tx);

  await editor.page.click(`#changes button[aria-label="Revert ${rx}"]`);
  await expectState(['8719000', '8196000'], [lines.tx, label], 'after reverting the receive frequency');
  await editor.page.keyboard.press('Control+z');
  await expectState(['8720000', '8196000'], [lines.rx, lines.tx, label], 'a revert is undone as any edit');
});

test('unsaved edits are dropped only when the technician agrees', async () => {
  const other = join(folder, 'other.bin');
  kavrel('set', paths.sample, 'channels[0].Mode', '3', '-o', other);
  await editor.openImage(paths.sample);
  await editor.type(rx, '8720000');

  const asked = [];
  // Answers the page's next question; resolves once it was answered.
  const answer = (accept) => new Promise((answered) => {
    editor.onDialog = async (dialog) => {
      asked.push(`${dialog.type()}: ${dialog.message()}`);
      await (accept ? dialog.accept() : dialog.dismiss());
      answered();
    };
  });
  const declined = answer(false);
  await editor.page.setInputFiles('#open-image', other);
  await declined;
  assert.deepEqual(asked, ['confirm: sample_image.bin has 1 unsaved change. Open other.bin and drop them?']);
  assert.equal(await editor.page.textContent('#file-name'), 'sample_image.bin (E2 image)');
  assert.deepEqual(await editor.changes(), [lines.rx]);

  const staying = answer(false);
  await editor.page.close({runBeforeUnload: true});
  await staying;
  assert.equal(asked[1], 'beforeunload: ', 'closing the tab asks');
  assert.equal(editor.page.isClosed(), false);

  const agreed = answer(true);
  await editor.page.setInputFiles('#open-image', other);
  await agreed;
  await editor.page.waitForSelector('#file-name:text("other.bin")');
  assert.deepEqual(await editor.changes(), []);
  assert.equal(await editor.value('channels[0].Mode'), '3');

  // Saved edits are no reason to ask.
  await editor.type(rx, '8720000');
  await editor.save(folder);
  await editor.openImage(paths.sample);
  assert.equal(asked.length, 3, asked.join('\n'));
  editor.onDialog = null;
});

test('unsaved means what differs from the file saved, and typing not yet stored counts', async () => {
  const other = join(folder, 'other.bin');
  kavrel('set', paths.sample, 'channels[0].Mode', '3', '-o', other);
  await editor.openImage(paths.sample);
  const asked = [];
  const kinds = [];
  editor.onDialog = async (dialog) => {
    asked.push(dialog.message());
    kinds.push(dialog.type());
    await dialog.dismiss();
  };
  const tryOpening = async () => {
    const before = asked.length;
    await editor.page.setInputFiles('#open-image', other);
    // The page either asks or opens the file.
    for (let i = 0; i < 500 && asked.length === before; ++i) {
      if ((await editor.page.textContent('#file-name')).startsWith('other.bin')) {
        break;
      }
      await new Promise((done) => setTimeout(done, 10));
    }
    return asked.slice(before);
  };
  try {
    // Typed and not confirmed: no edit yet, and still asked about.
    await editor.page.focus(`[data-place="${rx}"]`);
    await editor.page.keyboard.press('Enter');
    await editor.input(rx).fill('8720000');
    assert.deepEqual(await tryOpening(), ['sample_image.bin has a value typed but not stored. Open other.bin and drop them?']);
    assert.deepEqual(await editor.changes(), []);
    await editor.page.close({runBeforeUnload: true});
    for (let i = 0; i < 200 && kinds.length < 2; ++i) {
      await new Promise((done) => setTimeout(done, 10));
    }
    assert.equal(kinds[1], 'beforeunload', 'closing the tab asks');
    asked.pop();
    assert.equal(editor.page.isClosed(), false);
    await editor.input(rx).press('Enter');
    assert.deepEqual(await tryOpening(), ['sample_image.bin has 1 unsaved change. Open other.bin and drop them?']);

    // Saved, undone (unsaved again), redone (the file saved again): asked only in between.
    await editor.save(folder);
    assert.deepEqual(await tryOpening(), []);
    assert.equal(await editor.page.textContent('#file-name'), 'other.bin (E2 image)');
    await editor.openImage(paths.sample);
    await editor.type(rx, '8720000');
    await editor.save(folder);
    await editor.page.click('#undo');
    assert.deepEqual(await tryOpening(), ['sample_image.bin has 1 unsaved change. Open other.bin and drop them?']);
    await editor.page.click('#redo');
    assert.deepEqual(await tryOpening(), []);
    assert.equal(await editor.page.textContent('#file-name'), 'other.bin (E2 image)');
  } finally {
    editor.onDialog = null;
  }
});

test('a refused value is never saved: Save names it and goes to it', async () => {
  await editor.openImage(paths.sample);
  await editor.type(rx, '8720000');
  await editor.type('channels[7].Mode', '9');
  const downloads = [];
  editor.page.on('download', (download) => downloads.push(download));
  await editor.page.click('#save');
  assert.equal(await editor.page.textContent('#status'), 'Not saved: channels[7].Mode holds "9", which does not fit: ' +
    '9 does not fit a field of 3 bits (0 to 7)');
  assert.equal(await editor.focused(), 'channels[7].Mode');
  await editor.tab('labels');
  await editor.tab('channels');
  await editor.expectRefused('channels[7].Mode', '9 does not fit a field of 3 bits (0 to 7)');
  assert.equal(await editor.value('channels[7].Mode'), '9', 'the refused text stays as typed');
  assert.deepEqual(downloads, []);

  await editor.type('channels[7].Mode', '2');
  const saved = await editor.save(folder);
  const expected = join(folder, 'refused-expected.bin');
  kavrel('set', paths.sample, `${rx}=8720000`, 'channels[7].Mode=2', '-o', expected);
  assert.ok(saved.bytes.equals(await readFile(expected)), 'the saved image differs from kavrel set\'s');
});
