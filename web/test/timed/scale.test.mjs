// The editor keeps up with a technician's pace on the largest family: an edit costs its one
// slot and its line of the change list, the channel grid draws only the rows in view, and
// the sample image shows within 150 ms of choosing it. Timings are taken in the page; each
// is tried a few times and judged on its best try, as other work on the machine only ever
// slows a try down.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {Editor, paths} from '../harness.mjs';

const kTries = 10;
let editor;
before(async () => {
  editor = await Editor.open();
});
after(async () => editor?.close());

// Milliseconds from choosing the file to the first frame drawn after the grid.
async function openingTime() {
  await editor.page.evaluate(() => {
    document.getElementById('open-image').addEventListener('change', () => { window.chosenAt = performance.now(); },
      {capture: true, once: true});
  });
  await editor.openImage(paths.sample);
  return editor.page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(() =>
    done(performance.now() - window.chosenAt)))));
}

test('the sample image shows within 150 ms, its channel grid drawn only where seen', async (t) => {
  const times = [];
  for (let i = 0; i < kTries && !(Math.min(...times) < 150); ++i) {
    times.push(await openingTime());
  }
  const shown = `opening took ${times.map((time) => time.toFixed(0)).join(', ')} ms`;
  t.diagnostic(shown);
  assert.ok(Math.min(...times) < 150, shown);
  const drawn = await editor.page.locator('#panel tbody tr[data-slot]').count();
  assert.ok(drawn < 100, `${drawn} of 512 rows were drawn up front`);
  assert.equal(await editor.page.locator('#panel input').count(), 0, 'inputs were made before any field had the focus');
});

test('1,000 edits through the page\'s handlers take under 0.5 s, none over 2 ms', async (t) => {
  await editor.openImage(paths.sample);
  const tries = [];
  for (let i = 0; i < kTries && !tries.some(({total, most}) => total < 500 && most < 2); ++i) {
    tries.push(await editor.page.evaluate((round) => {
      // The fields of the first 40 channels' frequencies, each edited as Enter on it does
      // (not timed), its value then stored through the input's change (timed).
      const cells = [];
      for (const element of ['RXFrequency', 'TXFrequency']) {
        for (let slot = 0; slot < 40; ++slot) {
          cells.push(document.querySelector(`[data-field="channels[${slot}].${element}"]`));
        }
      }
      const times = [];
      for (let edit = 0; edit < 1000; ++edit) {
        const cell = cells[edit % 80];
        cell.focus();
        cell.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true}));
        const input = cell.querySelector('input');
        input.value = String(1000000 + round * 1000 + edit);
        const start = performance.now();
        input.dispatchEvent(new Event('change', {bubbles: true}));
        times.push(performance.now() - start);
      }
      return {total: times.reduce((sum, time) => sum + time, 0), most: Math.max(...times)};
    }, i));
  }
  const shown = `tries took ${tries.map(({total, most}) => `${total.toFixed(0)} ms (the longest edit ${most.toFixed(1)} ms)`)
    .join(', ')}`;
  t.diagnostic(shown);
  assert.ok(tries.some(({total, most}) => total < 500 && most < 2), shown);
  // Every edit reached the image and the change list: 80 elements, each with its last value.
  const changes = await editor.changes();
  assert.equal(changes.length, 80);
  const last = tries.length - 1;
  assert.equal(await editor.value('channels[39].TXFrequency'), String(1000000 + last * 1000 + 959));
  assert.equal(changes[0], `channels[0].RXFrequency: 2182000 -> ${1000000 + last * 1000 + 960}`);
});
