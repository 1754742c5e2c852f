// The opened image as the technician thinks of it: one tab per family of the catalog, the
// slotted families as grids (the channels with each label's text beside the ChannelNumber,
// both kept in view with the slot when the grid scrolls sideways), the single records as
// forms.
import {displayValue, parseField} from '../values.js';
import {slotCount} from '../image_session.js';
import {el} from './dom.js';
import {fieldId} from './fields.js';
import {GridKeys} from './grid_keys.js';
import {TabbedView} from './tabbed_view.js';

// Tab titles and their order; a family the catalog adds later comes last under its key.
const kTitles = [
  ['channels', 'Channels'], ['labels', 'Labels'], ['idbook', 'ID book'], ['phonebook', 'Phone book'],
  ['selcallin', 'Selcall in box'], ['selcallout', 'Selcall out box'], ['scantables', 'Scan tables'],
  ['exclusionzones', 'Exclusion zones'], ['settings', 'Settings'], ['menulocks', 'Menu locks'],
  ['status', 'Status'], ['pins', 'Pins'],
];

// What the first column of a family's grid counts, and what a list family's numbered
// elements are, and a text family's one text; the others are headed by their element names.
const kSlotTitles = new Map([['channels', 'Slot'], ['labels', 'Label'], ['scantables', 'Table'],
  ['exclusionzones', 'Zone']]);
const kListElements = new Map([['scantables', 'Entry'], ['exclusionzones', 'Value']]);
// What a screen reader calls a row: "Channel slot 7" (with the column: "Channel slot 7,
// RXFrequency").
const kRowNames = new Map([['channels', 'Channel slot'], ['labels', 'Label'], ['idbook', 'ID book entry'],
  ['phonebook', 'Phone book entry'], ['selcallin', 'Selcall in box entry'], ['selcallout', 'Selcall out box entry'],
  ['scantables', 'Scan table'], ['exclusionzones', 'Exclusion zone']]);

function columnTitle(family, element) {
  switch (family.shape) {
    case 'list': return `${kListElements.get(family.key) ?? 'Element'} ${element.name}`;
    case 'text': return 'Text';
    default: return element.name;
  }
}

// Room for the widest value of the element: its text, or the digits of its largest number
// with the spaces that group them.
function fieldSize(element) {
  if (element.kind === 'text') {
    return Math.min(element.width, 24);
  }
  const digits = Math.ceil(element.bits * Math.log10(2));
  return digits + Math.floor((digits - 1) / 3) + (element.kind === 'signed' ? 2 : 1);
}

// A long name may wrap where its words meet, and nowhere else: ChannelLabel as
// Channel|Label, ProtectedMenu.MenuLocks as Protected|Menu.|Menu|Locks.
function breakable(name) {
  return name.split(/(?<=[a-z.])(?=[A-Z])/).flatMap((word, i) => (i === 0 ? [word] : [el('wbr'), word]));
}

// Rows a grid draws at a time, and the height of one before the first is measured.
const kRowsAtOnce = 40;
const kRowHeight = 27;

export class ImageView extends TabbedView {
  constructor(root, session, fields) {
    const titles = new Map(kTitles);
    const order = (key) => (titles.has(key) ? kTitles.findIndex(([k]) => k === key) : kTitles.length);
    const tabs = session.families.map((family, index) => ({family, index, id: family.key,
      title: titles.get(family.key) ?? family.key, description: family.description,
      attributes: {'data-family': family.key}}))
      .sort((a, b) => order(a.family.key) - order(b.family.key));
    super(root, session, fields, 'Families of the image', tabs);
    this.families = session.families;
    this.showSecrets = false;
    this.channels = this.families.findIndex((family) => family.key === 'channels');
    this.labels = this.families.findIndex((family) => family.key === 'labels');
    this.channelLabel = this.channels < 0 ? -1 :
      this.families[this.channels].elements.findIndex((element) => element.name === 'ChannelLabel');
    this.channelValid = this.channels < 0 ? -1 :
      this.families[this.channels].elements.findIndex((element) => element.name === 'ChannelValid');
  }

  drawPanel({family, index, title}) {
    this.observer?.disconnect();
    this.observer = null;
    const heading = el('h2', {}, `${title} `, el('small', {}, family.description));
    return [heading, family.slots > 0 ? this.grid(family, index) : this.form(family, index)];
  }

  // What the fields need of a value drawn in this panel.
  describe(place) {
    const target = this.targets.get(place);
    const element = this.session.element(target);
    return {target, text: this.session.shown(target), masked: element.secret && !this.showSecrets,
      size: fieldSize(element), numeric: element.kind === 'unsigned' || element.kind === 'byte',
      parse: (typed) => parseField(element, typed)};
  }

  // A field of a grid (named by its row and column) or of a form (named by its label).
  cell(familyIndex, slot, elementIndex, naming) {
    const target = {familyIndex, slot, elementIndex};
    const element = this.session.element(target);
    return this.targetCell(target, this.session.shown(target), {masked: element.secret && !this.showSecrets,
      size: fieldSize(element), ...naming});
  }

  // Shows a value as stored now: its field, and the label text a channel shows with it.
  refresh(target) {
    if (target.familyIndex !== this.current.index) {
      return;
    }
    this.fields.show(this.session.place(target), this.session.shown(target), this.session.isEdited(target));
    if (target.familyIndex === this.channels &&
      (target.elementIndex === this.channelLabel || target.elementIndex === this.channelValid)) {
      const cell = this.panel.querySelector(`td.label-text[data-slot="${target.slot}"]`);
      if (cell) {
        cell.textContent = this.labelText(target.slot);
      }
    }
  }

  tabOf(target) {
    return this.tabs.find((tab) => tab.index === target.familyIndex);
  }

