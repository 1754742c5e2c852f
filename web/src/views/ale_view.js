// An ALE map as tabs: one per table item (a grid of the elements by index, the text their
// data begins with, such as an address's name, edited as text beside the whole data in
// hexadecimal), the messages as text, and one per settings group (a form of every setting in
// hexadecimal, two digits a byte). Entries can be added and removed; the map is built anew
// from them on saving.
import {hexBytes, leadingText, textBytes, textRoom, toHex, withLeadingText} from '../values.js';
import {isMessage, messageRoom} from '../ale_session.js';
import {el} from './dom.js';
import {fieldId} from './fields.js';
import {GridKeys} from './grid_keys.js';
import {TabbedView} from './tabbed_view.js';

export function messageBytes(typed, room) {
  const result = textBytes(typed);
  if (!result.error && result.bytes.length > room) {
    return {error: `message of ${result.bytes.length} bytes is longer than the ${room} bytes an extraction returns`};
  }
  return result;
}

// A setting in hexadecimal; a one-byte setting may drop its leading zero (9 for 09).
export function settingBytes(typed, length) {
  const written = typed.trim();
  return hexBytes(length === 1 && /^[0-9a-fA-F]$/.test(written) ? `0${written}` : written, length);
}

// The place of the text that a table element begins with, beside the element's own place;
// its field is as wide as a station name mostly is.
const kTextPlace = ' text';
const kTextSize = 16;

// Tab titles by the catalog's item and group keys; another key shows as it is.
const kTitles = new Map([
  ['AddressTableElement', 'Address table'], ['NetworkTableElement', 'Network table'],
  ['PresetEntryElement', 'Presets'], ['ScanListElement', 'Scan lists'], ['TxOrderwireMessageElement', 'Messages'],
  ['SystemSettings', 'System settings'], ['CallSettings', 'Call settings'], ['SoundingSettings', 'Sounding settings'],
]);

export class AleView extends TabbedView {
  constructor(root, session, fields, edit) {
    const ale = session.ale;
    const tab = (kind, index, key) => ({kind, index, id: key, title: kTitles.get(key) ?? key, attributes: {'data-ale': key}});
    super(root, session, fields, 'Items of the ALE map', [
      ...ale.items.map((item, index) => ({...tab('item', index, item.key), item})),
      ...ale.settings_groups.map((group, index) => ({...tab('group', index, group.key), group})),
    ]);
    this.edit = edit;
  }

  drawPanel(tab) {
    return [tab.kind === 'item' ? this.itemPanel(tab) : this.groupPanel(tab)];
  }

  tabOf(target) {
    return this.tabs.find((tab) => tab.kind === ('item' in target ? 'item' : 'group') &&
      tab.index === ('item' in target ? target.item : target.group));
  }

  // How a value shows in its field: a message as its text, other data in hexadecimal.
  text(target) {
    const bytes = this.session.value(target);
    if (bytes === undefined) {
      return '';
    }
    return 'item' in target && isMessage(this.session.ale.items[target.item]) ? String.fromCharCode(...bytes) :
      toHex(bytes);
  }

  describe(place) {
    const target = this.targets.get(place);
    if (place.endsWith(kTextPlace)) {
      const bytes = this.session.value(target);
      return {target, text: leadingText(bytes) ?? '', size: kTextSize, numeric: false,
        parse: (typed) => withLeadingText(this.session.value(target), typed)};
    }
    if ('item' in target) {
      const item = this.session.ale.items[target.item];
      const message = isMessage(item);
      return {target, text: this.text(target), size: this.size(target), numeric: false,
        parse: (typed) => (message ? messageBytes(typed, messageRoom(item)) : hexBytes(typed, item.data_length - 1))};
    }
    const setting = this.session.ale.settings_groups[target.group].settings.find((s) => s.name === target.name);
    return {target, text: this.text(target), size: this.size(target), numeric: false,
      parse: (typed) => settingBytes(typed, setting.length)};
  }

  // The width of a field in characters: a message's, its data's hexadecimal (wrapping beyond
  // 48 digits), a setting's with a digit to spare.
  size(target) {
    if ('item' in target) {
      const item = this.session.ale.items[target.item];
      return isMessage(item) ? 40 : Math.min(48, 2 * (item.data_length - 1));
    }
    const setting = this.session.ale.settings_groups[target.group].settings.find((s) => s.name === target.name);
    return Math.max(4, 2 * setting.length + 1);
  }

