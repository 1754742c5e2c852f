/*
 * Describes the record families of the image and the items of the ALE map in three forms: a JSON
 * catalog, aligned text tables and a Markdown page. The layout is read from the catalog and ALE
 * tables, and small shared helpers turn it into names, bit counts and byte ranges so that the
 * forms agree with each other. The text form runs from FamilyTable through Columns, the Markdown
 * form from FamilySection and AleSection through Row and Code. The ALE settings groups pass
 * through AleGroups, which flattens them on first use and keeps the result. The functions return
 * what they build and print nothing, so callers may use them in any order.
 */
#include "documents/element_reference.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "KavrelDLL.h"
#include "ale/record_format.h"
#include "ale/settings_groups.h"
#include "ale/table_items.h"
#include "catalog/ale_items.h"

namespace kavrel::tool {
namespace {

// These words appear in the JSON catalog as well as in the printed tables, so changing one changes
// what readers of the catalog have to match. The switch has no default, which lets a compiler that
// checks enum switches point at an enumerator added later; until it gets a case here, it would be
// shown as "unsigned".
std::string KindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::kUnsigned: return "unsigned";
    case FieldKind::kSigned: return "signed";
    case FieldKind::kText: return "text";
    case FieldKind::kByte: return "byte";
  }
  return "unsigned";
}

// Goes into the JSON catalog alone; the text and Markdown forms do not show a family's shape. As
// in KindName, a value without a case falls through to the last return, here "record".
std::string ShapeName(Shape shape) {
  switch (shape) {
    case Shape::kRecord: return "record";
    case Shape::kList: return "list";
    case Shape::kText: return "text";
  }
  return "record";
}

// Decides how an element's place is read: firstBit and width are used for numbers, while texts and
// bytes are measured by ValueSize() from the start of their offset. A new numeric kind has to be
// added here, or its bit position is left out of the tables and of the reached bits.
bool IsNumber(const Element& element) {
  return element.kind == FieldKind::kUnsigned || element.kind == FieldKind::kSigned;
}

// Bits the element occupies: a number's width, eight per byte of a text or a lock byte.
int BitsOf(const Element& element) {
  // A number of width 5 gives 5, whatever size its value is delivered in; a text of 16 value bytes
  // gives 8 * 16 = 128.
  return IsNumber(element) ? element.width : 8 * static_cast<int>(element.ValueSize());
}

// Record bytes the element's storage spans: a number's whole word, a text's bytes, one byte.
int StorageBytes(const Element& element) { return IsNumber(element) ? 4 : static_cast<int>(element.ValueSize()); }

