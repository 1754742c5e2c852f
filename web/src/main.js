// The editor's start: the element catalog and the library's module load with the page; from
// then on the page makes no request. Files come from the file pickers or a drop, and the
// edited file leaves as a download: nothing is uploaded anywhere.
import {Library} from './library.js';
import {ImageSession} from './image_session.js';
import {AleSession} from './ale_session.js';
import {ImageView} from './views/image_view.js';
import {AleView} from './views/ale_view.js';
import {clear, el} from './views/dom.js';

const page = {
  editor: document.getElementById('editor'),
  changes: document.getElementById('changes'),
  status: document.getElementById('status'),
  save: document.getElementById('save'),
  title: document.getElementById('file-name'),
};

let library = null;
let session = null;

function report(message, isError = false) {
  page.status.textContent = message;
  page.status.classList.toggle('error', isError);
}

function showChanges() {
  const lines = session instanceof ImageSession ? session.changes().map((change) => change.text) : session.changes();
  clear(page.changes).append(
    el('h2', {}, lines.length === 0 ? 'No changes' : `${lines.length} change${lines.length === 1 ? '' : 's'}`),
    el('ul', {}, lines.map((line) => el('li', {}, line))));
}

// A file the technician chose or dropped becomes the session shown, or is refused with one
// line naming it, its size and what was expected. A refused file leaves the session shown
// as it was: an image is refused before it reaches the library, and an ALE session keeps its
// entries in the page (the library's map is built anew from them on saving).
function open(bytes, fileName, kind) {
  let opened;
  try {
    if (kind === 'image') {
      if (bytes.length !== library.imageSize) {
        throw new Error(`an E2 image has ${library.imageSize} bytes; this file has ${bytes.length}`);
      }
      opened = new ImageSession(library, bytes, fileName);
    } else {
      if (bytes.length > library.aleCapacity) {
        throw new Error(`an ALE map has at most ${library.aleCapacity} bytes; this file has ${bytes.length}`);
      }
      opened = new AleSession(library, bytes, fileName);
      if (bytes.length > 0 && opened.isEmpty()) {
        throw new Error(`${bytes.length} bytes that hold no ALE record; expected an E2 image of ` +
          `${library.imageSize} bytes or an ALE map of ALE records`);
      }
    }
  } catch (error) {
    report(`${fileName}: ${error.message}`, true);
    return;
  }
  session = opened;
  if (kind === 'image') {
    new ImageView(page.editor, session, showChanges).render();
  } else {
    new AleView(page.editor, session, showChanges).render();
  }
  page.title.textContent = `${fileName} (${kind === 'image' ? 'E2 image' : 'ALE map'})`;
  page.save.disabled = false;
  const warnings = session.warnings ?? [];
  report(warnings.length > 0 ? `${fileName}: ${warnings.join('; ')}` : `Opened ${fileName}, ${bytes.length} bytes.`);
  showChanges();
}

async function openFile(file, kind) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  open(bytes, file.name, kind ?? (bytes.length === library.imageSize ? 'image' : 'ale'));
}

// The download's name: NAME-edited.EXT beside the name of the file opened.
function editedName(fileName) {
  const dot = fileName.lastIndexOf('.');
  return dot > 0 ? `${fileName.slice(0, dot)}-edited${fileName.slice(dot)}` : `${fileName}-edited`;
}

function save() {
  let bytes;
  try {
    bytes = session instanceof ImageSession ? session.save() : session.build();
  } catch (error) {
    report(`Not saved: ${error.message}`, true);
    return;
  }
  const link = el('a', {href: URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'})),
    download: editedName(session.fileName)});
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
  report(`Saved ${link.download}, ${bytes.length} bytes.`);
}

function wire() {
  document.getElementById('open-image').addEventListener('change', (event) => {
    if (event.target.files[0]) openFile(event.target.files[0], 'image');
    event.target.value = '';
  });
  document.getElementById('open-ale').addEventListener('change', (event) => {
    if (event.target.files[0]) openFile(event.target.files[0], 'ale');
    event.target.value = '';
  });
  document.getElementById('new-ale').addEventListener('click', () => open(new Uint8Array(0), 'new-ale-map.bin', 'ale'));
  page.save.addEventListener('click', save);
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dropping');
    const file = event.dataTransfer.files[0];
    if (file) openFile(file);
  });
}

async function start() {
  const response = await fetch('./catalog.json');
  if (!response.ok) {
    throw new Error(`the element catalog did not load (${response.status})`);
  }
  library = await Library.load(await response.json());
  wire();
  // ?sample opens the sample image that the build put beside the page, while loading.
  if (new URLSearchParams(location.search).has('sample')) {
    const sample = await fetch('./sample_image.bin');
    open(new Uint8Array(await sample.arrayBuffer()), 'sample_image.bin', 'image');
  } else {
    report('Open an E2 image or an ALE map: choose a file or drop it on the page.');
  }
  document.body.dataset.ready = 'true';
}

start().catch((error) => {
  report(`The editor could not start: ${error.message}`, true);
  document.body.dataset.ready = 'failed';
});
