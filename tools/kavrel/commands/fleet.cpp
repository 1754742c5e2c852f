/*
 * Builds, checks and derives the images of a group of radios. Build and check both start from a
 * FleetPlan made of a template image, a roster and an optional ALE template, which yields the
 * expected bytes for each roster row: build stages and commits them as files, check compares them
 * with files already there. The roster run goes the other way and turns the differences between
 * existing images and the template into columns. File names tie the two sides together, since a
 * radio's name is its image's name without the suffix.
 */
#include "commands/fleet.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>

#include "catalog/ale_items.h"
#include "documents/catalog.h"
#include "documents/element_values.h"
#include "documents/image_diff.h"
#include "documents/image_document.h"
#include "fleet/fleet_ale.h"
#include "fleet/fleet_plan.h"
#include "fleet/radio_names.h"
#include "output/failure.h"
#include "output/files.h"
#include "output/safe_output.h"

namespace kavrel::tool {
namespace {

namespace fs = std::filesystem;

// A name that ends in the ALE suffix also ends in the image suffix, so code looking for images has
// to rule out ALE maps explicitly.
constexpr std::string_view kImageSuffix = ".bin";
constexpr std::string_view kAleSuffix = ".ale.bin";

// The length is compared first because the subtraction is unsigned and would wrap for a text
// shorter than the suffix.
bool EndsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string ImageFileName(const std::string& radio) { return radio + std::string(kImageSuffix); }
std::string AleFileName(const std::string& radio) { return radio + std::string(kAleSuffix); }

// The radio an image file belongs to: its name without ".bin", or "" when it is no radio image.
std::string RadioOfFile(const fs::path& file) {
  // "alpha.bin" gives "alpha", while "alpha.ale.bin" and "alpha.txt" give "". A file named just
  // ".bin" also gives "", as nothing is left before the suffix. The suffix is matched with its
  // case.
  const std::string name = file.filename().string();
  if (!EndsWith(name, kImageSuffix) || EndsWith(name, kAleSuffix)) {
    return "";
  }
  return name.substr(0, name.size() - kImageSuffix.size());
}

// The radio images of a folder, sorted by name.
std::vector<fs::path> ImagesIn(const std::string& directory) {
  std::error_code error;
  if (!fs::is_directory(directory, error)) {
    throw Failure(directory + ": not a folder");
  }
  std::vector<fs::path> images;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
    if (entry.is_regular_file(error) && !RadioOfFile(entry.path()).empty()) {
      images.push_back(entry.path());
    }
  }
  if (error) {
    throw Failure(directory + ": cannot list the folder: " + error.message());
  }
  // Directory iteration has no defined order; sorting makes reports and rosters come out the same
  // on each run.
  std::sort(images.begin(), images.end());
  return images;
}

// Gives the expected value, the found value and the place. A masked secret shows null for both
// values, so the report still tells that it differs.
Json DifferenceJson(const Difference& difference, bool showSecrets) {
  Json json = Json::object();
  json["place"] = difference.place;
  const bool masked = difference.secret && !showSecrets;
  // Element values are JSON already; bytes outside all elements are hexadecimal text.
  const auto value = [&](const std::string& text) {
    // Masking is decided first, so a hidden value is never parsed. Text from outside the elements
    // must not reach the parser either, since bare hexadecimal digits need not be valid JSON.
    return masked ? Json(nullptr) : difference.outside ? Json(text) : Json::parse(text);
  };
  json["expected"] = value(difference.from);
  json["found"] = value(difference.to);
  // Set even when the values are shown, so that a reader of the report can tell which entries to
  // protect.
  if (difference.secret) {
    json["secret"] = true;
  }
  return json;
}

}  // namespace

