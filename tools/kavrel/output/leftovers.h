// What a kavrel that was stopped (SIGKILL, a power cut) leaves behind, and how later runs
// find it. Every temporary file and staging folder that kavrel writes carries a name of its
// own (.kavrel-tmp.XXXXXX beside a file, .kavrel-build.XXXXXX for a fleet) and is locked by
// the run that writes it (file_lock.h): one of those names whose lock is free was left by a
// process that no longer runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kavrel::tool {

inline constexpr std::string_view kTemporaryPrefix = ".kavrel-tmp.";
inline constexpr std::string_view kStagingPrefix = ".kavrel-build.";
// The folder of a staging folder that keeps the old files of a fleet while they are replaced.
inline constexpr std::string_view kReplacedFolder = "replaced";

// The paths of the leftovers in `folder` (not its subfolders).
std::vector<std::string> LeftoversIn(const std::string& folder);

// Removes the leftovers in `folder` and says so on standard error. A staging folder that
// still holds the old file of a radio whose file is gone (the run was stopped between the
// two renames that replace it) puts that file back first.
void RemoveLeftovers(const std::string& folder);

}  // namespace kavrel::tool
