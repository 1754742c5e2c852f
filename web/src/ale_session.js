// One opened ALE map as the technician edits it: the table elements and messages found by
// index (0 to 255) and the settings of the three groups, extracted through the exports as
// kavrel's ale dump does; saving clears the map and appends through the exports in kavrel's
// order (each table and the messages by ascending index, then the settings groups), so a
// map built by kavrel or by this page saves to the same bytes.
import {leadingText, sameBytes, sameValue, toHex} from './values.js';

const kIndices = 256;

export function isMessage(item) {
  return item.rule === 'message';
}

// The most text bytes a message's extraction returns: its data less the index and length.
export function messageRoom(item) {
  return item.data_length - 2;
}

export class AleSession {
  kind = 'ale';

  constructor(library, bytes, fileName) {
    this.library = library;
    this.ale = library.catalog.ale;
    this.fileName = fileName;
    this.opened = Uint8Array.from(bytes);
    this.warnings = [];
    library.loadAle(this.opened);
    this.items = this.ale.items.map((item) => this.extractItem(item));
    this.groups = this.ale.settings_groups.map((group) => this.extractGroup(group));
    this.openedItems = this.items.map((entries) => new Map(entries));
    this.openedGroups = this.groups.map((values) => new Map(values));
    this.markSaved(this.openedItems, this.openedGroups);
    this.warnUnlessRebuiltWhole();
  }

  // Saving builds the map anew from what the page shows. A map holding what no append writes
  // again (a second record of a key, an unknown item, another order) would not come back as
  // it was: say so at once rather than at saving.
  warnUnlessRebuiltWhole() {
    let rebuilt;
    try {
      rebuilt = this.build();
    } catch (error) {
      this.warnings.push(`it cannot be saved as it is: ${error.message}`);
      return;
    }
    if (!sameBytes(rebuilt, this.opened)) {
      this.warnings.push('saving builds the map anew from the elements and settings shown, and the file holds ' +
        'more or other records than that: the saved map will not be byte for byte the same');
    }
  }

  // index -> the bytes after the index: a table element's other data bytes, a message's text.
  extractItem(item) {
    const entries = new Map();
    for (let index = 0; index < kIndices; ++index) {
      const data = this.library.extract(item.extract, [index], item.max_data_length);
      if (!data) {
        continue;
      }
      if (isMessage(item)) {
        let length = data[1];
        if (length > messageRoom(item)) {
          this.warnings.push(`${item.key} ${index} claims ${length} bytes; an extraction returns ${messageRoom(item)}`);
          length = messageRoom(item);
        }
        entries.set(index, data.slice(2, 2 + length));
      } else {
        entries.set(index, data.slice(1, item.data_length));
      }
    }
    return entries;
  }

  // setting name -> its bytes, for each setting that the map holds.
  extractGroup(group) {
    const values = new Map();
    for (const setting of group.settings) {
      const data = this.library.extract(setting.extract, [], setting.length);
      if (data) {
        values.set(setting.name, data);
      }
    }
    return values;
  }

  // Whether the map holds no entry and no setting that the extractions find.
  isEmpty() {
    return this.items.every((entries) => entries.size === 0) && this.groups.every((values) => values.size === 0);
  }

  // A target names an entry of a table or the messages, {item, entry}, or a setting,
  // {group, name}; a value is its bytes, or undefined when the map holds none.
  key(target) {
    return 'item' in target ? `item/${target.item}/${target.entry}` : `group/${target.group}/${target.name}`;
  }

  // Kavrel's order: each table and the messages by index, then the settings groups.
  order(target) {
    if ('item' in target) {
      return target.item * 256 + target.entry;
    }
    const settings = this.ale.settings_groups[target.group].settings;
    return (this.ale.items.length + target.group) * 256 + settings.findIndex((setting) => setting.name === target.name);
  }

  place(target) {
    return 'item' in target ? `${this.ale.items[target.item].key}[${target.entry}]` :
      `${this.ale.settings_groups[target.group].key}.${target.name}`;
  }

  value(target) {
    return 'item' in target ? this.items[target.item].get(target.entry) : this.groups[target.group].get(target.name);
  }

  openedValue(target) {
    return 'item' in target ? this.openedItems[target.item].get(target.entry) :
      this.openedGroups[target.group].get(target.name);
  }

  isEdited(target) {
    return !sameValue(this.value(target), this.openedValue(target));
  }

