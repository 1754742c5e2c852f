// The opened ALE map: a tab per table or message item (its elements by index, data bytes in
// hexadecimal, a message as its text) and per settings group (a form of its settings).
// Entries can be added and removed; the map is built anew from them on saving.
import {hexBytes, sameBytes, textBytes, toHex} from '../values.js';
import {isMessage, messageRoom} from '../ale_session.js';
import {clear, el} from './dom.js';
import {valueField} from './value_field.js';

function messageBytes(typed, room) {
  const result = textBytes(typed);
  if (!result.error && result.bytes.length > room) {
    return {error: `message of ${result.bytes.length} bytes is longer than the ${room} bytes an extraction returns`};
  }
  return result;
}

function settingBytes(typed, length) {
  if (length === 1 && /^\s*[0-9]+\s*$/.test(typed)) {
    const value = Number(typed);
    return value <= 255 ? {bytes: Uint8Array.of(value)} : {error: `${typed.trim()} does not fit a one-byte setting (0 to 255)`};
  }
  return hexBytes(typed, length);
}

// Tab titles by the catalog's item and group keys; another key shows as it is.
const kTitles = new Map([
  ['AddressTableElement', 'Address table'], ['NetworkTableElement', 'Network table'],
  ['PresetEntryElement', 'Presets'], ['ScanListElement', 'Scan lists'], ['TxOrderwireMessageElement', 'Messages'],
  ['SystemSettings', 'System settings'], ['CallSettings', 'Call settings'], ['SoundingSettings', 'Sounding settings'],
]);

export class AleView {
  constructor(root, session, onChange) {
    this.root = root;
    this.session = session;
    this.onChange = onChange;
    const ale = session.ale;
    this.tabs = [
      ...ale.items.map((item, index) => ({kind: 'item', item, index, key: item.key})),
      ...ale.settings_groups.map((group, index) => ({kind: 'group', group, index, key: group.key})),
    ];
    this.current = this.tabs[0];
  }

  render() {
    const nav = el('nav', {class: 'tabs', role: 'tablist'}, this.tabs.map((tab) => el('button', {
      type: 'button', role: 'tab', 'data-ale': tab.key, 'aria-selected': tab === this.current,
      onclick: () => { this.current = tab; this.render(); },
    }, kTitles.get(tab.key) ?? tab.key)));
    this.panel = el('section', {class: 'panel', role: 'tabpanel'});
    clear(this.root).append(nav, this.panel);
    this.panel.append(this.current.kind === 'item' ? this.itemPanel(this.current) : this.groupPanel(this.current));
  }

  changed() {
    this.onChange();
  }

  itemPanel({item, index}) {
    const session = this.session;
    const entries = session.items[index];
    const opened = session.openedItems[index];
    const message = isMessage(item);
    const show = (bytes) => (message ? String.fromCharCode(...bytes) : toHex(bytes));
    const parse = (typed) => (message ? messageBytes(typed, messageRoom(item)) : hexBytes(typed, item.data_length - 1));
    const rows = [...entries.keys()].sort((a, b) => a - b).map((entry) => el('tr', {},
      el('th', {scope: 'row'}, String(entry)),
      el('td', {}, valueField({
        value: show(entries.get(entry)), label: `${item.key}[${entry}]`, place: `${item.key}[${entry}]`,
        edited: !opened.has(entry) || !sameBytes(opened.get(entry), entries.get(entry)),
        size: message ? 40 : 2 * (item.data_length - 1), parse,
        commit: ({bytes}) => {
          entries.set(entry, bytes);
          this.changed();
          return {edited: !opened.has(entry) || !sameBytes(opened.get(entry), bytes), display: show(bytes)};
        },
      })),
      el('td', {}, el('button', {type: 'button', onclick: () => { entries.delete(entry); this.changed(); this.render(); }},
        'Remove'))));
    const newIndex = el('input', {type: 'number', min: 0, max: 255, value: 0, 'aria-label': 'index of the new element'});
    const reason = el('span', {class: 'reason', role: 'alert'});
    const add = el('button', {type: 'button', onclick: () => {
      const entry = Number(newIndex.value);
      if (!Number.isInteger(entry) || entry < 0 || entry > 255 || entries.has(entry)) {
        reason.textContent = entries.has(entry) ? `index ${entry} is there already` : 'an index is 0 to 255';
        return;
      }
      entries.set(entry, new Uint8Array(message ? 0 : item.data_length - 1));
      this.changed();
      this.render();
    }}, 'Add element');
    return el('div', {},
      el('h2', {}, item.key, ' ', el('small', {}, message ? `messages of up to ${messageRoom(item)} bytes` :
        `${item.data_length} data bytes: the index, then ${item.data_length - 1} in hexadecimal`)),
      el('div', {class: 'grid'}, el('table', {}, el('thead', {}, el('tr', {}, el('th', {}, 'Index'),
        el('th', {}, message ? 'Text' : 'Data'), el('th', {}))), el('tbody', {}, rows))),
      el('p', {class: 'add'}, newIndex, ' ', add, ' ', reason));
  }

  groupPanel({group, index}) {
    const values = this.session.groups[index];
    const opened = this.session.openedGroups[index];
    const show = (setting, bytes) => (setting.length === 1 ? bytes[0] : toHex(bytes));
    const rows = group.settings.map((setting) => {
      const bytes = values.get(setting.name);
      return el('div', {class: 'form-row'}, el('label', {}, setting.name), valueField({
        value: bytes ? show(setting, bytes) : '', label: `${group.key}.${setting.name}`,
        place: `${group.key}.${setting.name}`,
        edited: Boolean(bytes) !== opened.has(setting.name) || (bytes && !sameBytes(bytes, opened.get(setting.name))),
        size: Math.max(4, 2 * setting.length),
        parse: (typed) => settingBytes(typed, setting.length),
        commit: ({bytes: typed}) => {
          values.set(setting.name, typed);
          this.changed();
          return {edited: !opened.has(setting.name) || !sameBytes(opened.get(setting.name), typed),
            display: show(setting, typed)};
        },
      }));
    });
    const note = values.size === 0 ? el('p', {}, 'The map holds none of these settings; a group is saved only whole.') : null;
    return el('div', {}, el('h2', {}, group.key, ' ', el('small', {}, `${group.block_length} bytes`)), note,
      el('div', {class: 'form'}, rows));
  }
}
