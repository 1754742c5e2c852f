// node run_edit_channel.mjs INPUT OUTPUT FREQUENCY: the TypeScript host, compiled beside
// this file as edit_channel.js, edits INPUT and writes OUTPUT.
import {readFile, writeFile} from 'node:fs/promises';
import {editChannel7} from './edit_channel.js';

const [input, output, frequency] = process.argv.slice(2);
await writeFile(output, await editChannel7(new Uint8Array(await readFile(input)), Number(frequency)));
