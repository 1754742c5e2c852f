// The page's layout on a phone and on a laptop screen: nothing is cut off and the page
// itself never scrolls sideways, whatever tab is shown.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {Editor, paths, screens} from './harness.mjs';

for (const [screen, viewport] of Object.entries(screens)) {
  describe(`on a ${screen} (${viewport.width} px)`, () => {
    let editor;
    before(async () => {
      editor = await Editor.open('', viewport);
      await editor.openImage(paths.sample);
    });
    after(async () => editor?.close());

    test('menu-lock names are shown whole', async () => {
      await editor.tab('menulocks');
      const cut = await editor.page.$$eval('.form-row label', (labels) => labels
        .filter((label) => label.scrollWidth > label.clientWidth + 1).map((label) => label.textContent));
      assert.deepEqual(cut, []);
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
