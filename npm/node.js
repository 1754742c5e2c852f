// The module's entry under node. The glue fetches its .wasm file by URL, which node's fetch
// cannot do for a file: URL, so here the bytes are read from beside this file and handed
// to the glue. Browsers and bundlers take KavrelDLL.js itself (package.json's exports).
import {readFile} from 'node:fs/promises';
import loadGlue from './KavrelDLL.js';

export default async function loadKavrelDLL(options = {}) {
  const wasmBinary = options.wasmBinary ?? (await readFile(new URL('./KavrelDLL.wasm', import.meta.url)));
  return loadGlue({...options, wasmBinary});
}
