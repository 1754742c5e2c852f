// The page as a screen reader and a finger meet it, checked by axe-core (npm) with the WCAG
// 2.2 A and AA rules and its best practices on, in every view of an image and of an ALE map
// and with a refused value, finds and a comparison shown, on a phone and on a desktop: no
// violation. And what axe cannot judge: each field named by its row and column or its
// label with its value exposed, a refusal tied to its input, and every control big enough
// for a fingertip.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {readFile} from 'node:fs/promises';
import {Editor, join, kavrel, paths, scratch, screens} from './harness.mjs';

const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const kTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'];

// axe's violations in the page as shown, one line each: rule, count, first node.
async function violations(editor) {
  if (!(await editor.page.evaluate(() => 'axe' in window))) {
    await editor.page.evaluate(axeSource);
  }
  const found = await editor.page.evaluate((tags) => window.axe.run(document, {runOnly: {type: 'tag', values: tags}}),
    kTags);
  return found.violations.map((violation) => `${violation.id} (${violation.nodes.length}): ` +
    `${violation.nodes[0].target.join(' ')}: ${violation.nodes[0].failureSummary.split('\n').slice(0, 2).join(' ')}`);
}

for (const screen of ['phone', 'desktop']) {
  describe(`axe-core on a ${screen} (${screens[screen].width} px)`, () => {
    let editor;
    let folder;
    before(async () => {
      folder = await scratch(`accessibility-${screen}`);
      editor = await Editor.open('', {...screens[screen]});
    });
    after(async () => editor?.close());

    test('the page before a file is opened', async () => {
      assert.deepEqual(await violations(editor), []);
    });

    test('every tab of an image, with a refused value, finds and a comparison', async () => {
      await editor.openImage(paths.sample);
      const families = await editor.page.$$eval('[role="tab"]', (tabs) => tabs.map((tab) => tab.dataset.family));
      assert.equal(families.length, 12);
      for (const family of families) {
        await editor.tab(family);
        assert.deepEqual(await violations(editor), [], family);
      }
      await editor.tab('channels');
      await editor.type('channels[7].RXFrequency', '8720000');
      await editor.type('channels[7].Mode', '9');
      await editor.page.fill('#filter', 'ch 7');
      const other = join(folder, 'other.bin');
      kavrel('set', paths.sample, 'channels[7].Mode=3', '-o', other);
      await editor.page.setInputFiles('#compare-file', other);
      await editor.page.waitForSelector('#comparison li');
      assert.deepEqual(await violations(editor), [], 'edits, a refusal, finds and a comparison shown');
      await editor.page.click('#undo');
      await editor.page.fill('#filter', '');
    });

    test('every tab of an ALE map', async () => {
      await editor.openAle(paths.sampleAle);
      const keys = await editor.page.$$eval('[role="tab"]', (tabs) => tabs.map((tab) => tab.dataset.ale));
      for (const key of keys) {
        await editor.tab(key);
        assert.deepEqual(await violations(editor), [], key);
      }
    });
  });
}

// The nodes of Chromium's accessibility tree with that name: their role and value, as a
// screen reader is told them.
async function exposed(editor, name) {
  const cdp = await editor.context.newCDPSession(editor.page);
  try {
    const {nodes} = await cdp.send('Accessibility.getFullAXTree');
    return nodes.filter((node) => node.name?.value === name)
      .map((node) => ({role: node.role?.value, value: node.value?.value}));
  } finally {
    await cdp.detach();
  }
}

