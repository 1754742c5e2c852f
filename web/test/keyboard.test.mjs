// The editor with the keyboard alone: a skip link first, a file opened from its button, the
// tabs moved through with the arrow keys, Home and End, each grid one tab stop whose cells the
// arrow keys, Home, End, Ctrl+Home, Ctrl+End, PageUp and PageDown move through, Enter or F2 to
// edit, Escape to cancel, Ctrl+S to save (byte for byte as kavrel set makes it), and channel
// 7's receive frequency reached from the page's start in under 20 presses.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {Editor, join, kavrel, paths, readFile, scratch} from './harness.mjs';

let folder;
before(async () => {
  folder = await scratch('keyboard');
});

// Presses the keys in turn and returns how many were pressed (a text counts one a character).
async function press(page, keys) {
  let count = 0;
  for (const key of keys) {
    if (key.startsWith('type:')) {
      await page.keyboard.type(key.slice(5));
      count += key.length - 5;
    } else {
      await page.keyboard.press(key);
      ++count;
    }
  }
  return count;
}

test('open, move through a grid, edit and save with the keyboard alone', async () => {
  const editor = await Editor.open();
  const {page} = editor;
  try {
    await page.keyboard.press('Tab');
    assert.equal(await editor.focused(), 'Skip to the changes', 'the first tab stop skips to the changes');
    await page.keyboard.press('Tab');
    assert.equal(await editor.focused(), 'choose-image', 'the next opens an image');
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

    // The grid is one tab stop: its first field, then out of the grid.
    await page.keyboard.press('Tab');
    assert.equal(await editor.focused(), 'channels[0].ChannelNumber');
    const moves = [
      ['ArrowRight', 'Distress 2182'], // the label text's cell, which holds no field, is a cell of its own
      ['ArrowRight', 'channels[0].RXFrequency'], ['ArrowDown', 'channels[1].RXFrequency'],
      ['ArrowUp', 'channels[0].RXFrequency'], ['ArrowUp', 'channels[0].RXFrequency'],
      ['End', 'channels[0].ChannelLabel'], ['Home', '0'], ['ArrowLeft', '0'],
      ['Control+End', 'channels[511].ChannelLabel'], ['PageUp', null], ['Control+Home', '0'], ['PageDown', null],
    ];
    for (const [key, wanted] of moves) {
      await page.keyboard.press(key);
      const focused = await editor.focused();
      if (wanted === null) {
        assert.match(focused, key === 'PageDown' ? /^[1-9][0-9]*$/ : /^channels\[(4[0-9][0-9]|50[0-9])\]\.ChannelLabel$/,
          `${key} moves a page`);
      } else {
        assert.equal(focused, wanted, `after ${key}`);
      }
    }
    const tabStops = await page.locator('#panel [tabindex="0"]').count();
    assert.equal(tabStops, 1, 'the grid has one tab stop');
    await page.keyboard.press('Control+Home');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    assert.equal(await editor.focused(), 'channels[0].RXFrequency');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await editor.focused(), 'tab-channels');
    await page.keyboard.press('Tab');
    assert.equal(await editor.focused(), 'channels[0].RXFrequency', 'the grid\'s tab stop is the cell last visited');

    // Enter edits and stores; F2 edits and Escape cancels; a typed digit starts an edit.
    await page.keyboard.press('Enter');
    await page.keyboard.type('9 999 000');
    await page.keyboard.press('Enter');
    assert.equal(await editor.focused(), 'channels[0].RXFrequency', 'Enter leaves the focus on the field');
    await page.keyboard.press('ArrowRight');
    assert.equal(await editor.focused(), 'channels[0].TXFrequency');
    const had = await editor.value('channels[0].TXFrequency');
    await page.keyboard.press('F2');
    await page.keyboard.type('123');
    await page.keyboard.press('Escape');
    assert.equal(await editor.focused(), 'channels[0].TXFrequency');
    assert.equal(await editor.value('channels[0].TXFrequency'), had, 'Escape puts back the value the field had');
    await page.keyboard.type('7');
    await page.keyboard.press('Escape');
    assert.deepEqual(await editor.changes(), ['channels[0].RXFrequency: 2182000 -> 9999000']);

    const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Control+s')]);
    const saved = join(folder, download.suggestedFilename());
    await download.saveAs(saved);
    const expected = join(folder, 'expected.bin');
    kavrel('set', paths.sample, 'channels[0].RXFrequency', '9999000', '-o', expected);
    assert.ok((await readFile(saved)).equals(await readFile(expected)), 'the saved image differs from kavrel set\'s');

    // The skip link takes the focus to the list of changes.
    await page.focus('.skip');
    await page.keyboard.press('Enter');
    assert.equal(await editor.focused(), 'changes');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.className), 'change');
    assert.deepEqual(editor.errors, []);
  } finally {
    await editor.close();
  }
});

test('channel 7\'s receive frequency is under 20 presses from the page\'s start, by the grid and by Find', async () => {
  // The sample numbers its channels from 1: channel 7 is slot 6.
  assert.equal(kavrel('get', paths.sample, 'channels[6].ChannelNumber').trim(), '7');
  const routes = [
    ['the grid', ['Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'Tab',
      'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowRight', 'ArrowRight']],
    ['Find', ['Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'type:ch 7', 'Tab', 'Tab', 'Enter']],
  ];
  for (const [route, keys] of routes) {
    const editor = await Editor.open('?sample');
    try {
      const count = await press(editor.page, keys);
      assert.equal(await editor.focused(), 'channels[6].RXFrequency', route);
      assert.ok(count < 20, `${route}: ${count} presses`);
    } finally {
      await editor.close();
    }
  }
});

test('a refused value has a Cancel button beside it, and Undo takes it back', async () => {
  const editor = await Editor.open('?sample');
  try {
    await editor.type('channels[7].Mode', '9');
    await editor.expectRefused('channels[7].Mode', '9 does not fit a field of 3 bits (0 to 7)');
    assert.equal(await editor.page.isDisabled('#undo'), false, 'Undo is there for the refused value');
    await editor.field('channels[7].Mode').locator('button.cancel').click();
    assert.equal(await editor.fieldClass('channels[7].Mode'), 'field');
    assert.equal(await editor.focused(), 'channels[7].Mode');

    await editor.type('channels[7].RXFrequency', '8720000');
    await editor.type('channels[7].Mode', '9');
    await editor.page.click('#undo');
    assert.equal(await editor.fieldClass('channels[7].Mode'), 'field', 'Undo took back the refused value first');
    assert.equal(await editor.value('channels[7].Mode'), '1');
    assert.deepEqual(await editor.changes(), ['channels[7].RXFrequency: 8719000 -> 8720000']);
    await editor.page.click('#undo');
    assert.deepEqual(await editor.changes(), [], 'then the edit before it');
    assert.equal(await editor.page.isDisabled('#undo'), true);
  } finally {
    await editor.close();
  }
});