// Only a count of 1 takes the singular: 1 gives "1 byte", 0 gives "0 bytes".
std::string ByteCount(int count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

// Both ends are inclusive, so callers that hold a start and a length pass start + length - 1.
// Range(2, 3) gives "2-3" and Range(2, 2) gives "2".
std::string Range(int first, int last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

// The exports a family is reached through, by what they do; a family edited in place has
// no read and write.
std::vector<std::pair<std::string, std::string>> ExportsByRole(const Family& family) {
  const catalog::ExportNames names = family.ExportedNames();
  std::vector<std::pair<std::string, std::string>> roles;
  // The order of this list is the order in which the Markdown page names the exports: read, write,
  // get, set.
  for (const auto& [role, name] : {std::pair{"read", names.read}, std::pair{"write", names.write},
                                   std::pair{"get", names.get}, std::pair{"set", names.set}}) {
    // An empty name means the family has no export for that role, and the role is dropped, so no
    // form shows a blank function name.
    if (!name.empty()) {
      roles.emplace_back(role, std::string(name));
    }
  }
  return roles;
}

// The ALE settings groups as plain rows, in block order.
struct AleSetting {
  std::string name;
  int group;
  int item;
  int offset;  // in the group's block
  int length;
  std::string extract;  // the export's name
};

// One settings group with its settings in catalog order. Each setting's offset counts from the
// start of this group's block, not from the image or from a record.
struct AleGroup {
  std::string key;  // the document member
  int group;
  int blockLength;
  std::string append;  // the export's name
  std::vector<AleSetting> settings;
};

// Built on the first call and kept until the program ends, so callers may hold the returned
// reference. C++ initializes a function's static once even when several threads arrive together.
const std::vector<AleGroup>& AleGroups() {
  static const std::vector<AleGroup> groups = [] {
    std::vector<AleGroup> all;
    for (const catalog::AleSettingsGroup& group : catalog::AleSettingsGroups()) {
      // The reference points into the vector and would dangle once a later emplace_back moves the
      // elements. It is used only until the end of this pass, before the next group is added.
      AleGroup& rows = all.emplace_back(AleGroup{
          std::string(group.name), group.group, static_cast<int>(group.blockSize), std::string(group.append.name), {}});
      for (const catalog::AleSetting& setting : group.settings) {
        rows.settings.push_back(AleSetting{std::string(setting.row.name), setting.row.group, setting.row.item,
                                           static_cast<int>(setting.offset), setting.row.length,
                                           std::string(setting.extract.name)});
      }
    }
    return all;
  }();
  return groups;
}

// A message has no fixed size: its dataLength is the most that an extract delivers, while for any
// other item it is the exact number of data bytes. The tables branch on this to choose between a
// range and a single number.
bool IsMessage(const ale::TableItem& item) { return item.rule == ale::DataLengthRule::kMessage; }

// A message's append writes data byte 1 + 2 bytes, from 2 to 257.
constexpr int kShortestMessage = 2;
constexpr int kLongestMessage = 255 + 2;

// Columns aligned with two spaces between them; columns flagged in `right` align right.
std::string Columns(const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& right,
                    const std::string& indent) {
  // There is one width per flag in `right`, so a row may have fewer cells than there are flags but
  // never more. The header row is measured with the rest, which keeps a column at least as wide as
  // its title.
  std::vector<std::size_t> widths(right.size(), 0);
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      widths[c] = std::max(widths[c], row[c].size());
    }
  }
  std::string text;
  for (const auto& row : rows) {
    std::string line = indent;
    for (std::size_t c = 0; c < row.size(); ++c) {
      const std::string pad(widths[c] - row[c].size(), ' ');
      // A right-aligned cell gets its padding in front, a left-aligned one behind, except in the
      // row's last cell. In a column 4 wide, "12" becomes two blanks and "12" when right-aligned.
      line += (c == 0 ? "" : "  ") + (right[c] ? pad + row[c] : row[c] + (c + 1 == row.size() ? "" : pad));
    }
    // An empty last cell, such as the one of an element that is not secret, would leave the
    // separator and earlier padding at the end of the line. For a line of blanks only,
    // find_last_not_of gives npos, npos + 1 wraps to 0 and the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

// " at image offset 12200", or per area ": slots 0-49 at image offset 8600, slots 50-99 at ...".
std::string AreaText(const Family& family) {
  // A single area needs no slot numbers, which also covers the families that hold one record.
  if (family.areas.size() == 1) {
    return " at image offset " + std::to_string(family.areas[0].offset);
  }
  std::string text = ":";
  int first = 0;
  for (const catalog::Area& area : family.areas) {
    text += (first == 0 ? " slots " : ", slots ") + Range(first, first + static_cast<int>(area.slots) - 1) +
            " at image offset " + std::to_string(area.offset);
    // Slot numbers run on from one area to the next. With two areas of 50 slots, the first is
    // shown as 0 to 0 + 50 - 1 = 49, then `first` becomes 50 and the second is shown as 50-99.
    first += static_cast<int>(area.slots);
  }
  return text;
}

// Shared wording for the text tables; FamilySection builds its own sentence from the same parts,
// so a change in one usually belongs in the other too.
std::string FamilyHeading(const Family& family) {
  return family.key + ": " + family.description + "; " +
         (family.Slotted() ? std::to_string(family.slots) + " slots" : std::string("one record")) + " of " +
         std::to_string(family.recordSize) + " bytes" + AreaText(family);
}

std::string FamilyTable(const Family& family) {
  // The seven titles, the seven cells of each row and the seven alignment flags passed to Columns
  // must stay in step. The last column has no title because it is filled only for secret elements.
  std::vector<std::vector<std::string>> rows{{"element", "kind", "byte", "bit", "bits", "value bytes", ""}};
  for (const Element& element : family.elements) {
    // "byte" and "bit" give where the element starts and "bits" how many it has, whereas the
    // Markdown page gives ranges. Texts and bytes show "-" because they start on a byte boundary.
    rows.push_back({element.name, KindName(element.kind), std::to_string(element.offset),
                    IsNumber(element) ? std::to_string(element.firstBit) : "-", std::to_string(BitsOf(element)),
                    std::to_string(element.ValueSize()), element.secret ? "secret" : ""});
  }
  return FamilyHeading(family) + "\n" + Columns(rows, {false, false, true, true, true, true, false}, "  ");
}

// Markdown: a table row of cells.
std::string Row(const std::vector<std::string>& cells) {
  // Cells go in unescaped, so a vertical bar inside one would split it into two columns. Each
  // table needs as many cells in every row as its separator line has columns.
  std::string row = "|";
  for (const std::string& cell : cells) {
    row += " " + cell + " |";
  }
  return row + "\n";
}

std::string Code(const std::string& text) { return "`" + text + "`"; }

// The bits of the family's record that its elements reach, and those of every other family
// whose slots lie in the same place (the settings and the menu locks share one record).
std::vector<bool> ReachedBits(const Family& family) {
  // One flag per bit, numbered through the whole record: bit n is bit n % 8 of byte n / 8. A
  // record of 16 bytes gives 128 flags.
  std::vector<bool> reached(8 * static_cast<std::size_t>(family.recordSize), false);
  for (const Family& sharer : catalog::Families()) {
    // Sharing is recognized by the offset of the first area alone, so the family passed in must
    // have at least one area. The family itself also matches here, which is how its own elements
    // get counted.
    if (sharer.areas.empty() || sharer.areas[0].offset != family.areas[0].offset) {
      continue;
    }
    for (const Element& element : sharer.elements) {
      // The word is little-endian, so its bits follow the record's bytes without gaps and plain
      // addition finds the place. A number at offset 12 with firstBit 6 and width 3 starts at 8 *
      // 12 + 6 = 102 and covers bits 102-104: byte 12 bits 6-7 and byte 13 bit 0.
      const std::size_t first = 8 * std::size_t{element.offset} + (IsNumber(element) ? element.firstBit : 0);
      const std::size_t bits = static_cast<std::size_t>(BitsOf(element));
      // The second condition matters for a sharer whose record is longer than this family's: its
      // bits beyond the end have no flag here and are passed over.
      for (std::size_t bit = first; bit < first + bits && bit < reached.size(); ++bit) {
        reached[bit] = true;
      }
    }
  }
  return reached;
}

// "bytes 2-3, byte 14 bits 6-7, byte 15": the runs of bits that no element reaches, whole
// bytes by their numbers and parts of a byte by their bits (bit 0 the least significant).
std::string UnreachedText(const std::vector<bool>& reached) {
  std::vector<std::string> runs;
  std::size_t bit = 0;
  while (bit < reached.size()) {
    if (reached[bit]) {
      ++bit;
      continue;
    }
    // `end` stops one past the last unreached bit, either at a reached bit or at the end of the
    // record.
    std::size_t end = bit;
    while (end < reached.size() && !reached[end]) {
      ++end;
    }
    // [bit, end): split into a leading part byte, whole bytes and a trailing part byte.
    std::size_t at = bit;
    // Each pass writes one piece and moves `at` past it. For the run 14 to 33 (`end` is 34), the
    // first pass gives "byte 1 bits 6-7", the second "bytes 2-3" and the third "byte 4 bits 0-1".
    while (at < end) {
      const std::size_t byte = at / 8;
      // Cuts the piece at the byte's end or at the run's end, whichever comes first, so a run that
      // lies inside one byte gives a single piece.
      const std::size_t byteEnd = std::min(end, 8 * (byte + 1));
      if (at % 8 == 0 && byteEnd == 8 * (byte + 1)) {
        // Takes all the whole bytes left in the run at once. At least one is left here, so end / 8
        // is 1 or more and the subtraction cannot wrap below zero; with `at` 16 and `end` 34 it
        // gives 34 / 8 - 1 = 3.
        const std::size_t lastWhole = end / 8 - 1;
        runs.push_back((lastWhole == byte ? "byte " : "bytes ") +
                       Range(static_cast<int>(byte), static_cast<int>(lastWhole)));
        at = 8 * (lastWhole + 1);
      } else {
        runs.push_back("byte " + std::to_string(byte) + (byteEnd - at == 1 ? " bit " : " bits ") +
                       Range(static_cast<int>(at % 8), static_cast<int>((byteEnd - 1) % 8)));
        at = byteEnd;
      }
    }
    bit = end;
  }
  std::string text;
  for (const std::string& run : runs) {
    text += (text.empty() ? "" : ", ") + run;
  }
  // An empty list means that elements reach every bit of the record, which the page says in a word
  // rather than leaving the sentence open.
  return text.empty() ? "none" : text;
}

std::string FamilySection(const Family& family) {
  std::string description = family.description;
  // Works on a copy, since the catalog's description appears in lower case elsewhere. The cast to
  // unsigned char is needed because toupper is undefined for negative values other than EOF.
  description[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(description[0])));
  std::string page = "### " + family.key + "\n\n" + description + ". " +
                     (family.Slotted() ? std::to_string(family.slots) + " slots" : std::string("One record")) + " of " +
                     std::to_string(family.recordSize) + " bytes" + AreaText(family) + ".\n\n";
  std::string exports;
  for (const auto& [role, name] : ExportsByRole(family)) {
    exports += (exports.empty() ? "" : ", ") + role + " " + Code(name);
  }
  page += "Exports: " + exports + ".\n\n";
  page += Row({"element", "kind", "record bytes", "bits of the word", "value bytes"});
  page += "|---|---|---:|---:|---:|\n";
  for (const Element& element : family.elements) {
    const std::string kind = KindName(element.kind) + (element.secret ? ", secret" : "");
    // A number shows its whole 4-byte word even when it is narrow, because the next column counts
    // bits within that word. At offset 8 with firstBit 3 and width 5, the row reads bytes 8-11,
    // bits 3-7.
    page += Row({Code(element.name), kind, Range(element.offset, element.offset + StorageBytes(element) - 1),
                 IsNumber(element) ? Range(element.firstBit, element.firstBit + element.width - 1) : "",
                 std::to_string(element.ValueSize())});
  }
  // The blank line that this newline makes ends the Markdown table; without it the sentence would
  // be taken for another row.
  return page + "\nRecord bits that no element reaches (carried unchanged): " + UnreachedText(ReachedBits(family)) +
         ".\n\n";
}

std::string AleSection() {
  std::string page =
      "## ALE map\n\n"
      "The ALE map holds at most " +
      std::to_string(ConstALE_MEMORY_ALLOCATED()) +
      " bytes of records. Every record the library writes has format code " + std::to_string(ale::kFormatCode) +
      "; the first data byte of a table element or message is its index.\n\n";
  page += Row({"item (document member)", "group", "item", "class code", "data bytes", "exports"});
  page += "|---|---:|---:|---:|---|---|\n";
  // Goes through the catalog's entries rather than the plain item table, because each entry pairs
  // the item with the names of its append and extract exports.
  for (const catalog::AleTableItem& entry : catalog::AleTableItems()) {
    const ale::TableItem& item = *entry.item;
    const std::string length =
        IsMessage(item) ? std::to_string(kShortestMessage) + " to " + std::to_string(kLongestMessage) +
                              " appended (data byte 1 + 2), at most " + std::to_string(item.dataLength) + " extracted"
                        : std::to_string(item.dataLength);
    page += Row({Code(std::string(item.name)), std::to_string(item.group), std::to_string(item.item),
                 std::to_string(item.classCode), length,
                 Code(std::string(entry.append.name)) + ", " + Code(std::string(entry.extract.name))});
  }
  for (const AleGroup& group : AleGroups()) {
    // The leading newline ends the table before it, so that the heading is not read as one of its
    // rows.
    page += "\n### " + group.key + "\n\n" + Code(group.append) + " takes a block of " + ByteCount(group.blockLength) +
            " and writes one record per setting (group " + std::to_string(group.group) + ", class code " +
            std::to_string(ale::kSettingsClassCode) + ").\n\n";
    page += Row({"setting", "block bytes", "item", "data bytes", "export"});
    page += "|---|---:|---:|---:|---|\n";
    for (const AleSetting& setting : group.settings) {
      // Offset and length become an inclusive range within the block: offset 4 and length 2 read
      // "4-5", and a setting of one byte reads as a single number.
      page += Row({Code(setting.name), Range(setting.offset, setting.offset + setting.length - 1),
                   std::to_string(setting.item), std::to_string(setting.length), Code(setting.extract)});
    }
  }
  return page;
}

}  // namespace

