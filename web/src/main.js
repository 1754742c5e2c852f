// The editor's start: the element catalog and the library's module load with the page; from
// then on the page makes no request. Files come from the file pickers or a drop, and the
// edited file leaves as a download: nothing is uploaded anywhere.
import {Library} from './library.js';
import {ImageSession} from './image_session.js';
import {AleSession} from './ale_session.js';
import {Editing} from './editing.js';
import {compareImages} from './image_compare.js';
import {findFields} from './search.js';
import {ImageView} from './views/image_view.js';
import {AleView} from './views/ale_view.js';
import {ChangeList} from './views/change_list.js';
import {Fields} from './views/fields.js';
import {channelCard} from './views/print_card.js';
import {comparisonList, foundList} from './views/link_lists.js';
import {clear, el} from './views/dom.js';

const byId = (id) => document.getElementById(id);
const page = {
  editor: byId('editor'), status: byId('status'), save: byId('save'), title: byId('file-name'), tools: byId('tools'),
  undo: byId('undo'), redo: byId('redo'), filter: byId('filter'), foundCount: byId('found-count'),
  foundList: byId('found-list'), compare: byId('compare'),
  comparison: byId('comparison'), print: byId('print'), card: byId('print-card'),
};
const kFound = 50;

// The two kinds of file the page edits. Their sessions answer the same calls (place, value,
// put, changes, fields, unsavedCount, markSaved, save for the bytes to download) and their
// views the same (render, describe, refresh, reveal); only an image is compared with
// another and printed as a channel card.
const kKinds = {
  image: {title: 'E2 image', View: ImageView, comparesAndPrints: true},
  ale: {title: 'ALE map', View: AleView, comparesAndPrints: false},
};

let library = null;
let editing = null;

// The status line: level 'error' for what was refused, 'warning' for what was done with a
// doubt (a file that looks like no radio image).
function report(message, level = null) {
  page.status.textContent = message;
  page.status.classList.toggle('error', level === 'error');
  page.status.classList.toggle('warning', level === 'warning');
}

const fields = new Fields(page.editor, {
  describe: (place) => editing.view.describe(place),
  commit: (target, bytes) => editing.edit(target, bytes),
  onRefused: () => showHistory(),
});
const changes = new ChangeList(byId('changes'), {
  reveal: (target) => editing.reveal(target),
  revert: (target) => editing.revert(target),
});

// Undo takes back a refused value first (the last thing typed), then the edits.
function showHistory() {
  page.undo.disabled = editing.history.done.length === 0 && fields.refused.size === 0;
  page.redo.disabled = editing.history.undone.length === 0;
}

function undo() {
  if (fields.refused.size > 0) {
    const places = fields.cancelAll();
    report(`Put back the value${places.length === 1 ? '' : 's'} of ${places.join(', ')}.`);
    showHistory();
  } else {
    editing.undo();
  }
}

// After every edit, undo and redo: the buttons, and the filter's list, whose values would
// otherwise be those the fields held when it was typed.
function afterEdit() {
  showHistory();
  filter();
}

// What would be lost with the file shown, in words ("2 unsaved changes and a value typed but
// not stored"), or null when nothing would.
function unsavedWords() {
  if (!editing) {
    return null;
  }
  const {count, typing} = editing.unsaved;
  const words = [count > 0 ? `${count} unsaved change${count === 1 ? '' : 's'}` : null,
    typing ? 'a value typed but not stored' : null].filter((part) => part !== null);
  return words.length === 0 ? null : words.join(' and ');
}

// Asks before edits that were not saved are dropped; true when there are none or the
// technician agrees.
function mayDrop(what) {
  const lost = unsavedWords();
  return lost === null || window.confirm(`${editing.session.fileName} has ${lost}. ${what} and drop them?`);
}

