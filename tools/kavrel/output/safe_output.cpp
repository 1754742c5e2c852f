#include "output/safe_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <iostream>
#include <optional>

#include "messages/failure.h"
#include "messages/shown_input.h"
#include "output/file_attributes.h"
#include "output/file_lock.h"
#include "output/held_signals.h"
#include "output/leftovers.h"

namespace kavrel::tool {
namespace {

// Symlinks may chain; the kernel gives up after 40, and so do we.
constexpr int kMaxLinks = 40;

std::string Reason() { return std::strerror(errno); }

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool forced = false;

// The descriptor that a name of the process's open files stands for (/dev/stdout,
// /dev/fd/3, /proc/self/fd/3), or -1. Such a name leads to whatever the descriptor holds: a
// write goes to the descriptor, where the shell's > or >> put it, never over the file behind.
int DescriptorNamed(const std::string& path) {
  if (path == "/dev/stdout") {
    return STDOUT_FILENO;
  }
  if (path == "/dev/stderr") {
    return STDERR_FILENO;
  }
  for (std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0) {
      int fd = -1;
      const char* end = path.data() + path.size();
      const auto [stop, error] = std::from_chars(path.data() + prefix.size(), end, fd);
      return error == std::errc() && stop == end ? fd : -1;
    }
  }
  return -1;
}

// The path that a write to `path` replaces: the end of its chain of symlinks, or the first
// name of a descriptor on the way.
std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < kMaxLinks; ++hops) {
    struct stat status {};
    if (DescriptorNamed(current) >= 0 || lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      return current;
    }
    std::string target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 4096) + 1, '\0');
    const ssize_t length = readlink(current.c_str(), target.data(), target.size());
    if (length < 0) {
      throw Failure(ShownPath(path) + ": cannot read the link " + ShownPath(current) + ": " + Reason());
    }
    target.resize(static_cast<std::size_t>(length));
    current = !target.empty() && target.front() == '/' ? target : DirectoryOf(current) + "/" + target;
  }
  throw Failure(ShownPath(path) + ": more than " + std::to_string(kMaxLinks) + " symlinks in a chain");
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) {
    return "a directory";
  }
  if (S_ISCHR(mode)) {
    return "a character device";
  }
  if (S_ISBLK(mode)) {
    return "a block device";
  }
  if (S_ISFIFO(mode)) {
    return "a FIFO";
  }
  if (S_ISSOCK(mode)) {
    return "a socket";
  }
  return "not a regular file";
}

// The status of the file that a write to `path` replaces, or nullopt when there is none yet.
// A Failure when it is anything but a regular file.
std::optional<struct stat> ReplacedFile(const std::string& path, const std::string& target, bool named) {
  const std::string refusal = named ? "; an output replaces a regular file or writes to a device or FIFO"
                                    : "; an output replaces only a regular file";
  struct stat status {};
  // The links of /proc (behind /dev/stdout, say) name a pipe or socket by no path that
  // FollowLinks could reach; what the whole chain leads to tells.
  if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    throw Failure(ShownPath(path) + ": is " + KindOf(status.st_mode) + refusal);
  }
  if (lstat(target.c_str(), &status) != 0) {
    if (errno == ENOENT) {
      return std::nullopt;
    }
    throw Failure(ShownPath(path) + ": cannot look at it: " + Reason());
  }
  if (!S_ISREG(status.st_mode)) {
    throw Failure(ShownPath(path) + ": is " + KindOf(status.st_mode) + refusal);
  }
  return status;
}

// A Failure unless the file may be replaced without --force: it must be writable, and the
// only name of its contents (a replaced hard link parts from the others, which keep the old).
void CheckReplaceable(const std::string& path, const std::string& target, const struct stat& status) {
  if (forced) {
    return;
  }
  if ((status.st_mode & 0222) == 0 || (geteuid() != 0 && access(target.c_str(), W_OK) != 0 && errno == EACCES)) {
    throw Failure(ShownPath(path) + ": is read-only; --force replaces it");
  }
  if (status.st_nlink > 1) {
    const auto others = static_cast<unsigned long long>(status.st_nlink - 1);
    throw Failure(ShownPath(path) + ": has " + std::to_string(others) + " other hard " +
                  (others == 1 ? "link" : "links") +
                  " (names of the same file), which would keep the old contents; --force replaces just this "
                  "name");
  }
}