// The machine-readable form. Its member names are what programs read, so renaming one breaks them
// even though nothing here would notice. Families, elements and items keep the order of the tables
// they come from.
Json ElementCatalog() {
  Json families = Json::array();
  for (const Family& family : catalog::Families()) {
    Json areas = Json::array();
    for (const catalog::Area& area : family.areas) {
      areas.push_back({{"image_offset", area.offset}, {"slots", area.slots}});
    }
    Json elements = Json::array();
    for (const Element& element : family.elements) {
      // "bits" is the element's size in bits, while "width" is the size of its value in bytes,
      // unlike Element's own width, which counts a number's bits. "bit" is firstBit as stored and
      // has a use for numbers only.
      elements.push_back({{"name", element.name},
                          {"kind", KindName(element.kind)},
                          {"byte", element.offset},
                          {"bit", element.firstBit},
                          {"bits", BitsOf(element)},
                          {"width", element.ValueSize()},
                          {"secret", element.secret}});
    }
    // Starts as an object so that a family without any export name still gives an empty object; a
    // role that is absent here has no export.
    Json exports = Json::object();
    for (const auto& [role, name] : ExportsByRole(family)) {
      exports[role] = name;
    }
    families.push_back({{"key", family.key},
                        {"description", family.description},
                        {"slots", family.slots},
                        {"record_size", family.recordSize},
                        {"areas", areas},
                        {"shape", ShapeName(family.shape)},
                        {"elements", elements},
                        {"exports", exports}});
  }

  Json items = Json::array();
  for (const catalog::AleTableItem& entry : catalog::AleTableItems()) {
    const ale::TableItem& item = *entry.item;
    items.push_back({{"key", std::string(item.name)},
                     {"group", item.group},
                     {"item", item.item},
                     {"class_code", item.classCode},
                     {"format_code", ale::kFormatCode},
                     {"data_length", item.dataLength},
                     {"max_data_length", item.dataLength},
                     {"rule", IsMessage(item) ? "message" : "fixed"},
                     {"append", std::string(entry.append.name)},
                     {"extract", std::string(entry.extract.name)}});
  }
  Json groups = Json::array();
  for (const AleGroup& group : AleGroups()) {
    Json settings = Json::array();
    for (const AleSetting& setting : group.settings) {
      settings.push_back({{"name", setting.name},
                          {"group", setting.group},
                          {"item", setting.item},
                          {"offset", setting.offset},
                          {"length", setting.length},
                          {"extract", setting.extract}});
    }
    groups.push_back({{"key", group.key},
                      {"group", group.group},
                      {"class_code", ale::kSettingsClassCode},
                      {"block_length", group.blockLength},
                      {"append", group.append},
                      {"settings", settings}});
  }

  return {{"format", "kavrel-elements"},
          {"version", 1},
          {"image_size", kImageSize},
          {"families", families},
          {"ale", {{"capacity", ConstALE_MEMORY_ALLOCATED()}, {"items", items}, {"settings_groups", groups}}}};
}