  put(target, bytes) {
    const values = 'item' in target ? this.items[target.item] : this.groups[target.group];
    const id = 'item' in target ? target.entry : target.name;
    if (bytes === undefined) {
      values.delete(id);
    } else {
      values.set(id, Uint8Array.from(bytes));
    }
  }

  // A value as a change line shows it: a message as a JSON text, other data in hexadecimal.
  lineValue(target, bytes) {
    if (bytes === undefined) {
      return '(none)';
    }
    return 'item' in target && isMessage(this.ale.items[target.item]) ? JSON.stringify(String.fromCharCode(...bytes)) :
      toHex(bytes);
  }

  change(target) {
    if (!this.isEdited(target)) {
      return null;
    }
    return `${this.place(target)}: ${this.lineValue(target, this.openedValue(target))} -> ` +
      `${this.lineValue(target, this.value(target))}`;
  }

  // Every entry and setting the map held or holds, in kavrel's order.
  * targets() {
    for (let item = 0; item < this.ale.items.length; ++item) {
      const entries = new Set([...this.openedItems[item].keys(), ...this.items[item].keys()]);
      for (const entry of [...entries].sort((a, b) => a - b)) {
        yield {item, entry};
      }
    }
    for (let group = 0; group < this.ale.settings_groups.length; ++group) {
      for (const setting of this.ale.settings_groups[group].settings) {
        yield {group, name: setting.name};
      }
    }
  }

  // What differs from the map as opened, one line each.
  changes() {
    return [...this.targets()].filter((target) => this.isEdited(target))
      .map((target) => ({target, text: this.change(target)}));
  }

  // Every entry and setting the map holds, with its place and value, for the page's filter.
  * fields() {
    for (const target of this.targets()) {
      const bytes = this.value(target);
      if (bytes !== undefined) {
        const name = 'item' in target ? this.ale.items[target.item].key : target.name;
        yield {target, place: this.place(target), name,
          values: [this.lineValue(target, bytes), leadingText(bytes)].filter((value) => value !== null)};
      }
    }
  }

  // The entries as they are now (or as given) are those of the file saved. A put replaces an
  // entry's bytes rather than changing them, so copies of the maps keep the values saved.
  markSaved(items = this.items, groups = this.groups) {
    this.savedItems = items.map((entries) => new Map(entries));
    this.savedGroups = groups.map((values) => new Map(values));
  }

  // How many entries and settings differ from the file as last saved.
  unsavedCount() {
    const differing = (now, saved) => [...new Set([...now.keys(), ...saved.keys()])]
      .filter((key) => !sameValue(now.get(key), saved.get(key))).length;
    let count = 0;
    this.items.forEach((entries, i) => { count += differing(entries, this.savedItems[i]); });
    this.groups.forEach((values, i) => { count += differing(values, this.savedGroups[i]); });
    return count;
  }

  // The bytes a save downloads: the map built anew (build's errors included).
  save() {
    return this.build();
  }

  // The map built from the entries through the appends. Throws with the reason when a group
  // is incomplete (the error's target is its first missing setting) (a group is appended whole) or the map's capacity is exceeded.
  build() {
    const library = this.library;
    library.clearAle();
    const appendChecked = (exportName, bytes, what) => {
      const before = library.aleSize();
      library.append(exportName, bytes);
      if (library.aleSize() === before) {
        throw new Error(`${what} does not fit: the map holds at most ${this.ale.capacity} bytes`);
      }
    };
    this.ale.items.forEach((item, i) => {
      const indices = [...this.items[i].keys()].sort((a, b) => a - b);
      for (const index of indices) {
        const rest = this.items[i].get(index);
        const data = new Uint8Array(item.max_data_length);
        data[0] = index;
        if (isMessage(item)) {
          data[1] = rest.length;
          data.set(rest, 2);
        } else {
          data.set(rest, 1);
        }
        appendChecked(item.append, data, `${item.key}[${index}]`);
      }
    });
    this.ale.settings_groups.forEach((group, i) => {
      const values = this.groups[i];
      if (values.size === 0) {
        return;
      }
      const missing = group.settings.filter((setting) => !values.has(setting.name)).map((setting) => setting.name);
      if (missing.length > 0) {
        const error = new Error(`${group.key}: a group is saved whole, and ${missing.join(', ')} ` +
          `${missing.length === 1 ? 'is' : 'are'} missing`);
        error.target = {group: i, name: missing[0]};
        throw error;
      }
      const block = new Uint8Array(group.block_length);
      for (const setting of group.settings) {
        block.set(values.get(setting.name), setting.offset);
      }
      appendChecked(group.append, block, group.key);
    });
    return library.takeAle();
  }
}