// Works in strict order: make the plan, check every target, create the folder, stage every file,
// then commit. Moving a step forward would let a late failure leave a half-replaced folder.
void RunFleetBuild(const FleetOptions& options) {
  const FleetPlan plan(options.templatePath, options.rosterPath, options.alePath);
  const fs::path directory(options.output);
  // The files of one radio: its image, and its ALE map when there is an ALE template.
  const auto filesOf = [&](const RosterRow& row) {
    // The image comes first and the ALE map last; the staging below relies on this when it takes
    // front() and back().
    std::vector<fs::path> files{directory / ImageFileName(row.name.text)};
    if (plan.HasAle()) {
      files.push_back(directory / AleFileName(row.name.text));
    }
    return files;
  };
  std::error_code error;
  if (fs::exists(directory, error) && !fs::is_directory(directory, error)) {
    throw Failure(options.output + ": exists and is not a folder");
  }
  // Nothing is written before every output is known to be free (or --force replaces it)
  // and safe to replace: no input of the run, no device, no folder.
  if (fs::is_directory(directory, error)) {
    // Needed only for a folder that already exists, as a new one cannot hold anything to replace.
    for (const RosterRow& row : plan.roster().rows) {
      for (const fs::path& target : filesOf(row)) {
        // Looks at the link itself rather than its target, so a symbolic link that leads nowhere
        // still counts as existing.
        if (!options.force && fs::exists(fs::symlink_status(target, error))) {
          throw Failure(target.string() + ": exists (--force replaces the radios' files); nothing was written");
        }
        // Runs with --force too: that option permits replacing a radio's files, not overwriting an
        // input of this run.
        CheckOutput(target.string(), {options.templatePath, options.rosterPath, options.alePath});
      }
    }
  }
  // Creates one level only, so the parent folder must exist. A folder that is already there is no
  // error.
  fs::create_directory(directory, error);
  if (error) {
    throw Failure(options.output + ": cannot create the folder: " + error.message());
  }
  // Every image is written and flushed beside its place first; only when all are there do
  // they replace the old files, so a failure on the way leaves the folder as it was.
  std::vector<StagedFile> staged;
  // Room for one file per radio. With ALE maps the vector grows beyond that, so StagedFile has to
  // remain movable.
  staged.reserve(plan.roster().rows.size());
  for (std::size_t row = 0; row < plan.roster().rows.size(); ++row) {
    const std::vector<fs::path> files = filesOf(plan.roster().rows[row]);
    staged.emplace_back(files.front().string(), AsText(plan.RadioImage(row)));
    if (plan.HasAle()) {
      staged.emplace_back(files.back().string(), AsText(plan.RadioAleMap(row)));
    }
  }
  for (StagedFile& file : staged) {
    file.Commit(false);
  }
  // All files lie in the same folder, so the flush is asked for once, of the last file, after
  // every commit.
  staged.back().FlushDirectory();
}