// A null family asks for everything: each family's table followed by a blank line, then the ALE
// items. With a family given, the ALE part is left out.
std::string ElementTable(const Family* family) {
  if (family != nullptr) {
    return FamilyTable(*family);
  }
  std::string text;
  for (const Family& each : catalog::Families()) {
    text += FamilyTable(each) + "\n";
  }
  return text + AleItemTable();
}

std::string AleItemTable() {
  std::vector<std::vector<std::string>> items{{"item", "group", "item", "class", "data bytes"}};
  // The plain item table is enough here, since this form does not show export names.
  for (const ale::TableItem& item : ale::table_items::kAll) {
    items.push_back({std::string(item.name), std::to_string(item.group), std::to_string(item.item),
                     std::to_string(item.classCode),
                     IsMessage(item) ? std::to_string(kShortestMessage) + "-" + std::to_string(kLongestMessage) +
                                           " appended, at most " + std::to_string(item.dataLength) + " extracted"
                                     : std::to_string(item.dataLength)});
  }
  std::string text = "ale: items of the ALE map (at most " + std::to_string(ConstALE_MEMORY_ALLOCATED()) + " bytes)\n" +
                     Columns(items, {false, true, true, true, false}, "  ");
  for (const AleGroup& group : AleGroups()) {
    std::vector<std::vector<std::string>> rows{{"setting", "group", "item", "offset", "bytes"}};
    for (const AleSetting& setting : group.settings) {
      rows.push_back({setting.name, std::to_string(setting.group), std::to_string(setting.item),
                      std::to_string(setting.offset), std::to_string(setting.length)});
    }
    text += "\n" + group.key + ": a block of " + ByteCount(group.blockLength) + "\n" +
            Columns(rows, {false, true, true, true, true}, "  ");
  }
  return text;
}

