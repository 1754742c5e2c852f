/*
 * Turns the bytes of an .xlsx archive into one table for each worksheet that has rows. A Workbook
 * opens the archive, and its Sheets method follows relationships from _rels/.rels to the workbook
 * part, and from there to the shared strings, styles and sheets. Small parts are parsed into a
 * tree by Part, the large ones go through Stream to event readers, and both draw their bytes from
 * Unpack, which enforces the size limits. Strings and date styles must be loaded before the first
 * sheet, because the sheet readers are given them.
 */
#include "formats/xlsx_reader.h"

#include <zip.h>

#include <pugixml.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "formats/table_bound.h"
#include "formats/workbook_values.h"
#include "formats/worksheet_reader.h"
#include "formats/xml_stream.h"
#include "messages/cell_checks.h"
#include "messages/failure.h"
#include "messages/shown_input.h"

namespace kavrel::tool {
namespace {

// A streamed part (a sheet, the shared strings, the styles) larger than this is refused,
// and so is a workbook whose parts unpack to more in all: a roster of 100,000 radios stays
// far below. A part read whole into a tree (the workbook's list of sheets, relationships)
// may unpack to kMaxTreePartBytes.
constexpr zip_uint64_t kMaxPartBytes = 128 * 1024 * 1024;
constexpr zip_uint64_t kMaxTreePartBytes = 1024 * 1024;
constexpr zip_uint64_t kMaxWorkbookBytes = 512 * 1024 * 1024;

// The element's name without its namespace prefix ("x:row" is "row").
std::string_view LocalName(const pugi::xml_node& node) { return XmlLocalName(node.name()); }

// The first match wins. A missing child gives a null node, whose children are an empty range, so
// nested calls need no check between them: a workbook part without a sheets element yields no
// tables.
pugi::xml_node Child(const pugi::xml_node& node, std::string_view name) {
  for (const pugi::xml_node& child : node.children()) {
    if (LocalName(child) == name) {
      return child;
    }
  }
  return {};
}

// The attribute `name` whatever its prefix (r:id, or another prefix bound to the same name).
pugi::xml_attribute Attribute(const pugi::xml_node& node, std::string_view name) {
  for (const pugi::xml_attribute& attribute : node.attributes()) {
    if (XmlLocalName(attribute.name()) == name) {
      return attribute;
    }
  }
  return {};
}

// Made for one call of Sheets: the byte totals and noted cells are never reset, so a second call
// would count on top of the first.
class Workbook {
 public:
  Workbook(const Bytes& bytes, const std::string& source, RowLimitOf limitOf)
      : source_(source), limitOf_(std::move(limitOf)) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves ownership with the caller: libzip reads `bytes` in place, so they must outlive
    // this object.
    zip_source_t* buffer = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (buffer != nullptr) {
      archive_ = zip_open_from_source(buffer, ZIP_RDONLY, &error);
      if (archive_ == nullptr) {
        // The archive takes over the source only when opening succeeds; after a failure it must be
        // freed here.
        zip_source_free(buffer);
      }
    }
    if (archive_ == nullptr) {
      // Copied first, because zip_error_fini may free the text behind the pointer.
      const std::string reason = zip_error_strerror(&error);
      zip_error_fini(&error);
      throw Failure(source_ + ": not a workbook (.xlsx): " + reason);
    }
    zip_error_fini(&error);
  }
  // archive_ is not null here, since a constructor that throws runs no destructor. Discarding
  // closes the archive without writing.
  ~Workbook() { zip_discard(archive_); }
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  std::vector<Table> Sheets() {
    if (zip_name_locate(archive_, "_rels/.rels", 0) < 0) {
      const bool openDocument = zip_name_locate(archive_, "mimetype", 0) >= 0 &&
                                ReadEntry("mimetype").find("opendocument") != std::string::npos;
      throw Failure(source_ + (openDocument ? ": is an OpenDocument file; save it as a workbook (.xlsx) or as CSV"
                                            : ": not a workbook (.xlsx): a zip archive without _rels/.rels"));
    }
    const std::string bookPath = Target(Relationships("_rels/.rels", ""), "/officeDocument");
    if (bookPath.empty()) {
      throw Failure(source_ + ": not a workbook (.xlsx): no workbook part is named in _rels/.rels");
    }
    // For xl/workbook.xml the folder is xl/ and the relationships are in
    // xl/_rels/workbook.xml.rels. Without a slash, rfind gives npos, npos + 1 wraps to 0, and the
    // folder is empty.
    const std::string folder = bookPath.substr(0, bookPath.rfind('/') + 1);
    const std::map<std::string, Relation> relations =
        Relationships(folder + "_rels/" + bookPath.substr(folder.size()) + ".rels", folder);
    if (const std::string strings = Target(relations, "/sharedStrings"); !strings.empty()) {
      SharedStringsReader reader(values_.strings, PartName(strings));
      Stream(strings, reader);
    }
    if (const std::string styles = Target(relations, "/styles"); !styles.empty()) {
      StylesReader reader(PartName(styles));
      Stream(styles, reader);
      values_.dateStyles = reader.DateStyles();
    }
    std::vector<Table> tables;
    const pugi::xml_document book = Part(bookPath);
    for (const pugi::xml_node& sheet : Child(Child(book, "workbook"), "sheets").children()) {
      if (LocalName(sheet) != "sheet") {
        continue;
      }
      const std::string name = sheet.attribute("name").value();
      // Tested before the relationship is looked up, so a notes sheet is skipped even when its id
      // leads nowhere.
      if (name.starts_with('#')) {
        continue;  // the user's own sheet (notes), as a column headed # is
      }
      const auto relation = relations.find(Attribute(sheet, "id").value());
      if (relation == relations.end()) {
        throw Failure(source_ + ": sheet " + InQuotes(name) + " names no part of the workbook");
      }
      if (!relation->second.type.ends_with("/worksheet")) {
        continue;  // a chart sheet or a dialog sheet holds no cells
      }
      Table table = ReadSheet(relation->second.target, source_ + ": sheet " + Shown(name, 40));
      table.sheet = name;
      const std::string_view state = sheet.attribute("state").value();
      table.hidden = state == "hidden" || state == "veryHidden";
      if (!table.rows.empty()) {
        tables.push_back(std::move(table));
      }
    }
    // Refused cells were only noted while reading; throwing after the loop lets one run report bad
    // cells from several sheets.
    valueChecks_.ThrowIfAny();
    return tables;
  }