// Pairs the files with the roster rows, compares each pair, and reports rows without a file as
// well as files without a row. Returns 0 only when every row matches and no file is left over,
// otherwise 1.
int RunFleetCheck(const FleetOptions& options) {
  const FleetPlan plan(options.templatePath, options.rosterPath, options.alePath);
  // The radios' image files: every radio image of one folder, or the files named.
  std::map<std::string, fs::path> files;
  // Stays empty when files are named one by one; the path reported for a missing radio then has no
  // folder in front.
  std::string directory;
  std::vector<fs::path> found;
  std::error_code error;
  if (options.places.size() == 1 && fs::is_directory(options.places.front(), error)) {
    directory = options.places.front();
    found = ImagesIn(directory);
  } else {
    for (const std::string& place : options.places) {
      // Only the name is tested here. A file is first read when its row is compared, and one
      // without a row is never opened.
      if (RadioOfFile(place).empty()) {
        throw Failure(place + ": not a radio image (NAME.bin) nor a folder of them");
      }
      found.emplace_back(place);
    }
  }
  std::vector<fs::path> unmatched;
  std::set<std::string> rowNames;
  for (const RosterRow& row : plan.roster().rows) {
    rowNames.insert(RadioNameKey(row.name.text));
  }
  for (const fs::path& file : found) {
    const std::string radio = RadioOfFile(file);
    // Both sides go through RadioNameKey, so names are compared by their key and not by their
    // exact spelling.
    if (rowNames.count(RadioNameKey(radio)) == 0) {
      unmatched.push_back(file);
    } else {
      files[RadioNameKey(radio)] = file;
    }
  }

  // The JSON report and the text are built side by side in the same loop, and the option picks one
  // at the end. A change to one usually needs its counterpart in the other.
  Json report = Json::object();
  Json radios = Json::array();
  std::string text;
  std::size_t matching = 0;
  std::size_t differing = 0;
  std::size_t missing = 0;
  // Each row adds to exactly one of the three counters, so they sum to the number of rows. The
  // early continues must therefore count and append their radio first.
  for (std::size_t row = 0; row < plan.roster().rows.size(); ++row) {
    const std::string& name = plan.roster().rows[row].name.text;
    Json radio = Json::object();
    radio["name"] = name;
    const auto file = files.find(RadioNameKey(name));
    if (file == files.end()) {
      ++missing;
      const std::string expected =
          directory.empty() ? ImageFileName(name) : (fs::path(directory) / ImageFileName(name)).string();
      radio["file"] = expected;
      radio["status"] = "missing";
      text += name + ": missing (" + expected + ")\n";
      radios.push_back(radio);
      continue;
    }
    radio["file"] = file->second.string();
    const Bytes actual = ReadFile(file->second.string());
    // A wrong size is recorded as a difference instead of thrown, so one cut-off file, say of
    // 32767 bytes, does not end the check of the others.
    if (actual.size() != kImageSize) {
      ++differing;
      radio["status"] = "differs";
      radio["problem"] =
          "holds " + std::to_string(actual.size()) + " bytes, not an E2 image of " + std::to_string(kImageSize);
      text += name + ": " + file->second.string() + " " + radio["problem"].get<std::string>() + "\n";
      radios.push_back(radio);
      continue;
    }
    // The planned image goes first, which makes "from" the expected value and "to" the one found,
    // as DifferenceJson labels them.
    std::vector<Difference> differences = CompareImages(plan.RadioImage(row), actual);
    if (plan.HasAle()) {
      // The radio's ALE map lies beside its image.
      const std::string aleFile = (file->second.parent_path() / AleFileName(RadioOfFile(file->second))).string();
      radio["ale_file"] = aleFile;
      std::error_code missingError;
      if (!fs::exists(aleFile, missingError)) {
        // An absent ALE map counts as one difference of a radio whose image exists, so the radio
        // is reported as differing. The missing count covers images alone.
        differences.push_back(Difference{"ALE map " + aleFile, nullptr, 0, nullptr, true, false, "planned", "missing"});
      } else {
        const std::vector<Difference> ale = CompareAleMaps(
            plan.RadioAleMap(row), ReadSizedFile(aleFile, catalog::kAleCapacity, false, "an ALE map"), aleFile);
        differences.insert(differences.end(), ale.begin(), ale.end());
      }
    }
    if (differences.empty()) {
      ++matching;
      radio["status"] = "matches";
    } else {
      ++differing;
      radio["status"] = "differs";
      Json list = Json::array();
      text += name + ": " + std::to_string(differences.size()) +
              (differences.size() == 1 ? " difference" : " differences") + " (" + file->second.string() + ")\n";
      for (const Difference& difference : differences) {
        list.push_back(DifferenceJson(difference, options.showSecrets));
        text += "  " + DifferenceLine(difference, options.showSecrets) + "\n";
      }
      radio["differences"] = list;
    }
    radios.push_back(radio);
  }
  Json strays = Json::array();
  for (const fs::path& file : unmatched) {
    strays.push_back(file.string());
    text += file.string() + ": no row in the roster\n";
  }
  const std::size_t total = plan.roster().rows.size();
  text += std::to_string(total) + (total == 1 ? " radio: " : " radios: ") + std::to_string(matching) + " match, " +
          std::to_string(differing) + " differ, " + std::to_string(missing) + " missing";
  if (!unmatched.empty()) {
    text += "; " + std::to_string(unmatched.size()) + (unmatched.size() == 1 ? " file" : " files") + " without a row";
  }
  text += "\n";
  report["radios"] = radios;
  report["files_without_row"] = strays;
  report["summary"] = {{"radios", total},
                       {"match", matching},
                       {"differ", differing},
                       {"missing", missing},
                       {"files_without_row", unmatched.size()}};
  // The last argument of dump escapes characters outside ASCII, so the JSON reads the same
  // whatever encoding the output is taken for.
  std::cout << (options.json ? report.dump(2, ' ', true) + "\n" : text);
  // With 5 radios that all match and one file without a row, the result is still 1.
  return matching == total && unmatched.empty() ? 0 : 1;
}