// The rules for reading the tables are fixed prose in which only the image size is filled in. A
// change in how elements are fetched or stored therefore has to be carried into these sentences by
// hand, whereas the tables follow the layout by themselves.
std::string ElementReferencePage() {
  std::string page =
      "# Element reference\n\n"
      "<!-- Written by `kavrel elements --markdown` from the library's layout tables; the test\n"
      "     ElementsCommand.ReferencePageIsCurrent fails when this page and the tables differ.\n"
      "     After a table changes: build/bin/kavrel elements --markdown -o docs/elements.md -->\n\n"
      "Every element of every record family of the E2 image (" +
      std::to_string(kImageSize) +
      " bytes), with its place in the record, and the items of the ALE map. "
      "`kavrel elements [FAMILY]` prints the same as a table, and `kavrel elements --json` as a "
      "machine-readable catalog.\n\n"
      "How to read the tables:\n\n"
      "- Slot i of a family lies at its image offset + i × its record bytes; the ID book's entries "
      "continue in its second area once the first is full. A read copies a slot into the family's "
      "working record, the element calls work on that record, a write copies it back; the exclusion "
      "zones are read and written in place.\n"
      "- A number (unsigned or signed) is the bits given of the 32-bit little-endian word that "
      "spans the record bytes given; bit b of that word is bit b mod 8 of the word's byte b div 8. A get "
      "delivers it in 4 bytes, little-endian, zero-extended (signed ones sign-extended); a set keeps "
      "as many low bits as the element is wide.\n"
      "- A text fills its record bytes: a get delivers it up to its first zero byte followed by "
      "zero bytes, as many bytes as the value bytes column says; a set stores at most that many.\n"
      "- A byte (a menu lock) passes unchanged.\n"
      "- Bits and bytes that no element reaches are carried unchanged.\n"
      "- A secret element is masked in kavrel's dumps unless `--show-secrets` is given; the "
      "library itself treats it like any other.\n"
      "- Scan table entries and exclusion zone elements are numbered, not named: they pass through "
      "their exports by number.\n"
      "- A family's exports line names the functions that reach it: read and write copy a slot "
      "into the working record and back (given the slot's index; a single record's take none), get "
      "and set move one element (by name; a label as its whole text; a scan table entry by its "
      "number; an exclusion zone element by the zone's and the element's numbers).\n\n"
      "The library gives no value a unit or a meaning.\n\n"
      "## Families\n\n";
  page += Row({"family", "slots", "record bytes", "image offset", "elements"});
  page += "|---|---:|---:|---|---:|\n";
  for (const Family& family : catalog::Families()) {
    std::string offsets;
    for (const catalog::Area& area : family.areas) {
      offsets += (offsets.empty() ? "" : ", ") + std::to_string(area.offset);
    }
    // The link relies on FamilySection writing a heading that is the bare key, from which Markdown
    // viewers make the anchor. A single record shows 1 in the slots column.
    page += Row({"[" + family.key + "](#" + family.key + ")", family.Slotted() ? std::to_string(family.slots) : "1",
                 std::to_string(family.recordSize), offsets, std::to_string(family.elements.size())});
  }
  page += "\n";
  // A second pass over the same list, so the sections follow in the order of the summary table
  // above them.
  for (const Family& family : catalog::Families()) {
    page += FamilySection(family);
  }
  return page + AleSection();
}

}  // namespace kavrel::tool
