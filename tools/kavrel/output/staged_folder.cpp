#include "output/staged_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "output/failure.h"
#include "output/held_signals.h"
#include "output/messages.h"
#include "output/safe_output.h"

namespace kavrel::tool {
namespace {

std::string Reason() { return std::strerror(errno); }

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

}  // namespace

StagedFolder::StagedFolder(const std::string& path) : path_(path), target_(path) {
  while (target_.size() > 1 && target_.back() == '/') {
    target_.pop_back();
  }
  const std::size_t slash = target_.rfind('/');
  parent_ = slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash);
  const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") {
    throw Failure(ShownPath(path) + ": not a folder name");
  }
  // mkdir applies the umask as for any new folder; a name taken already is tried again.
  std::random_device entropy;
  const HeldSignals held;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = parent_ + "/." + name + "." + std::to_string(entropy() % 1000000);
    if (mkdir(candidate.c_str(), 0777) == 0) {
      staging_ = candidate;
      return;
    }
    if (errno != EEXIST) {
      break;
    }
  }
  throw Failure(ShownPath(path) + ": cannot create a folder beside it to write the new one in: " + Reason());
}

StagedFolder::~StagedFolder() { Discard(); }

void StagedFolder::Discard() {
  if (staging_.empty()) {
    return;
  }
  const HeldSignals held;
  for (const std::string& name : names_) {
    unlink((staging_ + "/" + name).c_str());
  }
  rmdir(staging_.c_str());
  staging_.clear();
}

void StagedFolder::Add(const std::string& name, std::string_view bytes) {
  const HeldSignals held;
  const std::string file = staging_ + "/" + name;
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    throw Failure(ShownPath(path_ + "/" + name) + ": cannot create it: " + Reason() + "; nothing was written");
  }
  names_.push_back(name);
  const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
  const std::string reason = Reason();
  if (close(fd) != 0 || !written) {
    throw Failure(ShownPath(path_ + "/" + name) + ": cannot write it: " + (written ? Reason() : reason) +
                  "; nothing was written");
  }
}

void StagedFolder::Commit() {
  const HeldSignals held;
  if (!FlushFolder(staging_)) {
    throw Failure(ShownPath(path_) + ": cannot flush the new folder to disk: " + Reason() + "; nothing was written");
  }
  if (rename(staging_.c_str(), target_.c_str()) != 0) {
    throw Failure(ShownPath(path_) + ": cannot rename the new folder into place: " + Reason() +
                  "; nothing was written");
  }
  staging_.clear();
  if (!FlushFolder(parent_)) {
    throw Failure(ShownPath(path_) +
                  ": written, but the folder that holds it could not be flushed to disk: " + Reason());
  }
}

}  // namespace kavrel::tool
