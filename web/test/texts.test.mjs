// Texts are shown and edited exactly as stored: a text of digits (a phone number, an MMSI, a
// label such as 16420) is not grouped like a number, so changing one of its digits in the
// field gives the text with that digit changed; spaces a text holds show as they are, in its
// field and in the change list.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {Editor, join, kavrel, kavrelDiff, paths, readFile, scratch} from './harness.mjs';

let editor;
let folder;
let catalog;
before(async () => {
  folder = await scratch('texts');
  catalog = JSON.parse(await readFile(join(paths.site, 'catalog.json'), 'utf8'));
  editor = await Editor.open();
});
after(async () => editor?.close());

// The place of an element of slot 0 as kavrel's paths write it.
function place(family, element) {
  const at = family.slots > 0 ? `${family.key}[0]` : family.key;
  return family.shape === 'text' ? at : `${at}.${element.name}`;
}

// Every text element of every family, slot 0, with a text of digits as wide as it allows.
function digitTexts() {
  return catalog.families.flatMap((family) => family.elements.filter((element) => element.kind === 'text')
    .map((element) => ({family, element, place: place(family, element),
      digits: '07555012901642012345'.slice(0, Math.min(element.width, 20))})));
}

test('a digit of every digit text is edited in its field and saved as kavrel set makes it', async () => {
  const texts = digitTexts();
  assert.ok(texts.length >= 10, `${texts.length} text elements in the catalog`);
  const image = join(folder, 'digits.bin');
  kavrel('set', paths.sample, ...texts.map(({place: at, digits}) => `${at}=${digits}`), '-o', image);
  await editor.openImage(image);
  const edited = [];
  for (const {family, element, place: at, digits} of texts) {
    await editor.tab(family.key);
    if (!element.secret) {
      assert.equal(await editor.field(at).innerText(), digits, `${at} shows its text as stored`);
    }
    const last = digits.length - 1;
    const changed = `${digits.slice(0, last)}${(Number(digits[last]) + 1) % 10}`;
    await editor.type(at, changed);
    assert.doesNotMatch(await editor.fieldClass(at), /refused/, at);
    edited.push(`${at}=${changed}`);
  }
  const saved = await editor.save(folder);
  const expected = join(folder, 'digits-expected.bin');
  kavrel('set', image, ...edited, '-o', expected);
  assert.ok(saved.bytes.equals(await readFile(expected)), 'the saved image differs from kavrel set\'s');
  // kavrel words a secret's line with its own option, which the page has not.
  const open = (lines) => lines.filter((line) => !line.includes('(secret'));
  assert.deepEqual(open(await editor.changes()), open(kavrelDiff(image, saved.file)));
  assert.deepEqual(editor.errors, []);
});

test('spaces in a text show as the text holds them, in the field and in the change list', async () => {
  const image = join(folder, 'spaces.bin');
  kavrel('set', paths.sample, 'labels[1]=  padded  ', 'phonebook[4].Number=0 755 501 234', '-o', image);
  await editor.openImage(image);
  await editor.tab('labels');
  assert.equal(await editor.field('labels[1]').innerText(), '  padded  ');
  await editor.type('labels[1]', ' a  b ');
  await editor.tab('phonebook');
  assert.equal(await editor.field('phonebook[4].Number').innerText(), '0 755 501 234');
  // One digit changed in the number as shown: the spaces it holds stay plain spaces.
  await editor.type('phonebook[4].Number', '0 755 501 235');
  const lines = await editor.page.locator('#changes li .change').allInnerTexts();
  assert.deepEqual(lines, ['labels[1]: "  padded  " -> " a  b "',
    'phonebook[4].Number: "0 755 501 234" -> "0 755 501 235"']);
  const saved = await editor.save(folder);
  const expected = join(folder, 'spaces-expected.bin');
  kavrel('set', image, 'labels[1]= a  b ', 'phonebook[4].Number=0 755 501 235', '-o', expected);
  assert.ok(saved.bytes.equals(await readFile(expected)), 'the saved image differs from kavrel set\'s');

  // Find tells a text with spaces from one without: the digits alone find only the text
  // that holds them so, the number as typed with its spaces finds the other.
  const found = async (typed) => {
    await editor.page.fill('#filter', typed);
    return (await editor.page.locator('#found li').allTextContents()).filter((line) => line.startsWith('phonebook'));
  };
  assert.deepEqual(await found('0755501234'), ['phonebook[0].Number = 0755501234']);
  assert.deepEqual(await found('0 755 501 235'), ['phonebook[4].Number = 0 755 501 235']);
  await editor.page.fill('#filter', '');
});
