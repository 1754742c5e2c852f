#include "fleet/fleet_build.h"

#include <filesystem>

#include "fleet/fleet_files.h"
#include "fleet/fleet_plan.h"
#include "fleet/radio_names.h"
#include "formats/table.h"
#include "input/input_files.h"
#include "messages/failure.h"
#include "messages/shown_input.h"
#include "messages/warning.h"
#include "output/file_lock.h"
#include "output/held_signals.h"
#include "output/leftovers.h"
#include "output/safe_output.h"
#include "output/staged_folder.h"
#include "values/element_values.h"

namespace kavrel::tool {

namespace fs = std::filesystem;

void BuildFleet(const FleetBuildOptions& options) {
  const SheetRules rules{.truncate = false, .acceptRewritten = options.acceptRewritten};
  const FleetPlan plan(options.templatePath, options.rosterPath, options.alePath, rules, options.directory);
  const fs::path directory(options.directory);
  // The files of one radio: its image, and its ALE map when there is an ALE template.
  const auto filesOf = [&](const RosterRow& row) {
    std::vector<fs::path> files{directory / ImageFileName(row.name.text)};
    if (plan.HasAle()) {
      files.push_back(directory / AleFileName(row.name.text));
    }
    return files;
  };
  // Every file name must fit the file system that is to hold it (exFAT and ext4 take 255).
  const std::size_t limit = FileNameLimit(options.directory);
  for (const RosterRow& row : plan.roster().rows) {
    for (const fs::path& file : filesOf(row)) {
      if (const std::size_t length = file.filename().string().size(); length > limit) {
        throw Failure(CellPlace(plan.roster().source, row.name) + ": radio name " + InQuotes(row.name.text, 40) +
                      " makes the file name " + InQuotes(file.filename().string(), 40) + " of " +
                      std::to_string(length) + " bytes, longer than the " + std::to_string(limit) +
                      " that the file system of " + ShownPath(options.directory) + " takes; nothing was written");
      }
    }
  }
  std::error_code error;
  if (fs::exists(fs::symlink_status(directory, error))) {
    const fs::file_status status = fs::status(directory, error);
    if (error) {
      throw Failure(ShownPath(options.directory) + ": cannot look at it: " + error.message());
    }
    if (!fs::is_directory(status)) {
      throw Failure(ShownPath(options.directory) + ": exists and is not a folder");
    }
  }
  // One build at a time replaces a fleet: a second waits for the first, then gives up. What
  // a stopped build left in the folder or beside it goes first (it says what it removes).
  if (fs::is_directory(directory, error)) {
    LockForWriting(options.directory);
    RemoveLeftovers(options.directory);
  }
  const fs::path parent = directory.has_filename() ? directory.parent_path() : directory.parent_path().parent_path();
  RemoveLeftovers(parent.empty() ? "." : parent.string());
  ReplaceProtectedOutputs(options.force);
  // Nothing is written before every output is known to be free (or --force replaces it)
  // and safe to replace: no input of the run, no device, no folder.
  if (fs::is_directory(directory, error)) {
    const OutputCheck outputs({options.templatePath, options.rosterPath, options.alePath});
    for (const RosterRow& row : plan.roster().rows) {
      for (const fs::path& target : filesOf(row)) {
        const fs::file_status status = fs::symlink_status(target, error);
        if (!options.force && fs::exists(status)) {
          throw Failure(ShownPath(target.string()) +
                        ": exists (--force replaces the radios' files); nothing was written");
        }
        // A radio's file is replaced where it stands: a link would lead the write out of the folder.
        if (fs::is_symlink(status)) {
          throw Failure(ShownPath(target.string()) +
                        ": is a symlink; fleet build replaces only the radios' own files, never a file that a "
                        "link leads to; nothing was written");
        }
        outputs.Check(target.string(), false);
      }
    }
  }
  // From the first file written to the last rename, a signal is held back: while the files
  // are written it stops the run, which removes them (they are all new); from the first
  // rename on it waits for the last, and then ends nothing: the fleet is whole.
  const HeldSignals held;
  const std::size_t radios = plan.roster().rows.size();
  StagedFolder folder(options.directory);
  for (std::size_t row = 0; row < radios; ++row) {
    const std::string& name = plan.roster().rows[row].name.text;
    folder.Add(ImageFileName(name), AsText(plan.RadioImage(row)));
    if (plan.HasAle()) {
      folder.Add(AleFileName(name), AsText(plan.RadioAleMap(row)));
    }
    if (held.Arrived()) {
      throw Failure("interrupted; nothing was written");
    }
  }
  folder.Commit();
  if (held.IgnoreFromNowOn()) {
    Warn(ShownPath(options.directory) + ": a signal came after the last file was in place; the fleet is complete");
  }
}

}  // namespace kavrel::tool
