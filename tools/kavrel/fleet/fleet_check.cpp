/*
 * Compares the images of a fleet, and their ALE maps when there is an ALE template, with what the
 * plan makes from template and roster, and writes one report. CheckFleet pairs files with roster
 * rows by RadioNameKey, then walks the rows in roster order, so that a row ends as matching,
 * differing or missing; files that no row claims follow. CompareImages and AleDrift give
 * Difference values, which DifferenceJson and DifferenceLine turn into the two forms of report. A
 * file that fails to read counts against its own radio, and the check goes on. Text and JSON grow
 * side by side, and the options pick one at the end.
 */
#include "fleet/fleet_check.h"

#include <filesystem>
#include <map>
#include <set>

#include "catalog/ale_items.h"
#include "documents/image_diff.h"
#include "fleet/ale_drift.h"
#include "fleet/fleet_files.h"
#include "fleet/fleet_plan.h"
#include "fleet/radio_names.h"
#include "input/input_files.h"
#include "messages/failure.h"
#include "messages/shown_input.h"
#include "output/file_lock.h"
#include "output/leftovers.h"
#include "output/safe_output.h"

namespace kavrel::tool {

namespace fs = std::filesystem;

namespace {

const char* ChangeName(Change change) {
  switch (change) {
    case Change::kLost: return "lost";
    case Change::kAdded: return "added";
    case Change::kDamaged: return "damaged";
    case Change::kMoved: return "moved";
    case Change::kUnreadable: return "unreadable";
    case Change::kValue: break;
  }
  // Reached for kValue, which breaks out of the switch. DifferenceJson leaves "change" out for
  // that case, so a plain difference of values carries no such member.
  return "value";
}

Json DifferenceJson(const Difference& difference, bool showSecrets) {
  Json json = Json::object();
  json["place"] = difference.place;
  if (difference.change != Change::kValue) {
    json["change"] = ChangeName(difference.change);
  }
  // Masking turns both sides into null, so the report still says where a secret differs without
  // saying what it holds.
  const bool masked = difference.secret && !showSecrets;
  // Element values, records and record numbers are JSON already; bytes outside all elements
  // and damaged bytes are texts as the report shows them.
  const bool jsonValues = !difference.outside && difference.change != Change::kDamaged;
  const auto value = [&](const std::string& text) {
    // The order of the tests matters: a masked or empty text must become null before Json::parse
    // is tried, because parsing an empty text throws.
    return masked || text.empty() ? Json(nullptr) : jsonValues ? Json::parse(text) : Json(text);
  };
  json["expected"] = value(difference.from);
  json["found"] = value(difference.to);
  if (!difference.note.empty()) {
    json["reason"] = difference.note;
  }
  // Set whether or not the values are shown; without it a reader could not tell a masked null from
  // an empty value.
  if (difference.secret) {
    json["secret"] = true;
  }
  return json;
}

}  // namespace

int CheckFleet(const FleetCheckOptions& options) {
  const FleetPlan plan(options.templatePath, options.rosterPath, options.alePath);
  // The radios' image files: every radio image of one folder, or the files named.
  std::map<std::string, fs::path> files;
  std::string directory;
  std::vector<fs::path> found;
  std::error_code error;
  // A folder is listed only when it is the single place given. Among several places it is judged
  // by its name like a file, and refused below unless that name looks like a radio image.
  if (options.places.size() == 1 && fs::is_directory(options.places.front(), error)) {
    directory = options.places.front();
    // A fleet that a build is replacing is read once the build is done.
    LockForReading(directory);
    // Listed after the lock is taken, or a build could rename files between the listing and the
    // reads.
    found = ImagesIn(directory);
  } else {
    for (const std::string& place : options.places) {
      // Only the name is judged here: deck.bin passes even when it cannot be read, which then
      // shows up as that radio's problem, while deck.ale.bin is refused because it names a map.
      if (RadioOfFile(place).empty()) {
        std::error_code looked;
        const bool present = fs::exists(place, looked);
        throw Failure(ShownPath(place) + (!present && looked && looked != std::errc::no_such_file_or_directory
                                              ? ": cannot look at it: " + looked.message()
                                              : ": not a radio image (NAME.bin) nor a folder of them"));
      }
      found.emplace_back(place);
    }
  }
  std::vector<fs::path> unmatched;
  std::set<std::string> rowNames;
  for (const RosterRow& row : plan.roster().rows) {
    // Names are compared by their folded key, so DECK.bin belongs to the row "deck" and is not
    // reported as a file without a row.
    rowNames.insert(RadioNameKey(row.name.text));
  }
  for (const fs::path& file : found) {
    const std::string radio = RadioOfFile(file);
    if (rowNames.count(RadioNameKey(radio)) == 0) {
      unmatched.push_back(file);
    } else {
      files[RadioNameKey(radio)] = file;
    }
  }

  Json report = Json::object();
  Json radios = Json::array();
  // The JSON report holds every radio; the text report only the ones that differ.
  const auto keep = [&](Json& radio) {
    // The object is moved from here, so keep must be the last use of radio on each path through
    // the loop.
    if (options.json) {
      radios.push_back(std::move(radio));
    }
  };
  std::string text;
  // A row raises exactly one of these three counters, so they add up to the number of rows, and
  // matching equals the total only when no radio differs or is missing.
  std::size_t matching = 0;
  std::size_t differing = 0;
  std::size_t missing = 0;
  for (std::size_t row = 0; row < plan.roster().rows.size(); ++row) {
    const std::string& name = plan.roster().rows[row].name.text;
    Json radio = Json::object();
    radio["name"] = name;
    const auto file = files.find(RadioNameKey(name));
    if (file == files.end()) {
      ++missing;
      // Named files give no folder to expect the image in, so the bare file name is reported then.
      const std::string expected =
          directory.empty() ? ImageFileName(name) : (fs::path(directory) / ImageFileName(name)).string();
      radio["file"] = expected;
      radio["status"] = "missing";
      text += name + ": missing (" + ShownPath(expected) + ")\n";
      keep(radio);
      continue;
    }
    radio["file"] = file->second.string();
    // An image that cannot be read or has another size is this radio's difference.
    std::string problem;
    Bytes actual;
    try {
      // The limit is one byte past an image, so that a file one byte too long is told apart from
      // an exact one.
      actual = ReadFile(file->second.string(), kImageSize + 1);
      if (actual.size() != kImageSize) {
        problem = ShownPath(file->second.string()) + " holds " + std::to_string(actual.size()) +
                  " bytes, not an E2 image of " + std::to_string(kImageSize);
      }
    } catch (const Failure& failure) {
      problem = failure.what();
    }
    if (!problem.empty()) {
      ++differing;
      radio["status"] = "differs";
      radio["problem"] = problem;
      text += name + ": " + problem + "\n";
      keep(radio);
      continue;
    }
    // RadioImage starts again from the template for this row, so nothing of the previous radio's
    // values is left in the comparison.
    std::vector<Difference> differences = CompareImages(plan.RadioImage(row), actual);
    // Counted before the map's differences are appended, which is how the report later knows the
    // files to name. With 2 from the image and 1 from the map, 3 > 2 names both files; with 0 and
    // 1, only the map is named.
    const std::size_t imageDifferences = differences.size();
    std::string aleFileShown;
    if (plan.HasAle()) {
      // The radio's ALE map lies beside its image.
      const std::string aleFile = (file->second.parent_path() / AleFileName(RadioOfFile(file->second))).string();
      // Derived from the file found, not from the row: when DECK.bin was matched to the row
      // "deck", its map is looked for as DECK.ale.bin.
      radio["ale_file"] = aleFile;
      aleFileShown = ShownPath(aleFile);
      std::error_code missingError;
      if (!fs::exists(aleFile, missingError)) {
        // An absent map makes the radio differ; the missing count is kept for radios without an
        // image.
        differences.push_back(Difference{
            "ALE map " + aleFile, nullptr, 0, nullptr, true, false, "planned", "missing", Change::kValue, {}});
      } else {
        // A map that cannot be read or is too long is this radio's difference, not the end of the check.
        try {
          const std::vector<Difference> ale = AleDrift(
              plan.RadioAleMap(row), ReadSizedFile(aleFile, catalog::kAleCapacity, false, "an ALE map"), aleFile);
          differences.insert(differences.end(), ale.begin(), ale.end());
        } catch (const Failure& failure) {
          differences.push_back(
              Difference{"ALE map", nullptr, 0, nullptr, true, false, "", "", Change::kUnreadable, failure.what()});
        }
      }
    }
    if (differences.empty()) {
      ++matching;
      radio["status"] = "matches";
    } else {
      ++differing;
      radio["status"] = "differs";
      Json list = Json::array();
      // The files the differences are in: the image, its ALE map or both.
      std::string shownFiles = imageDifferences > 0 ? ShownPath(file->second.string()) : "";
      if (differences.size() > imageDifferences) {
        shownFiles += (shownFiles.empty() ? "" : ", ") + aleFileShown;
      }
      text += name + ": " + std::to_string(differences.size()) +
              (differences.size() == 1 ? " difference" : " differences") + " (" + shownFiles + ")\n";
      for (const Difference& difference : differences) {
        list.push_back(DifferenceJson(difference, options.showSecrets));
        text += "  " + DifferenceLine(difference, options.showSecrets) + "\n";
      }
      radio["differences"] = list;
    }
    keep(radio);
  }
  Json strays = Json::array();
  for (const fs::path& file : unmatched) {
    strays.push_back(file.string());
    text += ShownPath(file.string()) + ": no row in the roster\n";
  }
  // What a stopped build left in the folder or beside it: the next build removes it.
  Json leftovers = Json::array();
  if (!directory.empty()) {
    // A path with a trailing slash has an empty last part, so its parent is taken twice:
    // "radios/fleet/" gives "radios/fleet" and then "radios". A plain "fleet" has an empty parent,
    // which stands for the current folder.
    const fs::path parent = fs::path(directory).has_filename() ? fs::path(directory).parent_path()
                                                               : fs::path(directory).parent_path().parent_path();
    for (const std::string& folder : {directory, parent.empty() ? std::string(".") : parent.string()}) {
      for (const std::string& leftover : LeftoversIn(folder)) {
        leftovers.push_back(leftover);
        text += ShownPath(leftover) + ": left by a kavrel that was stopped; the next fleet build removes it\n";
      }
    }
  }
  const std::size_t total = plan.roster().rows.size();
  // One radio of each outcome and one stray file read "3 radios: 1 match, 1 differ, 1 missing; 1
  // file without a row".
  text += std::to_string(total) + (total == 1 ? " radio: " : " radios: ") + std::to_string(matching) + " match, " +
          std::to_string(differing) + " differ, " + std::to_string(missing) + " missing";
  if (!unmatched.empty()) {
    text += "; " + std::to_string(unmatched.size()) + (unmatched.size() == 1 ? " file" : " files") + " without a row";
  }
  if (!leftovers.empty()) {
    text += "; " + std::to_string(leftovers.size()) + " left by stopped runs";
  }
  text += "\n";
  report["radios"] = radios;
  report["files_without_row"] = strays;
  report["left_by_stopped_runs"] = leftovers;
  report["summary"] = {{"radios", total},
                       {"match", matching},
                       {"differ", differing},
                       {"missing", missing},
                       {"files_without_row", unmatched.size()}};
  // Nothing is written before this point, so a Failure thrown earlier leaves no partial report.
  // The last argument of dump escapes characters outside ASCII.
  WriteOutput("-", options.json ? report.dump(2, ' ', true) + "\n" : text);
  // A file without a row or something left by a stopped run also gives 1, even when all radios
  // match.
  return matching == total && unmatched.empty() && leftovers.empty() ? 0 : 1;
}

}  // namespace kavrel::tool
