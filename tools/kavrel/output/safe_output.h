// Writing a command's output without ever losing a user's file, the way sed -i and install
// do it:
//
// - "-" is standard output; any other path is a file.
// - An output that names an input of the same command (the same file, through any link or
//   path) is refused, except the one input that the command edits in place.
// - A symlink is followed and its target is replaced; the link stays as it is.
// - A character device or FIFO is written to, as is the descriptor that /dev/stdout,
//   /dev/fd/N or /proc/self/fd/N names (where the shell's > or >> put it). A socket, block
//   device or directory is refused. Any other output is a regular file, replaced:
// - A read-only file, and one with other hard links (which would keep the old contents), is
//   replaced only with --force (ReplaceProtectedOutputs).
// - A file replaced is locked first (file_lock.h): a second kavrel that replaces it waits for
//   the first, and an in-place edit reads its image only once it holds the lock.
// - The bytes go to a temporary file beside the target (.kavrel-tmp.XXXXXX, leftovers.h),
//   which gets the replaced file's mode, ACL and extended attributes (and its owner and
//   group where the process may set them), is flushed to disk and renamed into place; then
//   the directory is flushed. A failure at any step removes the temporary file and leaves
//   the old file whole. Interrupt and termination signals wait until the write is over
//   (held_signals.h), so neither leaves a temporary file behind.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavrel::tool {

// True for "-", which stands for standard input or output.
bool IsStandardStream(const std::string& path);

// A Failure unless `output` may be replaced by a command that reads `inputs`: it must be "-"
// or a new or regular file that is none of them. An input that the command edits in place
// (the image of set and apply) is left out of `inputs`.
// `named` says the output is what -o names, so that a refusal may say that -o - writes to
// standard output.
// A named output that exists is locked for writing here, before the command reads its inputs.
void CheckOutput(const std::string& output, const std::vector<std::string>& inputs, bool named = true);

// CheckOutput for many outputs of one command, its inputs looked at once.
class OutputCheck {
 public:
  explicit OutputCheck(const std::vector<std::string>& inputs);
  void Check(const std::string& output, bool named) const;

 private:
  std::vector<std::pair<std::string, struct stat>> inputs_;  // the regular files among them
};

// Lets outputs replace read-only files and hard links (--force).
void ReplaceProtectedOutputs(bool force);

// The system calls of an atomic write, replaceable so that tests can make any one of them
// fail. Each has the signature and error convention (-1 and errno) of the call it names.
struct FileSteps {
  int (*makeTemporary)(char* pattern);  // mkstemp
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  int (*changeOwner)(int fd, uid_t owner, gid_t group);  // fchown
  int (*changeMode)(int fd, mode_t mode);                // fchmod
  int (*flush)(int fd);                                  // fsync
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*openDirectory)(const char* path);  // open(path, O_RDONLY | O_DIRECTORY)
  int (*unlink)(const char* path);
};
const FileSteps& SystemFileSteps();

// A new file written and flushed beside the file it is to replace, not yet in place: a
// command that writes several files stages them all and commits them only when every one
// was written. Destroyed uncommitted, it removes its temporary file.
class StagedFile {
 public:
  StagedFile(const std::string& path, std::string_view bytes, const FileSteps& steps = SystemFileSteps());
  ~StagedFile();
  StagedFile(StagedFile&& other) noexcept
      : path_(std::move(other.path_)),
        target_(std::move(other.target_)),
        directory_(std::move(other.directory_)),
        temporary_(std::exchange(other.temporary_, {})),
        lock_(std::exchange(other.lock_, -1)),
        steps_(other.steps_) {}
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  StagedFile& operator=(StagedFile&&) = delete;

  // Renames the new file into place and flushes the directory; files committed together
  // into one directory may flush it once, after the last of them.
  void Commit(bool flushDirectory = true);
  void FlushDirectory() const;

 private:
  void Discard();
  void ReleaseLock();

  std::string path_;    // as the user named it, for messages
  std::string target_;  // the file replaced, symlinks followed
  std::string directory_;
  std::string temporary_;  // empty once committed or removed
  int lock_ = -1;          // the temporary file, locked while it is written
  const FileSteps* steps_;
};

// Writes all of `bytes` to fd, again after an interrupted call; false with errno set when a
// write fails.
bool WriteAll(int fd, std::string_view bytes, ssize_t (*write)(int, const void*, std::size_t) = ::write);

// Replaces the file at `path` (after following symlinks) with `bytes` as described above; a
// Failure naming the path and the step that failed otherwise.
void WriteFileAtomically(const std::string& path, std::string_view bytes, const FileSteps& steps = SystemFileSteps());

// Writes to standard output for "-" and through WriteFileAtomically otherwise.
void WriteOutput(const std::string& output, std::string_view bytes);

}  // namespace kavrel::tool
