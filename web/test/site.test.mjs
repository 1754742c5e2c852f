// The built site as it is deployed: the folder holds the page's own files and nothing else
// of web/ (its tests, the test tool npm installs there), and the development server answers
// a static file host's requests, every one the page makes while loading included.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {readdir} from 'node:fs/promises';
import {join, relative} from 'node:path';
import {Editor, paths} from './harness.mjs';
import {serve} from '../tools/serve.mjs';

async function filesUnder(folder) {
  const entries = await readdir(folder, {recursive: true, withFileTypes: true});
  return entries.filter((entry) => entry.isFile()).map((entry) => relative(folder, join(entry.parentPath, entry.name)))
    .sort();
}

test('the site folder holds the page, its scripts, the module, the catalog and the sample, nothing else', async () => {
  const scripts = (await filesUnder(join(paths.repository, 'web/src'))).map((file) => `src/${file}`);
  const expected = ['KavrelDLL.js', 'KavrelDLL.wasm', 'catalog.json', 'favicon.svg', 'index.html', 'sample_image.bin',
    'style.css', ...scripts].sort();
  assert.deepEqual(await filesUnder(paths.site), expected);
});

test('the server answers GET and HEAD with the file\'s length, and refuses other methods', async () => {
  const server = await serve(paths.site);
  try {
    const base = `http://127.0.0.1:${server.address().port}`;
    const cases = [
      ['GET', '/favicon.svg', 200, 'image/svg+xml'], ['HEAD', '/index.html', 200, 'text/html; charset=utf-8'],
      ['HEAD', '/KavrelDLL.wasm', 200, 'application/wasm'], ['HEAD', '/missing.js', 404, null],
      ['GET', '/../README.md', 404, null], ['POST', '/index.html', 405, null],
    ];
    for (const [method, path, status, type] of cases) {
      const response = await fetch(base + path, {method});
      const body = Buffer.from(await response.arrayBuffer());
      assert.equal(response.status, status, `${method} ${path}`);
      assert.equal(response.headers.get('content-type'), type, `${method} ${path}`);
      if (status === 200) {
        assert.equal(Number(response.headers.get('content-length')) > 0, true, `${method} ${path}`);
        assert.equal(body.length, method === 'HEAD' ? 0 : Number(response.headers.get('content-length')));
      }
    }
  } finally {
    await new Promise((done) => server.close(done));
  }
});

test('every request the page makes while loading is answered, its icon\'s included', async () => {
  const editor = await Editor.open('?sample');
  try {
    assert.ok(editor.served.includes('/favicon.svg'), `the icon was not asked for: ${editor.served}`);
    assert.deepEqual(editor.unanswered, []);
  } finally {
    await editor.close();
  }
});
