#include "fleet/fleet_build.h"

#include <filesystem>

#include "documents/element_values.h"
#include "fleet/fleet_files.h"
#include "fleet/fleet_plan.h"
#include "output/failure.h"
#include "output/files.h"
#include "output/held_signals.h"
#include "output/messages.h"
#include "output/safe_output.h"
#include "output/staged_folder.h"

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
  // Nothing is written before every output is known to be free (or --force replaces it)
  // and safe to replace: no input of the run, no device, no folder.
  if (fs::is_directory(directory, error)) {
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
        CheckOutput(target.string(), {options.templatePath, options.rosterPath, options.alePath}, false);
      }
    }
  }
  // From the first file written to the last rename, a signal is held back: while the files
  // are written it stops the run, which removes them (they are all new); from the first
  // rename on it waits for the last.
  const HeldSignals held;
  const auto stopWhenAsked = [&] {
    if (held.Arrived()) {
      throw Failure("interrupted; nothing was written");
    }
  };
  const std::size_t radios = plan.roster().rows.size();
  if (!fs::is_directory(directory, error)) {
    // A new folder: written whole beside its place and renamed into place once.
    StagedFolder folder(options.directory);
    for (std::size_t row = 0; row < radios; ++row) {
      const std::string& name = plan.roster().rows[row].name.text;
      folder.Add(ImageFileName(name), AsText(plan.RadioImage(row)));
      if (plan.HasAle()) {
        folder.Add(AleFileName(name), AsText(plan.RadioAleMap(row)));
      }
      stopWhenAsked();
    }
    folder.Commit();
    return;
  }
  // Into a folder that exists: every file is written and flushed beside its place first;
  // only when all are there do they replace the old files, so a failure or an interrupt on
  // the way leaves the folder as it was.
  std::vector<StagedFile> staged;
  staged.reserve(radios * (plan.HasAle() ? 2 : 1));
  for (std::size_t row = 0; row < radios; ++row) {
    const std::vector<fs::path> files = filesOf(plan.roster().rows[row]);
    staged.emplace_back(files.front().string(), AsText(plan.RadioImage(row)));
    if (plan.HasAle()) {
      staged.emplace_back(files.back().string(), AsText(plan.RadioAleMap(row)));
    }
    stopWhenAsked();
  }
  for (StagedFile& file : staged) {
    file.Commit(false);
  }
  staged.back().FlushDirectory();
}

}  // namespace kavrel::tool
