// A TypeScript host of the npm package: it edits channel 7 of an image through the module's
// typed interface, as the package's README shows. tsc checks it against the package's
// declarations; compiled, node runs it (run_edit_channel.mjs) and a bundler bundles it.
import loadKavrelDLL, {type KavrelDLLModule} from 'kavreldll';

function zeroTerminated(module: KavrelDLLModule, text: string): number {
  const bytes = new TextEncoder().encode(`${text}\0`);
  const pointer = module._malloc(bytes.length);
  module.HEAPU8.set(bytes, pointer);
  return pointer;
}

// The image with channel 7's transmit frequency set to frequency.
export async function editChannel7(image: Uint8Array, frequency: number): Promise<Uint8Array> {
  const kavrel: KavrelDLLModule = await loadKavrelDLL();
  const size: number = kavrel._SizeofEntireE2();
  if (image.length !== size) {
    throw new Error(`the image has ${image.length} bytes, not ${size}`);
  }
  const buffer = kavrel._malloc(size);
  const value = kavrel._malloc(4);
  const name = zeroTerminated(kavrel, 'TXFrequency');
  kavrel.HEAPU8.set(image, buffer);
  new DataView(kavrel.HEAPU8.buffer).setUint32(value, frequency, true);
  const results = [kavrel.__SetE2MemoryMap(buffer), kavrel.__ReadChannel(7), kavrel.__SetChannelElement(name, value),
    kavrel.__WriteChannel(7), kavrel.__GetE2MemoryMap(buffer)];
  if (results.some((result) => result !== 1)) {
    throw new Error(`a call failed: ${results.join(', ')}`);
  }
  const edited = kavrel.HEAPU8.slice(buffer, buffer + size);
  kavrel._free(buffer);
  kavrel._free(value);
  kavrel._free(name);
  return edited;
}
