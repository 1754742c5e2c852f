/*
 * Converts between an ALE map and a JSON document by way of the one map that the library holds. A
 * dump loads the file into that map and extracts from it; a build clears it, appends the
 * document's records and takes the bytes back. Both walk the catalog's table items first and its
 * settings groups second. Because they share the library's map, a dump and a build must not be
 * interleaved.
 */
#include "ale_document.h"

#include <charconv>
#include <cstring>
#include <iostream>
#include <map>

#include "KavrelDLL.h"
#include "catalog/ale_items.h"
#include "failure.h"
#include "suggest.h"
#include "text_codec.h"

namespace kavrel::tool {
namespace {

using catalog::AleSetting;
using catalog::AleSettingsGroup;
using catalog::AleTableItem;

std::string Name(const AleTableItem& item) { return std::string(item.item->name); }
std::string Name(const AleSettingsGroup& group) { return std::string(group.name); }
// A message's text: the data after its index and length bytes, as much as an extraction returns.
std::size_t MessageRoom(const AleTableItem& item) { return static_cast<std::size_t>(item.item->dataLength) - 2; }

// Names in the order in which a dump visits them; the help text lists them, and a build accepts no
// other members.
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

// Returns its argument, so that a caller can check and use the member in one expression.
const Json& ObjectMember(const Json& json, const std::string& where) {
  if (!json.is_object()) {
    throw Failure(where + ": expected an object, found " + json.dump(-1, ' ', true).substr(0, 40));
  }
  return json;
}

// Fails in two distinct ways: for a value that is not hexadecimal text, and for one that is but
// has the wrong size. For a length of 3, "0A0B" gives the second, with 2 bytes found.
Bytes HexBytes(const Json& value, std::size_t length, const std::string& where) {
  const std::optional<Bytes> bytes = value.is_string() ? HexToBytes(value.get<std::string>()) : std::nullopt;
  if (!bytes) {
    throw Failure(where + ": expected " + std::to_string(length) + " bytes as " + std::to_string(2 * length) +
                  " hexadecimal digits, found " + value.dump(-1, ' ', true).substr(0, 40));
  }
  if (bytes->size() != length) {
    throw Failure(where + ": holds " + std::to_string(bytes->size()) + " bytes, the item takes exactly " +
                  std::to_string(length));
  }
  return *bytes;
}

// The whole key must be a number: "7x" stops before its end, "-1" and "256" fall outside the
// range, and a number too large for int sets the error. Leading zeros pass, so "07" gives 7.
int ElementIndex(const std::string& key, const std::string& where) {
  int index = -1;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
  if (key.empty() || error != std::errc() || end != key.data() + key.size() || index < 0 || index > 255) {
    throw Failure(where + ": \"" + key + "\" is not an element index from 0 to 255");
  }
  return index;
}

}  // namespace

std::string AleDocumentHelp() {
  std::string help = "Members of the document: ";
  const std::vector<std::string> names = MemberNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    help += (i == 0 ? "" : ", ") + names[i];
  }
  return help +
         ".\nTable elements are keyed by index (0 to 255) with their other data bytes in hexadecimal;\n"
         "a message is its text; a one-byte setting is a number, a longer one hexadecimal bytes.";
}

Json DumpAleMap(const std::string& path) {
  const Bytes map = ReadSizedFile(path, static_cast<std::size_t>(ConstALE_MEMORY_ALLOCATED()), false, "an ALE map");
  _SetALEMemoryMap(map.data(), static_cast<std::uint32_t>(map.size()));
  Json document = Json::object();
  for (const AleTableItem& item : catalog::AleTableItems()) {
        Json elements = Json::object();
    // Probes all 256 possible indexes; one whose extraction does not return 1 is left out of the
    // document.
    for (int index = 0; index < 256; ++index) {
      Bytes data(static_cast<std::size_t>(item.item->dataLength), 0);
      if (item.extract(index, data.data()) != 1) {
        continue;
      }
      if (item.IsMessage()) {
        // data[1] is the length that the map claims. It is cut to the room, since the copy below
        // would otherwise run past the buffer: with a dataLength of 40, a claim of 50 keeps 38
        // bytes.
        std::size_t length = data[1];
        if (length > MessageRoom(item)) {
          std::cerr << "kavrel: " << path << ": " << Name(item) << " " << index << " claims " << length
                    << " bytes; an extraction returns " << MessageRoom(item) << " of them\n";
          length = MessageRoom(item);
        }
        elements[std::to_string(index)] = BytesToJsonText(Bytes(data.begin() + 2, data.begin() + 2 + static_cast<long>(length)));
      } else {
        // The index byte is dropped because the key already carries it; a build puts it back.
        elements[std::to_string(index)] = BytesToHex(Bytes(data.begin() + 1, data.end()));
      }
    }
    document[Name(item)] = elements;
  }
  for (const AleSettingsGroup& group : catalog::AleSettingsGroups()) {
    Json settings = Json::object();
    for (const AleSetting& setting : group.settings) {
      const ale::SettingRow& row = setting.row;
      Bytes data(row.length, 0);
      // A setting that cannot be extracted is left out, so a group may come out as an empty
      // object, which a build skips.
      if (setting.extract(data.data()) == 1) {
        settings[std::string(row.name)] = row.length == 1 ? Json(data[0]) : Json(BytesToHex(data));
      }
    }
    document[Name(group)] = settings;
  }
  return document;
}

