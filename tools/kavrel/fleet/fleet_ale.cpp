/*
 * Maps roster columns to places in an ALE document and puts a row's cells there. A header is first
 * parsed into a column, which then serves to check cells, to read the template's text and to build
 * a radio's document. Two document shapes are handled: a dump, with a list of entries under
 * "Records", and a handwritten one with its members at the top. One lookup hides the difference
 * from the callers; it may add an empty place for a missing element, so callers give it a copy of
 * the template.
 */
#include "fleet/fleet_ale.h"

#include <cctype>
#include <map>

#include "catalog/ale_items.h"
#include "documents/ale_document.h"
#include "documents/image_diff.h"
#include "messages/failure.h"
#include "messages/shown_input.h"
#include "messages/suggest.h"
#include "values/element_values.h"
#include "values/slot_index.h"

namespace kavrel::tool {
namespace {

constexpr const char* kRecords = "Records";

// Table items and settings groups together, as the candidates for a suggestion when a header's
// member is unknown.
std::vector<std::string> AleMemberNames() {
  std::vector<std::string> names;
  for (const catalog::AleTableItem& item : catalog::AleTableItems()) {
    names.emplace_back(item.item->name);
  }
  for (const catalog::AleSettingsGroup& group : catalog::AleSettingsGroups()) {
    names.emplace_back(group.name);
  }
  return names;
}

// The value in the form the ALE document gives the member.
Json CellValue(const AleColumn& column, const std::string& cell, const std::string& where) {
  if (column.byteSetting) {
    // An element made up for this one call lets the setting follow the same number parsing and
    // JSON form as image elements; its name is the setting's.
    const Element byte{column.key, FieldKind::kByte, 0, 0, 1};
    return ValueToJson(byte, NumberFromText(byte, cell, false, where));
  }
  return Json(cell);
}

// In a document written by hand (members at the top), the object of the member's elements
// or settings, made for elements that the template lacks; nullptr for a missing group.
Json* TopLevelMember(Json& document, const std::string& member, bool setting) {
  // A missing group is not made here, since a group with only the roster's settings would be
  // incomplete.
  if (!document.is_object() || (setting && !document.contains(member))) {
    return nullptr;
  }
  if (!document.contains(member)) {
    document[member] = Json::object();
  }
  return &document[member];
}

// The object of the document that holds the column's value: in a dump the entry of the
// element or group, in map order (an element's entry appended when it lacks one), else the
// top-level member; nullptr for a settings group that the document lacks.
Json* ObjectOf(Json& document, const AleColumn& column) {
  // Without an array under "Records", the document is treated as handwritten.
  if (document.is_object() && document.contains(kRecords) && document[kRecords].is_array()) {
    for (Json& entry : document[kRecords]) {
      // A dump has one entry per element, so the member's name alone is not enough: looking for
      // index 5 must pass over {"AddressTableElement": {"3": ...}}. A group is one entry, so there
      // the name is enough, even if the setting itself is absent.
      if (entry.is_object() && entry.contains(column.member) && entry[column.member].is_object() &&
          (column.setting || entry[column.member].contains(column.key))) {
        return &entry[column.member];
      }
    }
    if (column.setting) {
      return nullptr;
    }
    // The new entry holds an empty object that the caller fills. Appending can move the array's
    // entries, so a pointer from an earlier call must not be used after this.
    document[kRecords].push_back(Json::object({{column.member, Json::object()}}));
    return &document[kRecords].back()[column.member];
  }
  return TopLevelMember(document, column.member, column.setting);
}

}  // namespace

std::optional<AleColumn> ParseAleColumn(const std::string& header, const std::string& where) {
  const std::string prefix = kAlePathPrefix;
  if (header.compare(0, prefix.size(), prefix) != 0) {
    return std::nullopt;
  }
  const std::string path = header.substr(prefix.size());
  const std::size_t bracket = path.find('[');
  const std::size_t dot = path.find('.');
  AleColumn column;
  // Whichever of bracket and dot comes first decides the form, so a bracket after a dot is part of
  // a setting's name. "AddressTableElement[3]" has its bracket at 19 and no dot, and gives the key
  // "3".
  if (bracket != std::string::npos && (dot == std::string::npos || bracket < dot)) {
    column.member = path.substr(0, bracket);
    const std::size_t close = path.find(']', bracket);
    // The closing bracket must be the last character, so "[3]x" is refused as well as "[3".
    if (close == std::string::npos || close + 1 != path.size()) {
      throw Failure(where + ": ALE column " + InQuotes(header) + " must end with the element's index in brackets");
    }
    column.key = path.substr(bracket + 1, close - bracket - 1);
    for (const catalog::AleTableItem& item : catalog::AleTableItems()) {
      if (item.item->name == column.member) {
        // Read as paths read indexes: digits alone, so "[+7]" and "[ 7]" are refused as in channels[ 7].
        const long long index = ParseIndex(column.key).value_or(-1);
        if (index < 0 || index > 255) {
          throw Failure(where + ": ALE column " + InQuotes(header) + ": the index must be 0 to 255");
        }
        // Written back from the number, so that the key has one spelling to match the document's
        // keys.
        column.key = std::to_string(index);
        return column;
      }
    }
  } else if (dot != std::string::npos) {
    column.member = path.substr(0, dot);
    column.key = path.substr(dot + 1);
    column.setting = true;
    for (const catalog::AleSettingsGroup& group : catalog::AleSettingsGroups()) {
      if (group.name != column.member) {
        continue;
      }
      std::vector<std::string> names;
      for (const catalog::AleSetting& setting : group.settings) {
        names.emplace_back(setting.row.name);
        if (setting.row.name == column.key) {
          // The length decides how cells are read later: one byte as a number, anything longer as
          // a text.
          column.byteSetting = setting.row.length == 1;
          return column;
        }
      }
      // Thrown inside the loop because the group is known here, so the suggestion can come from
      // its own settings.
      throw Failure(where + ": ALE column " + InQuotes(header) + ": " + column.member + " has no setting " +
                    InQuotes(column.key) + DidYouMean(column.key, names));
    }
  } else {
    column.member = path;
  }
  // Reached for an unknown table item, an unknown group, and a path with neither bracket nor dot.
  throw Failure(where + ": ALE column " + InQuotes(header) + " names no ALE item or settings group" +
                DidYouMean(column.member, AleMemberNames()) +
                "; write ale.AddressTableElement[3] or ale.SystemSettings.ScanRate");
}

// Uses the same conversion as AleDocumentWith, so the value checked is the value that would be
// stored. A one-byte setting that is no number already fails in that conversion.
void CheckAleCell(const AleColumn& column, const std::string& cell, const std::string& place) {
  CheckAleValue(column.member, column.key, CellValue(column, cell, place), place);
}

std::optional<std::string> AleTemplateText(const Json& document, const AleColumn& column) {
  // The lookup may append an entry, so it runs on a copy and the caller's document stays as it is.
  Json copy = document;
  const Json* object = ObjectOf(copy, column);
  // A one-byte setting held as a JSON number gives nullopt here, as only strings count as text.
  if (object == nullptr || !object->is_object() || !object->contains(column.key) ||
      !(*object)[column.key].is_string()) {
    return std::nullopt;
  }
  return (*object)[column.key].get<std::string>();
}

// Starts from a fresh copy each time, so one template can serve many rows. Cells should have
// passed CheckAleCell before: apart from one-byte settings, they are stored here as given.
Json AleDocumentWith(const Json& document, const std::vector<std::pair<const AleColumn*, std::string>>& values,
                     const std::string& where) {
  Json edited = document;
  // Values go in one after another: an element appended for one is found again by a later value of
  // the same column, which then replaces it.
  for (const auto& [column, cell] : values) {
    const std::string place = where + ", column " + kAlePathPrefix + column->member +
                              (column->setting ? "." + column->key : "[" + column->key + "]");
    const Json value = CellValue(*column, cell, place);
    Json* object = ObjectOf(edited, *column);
    if (object == nullptr || !object->is_object()) {
      throw Failure(place + ": the ALE template holds no " + column->member +
                    " group; a group is appended whole, so the template must give it");
    }
    (*object)[column->key] = value;
  }
  return edited;
}

}  // namespace kavrel::tool