  // A field named as a grid's cell ({name}) or by a form's label ({labelledBy, tabStop}).
  cell(target, naming) {
    return this.targetCell(target, this.text(target), {size: this.size(target), ...naming});
  }

  refresh(target) {
    if (this.tabOf(target) !== this.current) {
      return;
    }
    const place = this.session.place(target);
    if ('item' in target && this.targets.has(place) !== (this.session.value(target) !== undefined)) {
      this.renderPanel();
      return;
    }
    if ('item' in target && this.targets.has(place + kTextPlace) !== this.holdsText(target)) {
      this.renderPanel();
      return;
    }
    this.fields.show(place, this.text(target), this.session.isEdited(target));
    this.fields.show(place + kTextPlace, leadingText(this.session.value(target) ?? []) ?? '', this.session.isEdited(target));
  }

  // Whether a table element's data begins with a text (an address's station name), which is
  // then edited as text beside the whole data in hexadecimal.
  holdsText(target) {
    const item = this.session.ale.items[target.item];
    const bytes = this.session.value(target);
    return !isMessage(item) && bytes !== undefined && leadingText(bytes) !== null && textRoom(bytes) > 0;
  }

  // The cell of the text a table element begins with: a field when it holds one.
  textCell(target, row) {
    if (!this.holdsText(target)) {
      return el('td', {class: 'printable'});
    }
    const place = this.session.place(target) + kTextPlace;
    this.targets.set(place, target);
    return el('td', {class: 'printable'}, this.fields.cell(place, leadingText(this.session.value(target)), {
      edited: this.session.isEdited(target), name: `${row}, Text at the start`, size: kTextSize}));
  }

  itemPanel({item, index}) {
    const entries = this.session.items[index];
    const message = isMessage(item);
    const rows = [...entries.keys()].sort((a, b) => a - b).map((entry) => {
      const target = {item: index, entry};
      const row = `${this.current.title} ${entry}`;
      return el('tr', {},
        el('th', {scope: 'row', class: 'pin-1'}, String(entry)),
        message ? null : this.textCell(target, row),
        el('td', {class: 'data'}, this.cell(target, {name: `${row}, ${message ? 'Text' : 'Data'}`})),
        el('td', {}, el('button', {type: 'button', tabindex: -1, 'aria-label': `Remove ${this.session.place(target)}`,
          onclick: () => this.edit(target, undefined)}, 'Remove')));
    });
    const newIndex = el('input', {type: 'number', min: 0, max: 255, value: 0, 'aria-label': 'index of the new element'});
    const reason = el('span', {class: 'reason', role: 'alert'});
    const add = el('button', {type: 'button', onclick: () => {
      const entry = Number(newIndex.value);
      if (!Number.isInteger(entry) || entry < 0 || entry > 255 || entries.has(entry)) {
        reason.textContent = entries.has(entry) ? `index ${entry} is there already` : 'an index is 0 to 255';
        return;
      }
      this.edit({item: index, entry}, new Uint8Array(message ? 0 : item.data_length - 1));
      this.reveal({item: index, entry});
    }}, 'Add element');
    const headers = message ? ['Index', 'Text', 'Remove'] : ['Index', 'Text at the start', 'Data (hexadecimal)', 'Remove'];
    const table = el('table', {'aria-label': this.current.title}, el('thead', {}, el('tr', {},
      headers.map((header, i) => el('th', {scope: 'col', class: i === 0 ? 'pin-1' : null}, header)))),
    el('tbody', {}, rows));
    new GridKeys(table).start();
    return el('div', {},
      el('h2', {}, item.key, ' ', el('small', {}, message ? `messages of up to ${messageRoom(item)} bytes` :
        `${item.data_length} data bytes: the index, then ${item.data_length - 1} in hexadecimal`)),
      el('div', {class: 'grid ale-grid'}, table),
      el('p', {class: 'add'}, newIndex, ' ', add, ' ', reason));
  }

  groupPanel({group, index}) {
    const values = this.session.groups[index];
    const rows = group.settings.map((setting) => {
      const target = {group: index, name: setting.name};
      const id = fieldId('name', this.session.place(target));
      return el('div', {class: 'form-row'}, el('label', {id, onclick: () => this.reveal(target)}, setting.name),
        this.cell(target, {labelledBy: id, tabStop: true}));
    });
    const note = values.size === 0 ? el('p', {}, 'The map holds none of these settings; a group is saved only whole.') : null;
    return el('div', {}, el('h2', {}, group.key, ' ', el('small', {}, `${group.block_length} bytes, ` +
      'every setting in hexadecimal')), note, el('div', {class: 'form'}, rows));
  }
}
