// The printed page is a channel card: the channels marked valid with their slot,
// ChannelNumber, frequencies, Mode and label text, and nothing else of the page, fitting the
// width of A4 and of Letter. Numbers show grouped in threes and with no unit.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {Editor, join, kavrel, paths, scratch} from './harness.mjs';

let editor;
let folder;
before(async () => {
  folder = await scratch('print');
  editor = await Editor.open('?sample');
});
after(async () => editor?.close());

test('long numbers show in groups of three, with no unit', async () => {
  const cases = [['channels[7].RXFrequency', '8\u202f719\u202f000'], ['channels[7].ChannelNumber', '8'],
    ['channels[8].RXFrequency', '13\u202f077\u202f000'], ['channels[7].Mode', '1']];
  for (const [place, shown] of cases) {
    assert.equal(await editor.field(place).textContent(), shown, place);
  }
  assert.doesNotMatch(await editor.page.textContent('#panel'), /Hz/);
});

// The width a page leaves for the card at the page's 12 mm margins, in CSS pixels (96 a inch).
const kPapers = {A4: (210 - 24) / 25.4 * 96, Letter: 8.5 * 96 - 24 / 25.4 * 96};

test('the card holds the valid channels and fits A4 and Letter', async () => {
  await editor.type('channels[7].RXFrequency', '8720000');
  await editor.page.evaluate(() => { window.print = () => { window.printed = true; }; });
  await editor.page.click('#print');
  assert.equal(await editor.page.evaluate(() => window.printed), true);
  await editor.page.emulateMedia({media: 'print'});
  try {
    assert.deepEqual(await editor.page.evaluate(() => [...document.body.children]
      .filter((element) => getComputedStyle(element).display !== 'none').map((element) => element.id)), ['print-card']);
    const rows = await editor.page.locator('#print-card tbody tr').evaluateAll((trs) => trs.map((tr) =>
      [...tr.cells].map((cell) => cell.textContent)));
    const channels = JSON.parse(kavrel('get', paths.sample, 'channels'));
    const valid = Object.keys(channels).filter((slot) => channels[slot].ChannelValid === 1).map(Number);
    assert.deepEqual(rows.map((row) => Number(row[0])), valid);
    assert.deepEqual(rows.find((row) => row[0] === '7'), ['7', '8', '8\u202f720\u202f000', '8\u202f195\u202f000', '1', 'Coast 801']);
    assert.match(await editor.page.textContent('#print-card h2'),
      /^Channel card: sample_image\.bin \(includes 1 unsaved change\), \d+ channels marked valid$/);
    for (const [paper, width] of Object.entries(kPapers)) {
      await editor.page.setViewportSize({width: Math.floor(width), height: 900});
      const overflow = await editor.page.evaluate(() => document.documentElement.scrollWidth -
        document.documentElement.clientWidth);
      assert.ok(overflow <= 0, `the card is ${overflow} px wider than ${paper}`);
      await editor.page.pdf({path: join(folder, `channel-card-${paper}.pdf`), format: paper, printBackground: false});
    }
  } finally {
    await editor.page.emulateMedia({media: 'screen'});
  }
});
