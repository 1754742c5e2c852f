// The editor with the keyboard alone: a file opened from its button, the tabs moved through
// with the arrow keys, Home and End, a value typed and one put back with Escape, and the
// edited image saved, byte for byte as kavrel set makes it.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {Editor, join, kavrel, paths, readFile, scratch} from './harness.mjs';

test('open, edit and save with the keyboard alone', async () => {
  const folder = await scratch('keyboard');
  const editor = await Editor.open();
  const {page} = editor;
  try {
    await page.keyboard.press('Tab');
    assert.equal(await editor.focused(), 'choose-image', 'the first tab stop opens an image');
    // The picker is watched for before the key is pressed; the round trip after makes sure the
    // browser was told so before Enter reaches the page.
    const chosen = new Promise((done) => page.once('filechooser', done));
    await page.evaluate(() => 0);
    await page.keyboard.press('Enter');
    await (await chosen).setFiles(paths.sample);
    await page.waitForSelector('nav.tabs [role="tab"]');

    await editor.pressUntil('Tab', 'tab-channels');
    const selected = async () => page.getAttribute('[role="tab"][aria-selected="true"]', 'data-family');
    for (const [key, family] of [['ArrowRight', 'labels'], ['ArrowRight', 'idbook'], ['ArrowLeft', 'labels'],
      ['End', 'pins'], ['ArrowRight', 'channels'], ['ArrowLeft', 'pins'], ['Home', 'channels']]) {
      await page.keyboard.press(key);
      assert.equal(await selected(), family, `after ${key}`);
      assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-selected')), 'true', key);
    }

    // The panel's fields follow the tabs, each one in turn.
    await page.keyboard.press('Tab');
    assert.equal(await editor.focused(), 'channels[0].ChannelNumber');
    await page.keyboard.press('Tab');
    assert.equal(await editor.focused(), 'channels[0].RXFrequency');
    await page.keyboard.type('9 999 000');
    await page.keyboard.press('Tab');
    assert.equal(await editor.focused(), 'channels[0].TXFrequency');
    const had = await editor.value('channels[0].TXFrequency');
    await page.keyboard.type('123');
    await page.keyboard.press('Escape');
    assert.equal(await editor.value('channels[0].TXFrequency'), had, 'Escape puts back the value the field had');
    await page.keyboard.type('7');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Tab');
    assert.deepEqual(await editor.changes(), ['channels[0].RXFrequency: 2182000 -> 9999000']);

    await editor.pressUntil('Shift+Tab', 'save');
    const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
    const saved = join(folder, download.suggestedFilename());
    await download.saveAs(saved);
    const expected = join(folder, 'expected.bin');
    kavrel('set', paths.sample, 'channels[0].RXFrequency', '9999000', '-o', expected);
    assert.ok((await readFile(saved)).equals(await readFile(expected)), 'the saved image differs from kavrel set\'s');

    // Tab goes on past the rows the grid drew when it opened.
    const drawn = await page.locator('#panel tbody tr[data-slot]').count();
    await page.focus(`[data-place="channels[${drawn - 1}].ChannelLabel"]`);
    await page.keyboard.press('Tab');
    assert.equal(await editor.focused(), `channels[${drawn}].ChannelNumber`);
    assert.deepEqual(editor.errors, []);
  } finally {
    await editor.close();
  }
});
