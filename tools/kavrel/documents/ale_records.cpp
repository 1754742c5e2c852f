/*
 * Reads a map in three passes and settles for each stretch of bytes whether it can be named or
 * stays raw with a reason. The first pass cuts at markers and terminators and decodes each
 * complete record against the catalog; the second joins single settings into whole group blocks;
 * the third turns later records with a used key into raw ones. Duplicates have to come last,
 * because the key of a setting is its group, which is settled only once the blocks are joined.
 * Each pass keeps offsets and sizes, so the entries still cover the map without gaps.
 */
#include "documents/ale_records.h"

#include <set>
#include <utility>

namespace kavrel::tool {
namespace {

// Neither the marker nor the terminator is the code of a hexadecimal digit (30 to 39 and 41 to
// 46), so a scan for them does not stop inside a well-formed record.
constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kTerminator = 0x00;
constexpr std::uint8_t kFormatCode = 2;     // in every record an append writes
constexpr std::uint8_t kSettingsClass = 5;  // the class code of every settings record
constexpr std::size_t kHeaderCharacters = 12;

// Lower-case digits give -1 like any other character: an append writes upper case, so accepting
// them would name a record that a build could not reproduce.
int UpperHexValue(std::uint8_t c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

AleEntry Raw(std::size_t offset, std::size_t size, std::string reason, bool known = false) {
  return AleEntry{AleEntry::Kind::kRaw, offset, size, nullptr, 0, nullptr, std::move(reason), known};
}

// A complete record (marker to terminator) before the settings are gathered into blocks: an
// element, a single setting (group and row) or raw.
struct Record {
  AleEntry entry;
  std::size_t row = 0;  // a setting's row in its group
};

std::string Describe(const catalog::AleTableItem& item, std::uint8_t index) {
  return std::string(item.item->name) + "[" + std::to_string(index) + "]";
}

// `size` counts marker and terminator, so it is at least 2 and the subtraction below cannot wrap
// around. Checks run from the outside in: length, digits, header codes, then data length.
Record ReadRecord(const Bytes& map, std::size_t offset, std::size_t size) {
  bool known = false;  // set once the header names an item
  // Captures `known` by reference, so a reason given after the header has matched an item carries
  // true, and one given earlier carries false.
  const auto raw = [&](const std::string& reason) { return Record{Raw(offset, size, reason, known)}; };
  const std::size_t characters = size - 2;  // between marker and terminator
  // Twelve characters decode to the six header bytes read below. Without this check, decoded[0] to
  // decoded[5] might not exist.
  if (characters < kHeaderCharacters) {
    return raw("header cut short: " + std::to_string(characters) + " characters, a header takes 12");
  }
  if (characters % 2 != 0) {
    return raw("an odd number of hexadecimal characters");
  }
  Bytes decoded;
  // The bound stops before the terminator. With offset 0 and size 14, i takes 1, 3 and so on up to
  // 11, and 13 fails the test.
  for (std::size_t i = offset + 1; i + 1 < offset + size; i += 2) {
    // Both digits of a pair are tested before either is used, so UpperHexValue cannot give -1 in
    // the sum below. The characters 1C give 1 * 16 + 12 = 28.
    for (std::size_t k = i; k < i + 2; ++k) {
      if (map[k] >= 'a' && map[k] <= 'f') {
        return raw("lower-case hexadecimal digits, where an append writes upper case");
      }
      if (UpperHexValue(map[k]) < 0) {
        return raw("byte " + std::to_string(k - offset) + " of the record is not a hexadecimal digit");
      }
    }
    decoded.push_back(static_cast<std::uint8_t>(UpperHexValue(map[i]) * 16 + UpperHexValue(map[i + 1])));
  }
  // The high byte comes first: 01 02 is group 258.
  const auto group = static_cast<std::uint16_t>(decoded[0] << 8 | decoded[1]);
  const auto item = static_cast<std::uint16_t>(decoded[2] << 8 | decoded[3]);
  const std::uint8_t classCode = decoded[4];
  const std::uint8_t formatCode = decoded[5];
  const Bytes data(decoded.begin() + 6, decoded.end());
  // An empty text means that both codes match what an append writes; the class code is reported
  // first when both differ.
  const auto codes = [&](std::uint8_t expected) -> std::string {
    if (classCode != expected) {
      return "class code " + std::to_string(classCode) + ", where an append writes " + std::to_string(expected);
    }
    if (formatCode != kFormatCode) {
      return "format code " + std::to_string(formatCode) + ", where an append writes 2";
    }
    return "";
  };
  const auto wrongLength = [&](const std::string& name, const std::string& takes) {
    return raw("wrong length: " + std::to_string(data.size()) + " data bytes, " + name + " takes " + takes);
  };

  for (const catalog::AleTableItem& entry : catalog::AleTableItems()) {
    const ale::TableItem& table = *entry.item;
    if (table.group != group || table.item != item) {
      continue;
    }
    // Set before the remaining checks, so that a record of this item with a wrong code or length
    // still counts as a sign of an ALE map.
    known = true;
    if (const std::string problem = codes(table.classCode); !problem.empty()) {
      return raw(problem);
    }
    const auto length = static_cast<std::size_t>(table.dataLength);
    if (table.rule == ale::DataLengthRule::kFixed && data.size() != length) {
      return wrongLength(std::string(table.name), std::to_string(length));
    }
    // The size test comes first because data[1] is read next. For HELLO data[1] is 5 and the data
    // has 7 bytes, which fits; a length byte of 6 with the same data would not.
    if (table.rule == ale::DataLengthRule::kMessage &&
        (data.size() < 2 || data.size() != std::size_t{data[1]} + 2 || data.size() > length)) {
      return wrongLength(std::string(table.name), "its length byte + 2, at most " + std::to_string(length));
    }
    return Record{AleEntry{AleEntry::Kind::kElement, offset, size, &entry, data[0], nullptr, "", true}};
  }
  for (const catalog::AleSettingsGroup& settings : catalog::AleSettingsGroups()) {
    for (std::size_t row = 0; row < settings.settings.size(); ++row) {
      const ale::SettingRow& setting = settings.settings[row].row;
      if (settings.group != group || setting.item != item) {
        continue;
      }
      known = true;
      if (const std::string problem = codes(kSettingsClass); !problem.empty()) {
        return raw(problem);
      }
      if (data.size() != setting.length) {
        return wrongLength(std::string(setting.name), std::to_string(setting.length));
      }
      // The entry has kind kGroup but stands for one setting only. Its row goes along so that
      // ReadAleEntries can check the order within the block.
      return Record{AleEntry{AleEntry::Kind::kGroup, offset, size, nullptr, 0, &settings, "", true}, row};
    }
  }
  return raw("unknown item: group " + std::to_string(group) + ", item " + std::to_string(item));
}

// The map cut into records and the bytes around them, in order.
std::vector<Record> CutIntoRecords(const Bytes& map) {
  std::vector<Record> records;
  std::size_t position = 0;
  // Each round adds one entry that starts at `position` and moves `position` to that entry's end,
  // so no byte is skipped or taken twice and the loop comes to an end.
  while (position < map.size()) {
    if (map[position] != kMarker) {
      std::size_t end = position;
      while (end < map.size() && map[end] != kMarker) {
        ++end;
      }
      records.push_back(Record{Raw(position, end - position, "stray bytes outside any record")});
      position = end;
      continue;
    }
    std::size_t end = position + 1;
    // Stopping at a marker too keeps a record without a terminator from swallowing the one behind
    // it. In FF 30 FF the first entry is the two bytes FF 30, and the next starts at the second
    // FF.
    while (end < map.size() && map[end] != kTerminator && map[end] != kMarker) {
      ++end;
    }
    if (end == map.size()) {
      records.push_back(Record{Raw(position, end - position, "cut off: the map ends before its terminator")});
    } else if (map[end] == kMarker) {
      records.push_back(Record{Raw(position, end - position, "no terminator before the next record's marker")});
    } else {
      records.push_back(ReadRecord(map, position, end + 1 - position));
      ++end;
    }
    position = end;
  }
  return records;
}

}  // namespace

std::vector<AleEntry> ReadAleEntries(const Bytes& map) {
  const std::vector<Record> records = CutIntoRecords(map);
  // A setting is named only inside a whole block of its group: all its rows, in block
  // order, one after another, since a group is appended whole.
  std::vector<AleEntry> entries;
  for (std::size_t i = 0; i < records.size();) {
    const AleEntry& entry = records[i].entry;
    if (entry.kind != AleEntry::Kind::kGroup) {
      entries.push_back(entry);
      ++i;
      continue;
    }
    const std::size_t rows = entry.group->settings.size();
    // The count is tested before the loop reads ahead, so records[i + k] stays inside the vector.
    bool whole = records[i].row == 0 && i + rows <= records.size();
    for (std::size_t k = 1; whole && k < rows; ++k) {
      whole = records[i + k].entry.kind == AleEntry::Kind::kGroup && records[i + k].entry.group == entry.group &&
              records[i + k].row == k;
    }
    if (!whole) {
      // Only this one setting becomes raw, and the next record is tried as a new start. In a group
      // of three, rows 0, 1, 0, 1, 2 give two raw settings and then one whole block.
      entries.push_back(Raw(entry.offset, entry.size,
                            "a setting outside a whole " + std::string(entry.group->name) +
                                " block (a group is appended whole, its settings in block order)",
                            true));
      ++i;
      continue;
    }
    AleEntry block = entry;
    const AleEntry& last = records[i + rows - 1].entry;
    // The rows are adjacent records, so the block runs from the start of the first to the end of
    // the last.
    block.size = last.offset + last.size - entry.offset;
    entries.push_back(block);
    i += rows;
  }
  // The first record with a key is named; a later one with the same key is raw.
  std::set<std::pair<const catalog::AleTableItem*, int>> elements;
  std::set<const catalog::AleSettingsGroup*> groups;
  for (AleEntry& entry : entries) {
    // The kind is tested first, so raw entries claim no key. The item is part of the key, so index
    // 3 may occur once in each table.
    if (entry.kind == AleEntry::Kind::kElement && !elements.insert({entry.item, entry.index}).second) {
      entry = Raw(entry.offset, entry.size,
                  "duplicate key: " + Describe(*entry.item, entry.index) + " comes earlier in the map", true);
    } else if (entry.kind == AleEntry::Kind::kGroup && !groups.insert(entry.group).second) {
      entry = Raw(entry.offset, entry.size,
                  "duplicate key: a " + std::string(entry.group->name) + " block comes earlier in the map", true);
    }
  }
  return entries;
}

}  // namespace kavrel::tool
