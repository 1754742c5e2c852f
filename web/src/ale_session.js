// One opened ALE map as the technician edits it: the table elements and messages found by
// index (0 to 255) and the settings of the three groups, extracted through the exports as
// kavrel's ale dump does; saving clears the map and appends through the exports in kavrel's
// order (each table and the messages by ascending index, then the settings groups), so a
// map built by kavrel or by this page saves to the same bytes.
import {sameBytes, toHex} from './values.js';

const kIndices = 256;

// Two values of an entry or a setting, either absent (undefined) or bytes: the same when both
// are absent or both hold the same bytes.
function sameValue(a, b) {
  return a === undefined || b === undefined ? a === b : sameBytes(a, b);
}

export function isMessage(item) {
  return item.rule === 'message';
}

// The most text bytes a message's extraction returns: its data less the index and length.
export function messageRoom(item) {
  return item.data_length - 2;
}

export class AleSession {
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

  // What differs from the map as opened, one line each.
  changes() {
    const lines = [];
    this.ale.items.forEach((item, i) => {
      const before = this.openedItems[i];
      const now = this.items[i];
      const show = (bytes) => isMessage(item) ? JSON.stringify(String.fromCharCode(...bytes)) : toHex(bytes);
      const indices = [...new Set([...before.keys(), ...now.keys()])].sort((a, b) => a - b);
      for (const index of indices) {
        const a = before.get(index);
        const b = now.get(index);
        if (sameValue(a, b)) {
          continue;
        }
        lines.push(`${item.key}[${index}]: ${a ? show(a) : '(none)'} -> ${b ? show(b) : '(none)'}`);
      }
    });
    this.ale.settings_groups.forEach((group, i) => {
      for (const setting of group.settings) {
        const a = this.openedGroups[i].get(setting.name);
        const b = this.groups[i].get(setting.name);
        if (sameValue(a, b)) {
          continue;
        }
        lines.push(`${group.key}.${setting.name}: ${a ? toHex(a) : '(none)'} -> ${b ? toHex(b) : '(none)'}`);
      }
    });
    return lines;
  }

  // The map built from the entries through the appends. Throws with the reason when a group
  // is incomplete (a group is appended whole) or the map's capacity is exceeded.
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
        throw new Error(`${group.key}: a group is saved whole, and ${missing.join(', ')} ` +
          `${missing.length === 1 ? 'is' : 'are'} missing`);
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