// Passes over the images twice: first to find the columns, which are known only once every image
// has been compared, then to read the cells of those columns from each image.
void RunFleetRoster(const FleetOptions& options) {
  // Every image counts as an input along with the template, so the output check covers them all
  // before any is read.
  std::vector<std::string> inputs{options.templatePath};
  for (const fs::path& image : ImagesIn(options.places.front())) {
    inputs.push_back(image.string());
  }
  CheckOutput(options.output.empty() ? "-" : options.output, inputs);
  const Bytes templateImage = LoadTemplateImage(options.templatePath);
  const std::string& directory = options.places.front();
  const std::vector<fs::path> images = ImagesIn(directory);
  if (images.empty()) {
    throw Failure(directory + ": holds no radio image (NAME.bin)");
  }
  // The columns: every element in which some radio differs from the template, so that a
  // build from the template and this roster gives back every element of every image.
  // Only the differences are kept in memory, one image at a time.
  using Column = std::tuple<std::size_t, int, std::size_t>;  // family, slot, element in catalog order
  // The set drops duplicates and sorts: ten radios that differ in one element give one column, and
  // columns come out by family, then slot, then element.
  std::set<Column> columns;
  std::set<std::string> outside;
  const std::span<const Family> catalog = Catalog();
  for (const fs::path& file : images) {
    const Bytes image = ReadSizedFile(file.string(), kImageSize, true, "an E2 image");
    for (const Difference& difference : CompareImages(templateImage, image)) {
      // Such bytes belong to no element and so have no column. Only the radio's name is kept,
      // once, for the notice at the end.
      if (difference.outside) {
        outside.insert(RadioOfFile(file));
        continue;
      }
      // The family's position follows from its address, which works because Catalog() returns the
      // same vector on every call.
      columns.emplace(static_cast<std::size_t>(difference.family - catalog.data()), difference.slot,
                      difference.family->IndexOf(*difference.element));
    }
  }
  std::vector<Column> kept;
  std::vector<std::string> headers;
  std::vector<std::string> secrets;
  for (const Column& column : columns) {
    const Family& family = catalog[std::get<0>(column)];
    const Element& element = family.elements[std::get<2>(column)];
    const std::string header = ElementPlace(family, std::get<1>(column), element);
    // A secret column is left out entirely rather than written with empty cells; its header is
    // kept for the notice below.
    if (element.secret && !options.showSecrets) {
      secrets.push_back(header);
      continue;
    }
    // Both lists grow together, so cell i of each row belongs under header i.
    kept.push_back(column);
    headers.push_back(header);
  }
  std::vector<std::pair<std::string, std::vector<std::string>>> rows;
  for (const fs::path& file : images) {
    // GetValue takes no image and reads from the one loaded last, so all cells of a radio must be
    // collected before the next file is loaded.
    LoadImage(ReadSizedFile(file.string(), kImageSize, true, "an E2 image"), file.string());
    auto& [name, cells] = rows.emplace_back(RadioOfFile(file), std::vector<std::string>{});
    for (const Column& column : kept) {
      const Family& family = catalog[std::get<0>(column)];
      const Element& element = family.elements[std::get<2>(column)];
      cells.push_back(ValueToCell(element, GetValue(family, std::get<1>(column), element)));
    }
  }
  WriteOutput(options.output.empty() ? "-" : options.output, RosterText(headers, rows));
  // Notices go to standard error, which keeps them out of a roster written to standard output.
  if (!secrets.empty()) {
    std::cerr << "kavrel: left out " << secrets.size() << " secret column" << (secrets.size() == 1 ? "" : "s") << " ("
              << secrets.front() << (secrets.size() > 1 ? ", ..." : "")
              << "); --show-secrets includes PINs and codes\n";
  }
  for (const std::string& radio : outside) {
    std::cerr << "kavrel: " << radio
              << " differs from the template in bytes outside all elements, which a roster cannot carry\n";
  }
}

}  // namespace kavrel::tool