 private:
  struct Relation {
    std::string type;
    std::string target;  // the part's path in the archive
  };

  std::string PartName(const std::string& path) const { return source_ + ": part " + InQuotes(path); }

  // Unpacks the part chunk by chunk, each handed to `take` (its bytes, and whether it is
  // the last); at most `limit` bytes, and the workbook's parts at most kMaxWorkbookBytes.
  void Unpack(const std::string& path, zip_uint64_t limit,
              const std::function<void(const char*, std::size_t, bool)>& take) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_file_t* file = zip_fopen(archive_, path.c_str(), 0);
    if (file == nullptr || zip_stat(archive_, path.c_str(), 0, &stat) != 0) {
      if (file != nullptr) {
        zip_fclose(file);
      }
      throw Failure(source_ + ": not a workbook (.xlsx): it lacks the part " + InQuotes(path));
    }
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> open(file, zip_fclose);
    const auto tooLarge = [&] {
      return Failure(PartName(path) + " unpacks to more than " + std::to_string(limit >> 20) +
                     " MB, more than kavrel reads");
    };
    // The size in the archive's directory is only a claim and may be absent. It allows an early
    // refusal, while the loop below counts what really comes out.
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > limit) {
      throw tooLarge();
    }
    std::vector<char> buffer(65536);
    zip_uint64_t size = 0;
    for (;;) {
      const zip_int64_t got = zip_fread(file, buffer.data(), buffer.size());
      if (got < 0) {
        throw Failure(PartName(path) + " is damaged: " + zip_file_strerror(file));
      }
      size += static_cast<zip_uint64_t>(got);
      unpacked_ += static_cast<zip_uint64_t>(got);
      // Both limits are tested before the chunk is handed on, so `take` gets no byte past them. A
      // size equal to the limit still passes.
      if (size > limit) {
        throw tooLarge();
      }
      if (unpacked_ > kMaxWorkbookBytes) {
        throw Failure(source_ + ": the workbook unpacks to more than " + std::to_string(kMaxWorkbookBytes >> 20) +
                      " MB, more than kavrel reads");
      }
      // At the end of the part `take` gets one last call with no bytes and true, which tells the
      // XML stream to finish; an empty part gets just that call.
      take(buffer.data(), static_cast<std::size_t>(got), got == 0);
      if (got == 0) {
        return;
      }
    }
  }

  std::string ReadEntry(const std::string& path) {
    std::string bytes;
    Unpack(path, kMaxTreePartBytes, [&](const char* data, std::size_t size, bool) { bytes.append(data, size); });
    return bytes;
  }

  // The part as a stream of XML events to `events`.
  void Stream(const std::string& path, XmlEvents& events) {
    XmlStream stream(events, PartName(path));
    Unpack(path, kMaxPartBytes, [&](const char* data, std::size_t size, bool last) { stream.Feed(data, size, last); });
  }

  pugi::xml_document Part(const std::string& path) {
    const std::string bytes = ReadEntry(path);
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size());
    if (!result) {
      throw Failure(PartName(path) + " is not well-formed XML at byte " + std::to_string(result.offset + 1) + ": " +
                    result.description());
    }
    return document;
  }

  // The relationships of a part, by id; targets resolved against `folder`.
  std::map<std::string, Relation> Relationships(const std::string& path, const std::string& folder) {
    std::map<std::string, Relation> relations;
    const pugi::xml_document document = Part(path);
    for (const pugi::xml_node& node : Child(document, "Relationships").children()) {
      if (LocalName(node) != "Relationship") {
        continue;
      }
      std::string target = node.attribute("Target").value();
      // A leading slash means the archive's root, where entry names carry no slash: /xl/styles.xml
      // is xl/styles.xml. Otherwise the target is relative, so styles.xml with folder xl/ gives
      // the same path.
      target = target.starts_with('/') ? target.substr(1) : folder + target;
      relations[node.attribute("Id").value()] = Relation{node.attribute("Type").value(), Normalized(target)};
    }
    return relations;
  }

  // "xl/worksheets/../sharedStrings.xml" as "xl/sharedStrings.xml".
  static std::string Normalized(const std::string& path) {
    std::vector<std::string> parts;
    for (std::size_t start = 0; start <= path.size();) {
      const std::size_t end = std::min(path.find('/', start), path.size());
      const std::string part = path.substr(start, end - start);
      if (part == "..") {
        // A .. with nothing left to remove is dropped, so ../a.xml becomes a.xml.
        if (!parts.empty()) {
          parts.pop_back();
        }
      } else if (!part.empty() && part != ".") {
        parts.push_back(part);
      }
      start = end + 1;
    }
    std::string joined;
    for (const std::string& part : parts) {
      joined += (joined.empty() ? "" : "/") + part;
    }
    return joined;
  }

  // Matches the end of the type, since transitional and strict OOXML put different URIs before it.
  // Among several matches the first id in string order wins, so rId10 comes before rId2. The
  // result is empty when none matches, which the callers test.
  static std::string Target(const std::map<std::string, Relation>& relations, std::string_view typeEnd) {
    for (const auto& [id, relation] : relations) {
      if (relation.type.ends_with(typeEnd)) {
        return relation.target;
      }
    }
    return "";
  }

  Table ReadSheet(const std::string& path, const std::string& source) {
    // Starts from what earlier sheets spent and hands back the new total, so the sheets share one
    // count. The reader keeps a reference to the bound, which must therefore outlive it.
    TableBound bound(source, limitOf_, cellBytes_);
    WorksheetReader reader(values_, source, bound, valueChecks_);
    Stream(path, reader);
    cellBytes_ = bound.Spent();
    return reader.Take();
  }

  std::string source_;
  zip_t* archive_ = nullptr;
  RowLimitOf limitOf_;
  WorkbookValues values_;
  CellChecks valueChecks_;
  zip_uint64_t unpacked_ = 0;  // bytes unpacked from every part read so far
  std::size_t cellBytes_ = 0;  // what the cells of the sheets read so far take (table_bound.h)
};

}  // namespace

// Tests the signature of a zip's first local entry; the size comes first so that short input is
// not indexed. Other zip files with an entry pass too, while an empty archive starts with
// different bytes and does not.
bool LooksLikeXlsx(const Bytes& bytes) {
  return bytes.size() >= 4 && bytes[0] == 'P' && bytes[1] == 'K' && bytes[2] == 3 && bytes[3] == 4;
}

std::vector<Table> ReadXlsxSheets(const Bytes& bytes, const std::string& source, const RowLimitOf& limitOf) {
  Workbook book(bytes, source, limitOf);
  return book.Sheets();
}

}  // namespace kavrel::tool
