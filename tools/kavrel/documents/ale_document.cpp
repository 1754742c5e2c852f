/*
 * Converts an ALE map between its stored bytes and JSON, using the one map that the library keeps
 * as the workspace for both directions. A dump cuts the bytes into entries, loads only the named
 * records into the library, extracts them by key, and then builds the finished document again to
 * compare the bytes. A build clears the library's map, sends members through the appends in order
 * or copies raw bytes in behind them, and reads the result back. Since both directions overwrite
 * that shared map, a dump has to finish its extractions before its check build starts, and
 * whatever was loaded before is gone.
 */
#include "documents/ale_document.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "KavrelDLL.h"
#include "catalog/ale_items.h"
#include "documents/ale_records.h"
#include "formats/json_reader.h"
#include "formats/text_codec.h"
#include "messages/failure.h"
#include "messages/shown_input.h"
#include "messages/suggest.h"
#include "values/slot_index.h"

namespace kavrel::tool {
namespace {

using catalog::AleSetting;
using catalog::AleSettingsGroup;
using catalog::AleTableItem;

constexpr const char* kRecords = "Records";
constexpr const char* kRaw = "Raw";
constexpr const char* kReason = "Reason";

std::string Name(const AleTableItem& item) { return std::string(item.item->name); }
std::string Name(const AleSettingsGroup& group) { return std::string(group.name); }
// A message's text: the data after its index and length bytes, as much as an extraction returns.
std::size_t MessageRoom(const AleTableItem& item) { return static_cast<std::size_t>(item.item->dataLength) - 2; }

// The order matters beyond the help text: BuildAleMap appends the members of a document without
// Records in the order of this list, so tables and messages come before the groups.
std::vector<std::string> MemberNames() {
  std::vector<std::string> names;
  for (const AleTableItem& item : catalog::AleTableItems()) {
    names.push_back(Name(item));
  }
  for (const AleSettingsGroup& group : catalog::AleSettingsGroups()) {
    names.push_back(Name(group));
  }
  return names;
}

// Null is a normal answer here, not an error: AppendMember and CheckAleValue then try the name as
// a settings group.
const AleTableItem* TableNamed(const std::string& name) {
  for (const AleTableItem& item : catalog::AleTableItems()) {
    if (Name(item) == name) {
      return &item;
    }
  }
  return nullptr;
}

const AleSettingsGroup* GroupNamed(const std::string& name) {
  for (const AleSettingsGroup& group : catalog::AleSettingsGroups()) {
    if (Name(group) == name) {
      return &group;
    }
  }
  return nullptr;
}

// Hands back the reference it was given, so a caller can wrap an argument in the check. The dump
// call in the message keeps the found value on one line and escapes characters outside ASCII.
const Json& ObjectMember(const Json& json, const std::string& where) {
  if (!json.is_object()) {
    throw Failure(where + ": expected an object, found " + Shown(json.dump(-1, ' ', true), 40));
  }
  return json;
}

// Tells two mistakes apart: a value that is not hexadecimal text at all, and one that is but has
// the wrong size. For a length of 28 the text needs 56 digits.
Bytes HexBytes(const Json& value, std::size_t length, const std::string& where) {
  // A number, null or object becomes nullopt without a conversion, so it meets the same failure as
  // a text with bad digits; get<std::string>() would throw its own exception on them.
  const std::optional<Bytes> bytes = value.is_string() ? HexToBytes(value.get<std::string>()) : std::nullopt;
  if (!bytes) {
    throw Failure(where + ": expected " + std::to_string(length) + " bytes as " + std::to_string(2 * length) +
                  " hexadecimal digits, found " + Shown(value.dump(-1, ' ', true), 40));
  }
  if (bytes->size() != length) {
    throw Failure(where + ": holds " + std::to_string(bytes->size()) + " bytes, the item takes exactly " +
                  std::to_string(length));
  }
  return *bytes;
}

// The limit of 255 comes from the record, where the index is the single data byte 0. ElementData
// relies on it when it narrows the index to one byte.
int ElementIndex(const std::string& key, const std::string& where) {
  const std::optional<long long> index = ParseIndex(key);
  if (!index || *index < 0 || *index > 255) {
    throw Failure(where + ": " + InQuotes(key, 40) + " is not an element index from 0 to 255");
  }
  return static_cast<int>(*index);
}

// An element's data bytes as an append takes them: its index, then the rest of its data.
Bytes ElementData(const AleTableItem& item, int index, const Json& value, const std::string& place) {
  Bytes bytes{static_cast<std::uint8_t>(index)};
  if (item.IsMessage()) {
    if (!value.is_string()) {
      throw Failure(place + ": expected the message as a text of characters U+0000 to U+00FF");
    }
    const Bytes text = JsonTextToBytes(value.get<std::string>(), place);
    // The two bytes that MessageRoom takes off are the index and the length byte: a dataLength of
    // 92 leaves room for a text of 90 bytes.
    if (text.size() > MessageRoom(item)) {
      throw Failure(place + ": message of " + std::to_string(text.size()) + " bytes is longer than the " +
                    std::to_string(MessageRoom(item)) + " bytes an extraction returns");
    }
    // The length byte counts the text alone, not itself or the index. "HELLO" at index 0 becomes
    // 00 05 48 45 4C 4C 4F, seven bytes.
    bytes.push_back(static_cast<std::uint8_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
  } else {
    // The index already stands in bytes, so the document gives one byte less than the item's data
    // length: an item of 29 data bytes takes 28 here, written as 56 digits.
    const Bytes rest = HexBytes(value, static_cast<std::size_t>(item.item->dataLength) - 1, place);
    bytes.insert(bytes.end(), rest.begin(), rest.end());
  }
  return bytes;
}

// A setting's bytes: a number for a one-byte setting, or its bytes in hexadecimal.
Bytes SettingBytes(const AleSetting& setting, const Json& value, const std::string& place) {
  const ale::SettingRow& row = setting.row;
  // A one-byte setting may also be written as two hexadecimal digits, since a text falls through
  // to HexBytes. A number for a longer setting falls through as well and is refused there, because
  // its byte order would be open.
  if (row.length == 1 && value.is_number()) {
    const Element byte{std::string(row.name), FieldKind::kByte, 0, 0, 1};
    return ValueFromJson(byte, value, false, place);
  }
  return HexBytes(value, row.length, place);
}

// Builds a map through the appends, with raw bytes copied in where a document places them.
class MapBuilder {
 public:
  // The builder holds no map of its own. Creating one empties the library's map, and two builders
  // in use at once would write into the same one.
  MapBuilder() { _ClearALEMemoryMap(); }

  // One member of the document: a table's or the messages' elements by ascending index, or
  // a whole settings group.
  void AppendMember(const std::string& name, const Json& value, const std::string& where) {
    if (const AleTableItem* item = TableNamed(name)) {
      AppendElements(*item, ObjectMember(value, where), where);
    } else if (const AleSettingsGroup* group = GroupNamed(name)) {
      AppendGroupBlock(*group, ObjectMember(value, where), where);
    } else {
      // Reached from an entry of Records. BuildAleMap checks the names of a document without
      // Records before it appends anything.
      throw Failure(where + ": unknown member " + InQuotes(name) + DidYouMean(name, MemberNames()));
    }
  }

  // Reads the current map out, puts the bytes behind it and loads the whole back, so the raw bytes
  // land after what has been appended so far and later appends follow them.
  void AppendRaw(const Bytes& bytes) {
    Bytes map(static_cast<std::size_t>(ALEMM_rawdatasize_get()));
    // The buffer starts at the size the library reports for its map and is then cut to the count
    // that the call returns; without the cut, the raw bytes would land behind unused space.
    map.resize(static_cast<std::size_t>(_GetALEMemoryMap(map.data())));
    map.insert(map.end(), bytes.begin(), bytes.end());
    // Counts the full length before the copy below is limited to the capacity. The bytes that do
    // not fit are dropped from the map, but the count keeps them, and Finish turns that into a
    // failure.
    needed_ += bytes.size();
    _SetALEMemoryMap(map.data(), static_cast<std::uint32_t>(std::min(map.size(), Capacity())));
  }

  // The size is checked before the map is read, because a map that ran over its capacity may lack
  // its last bytes and must not be returned as the result.
  Bytes Finish(const std::string& source) const {
    if (needed_ > Capacity()) {
      throw Failure(source + ": the map would take " + std::to_string(needed_) + " bytes, more than its " +
                    std::to_string(Capacity()));
    }
    Bytes map(static_cast<std::size_t>(ALEMM_rawdatasize_get()));
    map.resize(static_cast<std::size_t>(_GetALEMemoryMap(map.data())));
    return map;
  }

 private:
  static std::size_t Capacity() { return catalog::kAleCapacity; }

  // Works in two passes: each element is converted first and only then appended, so a wrong value
  // stops the build before any element of this member reaches the map.
  void AppendElements(const AleTableItem& item, const Json& elements, const std::string& where) {
    // Keys are compared as numbers. As texts "10" sorts before "2", while here 2 comes first; two
    // keys that differ as text but give one number are caught by the count below.
    std::map<int, Bytes> data;  // ascending index: the order in which a dump lists them
    for (const auto& [key, value] : elements.items()) {
      const std::string place = MemberPath(where, key);
      const int index = ElementIndex(key, place);
      if (data.count(index) != 0) {
        throw Failure(place + ": index " + std::to_string(index) + " appears a second time; each may appear once");
      }
      data[index] = ElementData(item, index, value, place);
    }
    for (const auto& [index, bytes] : data) {
      // What append returns is taken as the number of data bytes. A record spends two characters
      // on each, plus marker, twelve header characters and terminator, so 29 data bytes need 1 +
      // 12 + 58 + 1 = 72 bytes of the map.
      needed_ += catalog::AleRecordSize(static_cast<std::size_t>(item.append(bytes.data())));
    }
  }

  // The group's append takes one plain block without names, so position alone tells the settings
  // apart. The block is therefore filled in the catalog's row order, whatever order the document
  // uses.
  void AppendGroupBlock(const AleSettingsGroup& group, const Json& settings, const std::string& where) {
    if (settings.empty()) {
      return;  // a group that the map does not hold
    }
    std::vector<std::string> rowNames;
    for (const AleSetting& setting : group.settings) {
      rowNames.emplace_back(setting.row.name);
    }
    // Unknown names are looked for before absent ones. A misspelled "ScanRte" is then reported
    // under its own name with a suggestion, not as a ScanRate that was left out.
    for (const auto& [key, value] : settings.items()) {
      if (std::find(rowNames.begin(), rowNames.end(), key) == rowNames.end()) {
        throw Failure(where + ": unknown setting " + InQuotes(key) + DidYouMean(key, rowNames));
      }
    }
    Bytes block;
    for (const AleSetting& setting : group.settings) {
      const ale::SettingRow& row = setting.row;
      const std::string name(row.name);
      const std::string place = where + "." + name;
      if (!settings.contains(name)) {
        throw Failure(place + ": missing; a group is appended whole, so give every one of its settings");
      }
      const Bytes bytes = SettingBytes(setting, settings[name], place);
      block.insert(block.end(), bytes.begin(), bytes.end());
      // Every setting becomes a record of its own, with its own marker, header and terminator.
      // Settings of one and two bytes need 16 + 18 = 34 bytes, not one record of three data bytes.
      needed_ += catalog::AleRecordSize(row.length);
    }
    // No setting was left out above, so the block holds the full sum of the row lengths when the
    // library reads it through the bare pointer.
    group.append(block.data());
  }

  // The bytes that the document asks for, which can exceed what the library's map holds. It only
  // grows, so running over at one entry still shows at the end.
  std::size_t needed_ = 0;
};

// One entry of Records: a raw entry or a document with one member.
void AppendEntry(MapBuilder& builder, const Json& entry, const std::string& where) {
  ObjectMember(entry, where);
  // The presence of Raw alone decides how the entry is read. Reason is optional and has no effect
  // on the bytes; it explains the entry to a reader.
  if (entry.contains(kRaw)) {
    for (const auto& [key, value] : entry.items()) {
      if (key != kRaw && key != kReason) {
        throw Failure(MemberPath(where, key) + ": a raw entry holds only Raw and Reason");
      }
      if (!value.is_string()) {
        throw Failure(MemberPath(where, key) + ": expected a text");
      }
    }
    builder.AppendRaw(JsonTextToBytes(entry[kRaw].get<std::string>(), MemberPath(where, kRaw)));
    return;
  }
  // An empty object has size 0 and is refused too, so begin() below has a member to point at. A
  // group given as an empty object passes and adds nothing.
  if (entry.size() != 1) {
    throw Failure(where + ": an entry holds one member (one record or one group), or Raw bytes; this one holds " +
                  std::to_string(entry.size()));
  }
  const auto member = entry.begin();
  builder.AppendMember(member.key(), member.value(), MemberPath(where, member.key()));
}

// Works from two sources: raw bytes are cut from `map` by offset, while elements and settings are
// extracted from the library by key. The named records must therefore be loaded before the first
// call.
Json DumpEntry(const Bytes& map, const AleEntry& entry) {
  Json member = Json::object();
  switch (entry.kind) {
    case AleEntry::Kind::kRaw:
      member[kRaw] = BytesToJsonText(Bytes(map.begin() + static_cast<long>(entry.offset),
                                           map.begin() + static_cast<long>(entry.offset + entry.size)));
      member[kReason] = entry.reason;
      return member;
    case AleEntry::Kind::kElement: {
      const AleTableItem& item = *entry.item;
      Bytes data(static_cast<std::size_t>(item.item->dataLength), 0);
      // Only a return of 1 counts as found. ReadAleEntries has already accepted this record, so
      // any other result means that the library and the reader disagree, and a dump of the
      // zero-filled buffer would be wrong.
      if (item.extract(entry.index, data.data()) != 1) {
        throw Failure("the library does not find " + Name(item) + "[" + std::to_string(entry.index) + "]");
      }
      // The index becomes the key, so it is left out of the value. For a message, data[1] says how
      // much of the buffer is text: 00 05 and then HELLO gives five characters. ReadRecord has
      // checked that this length fits the item.
      Json value = item.IsMessage() ? Json(BytesToJsonText(Bytes(data.begin() + 2, data.begin() + 2 + data[1])))
                                    : Json(BytesToHex(Bytes(data.begin() + 1, data.end())));
      member[Name(item)] = Json::object({{std::to_string(entry.index), value}});
      return member;
    }
    case AleEntry::Kind::kGroup: {
      Json settings = Json::object();
      for (const AleSetting& setting : entry.group->settings) {
        const ale::SettingRow& row = setting.row;
        Bytes data(row.length, 0);
        if (setting.extract(data.data()) != 1) {
          throw Failure("the library does not find the setting " + std::string(row.name));
        }
        // Mirrors what SettingBytes accepts: the single byte 0A is written as the number 10, the
        // two bytes 0A 00 as the text "0A00".
        settings[std::string(row.name)] = row.length == 1 ? Json(data[0]) : Json(BytesToHex(data));
      }
      member[Name(*entry.group)] = settings;
      return member;
    }
  }
  // Each case above returns, so this line is reached only for a value outside the enumeration.
  return member;
}

}  // namespace

// The member names come from the catalog, so the help follows it when items are added or renamed.
std::string AleDocumentHelp() {
  std::string help = "Members of the document: ";
  const std::vector<std::string> names = MemberNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    help += (i == 0 ? "" : ", ") + names[i];
  }
  return help +
         ".\nA dump lists the map in order as Records, one member per entry, and keeps what no\n"
         "append writes as Raw bytes with the Reason; a build of a dump gives the same bytes.\n"
         "Table elements are keyed by index (0 to 255) with their other data bytes in hexadecimal;\n"
         "a message is its text; a one-byte setting is a number, a longer one hexadecimal bytes.";
}

Json DumpAleMap(const std::string& path, bool force) {
  return DumpAleBytes(ReadSizedFile(path, catalog::kAleCapacity, false, "an ALE map"), ShownPath(path), force);
}

// `force` lifts only the two refusals, for an empty map and for one without a known record; the
// rebuild check at the end applies either way. On success the library is left holding the rebuilt
// map.
Json DumpAleBytes(const Bytes& map, const std::string& path, bool force) {
  const std::vector<AleEntry> entries = ReadAleEntries(map);
  // The named records alone, so that each extraction finds the one record with its key.
  Bytes named;
  bool anyRecord = false;
  for (const AleEntry& entry : entries) {
    // Asks for `known`, not for a named kind: a damaged or duplicate record of a known item is
    // kept as raw bytes, yet still shows that the file is an ALE map.
    anyRecord = anyRecord || entry.known;
    if (entry.kind != AleEntry::Kind::kRaw) {
      named.insert(named.end(), map.begin() + static_cast<long>(entry.offset),
                   map.begin() + static_cast<long>(entry.offset + entry.size));
    }
  }
  // An empty file is refused too: it is more often a copy cut short than a map.
  if (map.empty() && !force) {
    throw Failure(path + ": is empty, so holds no ALE record; is it an ALE map? --force dumps it as the empty map");
  }
  if (!anyRecord && !map.empty() && !force) {
    throw Failure(path + ": holds no ALE record (" + std::to_string(map.size()) +
                  " bytes, no record of a known item among them); is it an ALE map? --force dumps it as raw bytes");
  }
  // DumpEntry extracts from this map, so the load has to come before the loop. Duplicates are raw
  // entries and thus not in it.
  _SetALEMemoryMap(named.data(), static_cast<std::uint32_t>(named.size()));
  Json records = Json::array();
  for (const AleEntry& entry : entries) {
    records.push_back(DumpEntry(map, entry));
  }
  Json document = Json::object({{kRecords, records}});
  // The dump is the user's only copy of what the map held: it must build the same bytes.
  if (BuildAleMap(document, path) != map) {
    throw Failure(path + ": the dump would not build the same map again (a fault of kavrel; please report it)");
  }
  return document;
}

// Runs the same conversions as a build and throws the bytes away, so a value that passes here is
// also one that AppendMember converts. Nothing is appended.
void CheckAleValue(const std::string& member, const std::string& key, const Json& value, const std::string& place) {
  if (const AleTableItem* item = TableNamed(member)) {
    ElementData(*item, ElementIndex(key, place), value, place);
    return;
  }
  const AleSettingsGroup* group = GroupNamed(member);
  // An unknown member gives a null group and so an empty span. The loop is then skipped, and the
  // failure below serves an unknown member and an unknown setting alike.
  for (const AleSetting& setting : group != nullptr ? group->settings : std::span<const AleSetting>{}) {
    if (setting.row.name == key) {
      SettingBytes(setting, value, place);
      return;
    }
  }
  throw Failure(place + ": " + member + " has no " + InQuotes(key));
}

// The document must hold Records, as a dump does: operator[] on a const object cannot add an
// absent key.
std::size_t RawEntries(const Json& document) {
  std::size_t count = 0;
  for (const Json& entry : document[kRecords]) {
    count += entry.contains(kRaw) ? 1 : 0;
  }
  return count;
}

Bytes BuildAleMap(const Json& document, const std::string& source) {
  ObjectMember(document, source);
  // Created after the object check, so a document of the wrong type leaves the library's map as it
  // was. A failure from here on leaves it cleared or partly built.
  MapBuilder builder;
  if (document.contains(kRecords)) {
    // Members beside Records would have no place in the order that the list fixes, so the two
    // forms cannot be mixed.
    if (document.size() != 1) {
      throw Failure(source + ": Records lists the whole map in order; give the other members inside it");
    }
    const Json& records = document[kRecords];
    if (!records.is_array()) {
      throw Failure(source + ": Records: expected an array of entries, found " +
                    Shown(records.dump(-1, ' ', true), 40));
    }
    // Entries are appended strictly in array order, without sorting; a dump gives back the same
    // bytes only because of this.
    for (std::size_t i = 0; i < records.size(); ++i) {
      AppendEntry(builder, records[i], MemberPath(source + ": " + kRecords, i));
    }
    return builder.Finish(source);
  }
  // All names are checked before the first append. The second loop looks up known names only, so
  // without this check a misspelled member would be passed over in silence.
  const std::vector<std::string> names = MemberNames();
  for (const auto& [key, value] : document.items()) {
    if (std::find(names.begin(), names.end(), key) == names.end()) {
      throw Failure(source + ": unknown member " + InQuotes(key) + DidYouMean(key, names));
    }
  }
  for (const std::string& name : names) {  // tables, messages, then the groups
    if (document.contains(name)) {
      builder.AppendMember(name, document[name], source + ": " + name);
    }
  }
  return builder.Finish(source);
}

}  // namespace kavrel::tool
