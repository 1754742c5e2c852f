/*
 * Collects new files in a staging folder and moves them into place together, undoing its moves
 * when a step fails. The constructor makes the staging folder, each Add writes one file there, and
 * Commit, called after the last Add, flushes them and renames either the whole folder or, through
 * Replace and PlaceFile, one file after another. names_ and placed_ run side by side, so PutBack
 * knows how each file was placed and can reverse it. An empty staging_ tells Discard that there is
 * nothing to remove.
 */
#include "output/staged_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "messages/failure.h"
#include "messages/shown_input.h"
#include "output/file_attributes.h"
#include "output/file_lock.h"
#include "output/held_signals.h"
#include "output/leftovers.h"
#include "output/safe_output.h"

namespace kavrel::tool {
namespace {

std::string Reason() { return std::strerror(errno); }

// The errno of fsync is saved over close, which may change it, because callers build their message
// from errno afterwards.
bool FlushFolder(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool flushed = fsync(fd) == 0;
  const int error = errno;
  close(fd);
  errno = error;
  return flushed;
}

// Every file written into `folder` on the disk: one syncfs for the whole file system, which
// lets the kernel write them together; where it is refused, a flush of each.
bool FlushFiles(const std::string& folder, const std::vector<std::string>& names) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool synced = syncfs(fd) == 0;
  close(fd);
  if (synced) {
    return true;
  }
  for (const std::string& name : names) {
    const int file = open((folder + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
    const bool flushed = file >= 0 && fsync(file) == 0;
    const int error = errno;
    if (file >= 0) {
      close(file);
    }
    if (!flushed) {
      errno = error;
      return false;
    }
  }
  return true;
}

// umask returns the mask only by setting a new one, so the mask is zero for a moment and no other
// thread may create files meanwhile. A mask of 022 gives 0777 & ~022 = 0755.
mode_t FolderMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0777) & ~mask;
}

}  // namespace

StagedFolder::StagedFolder(const std::string& path) : path_(path), target_(path) {
  // "fleet//" becomes "fleet" with the parent "."; a lone "/" is kept here and refused below, as
  // its name is empty.
  while (target_.size() > 1 && target_.back() == '/') {
    target_.pop_back();
  }
  const std::size_t slash = target_.rfind('/');
  parent_ = slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash);
  const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") {
    throw Failure(ShownPath(path) + ": not a folder name");
  }
  struct stat status {};
  exists_ = stat(target_.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
  // A rename cannot cross file systems, so the staging folder goes where the files will end up:
  // inside an existing folder, which may be a mount point, or in the parent of a new one.
  const std::string home = exists_ ? target_ : parent_;
  std::string staging = home + "/" + std::string(kStagingPrefix) + "XXXXXX";
  const HeldSignals held;
  if (mkdtemp(staging.data()) == nullptr) {
    throw Failure(ShownPath(path) + ": cannot create a folder " + (exists_ ? "in" : "beside") +
                  " it to write the new files in: " + Reason() + "; nothing was written");
  }
  staging_ = staging;
  lock_ = open(staging_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock_ >= 0) {
    LockAtOnce(lock_);
  }
  // mkdtemp makes a folder only its owner may enter; a new fleet's folder is as mkdir makes it.
  if (!exists_) {
    chmod(staging_.c_str(), FolderMode());
  }
}

StagedFolder::~StagedFolder() { Discard(); }

// Names that have already left the staging folder are simply not found. rmdir removes only an
// empty folder, so a file that names_ does not list survives with its folder.
void StagedFolder::Discard() {
  if (!staging_.empty()) {
    const HeldSignals held;
    for (const std::string& name : names_) {
      unlink((staging_ + "/" + name).c_str());
    }
    rmdir((staging_ + "/" + std::string(kReplacedFolder)).c_str());
    rmdir(staging_.c_str());
    staging_.clear();
  }
  if (lock_ >= 0) {
    close(lock_);
    lock_ = -1;
  }
}

void StagedFolder::Add(const std::string& name, std::string_view bytes) {
  const std::string file = staging_ + "/" + name;
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    throw Failure(ShownPath(path_ + "/" + name) + ": cannot create it: " + Reason() + "; nothing was written");
  }
  // Recorded as soon as the file exists, so that Discard also removes one whose write fails below.
  names_.push_back(name);
  bool written = WriteAll(fd, bytes);
  // A file that replaces another keeps what the old one had besides its bytes.
  const std::string old = target_ + "/" + name;
  struct stat status {};
  if (written && exists_ && lstat(old.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
    // The owner is set before the mode because chown may clear the set-user-ID and set-group-ID
    // bits, which fchmod then sets again. Where the owner may not be changed, the group alone is
    // tried and a refusal is accepted.
    if (fchown(fd, status.st_uid, status.st_gid) != 0) {
      [[maybe_unused]] const int kept = fchown(fd, static_cast<uid_t>(-1), status.st_gid);
    }
    written = fchmod(fd, status.st_mode & 07777) == 0 && CopyAttributes(old, file);
  }
  const std::string reason = Reason();
  // close stands first in the test so that it runs after a failed write too; reason holds the
  // earlier error, which close may overwrite.
  if (close(fd) != 0 || !written) {
    throw Failure(ShownPath(path_ + "/" + name) + ": cannot write it: " + (written ? Reason() : reason) +
                  "; nothing was written");
  }
}