// A device or FIFO that an output writes to: what stat says behind all links.
bool IsStream(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode));
}

void WriteToDescriptor(int fd, std::string_view bytes, const std::string& name) {
  std::cout.flush();
  if (!WriteAll(fd, bytes, ::write)) {
    throw Failure(name + ": cannot write: " + Reason());
  }
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

int OpenDirectory(const char* path) { return open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666) & ~mask;
}

}  // namespace

bool IsStandardStream(const std::string& path) { return path == "-"; }

bool WriteAll(int fd, std::string_view bytes, ssize_t (*write)(int, const void*, std::size_t)) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      if (n == 0) {
        errno = EIO;
      }
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

OutputCheck::OutputCheck(const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs) {
    struct stat status {};
    if (!IsStandardStream(input) && stat(input.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
      inputs_.emplace_back(input, status);
    }
  }
}

void CheckOutput(const std::string& output, const std::vector<std::string>& inputs, bool named) {
  OutputCheck(inputs).Check(output, named);
}

void OutputCheck::Check(const std::string& output, bool named) const {
  if (IsStandardStream(output)) {
    return;
  }
  if (output.empty() || FileNameOf(output).empty()) {
    throw Failure(ShownPath(output) + ": not a file name");
  }
  const std::string target = FollowLinks(output);
  std::optional<struct stat> replaced;
  if (const int fd = DescriptorNamed(target); fd >= 0 && named) {
    struct stat status {};
    if (fstat(fd, &status) != 0) {
      throw Failure(ShownPath(output) + ": descriptor " + std::to_string(fd) + " is not open");
    }
    replaced = status;
  } else if (named && IsStream(output)) {
    return;
  } else {
    replaced = ReplacedFile(output, target, named);
  }
  if (!replaced) {
    return;
  }
  for (const auto& [input, status] : inputs_) {
    if (SameFile(status, *replaced)) {
      throw Failure(ShownPath(output) + ": is the input " + ShownPath(input) +
                    " of this command; write the output to another file");
    }
  }
  if (DescriptorNamed(target) < 0) {
    CheckReplaceable(output, target, *replaced);
    // A command that replaces a file reads its inputs only once it holds the file, so that
    // an in-place edit never starts from an image that another kavrel is replacing.
    if (named) {
      LockForWriting(target);
    }
  }
}

void ReplaceProtectedOutputs(bool force) { forced = force; }

const FileSteps& SystemFileSteps() {
  static const FileSteps steps{mkstemp, ::write, fchown, fchmod, fsync, ::close, std::rename, OpenDirectory, ::unlink};
  return steps;
}