describe('what a screen reader and a fingertip meet', () => {
  let editor;
  before(async () => {
    editor = await Editor.open('?sample', {...screens.phone});
  });
  after(async () => editor?.close());

  test('fields are named by their row and column, or by their label, and expose their value', async () => {
    const {page} = editor;
    const rx = page.getByRole('textbox', {name: 'Channel slot 7, RXFrequency', exact: true});
    assert.equal(await rx.count(), 1);
    assert.equal(await rx.textContent(), '8\u202f719\u202f000');
    assert.deepEqual(await exposed(editor, 'Channel slot 7, RXFrequency'), [{role: 'textbox', value: '8\u202f719\u202f000'}]);
    await editor.tab('settings');
    assert.equal(await page.getByRole('textbox', {name: 'NoiseBlanker', exact: true}).count(), 1,
      'a setting is named by its label');
    await editor.tab('labels');
    assert.equal(await page.getByRole('textbox', {name: 'Label 7, Text', exact: true}).textContent(), 'Coast 801');
    await editor.tab('channels');
  });

  test('a refusal is tied to its input', async () => {
    await editor.type('channels[7].Mode', '9');
    const input = editor.input('channels[7].Mode');
    assert.equal(await input.getAttribute('aria-invalid'), 'true');
    const described = await input.evaluate((element) => document.getElementById(element.getAttribute('aria-describedby'))
      ?.textContent);
    assert.equal(described, '9 does not fit a field of 3 bits (0 to 7)');
    assert.equal(await editor.page.getByRole('textbox', {name: 'Channel slot 7, Mode', exact: true}).count(), 1);
    await editor.page.click('#undo');
  });

  test('the focus ring and a field\'s border stand out at 3:1 or more from what is around them', async () => {
    // A key pressed last, so that the page draws the ring a keyboard's focus gets.
    await editor.page.keyboard.press('Shift');
    const ratios = await editor.page.evaluate(() => {
      const luminance = (color) => {
        const [r, g, b] = color.match(/[0-9.]+/g).slice(0, 3).map((part) => {
          const channel = Number(part) / 255;
          return channel <= 0.03928 ? channel / 12.92 : ((channel + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
      };
      const ratio = (a, b) => {
        const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
        return (high + 0.05) / (low + 0.05);
      };
      const background = (element) => {
        for (let at = element; at; at = at.parentElement) {
          const color = getComputedStyle(at).backgroundColor;
          if (!/rgba\(.*, 0\)$/.test(color) && color !== 'transparent') {
            return color;
          }
        }
        return 'rgb(255, 255, 255)';
      };
      const field = document.querySelector('[data-field="channels[7].RXFrequency"]');
      // The ring of an element focused as the keyboard focuses it, and none without one.
      const ringOf = (element) => {
        element.focus();
        const style = getComputedStyle(element);
        return element.matches(':focus-visible') && style.outlineStyle === 'solid' ? style.outlineColor : 'none';
      };
      const ring = ringOf(field);
      const button = document.getElementById('choose-image');
      const headerRing = ringOf(button);
      if (ring === 'none' || headerRing === 'none') {
        return {'a focus ring drawn': 0};
      }
      const form = document.querySelector('.grid');
      return {
        'a field\'s focus ring': ratio(ring, background(form)),
        'a header button\'s focus ring': ratio(headerRing, background(button.parentElement)),
        'a field\'s border': ratio(getComputedStyle(field).borderBottomColor, background(field)),
      };
    });
    for (const [what, value] of Object.entries(ratios)) {
      assert.ok(value >= 3, `${what}: ${value.toFixed(2)}:1`);
    }
  });

  test('every control is 24 px or more each way, the main buttons 44 px, numbers open the digits keyboard', async () => {
    const {page} = editor;
    const small = async (selector, least) => page.$$eval(selector, (elements, most) => elements
      .filter((element) => element.getClientRects().length > 0)
      .map((element) => [element.dataset.place ?? element.id ?? '', element.getBoundingClientRect()])
      .filter(([, box]) => box.width < most || box.height < most)
      .map(([name, box]) => `${name || 'an element'} ${box.width.toFixed(0)}x${box.height.toFixed(0)}`), least);
    await editor.type('channels[7].RXFrequency', '8720000');
    await page.fill('#filter', 'ch 7');
    for (const family of ['channels', 'labels', 'pins']) {
      await editor.tab(family);
      assert.deepEqual(await small('.field, button, a, input:not([type="file"]), [role="tab"]', 24), [], family);
    }
    assert.deepEqual(await small('header button, #tools button', 44), []);
    // A field that holds nothing is a row tall all the same.
    await editor.tab('labels');
    const empty = page.locator('[data-field="labels[30]"]');
    assert.equal(await empty.textContent(), '');
    assert.ok((await empty.boundingBox()).height >= 24);
    // A field's column keeps its width when the field becomes an input.
    await editor.tab('channels');
    const number = page.locator('[data-field="channels[7].ChannelNumber"]');
    const before = await number.boundingBox();
    await page.focus('[data-place="channels[7].ChannelNumber"]');
    await page.keyboard.press('Enter');
    assert.equal(await editor.input('channels[7].ChannelNumber').getAttribute('inputmode'), 'numeric');
    const during = await number.boundingBox();
    assert.deepEqual([during.x, during.width], [before.x, before.width], 'the field changed its width');
    await page.keyboard.press('Escape');
    await page.click('#undo');
    await page.fill('#filter', '');
  });
});