  // A grid's row is drawn before its field takes the focus.
  drawUpTo(target) {
    if (this.families[target.familyIndex].slots > 0) {
      this.makeRows(target.slot + kRowsAtOnce);
    }
  }

  // The channels' label index points into the labels family: the text shown beside it. A slot
  // not marked valid is no channel, and its label index (0 in an empty slot) names nothing.
  labelText(slot) {
    if (this.labels < 0 || this.channelLabel < 0) {
      return '';
    }
    if (this.channelValid >= 0) {
      const valid = {familyIndex: this.channels, slot, elementIndex: this.channelValid};
      if (displayValue(this.session.element(valid), this.session.value(valid)) !== 1) {
        return '';
      }
    }
    const target = {familyIndex: this.channels, slot, elementIndex: this.channelLabel};
    const label = displayValue(this.session.element(target), this.session.value(target));
    if (label < 0 || label >= this.families[this.labels].slots) {
      return '(no label)';
    }
    return this.session.shown({familyIndex: this.labels, slot: label, elementIndex: 0});
  }

  // The columns of a grid: the channels put the ChannelNumber and the label's text first.
  columns(family) {
    const all = family.elements.map((element, elementIndex) => ({element, elementIndex}));
    if (family.key !== 'channels') {
      return all;
    }
    const number = all.filter(({element}) => element.name === 'ChannelNumber');
    const rest = all.filter(({element}) => element.name !== 'ChannelNumber');
    return [...number.map((column) => ({...column, pin: 'pin-2'})), {labelText: true, pin: 'pin-3'}, ...rest];
  }

  // A grid draws its first rows at once and the others as they scroll into view or as the
  // focus comes near them, so a family of 512 slots opens as quickly as one of 8.
  grid(family, familyIndex) {
    const columns = this.columns(family);
    const header = el('tr', {'aria-rowindex': 1}, el('th', {scope: 'col', class: 'pin-1'}, kSlotTitles.get(family.key) ?? 'Entry'),
      columns.map(({element, labelText, pin}) => (labelText ? el('th', {scope: 'col', class: pin}, 'Label text') :
        el('th', {scope: 'col', class: pin, title: `${element.kind}, ${element.bits} bits`},
          breakable(columnTitle(family, element))))));
    const rest = el('tr', {class: 'rest', 'aria-hidden': 'true'}, el('td', {colspan: columns.length + 1}));
    const body = el('tbody', {}, rest);
    const count = slotCount(family);
    const table = el('table', {'aria-label': this.current.title, 'aria-rowcount': count + 1},
      el('thead', {}, header), body);
    const grid = el('div', {class: family.key === 'channels' ? 'grid pinned' : 'grid'}, table);
    this.rows = {family, familyIndex, columns, body, rest, made: 0, count, height: kRowHeight,
      rowName: kRowNames.get(family.key) ?? `${family.key} slot`};
    this.makeRows(kRowsAtOnce);
    new GridKeys(table, {count, drawUpTo: (index) => this.makeRows(index + kRowsAtOnce)}).start();
    this.observer = new IntersectionObserver((entries) => {
      if (entries.some((entry) => entry.isIntersecting)) {
        this.makeRows(this.rows.made + kRowsAtOnce);
      }
    }, {root: grid, rootMargin: '400px 0px'});
    this.observer.observe(rest);
    grid.addEventListener('focusin', (event) => {
      const slot = Number(event.target.closest('tr')?.dataset.slot);
      if (slot >= this.rows.made - 2) {
        this.makeRows(this.rows.made + kRowsAtOnce);
      }
    });
    return grid;
  }

  // Draws the rows of the grid shown up to (not including) that slot.
  makeRows(upTo) {
    const rows = this.rows;
    const end = Math.min(upTo, rows.count);
    if (end <= rows.made) {
      return;
    }
    if (rows.made > 0 && rows.body.rows[0].offsetHeight > 0) {
      rows.height = rows.body.rows[0].offsetHeight;
    }
    const made = [];
    for (let slot = rows.made; slot < end; ++slot) {
      made.push(el('tr', {'data-slot': slot, 'aria-rowindex': slot + 2},
        el('th', {scope: 'row', class: 'pin-1'}, String(slot)),
        rows.columns.map(({element, elementIndex, labelText, pin}) => (labelText ?
          el('td', {class: `label-text ${pin}`, 'data-slot': slot}, this.labelText(slot)) :
          el('td', {class: pin}, this.cell(rows.familyIndex, slot, elementIndex,
            {name: `${rows.rowName} ${slot}, ${columnTitle(rows.family, element)}`}))))));
    }
    rows.rest.before(...made);
    rows.made = end;
    if (end === rows.count) {
      rows.rest.remove();
      this.observer?.disconnect();
    } else {
      rows.rest.firstChild.style.height = `${(rows.count - end) * rows.height}px`;
    }
  }

  form(family, familyIndex) {
    const hasSecrets = family.elements.some((element) => element.secret);
    const toggle = hasSecrets ? el('p', {}, el('label', {class: 'secrets'}, el('input', {
      type: 'checkbox', checked: this.showSecrets,
      onchange: (event) => { this.showSecrets = event.target.checked; this.renderPanel(); },
    }), ' Show PINs and codes')) : null;
    const rows = family.elements.map((element, elementIndex) => {
      const place = this.session.place({familyIndex, slot: 0, elementIndex});
      const id = fieldId('name', place);
      return el('div', {class: 'form-row'},
        el('label', {id, onclick: () => this.fields.focus(place)}, breakable(element.name)),
        this.cell(familyIndex, 0, elementIndex, {labelledBy: id, tabStop: true}));
    });
    return el('div', {}, toggle, el('div', {class: 'form'}, rows));
  }
}
