#include "output/leftovers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

#include "messages/shown_input.h"
#include "messages/warning.h"
#include "output/file_lock.h"

namespace kavrel::tool {
namespace {

namespace fs = std::filesystem;

bool HasLeftoverName(const std::string& name) {
  return name.rfind(kTemporaryPrefix, 0) == 0 || name.rfind(kStagingPrefix, 0) == 0;
}

// How long a leftover has not changed before it counts as left: more than the moment between
// the creation of a temporary file or folder and the lock its writer then takes.
constexpr auto kSettled = std::chrono::milliseconds(100);

// True when nobody holds the lock of the entry, which has not changed for a moment: the run
// that wrote it is over.
bool Abandoned(const fs::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    return false;
  }
  struct stat status {};
  const bool ours = fstat(fd, &status) == 0 && (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode));
  const auto changed =
      std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(status.st_ctim.tv_sec) + std::chrono::nanoseconds(status.st_ctim.tv_nsec)));
  const bool settled = std::chrono::system_clock::now() - changed >= kSettled;
  const bool free = ours && settled && LockAtOnce(fd);
  close(fd);
  return free;
}

// The files of a staging folder: the new files, and in its replaced folder the old ones,
// each put back where its place is empty.
std::size_t ClearStagingFolder(const fs::path& staging, const fs::path& folder, std::size_t& restored) {
  std::size_t removed = 0;
  std::error_code error;
  const fs::path replaced = staging / kReplacedFolder;
  for (fs::directory_iterator entry(replaced, error), end; !error && entry != end; entry.increment(error)) {
    const fs::path place = folder / entry->path().filename();
    std::error_code missing;
    if (!fs::exists(fs::symlink_status(place, missing)) && rename(entry->path().c_str(), place.c_str()) == 0) {
      ++restored;
    } else if (unlink(entry->path().c_str()) == 0) {
      ++removed;
    }
  }
  rmdir(replaced.c_str());
  for (fs::directory_iterator entry(staging, error), end; !error && entry != end; entry.increment(error)) {
    removed += unlink(entry->path().c_str()) == 0 ? 1 : 0;
  }
  rmdir(staging.c_str());
  return removed;
}

}  // namespace

std::vector<std::string> LeftoversIn(const std::string& folder) {
  std::vector<std::string> found;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (HasLeftoverName(entry->path().filename().string()) && Abandoned(entry->path())) {
      found.push_back(entry->path().string());
    }
  }
  return found;
}

void RemoveLeftovers(const std::string& folder) {
  for (const std::string& leftover : LeftoversIn(folder)) {
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(leftover, error))) {
      if (unlink(leftover.c_str()) == 0) {
        Warn("removed " + ShownPath(leftover) + ", left by a kavrel that was stopped");
      }
      continue;
    }
    std::size_t restored = 0;
    const std::size_t removed = ClearStagingFolder(leftover, folder, restored);
    std::string warning = "removed " + ShownPath(leftover) + " (" + std::to_string(removed) +
                          (removed == 1 ? " file" : " files") + "), left by a kavrel that was stopped";
    if (restored > 0) {
      warning += "; put back " + std::to_string(restored) + " old " + (restored == 1 ? "file" : "files") +
                 " whose place it had left empty";
    }
    Warn(warning);
  }
}

}  // namespace kavrel::tool
