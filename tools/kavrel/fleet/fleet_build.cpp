#include "fleet/fleet_build.h"

#include <filesystem>

#include "documents/element_values.h"
#include "fleet/fleet_files.h"
#include "fleet/fleet_plan.h"
#include "output/failure.h"
#include "output/files.h"
#include "output/safe_output.h"

namespace kavrel::tool {

namespace fs = std::filesystem;

void BuildFleet(const FleetBuildOptions& options) {
  const FleetPlan plan(options.templatePath, options.rosterPath, options.alePath);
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
  if (fs::exists(directory, error) && !fs::is_directory(directory, error)) {
    throw Failure(options.directory + ": exists and is not a folder");
  }
  // Nothing is written before every output is known to be free (or --force replaces it)
  // and safe to replace: no input of the run, no device, no folder.
  if (fs::is_directory(directory, error)) {
    for (const RosterRow& row : plan.roster().rows) {
      for (const fs::path& target : filesOf(row)) {
        if (!options.force && fs::exists(fs::symlink_status(target, error))) {
          throw Failure(target.string() + ": exists (--force replaces the radios' files); nothing was written");
        }
        CheckOutput(target.string(), {options.templatePath, options.rosterPath, options.alePath});
      }
    }
  }
  fs::create_directory(directory, error);
  if (error) {
    throw Failure(options.directory + ": cannot create the folder: " + error.message());
  }
  // Every image is written and flushed beside its place first; only when all are there do
  // they replace the old files, so a failure on the way leaves the folder as it was.
  std::vector<StagedFile> staged;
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
  staged.back().FlushDirectory();
}

}  // namespace kavrel::tool
