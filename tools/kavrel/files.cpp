/*
 * Reads whole files into memory and replaces output files in a single step. Both writers pass
 * their bytes to one routine, which fills a temporary file in the target's directory, sets its
 * mode, closes it and renames it over the target; a failure before the rename leaves the target as
 * it was.
 */
#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "failure.h"

namespace kavrel::tool {

Bytes ReadFile(const std::string& path) {
  std::error_code error;
  // Asked first because opening a directory for reading can succeed on Linux and fail only later.
  // The error_code form does not throw, so a missing path passes on to the open below.
  if (std::filesystem::is_directory(path, error)) {
    throw Failure(path + ": is a directory, not a file");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw Failure(path + ": cannot open: " + std::strerror(errno));
  }
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    throw Failure(path + ": cannot read: " + std::strerror(errno));
  }
  return bytes;
}

Bytes ReadSizedFile(const std::string& path, std::size_t size, bool exact, const std::string& what) {
  Bytes bytes = ReadFile(path);
  if (exact && bytes.size() != size) {
    throw Failure(path + ": holds " + std::to_string(bytes.size()) + " bytes, but " + what +
                  " is exactly " + std::to_string(size) + " bytes");
  }
  if (!exact && bytes.size() > size) {
    throw Failure(path + ": holds " + std::to_string(bytes.size()) + " bytes, but " + what +
                  " holds at most " + std::to_string(size) + " bytes");
  }
  return bytes;
}

namespace {

void WriteAll(const std::string& path, const void* data, std::size_t size) {
  const std::filesystem::path target(path);
  // A path that ends in a slash, such as "out/", has no file name.
  if (target.filename().empty()) {
    throw Failure(path + ": not a file name");
  }
  const std::filesystem::path directory =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  // For "out/a.bin" this gives "out/.a.bin.XXXXXX"; mkstemp replaces the X's in this very string,
  // which then names the file. It lies in the target's directory because rename does not work
  // across file systems.
  std::string temporary = (directory / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    throw Failure(path + ": cannot create a temporary file beside it: " + std::strerror(errno));
  }
  const auto* bytes = static_cast<const char*>(data);
  std::size_t written = 0;
  // write may take fewer bytes than asked, so the loop goes on from `written`. With size 0 it
  // never runs and the result is an empty file.
  while (written < size) {
    const ssize_t n = write(fd, bytes + written, size - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    // A return of 0 counts as a failure too, or the loop could run forever.
    if (n <= 0) {
      // Saved first, since close and unlink may change errno.
      const std::string reason = std::strerror(errno);
      close(fd);
      unlink(temporary.c_str());
      throw Failure(path + ": cannot write: " + reason);
    }
    written += static_cast<std::size_t>(n);
  }
  // mkstemp makes the file readable by its owner only; give it the usual mode.
  const mode_t mask = umask(0);
  // umask can be read only by setting it, so the old mask is put straight back. With a mask of 022
  // the file gets mode 0644.
  umask(mask);
  fchmod(fd, static_cast<mode_t>(0666) & ~mask);
  // close comes first because it can still report a failed write; the rename then runs only if it
  // succeeded.
  if (close(fd) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string reason = std::strerror(errno);
    unlink(temporary.c_str());
    throw Failure(path + ": cannot write: " + reason);
  }
}

}  // namespace

void WriteFileAtomically(const std::string& path, const Bytes& bytes) {
  WriteAll(path, bytes.data(), bytes.size());
}

void WriteFileAtomically(const std::string& path, const std::string& text) {
  WriteAll(path, text.data(), text.size());
}

}  // namespace kavrel::tool
