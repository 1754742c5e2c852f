// The page's layout on a phone, a laptop and a desktop screen: nothing is cut off, the page itself
// never scrolls sideways whatever tab is shown, the change list stands beside the editor on
// a wide screen and below it on a narrow one, and the channel grid keeps the slot, the
// ChannelNumber and the label's text in view when it scrolls sideways.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {Editor, expectNoSidewaysScroll, join, paths, screens} from './harness.mjs';

for (const [screen, viewport] of Object.entries(screens)) {
  describe(`on a ${screen} (${viewport.width} px)`, () => {
    let editor;
    before(async () => {
      editor = await Editor.open('', viewport);
      await editor.openImage(paths.sample);
    });
    after(async () => editor?.close());

    test('the page never scrolls sideways, whatever tab is shown', async () => {
      const families = await editor.page.$$eval('[role="tab"]', (tabs) => tabs.map((tab) => tab.dataset.family));
      for (const family of families) {
        await editor.tab(family);
        await expectNoSidewaysScroll(editor, family);
      }
      await editor.tab('channels');
    });

    // The page goes to one column below 56rem (896 px).
    const narrow = viewport.width < 896;
    test(`the change list stands ${narrow ? 'below' : 'beside'} the editor`, async () => {
      const editorBox = await editor.page.locator('main').boundingBox();
      const listBox = await editor.page.locator('aside').boundingBox();
      if (narrow) {
        assert.ok(listBox.y >= editorBox.y + editorBox.height, 'the change list is not below the editor');
        assert.ok(editorBox.width >= viewport.width - 40, `the editor is ${editorBox.width} px wide`);
      } else {
        assert.ok(listBox.x >= editorBox.x + editorBox.width, 'the change list is not beside the editor');
        assert.ok(Math.abs(listBox.y - editorBox.y) < 2, 'the change list does not start beside the editor');
      }
    });

    test('the slot, the ChannelNumber and the label text stay in place when the grid scrolls sideways', async () => {
      await editor.tab('channels');
      const grid = editor.page.locator('.grid');
      const left = (selector) => editor.page.locator(selector).first().evaluate((cell) => cell.getBoundingClientRect().left);
      const cells = ['tbody tr[data-slot="7"] th', '[data-field="channels[7].ChannelNumber"]',
        'td.label-text[data-slot="7"]', '[data-field="channels[7].RXFrequency"]'];
      const before = await Promise.all(cells.map(left));
      const scrolled = await grid.evaluate((element) => {
        element.scrollLeft = element.scrollWidth;
        return element.scrollLeft;
      });
      if (screen === 'desktop') {
        assert.equal(scrolled, 0, 'a desktop screen shows every column of the channels');
        return;
      }
      assert.ok(scrolled > 0, 'the grid does not scroll sideways');
      const after = await Promise.all(cells.map(left));
      assert.deepEqual(after.slice(0, 3), before.slice(0, 3), 'a pinned column moved');
      assert.ok(Math.abs(after[3] - (before[3] - scrolled)) < 1, 'the receive frequency did not move with the scroll');
      assert.equal(await editor.page.textContent('td.label-text[data-slot="7"]'), 'Coast 801');
      await grid.evaluate((element) => { element.scrollLeft = 0; });
    });

    // The pictures of the docs (scripts/test-web --screenshots copies them there): an edit
    // marked and listed, and the filter's finds, as the screen shows them.
    test('the screenshot of the editor at work', async () => {
      await editor.tab('channels');
      await editor.type('channels[7].TXFrequency', '8 196 000');
      await editor.page.fill('#filter', '8719000');
      await editor.page.click('#found a');
      await editor.page.screenshot({path: join(paths.artifacts, `editor-${screen}.png`)});
      await editor.page.fill('#filter', '');
      await editor.page.click('#undo');
      assert.deepEqual(await editor.changes(), []);
    });

    test('menu-lock names are shown whole', async () => {
      await editor.tab('menulocks');
      const cut = await editor.page.$$eval('.form-row label', (labels) => labels
        .filter((label) => label.scrollWidth > label.clientWidth + 1).map((label) => label.textContent));
      assert.deepEqual(cut, []);
    });

    test('an ALE map\'s tabs never make the page scroll sideways either', async () => {
      await editor.openAle(paths.sampleAle);
      const keys = await editor.page.$$eval('[role="tab"]', (tabs) => tabs.map((tab) => tab.dataset.ale));
      for (const key of keys) {
        await editor.tab(key);
        await expectNoSidewaysScroll(editor, key);
      }
      await editor.openImage(paths.sample);
    });

    test('columns are headed by what they hold', async () => {
      const cases = [
        ['exclusionzones', ['Zone', 'Value 0', 'Value 1']],
        ['scantables', ['Table', 'Entry 0', 'Entry 1', 'Entry 2']],
        ['labels', ['Label', 'Text']],
      ];
      for (const [family, headers] of cases) {
        await editor.tab(family);
        const shown = await editor.page.locator('.grid thead th').allTextContents();
        assert.deepEqual(shown.slice(0, headers.length), headers, family);
      }
    });
  });
}