Bytes BuildAleMap(const Json& document, const std::string& source) {
  ObjectMember(document, source);
  const std::vector<std::string> names = MemberNames();
  // Unknown members are refused before the library's map is touched.
  for (const auto& [key, value] : document.items()) {
    if (std::find(names.begin(), names.end(), key) == names.end()) {
      throw Failure(source + ": unknown member \"" + key + "\"" + DidYouMean(key, names));
    }
  }
  _ClearALEMemoryMap();
  std::size_t needed = 0;
  for (const AleTableItem& item : catalog::AleTableItems()) {
    if (!document.contains(Name(item))) {
      continue;
    }
    const std::string where = source + ": " + Name(item);
    std::map<int, Bytes> elements;  // ascending index: the order in which a dump lists them
    for (const auto& [key, value] : ObjectMember(document[Name(item)], where).items()) {
      const std::string place = where + "[" + key + "]";
      const int index = ElementIndex(key, place);
      // "7" and "07" are different keys of the object but the same index.
      if (elements.count(index) != 0) {
        throw Failure(place + ": index " + std::to_string(index) + " appears twice");
      }
      Bytes data{static_cast<std::uint8_t>(index)};
      if (item.IsMessage()) {
        if (!value.is_string()) {
          throw Failure(place + ": expected the message as a text of characters U+0000 to U+00FF");
        }
        const std::optional<Bytes> text = JsonTextToBytes(value.get<std::string>(), place);
        if (text->size() > MessageRoom(item)) {
          throw Failure(place + ": message of " + std::to_string(text->size()) + " bytes is longer than the " +
                        std::to_string(MessageRoom(item)) + " bytes an extraction returns");
        }
        data.push_back(static_cast<std::uint8_t>(text->size()));
        data.insert(data.end(), text->begin(), text->end());
      } else {
        const Bytes rest = HexBytes(value, static_cast<std::size_t>(item.item->dataLength) - 1, place);
        data.insert(data.end(), rest.begin(), rest.end());
      }
      elements[index] = data;
    }
    // Appends only after all elements of the item have been checked, and in numeric order, where
    // text order would put 10 before 2.
    for (const auto& [index, data] : elements) {
      needed += catalog::AleRecordSize(static_cast<std::size_t>(item.append(data.data())));
    }
  }
  for (const AleSettingsGroup& group : catalog::AleSettingsGroups()) {
    if (!document.contains(Name(group))) {
      continue;
    }
    const std::string where = source + ": " + Name(group);
    const Json& settings = ObjectMember(document[Name(group)], where);
    if (settings.empty()) {
      continue;  // as a dump shows a group that the map does not hold
    }
    std::vector<std::string> rowNames;
    for (const AleSetting& setting : group.settings) {
      rowNames.emplace_back(setting.row.name);
    }
    // Unknown names are looked for before missing ones, so a misspelled setting is reported as
    // unknown rather than as absent.
    for (const auto& [key, value] : settings.items()) {
      if (std::find(rowNames.begin(), rowNames.end(), key) == rowNames.end()) {
        throw Failure(where + ": unknown setting \"" + key + "\"" + DidYouMean(key, rowNames));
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
      const Json& value = settings[name];
      // A one-byte setting may also be given as two hexadecimal digits, which take the other
      // branch.
      if (row.length == 1 && value.is_number_integer()) {
        const Element byte{name, FieldKind::kByte, 0, 0, 1};
        block.push_back(ValueFromJson(byte, value, false, place)[0]);
      } else {
        const Bytes bytes = HexBytes(value, row.length, place);
        block.insert(block.end(), bytes.begin(), bytes.end());
      }
      // Counts one record for each setting, although the group is appended by a single call.
      needed += catalog::AleRecordSize(row.length);
    }
    // The block follows the catalog's row order, whatever the order in the document.
    group.append(block.data());
  }
  const auto capacity = static_cast<std::size_t>(ConstALE_MEMORY_ALLOCATED());
  // The total is summed here from the record sizes; a map of exactly the capacity still passes.
  if (needed > capacity) {
    throw Failure(source + ": the map would take " + std::to_string(needed) + " bytes, more than its " +
                  std::to_string(capacity));
  }
  // The buffer has the library's raw data size and is then trimmed to the number of bytes copied.
  Bytes map(static_cast<std::size_t>(ALEMM_rawdatasize_get()));
  const std::int32_t copied = _GetALEMemoryMap(map.data());
  map.resize(static_cast<std::size_t>(copied));
  return map;
}

}  // namespace kavrel::tool