StagedFile::StagedFile(const std::string& path, std::string_view bytes, const FileSteps& steps)
    : path_(path), steps_(&steps) {
  if (path.empty() || FileNameOf(path).empty()) {
    throw Failure(ShownPath(path) + ": not a file name");
  }
  target_ = FollowLinks(path);
  const std::optional<struct stat> replaced = ReplacedFile(path, target_, false);
  if (replaced) {
    CheckReplaceable(path, target_, *replaced);
  }
  directory_ = DirectoryOf(target_);
  RemoveLeftovers(directory_);
  // A name of its own, as short as any: it fits wherever the file's own name fits.
  temporary_ = directory_ + "/" + std::string(kTemporaryPrefix) + "XXXXXX";

  const HeldSignals held;
  const int fd = steps.makeTemporary(temporary_.data());
  if (fd < 0) {
    temporary_.clear();
    throw Failure(ShownPath(path) + ": cannot create a temporary file beside it: " + Reason());
  }
  // Locked while it lives, so that a later run tells it from one a stopped kavrel left.
  lock_ = open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
  if (lock_ >= 0) {
    LockAtOnce(lock_);
  }
  const auto fail = [&](const std::string& step, bool open) {
    const std::string reason = Reason();
    if (open) {
      steps.close(fd);
    }
    Discard();
    throw Failure(ShownPath(path) + ": cannot " + step + ": " + reason + "; the old file is unchanged");
  };
  if (!WriteAll(fd, bytes, steps.write)) {
    fail("write", true);
  }
  if (replaced) {
    // The owner first: a change of owner may clear the set-user-ID and set-group-ID bits,
    // which the mode then restores. Where the process may not give the file its owner it
    // keeps at least the group if it may, and the mode in any case.
    if (steps.changeOwner(fd, replaced->st_uid, replaced->st_gid) != 0) {
      steps.changeOwner(fd, static_cast<uid_t>(-1), replaced->st_gid);
    }
  }
  if (steps.changeMode(fd, replaced ? replaced->st_mode & 07777 : NewFileMode()) != 0) {
    fail("give the new file its mode", true);
  }
  if (replaced && !CopyAttributes(target_, temporary_)) {
    fail("give the new file the old one's access control list and extended attributes", true);
  }
  if (steps.flush(fd) != 0) {
    fail("flush the new file to disk", true);
  }
  if (steps.close(fd) != 0) {
    fail("close the new file", false);
  }
}

StagedFile::~StagedFile() { Discard(); }

void StagedFile::Discard() {
  if (!temporary_.empty()) {
    const HeldSignals held;
    steps_->unlink(temporary_.c_str());
    temporary_.clear();
  }
  ReleaseLock();
}

void StagedFile::ReleaseLock() {
  if (lock_ >= 0) {
    close(lock_);
    lock_ = -1;
  }
}

void StagedFile::Commit(bool flushDirectory) {
  const HeldSignals held;
  if (steps_->rename(temporary_.c_str(), target_.c_str()) != 0) {
    const std::string reason = Reason();
    Discard();
    throw Failure(ShownPath(path_) + ": cannot rename the new file into place: " + reason +
                  "; the old file is unchanged");
  }
  temporary_.clear();
  ReleaseLock();
  if (flushDirectory) {
    FlushDirectory();
  }
}

void StagedFile::FlushDirectory() const {
  const int directoryFd = steps_->openDirectory(directory_.c_str());
  const bool flushed = directoryFd >= 0 && steps_->flush(directoryFd) == 0;
  const std::string reason = Reason();
  if (directoryFd >= 0) {
    steps_->close(directoryFd);
  }
  if (!flushed) {
    throw Failure(ShownPath(path_) + ": written, but its directory could not be flushed to disk: " + reason);
  }
}

void WriteFileAtomically(const std::string& path, std::string_view bytes, const FileSteps& steps) {
  // From the first byte written to the rename: a signal meanwhile waits for the new file.
  const HeldSignals held;
  StagedFile(path, bytes, steps).Commit();
}

void WriteOutput(const std::string& output, std::string_view bytes) {
  if (IsStandardStream(output)) {
    WriteToDescriptor(STDOUT_FILENO, bytes, "standard output");
    return;
  }
  if (const int fd = DescriptorNamed(FollowLinks(output)); fd >= 0) {
    WriteToDescriptor(fd, bytes, ShownPath(output));
    return;
  }
  if (IsStream(output)) {
    const int fd = open(output.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      throw Failure(ShownPath(output) + ": cannot open it: " + Reason());
    }
    const bool written = WriteAll(fd, bytes, ::write);
    const std::string reason = Reason();
    if (close(fd) != 0 || !written) {
      throw Failure(ShownPath(output) + ": cannot write: " + (written ? Reason() : reason));
    }
    return;
  }
  WriteFileAtomically(output, bytes);
}

}  // namespace kavrel::tool