void StagedFolder::Commit() {
  const HeldSignals held;
  // Contents first, then the staging folder's entries, and both before any rename: otherwise a
  // crash could leave a name in place whose bytes never reached the disk.
  if (!FlushFiles(staging_, names_) || !FlushFolder(staging_)) {
    throw Failure(ShownPath(path_) + ": cannot flush the new files to disk: " + Reason() + "; nothing was written");
  }
  if (exists_) {
    Replace();
    return;
  }
  if (rename(staging_.c_str(), target_.c_str()) != 0) {
    throw Failure(ShownPath(path_) + ": cannot rename the new folder into place: " + Reason() +
                  "; nothing was written");
  }
  // The staging name no longer exists, so the destructor must find nothing to remove. A failed
  // flush of the parent is reported, but the new folder stays in place.
  staging_.clear();
  names_.clear();
  if (!FlushFolder(parent_)) {
    throw Failure(ShownPath(path_) +
                  ": written, but the folder that holds it could not be flushed to disk: " + Reason());
  }
}

void StagedFolder::Replace() {
  const std::string replaced = staging_ + "/" + std::string(kReplacedFolder);
  bool exchanges = true;
  for (const std::string& name : names_) {
    // Recorded only once PlaceFile returns: if the third file fails, placed_ holds two entries and
    // PutBack undoes just those two.
    placed_.push_back(PlaceFile(name, exchanges));
  }
  // The last point at which everything can be undone: the new entries must be on disk before the
  // unlinks below destroy the old files.
  if (!FlushFolder(target_)) {
    PutBack(ShownPath(path_) + ": cannot flush the folder to disk: " + Reason());
  }
  // The old files go: those exchanged are in the staging folder under their own names.
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const std::string& folder = placed_[i] == Placed::kExchanged ? staging_ : replaced;
    if (placed_[i] != Placed::kNew) {
      unlink((folder + "/" + names_[i]).c_str());
    }
  }
  names_.clear();
  rmdir(replaced.c_str());
  rmdir(staging_.c_str());
  staging_.clear();
}

StagedFolder::Placed StagedFolder::PlaceFile(const std::string& name, bool& exchanges) {
  const std::string place = target_ + "/" + name;
  const std::string fresh = staging_ + "/" + name;
  if (exchanges) {
    if (renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, place.c_str(), RENAME_EXCHANGE) == 0) {
      return Placed::kExchanged;
    }
    // A file system that cannot exchange (exFAT, FAT, some FUSE) says so at once.
    exchanges = errno == ENOENT;
    // ENOENT says only that this name has no old file to exchange with, so later files still try
    // the exchange; the other errors listed here turn it off for the rest.
    if (errno != ENOENT && errno != EINVAL && errno != ENOSYS && errno != EXDEV && errno != ENOTSUP) {
      PutBack(ShownPath(place) + ": cannot replace it: " + Reason());
    }
  }
  // The old file stays in place until the new one replaces it; where links are refused it
  // moves aside for the moment between the two renames.
  const std::string replaced = staging_ + "/" + std::string(kReplacedFolder);
  if (mkdir(replaced.c_str(), 0700) != 0 && errno != EEXIST) {
    PutBack(ShownPath(path_) + ": cannot create a folder to keep the old files in: " + Reason());
  }
  const std::string kept = replaced + "/" + name;
  // A link gives the old file a second name without emptying its place. ENOENT means there is no
  // old file; after any other error it is taken to exist and is moved instead.
  const bool linked = link(place.c_str(), kept.c_str()) == 0;
  const bool hadOld = linked || errno != ENOENT;
  const bool movedAside = hadOld && !linked && rename(place.c_str(), kept.c_str()) == 0;
  if (hadOld && !linked && !movedAside && errno != ENOENT) {
    PutBack(ShownPath(place) + ": cannot replace it: " + Reason());
  }
  if (rename(fresh.c_str(), place.c_str()) != 0) {
    const std::string reason = Reason();
    // A file moved aside returns at once. One that was only linked never left, so its extra name
    // is dropped, which lets rmdir remove the replaced folder later.
    if (movedAside) {
      rename(kept.c_str(), place.c_str());
    } else if (linked) {
      unlink(kept.c_str());
    }
    PutBack(ShownPath(place) + ": cannot rename the new file into place: " + reason);
  }
  return linked || movedAside ? Placed::kBesideTheKeptOld : Placed::kNew;
}

void StagedFolder::PutBack(const std::string& failure) {
  const std::string kept = staging_ + "/" + std::string(kReplacedFolder);
  std::size_t lost = 0;
  // Goes from the last file placed to the first; the test i-- > 0 ends after index 0 without
  // wrapping the unsigned counter.
  for (std::size_t i = placed_.size(); i-- > 0;) {
    const std::string place = target_ + "/" + names_[i];
    const std::string fresh = staging_ + "/" + names_[i];
    // The new file goes back to the staging folder, which removes it, the old one to its place.
    bool restored = false;
    switch (placed_[i]) {
      case Placed::kExchanged:
        restored = renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, place.c_str(), RENAME_EXCHANGE) == 0;
        break;
      case Placed::kBesideTheKeptOld: restored = rename((kept + "/" + names_[i]).c_str(), place.c_str()) == 0; break;
      case Placed::kNew: restored = rename(place.c_str(), fresh.c_str()) == 0; break;
    }
    lost += restored ? 0 : 1;
  }
  placed_.clear();
  FlushFolder(target_);
  if (lost > 0) {
    // What could not go back stays where it is: the staging folder is kept for the user.
    const std::string staging = std::exchange(staging_, {});
    throw Failure(failure + "; " + std::to_string(lost) + " of the old files could not be put back, they are in " +
                  ShownPath(staging));
  }
  throw Failure(failure + "; every old file was put back, the folder is as it was");
}

}  // namespace kavrel::tool
