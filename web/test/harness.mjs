// What the browser tests share: the built site served on 127.0.0.1, Debian's Chromium driven
// headless through playwright-core (no browser download), the native kavrel to compare with,
// and a log of every request the page makes.
import {execFileSync} from 'node:child_process';
import {mkdtemp, mkdir, readFile, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import assert from 'node:assert/strict';
import {chromium} from 'playwright-core';
import {serve} from '../tools/serve.mjs';

const repository = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const paths = {
  repository,
  site: process.env.KAVREL_WEB_DIR ?? join(repository, 'build-wasm/web'),
  kavrel: process.env.KAVREL_TOOL ?? join(repository, 'build/bin/kavrel'),
  sample: join(repository, 'examples/sample_image.bin'),
  sampleAle: join(repository, 'examples/sample_ale.bin'),
  fixtures: join(repository, 'web/test/fixtures'),
  exportList: join(repository, 'src/abi/exports.txt'),
  // Kept by CI: the screenshot of the editor, the files the tests saved.
  artifacts: process.env.KAVREL_WEB_ARTIFACTS ?? join(repository, 'build-wasm/web-test'),
};

export function kavrel(...args) {
  return execFileSync(paths.kavrel, args, {encoding: 'utf8'});
}

// kavrel diff exits with 1 when the images differ; its lines are the differences.
export function kavrelDiff(a, b) {
  try {
    execFileSync(paths.kavrel, ['diff', a, b], {encoding: 'utf8'});
    return [];
  } catch (error) {
    if (error.status !== 1) {
      throw error;
    }
    return error.stdout.trim().split('\n');
  }
}

export async function scratch(name) {
  const folder = join(paths.artifacts, name);
  await rm(folder, {recursive: true, force: true});
  await mkdir(folder, {recursive: true});
  return folder;
}

// Flags that keep Chromium from reaching out on its own; the sandbox needs a user other
// than root, so it is off only when the tests run as root.
const kFlags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

// The screens the layout is tested on: a phone held upright, a tablet held upright, a laptop
// and a wide desktop.
export const screens = {phone: {width: 390, height: 844}, tablet: {width: 820, height: 1180},
  laptop: {width: 1366, height: 800}, desktop: {width: 1920, height: 1080}};

export class Editor {
  static async open(query = '', viewport = screens.laptop) {
    const editor = new Editor();
    editor.served = [];
    editor.unanswered = [];
    editor.requests = [];
    editor.server = await serve(paths.site, 0, (path, status) => {
      editor.served.push(path);
      if (status !== 200) {
        editor.unanswered.push(`${path}: ${status}`);
      }
    });
    editor.profile = await mkdtemp(join(tmpdir(), 'kavrel-web-profile-'));
    editor.context = await chromium.launchPersistentContext(editor.profile, {
      executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', headless: true, args: kFlags,
      chromiumSandbox: process.geteuid() !== 0, acceptDownloads: true, viewport,
    });
    editor.context.on('request', (request) => editor.requests.push(request.url()));
    editor.page = editor.context.pages()[0] ?? await editor.context.newPage();
    editor.errors = [];
    editor.page.on('pageerror', (error) => editor.errors.push(String(error)));
    // The page asks before it drops unsaved edits; the tests agree unless one answers itself.
    editor.onDialog = null;
    editor.page.on('dialog', (dialog) => (editor.onDialog ? editor.onDialog(dialog) : dialog.accept()));
    const url = `http://127.0.0.1:${editor.server.address().port}/${query}`;
    await editor.page.goto(url);
    await editor.page.waitForSelector('body[data-ready]');
    const ready = await editor.page.getAttribute('body', 'data-ready');
    if (ready !== 'true') {
      throw new Error(`the editor did not start: ${await editor.page.textContent('#status')}`);
    }
    editor.loaded = {served: editor.served.length, requests: editor.requests.length};
    return editor;
  }

  // Requests made since the page finished loading: to the server, and by the page to any
  // address at all (a download of the page's own blob is no request to anywhere).
  requestsAfterLoading() {
    return [...this.served.slice(this.loaded.served),
      ...this.requests.slice(this.loaded.requests).filter((url) => !url.startsWith('blob:'))];
  }

  // Drops a file of these bytes on the page, as a file dragged from the desktop.
  async drop(name, bytes) {
    await this.page.evaluate(([fileName, data]) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(data)], fileName));
      document.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
    }, [name, [...bytes]]);
  }

  // Runs an action and resolves to the status line once the page has reported on it. Every
  // report puts a new text in the status, also one that repeats the message shown before, so
  // this waits for the action's own report: the tabs or a message of the file shown before
  // are no sign that the page has read the next file.
  async reported(action) {
    const before = await this.page.evaluateHandle(() => document.getElementById('status').firstChild);
    await action();
    await this.page.waitForFunction((shown) => document.getElementById('status').firstChild !== shown, before);
    await before.dispose();
    return this.page.textContent('#status');
  }

  // Opens a file from that picker and resolves to the page's report on it; a refused file
  // fails here, with the page's reason.
  async openFile(picker, file) {
    const status = await this.reported(() => this.page.setInputFiles(picker, file));
    if (await this.page.locator('#status.error').count() > 0) {
      throw new Error(`${file} did not open: ${status}`);
    }
    return status;
  }

  async openImage(file) {
    return this.openFile('#open-image', file);
  }

  async openAle(file) {
    return this.openFile('#open-ale', file);
  }

  async tab(family) {
    await this.page.click(`nav.tabs button[data-family="${family}"], nav.tabs button[data-ale="${family}"]`);
  }

  input(place) {
    return this.page.locator(`input[data-place=${JSON.stringify(place)}]`);
  }

  // The field at that place: an input once it was focused, its text before.
  field(place) {
    return this.page.locator(`[data-field=${JSON.stringify(place)}]`);
  }

  async fieldClass(place) {
    return this.field(place).getAttribute('class');
  }

  // Types a value into the field at that place and leaves the field, as a person does: the
  // field focused, Enter to edit it (unless it holds a refused value, an input already).
  async type(place, value) {
    await this.page.focus(`[data-place=${JSON.stringify(place)}]`);
    const input = this.input(place);
    if (await input.count() === 0) {
      await this.page.keyboard.press('Enter');
    }
    await input.fill(String(value));
    await input.press('Tab');
  }

  // The field at that place refused what was typed, with that reason beside it.
  async expectRefused(place, reason) {
    assert.match(await this.fieldClass(place), /^field( edited)? refused$/, place);
    assert.equal(await this.field(place).locator('.reason').textContent(), reason, place);
    assert.equal(await this.input(place).getAttribute('aria-invalid'), 'true', place);
  }

  // The value a field shows, the spaces that group its digits left out.
  async value(place) {
    const field = this.field(place);
    const input = field.locator('input');
    const text = await input.count() > 0 ? await input.inputValue() : await field.textContent();
    return text.replace(/\u202f/g, '');
  }

  // What has the focus: the place of a field, the id of another element, or its text.
  async focused() {
    return this.page.evaluate(() => {
      const active = document.activeElement;
      return active.dataset.place ?? (active.id || active.textContent);
    });
  }

  // Presses a key (Tab, Shift+Tab) until the focus is on that place or id.
  async pressUntil(key, wanted, most = 40) {
    for (let i = 0; i < most; ++i) {
      await this.page.keyboard.press(key);
      if (await this.focused() === wanted) {
        return;
      }
    }
    throw new Error(`${key} did not reach ${wanted} in ${most} presses; the focus is on ${await this.focused()}`);
  }

  async changes() {
    return this.page.locator('#changes li .change').allTextContents();
  }

  // Clicks save and resolves to the downloaded bytes.
  async save(folder) {
    const [download] = await Promise.all([this.page.waitForEvent('download'), this.page.click('#save')]);
    const file = join(folder, download.suggestedFilename());
    await download.saveAs(file);
    return {file, bytes: await readFile(file)};
  }

  async close() {
    await this.context?.close();
    await new Promise((done) => this.server.close(done));
    await rm(this.profile, {recursive: true, force: true});
  }
}

// The page itself is no wider than the screen: nothing makes it scroll sideways.
export async function expectNoSidewaysScroll(editor, what) {
  const [scroll, client] = await editor.page.evaluate(() => [document.documentElement.scrollWidth,
    document.documentElement.clientWidth]);
  assert.ok(scroll <= client, `${what}: the page is ${scroll} px wide on a ${client} px screen`);
}

export {readFile, writeFile, join};