// A file the technician chose or dropped becomes the session shown, or is refused with one
// line naming it, its size and what was expected. A refused file leaves the session shown
// as it was: an image is refused before it reaches the library, and an ALE session keeps its
// entries in the page (the library's map is built anew from them on saving).
function open(bytes, fileName, kind) {
  let session;
  try {
    if (kind === 'image') {
      if (bytes.length !== library.imageSize) {
        throw new Error(`an E2 image has ${library.imageSize} bytes; this file has ${bytes.length}`);
      }
      if (!mayDrop(`Open ${fileName}`)) {
        return;
      }
      session = new ImageSession(library, bytes, fileName);
    } else {
      if (bytes.length > library.aleCapacity) {
        throw new Error(`an ALE map has at most ${library.aleCapacity} bytes; this file has ${bytes.length}`);
      }
      if (bytes.length === 0 && kind !== 'new') {
        throw new Error('the file is empty: an ALE map holds at least one ALE record');
      }
      session = new AleSession(library, bytes, fileName);
      if (bytes.length > 0 && session.isEmpty()) {
        throw new Error(`${bytes.length} bytes that hold no ALE record; expected an E2 image of ` +
          `${library.imageSize} bytes or an ALE map of ALE records`);
      }
    }
  } catch (error) {
    report(`${fileName}: ${error.message}`, 'error');
    return;
  }
  if (kind !== 'image' && !mayDrop(`Open ${fileName}`)) {
    return;
  }
  fields.refused.clear();
  const {title, View, comparesAndPrints} = kKinds[session.kind];
  const view = new View(page.editor, session, fields, (target, value) => editing.edit(target, value));
  editing = new Editing({session, view, changes, fields, report, onChange: afterEdit});
  view.render();
  showHistory();
  page.title.textContent = `${fileName} (${title})`;
  page.save.disabled = false;
  page.tools.hidden = false;
  page.compare.hidden = page.print.hidden = !comparesAndPrints;
  clear(page.comparison);
  filter();
  const warnings = session.warnings ?? [];
  if (warnings.length > 0) {
    report(`${fileName}: ${warnings.join('; ')}`, 'warning');
  } else {
    report(`Opened ${fileName}, ${bytes.length} bytes.`);
  }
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
  fields.takeFocused();
  const [refused] = fields.refused.values();
  if (refused) {
    report(`Not saved: ${refused.place} holds "${refused.typed}", which does not fit: ${refused.reason}`, 'error');
    editing.reveal(refused.target);
    return;
  }
  const {session} = editing;
  let bytes;
  try {
    bytes = session.save();
  } catch (error) {
    report(`Not saved: ${error.message}`, 'error');
    if (error.target) {
      editing.reveal(error.target);
    }
    return;
  }
  // A map of no record is a file of 0 bytes, which a radio takes as its map all the same.
  if (bytes.length === 0 && !window.confirm(`${session.fileName} holds no ALE record. Save it as an empty file ` +
    'of 0 bytes?')) {
    report('Not saved: the map holds no record.');
    return;
  }
  const link = el('a', {href: URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'})),
    download: editedName(session.fileName)});
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
  editing.saved();
  report(`Saved ${link.download}, ${bytes.length} bytes.`);
}

const reveal = (target) => editing.reveal(target);

function filter() {
  const typed = page.filter.value;
  if (editing && typed.trim() !== '') {
    const {said, lines} = foundList(typed, findFields(editing.session, typed, kFound), reveal);
    page.foundCount.textContent = said;
    page.foundList.replaceChildren(...lines);
  } else {
    page.foundCount.textContent = '';
    clear(page.foundList);
  }
}

async function compare(file) {
  const other = new Uint8Array(await file.arrayBuffer());
  if (other.length !== library.imageSize) {
    report(`${file.name}: an E2 image has ${library.imageSize} bytes; this file has ${other.length}`, 'error');
    return;
  }
  clear(page.comparison).append(...comparisonList(file.name, compareImages(editing.session, other), reveal,
    () => clear(page.comparison)));
  report(`Compared ${editing.session.fileName} as edited with ${file.name}.`);
}

// The printed page is the channel card of the image as edited, made when printing starts.
function makeCard() {
  clear(page.card);
  if (editing && kKinds[editing.session.kind].comparesAndPrints) {
    page.card.append(channelCard(editing.session, editing.session.unsavedCount()));
  }
}

// Ctrl+S saves (the value typed in the focused field first). Ctrl+Z undoes and Ctrl+Shift+Z
// (or Ctrl+Y) redoes an edit of the page, except in a text box whose typing is not yet
// taken, where they belong to the text.
function shortcut(event) {
  if (!editing || !(event.ctrlKey || event.metaKey) || event.altKey) {
    return;
  }
  const key = event.key.toLowerCase();
  if (key === 's' && !event.shiftKey) {
    event.preventDefault();
    save();
    return;
  }
  const redo = (key === 'z' && event.shiftKey) || (key === 'y' && !event.shiftKey);
  if (key !== 'z' && !redo) {
    return;
  }
  const active = document.activeElement;
  if (active === page.filter) {
    return;
  }
  if (active?.matches('.field input') && active.value !== editing.view.describe(active.dataset.place).text) {
    return;
  }
  event.preventDefault();
  if (redo) {
    editing.redo();
  } else {
    undo();
  }
}

// A button that opens a file picker: the picker's input takes no focus of its own.
function picker(buttonId, inputId, take) {
  const input = byId(inputId);
  byId(buttonId).addEventListener('click', () => input.click());
  input.addEventListener('change', () => {
    if (input.files[0]) {
      take(input.files[0]);
    }
    input.value = '';
  });
}

function wire() {
  picker('choose-image', 'open-image', (file) => openFile(file, 'image'));
  picker('choose-ale', 'open-ale', (file) => openFile(file, 'ale'));
  picker('compare', 'compare-file', compare);
  byId('new-ale').addEventListener('click', () => open(new Uint8Array(0), 'new-ale-map.bin', 'new'));
  page.save.addEventListener('click', save);
  page.undo.addEventListener('click', undo);
  page.redo.addEventListener('click', () => editing.redo());
  page.filter.addEventListener('input', filter);
  page.print.addEventListener('click', () => {
    makeCard();
    window.print();
  });
  window.addEventListener('beforeprint', makeCard);
  window.matchMedia('print').addEventListener('change', (event) => event.matches && makeCard());
  document.addEventListener('keydown', shortcut);
  window.addEventListener('beforeunload', (event) => {
    if (unsavedWords() !== null) {
      event.preventDefault();
      event.returnValue = '';
    }
  });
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
  report(`The editor could not start: ${error.message}`, 'error');
  document.body.dataset.ready = 'failed';
});
