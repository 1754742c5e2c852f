#include "input/input_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "messages/failure.h"
#include "messages/shown_input.h"

namespace kavrel::tool {
namespace {

std::string NameOf(const std::string& path) { return path == "-" ? "standard input" : ShownPath(path); }

// Reads until the end, or until more than `limit` bytes have come.
Bytes ReadUpTo(int fd, std::size_t limit, const std::string& path) {
  Bytes bytes;
  constexpr std::size_t kChunk = 64 * 1024;
  while (bytes.size() <= limit) {
    const std::size_t before = bytes.size();
    bytes.resize(before + kChunk);
    const ssize_t n = read(fd, bytes.data() + before, kChunk);
    bytes.resize(before + static_cast<std::size_t>(n > 0 ? n : 0));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      throw Failure(NameOf(path) + ": cannot read: " + std::strerror(errno));
    }
    if (n == 0) {
      break;
    }
  }
  return bytes;
}

// What a message says of a file longer than `limit`: its size where it is known.
std::string TooLong(const std::string& path, std::size_t limit, long long size) {
  return NameOf(path) + ": holds " + (size >= 0 ? std::to_string(size) : "more than " + std::to_string(limit)) +
         " bytes";
}

// The file's bytes, or a Failure naming the size when it holds more than `limit`.
Bytes ReadBounded(const std::string& path, std::size_t limit, const std::string& tooLong) {
  if (path == "-") {
    Bytes bytes = ReadUpTo(STDIN_FILENO, limit, path);
    if (bytes.size() > limit) {
      throw Failure(TooLong(path, limit, -1) + tooLong);
    }
    return bytes;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    throw Failure(NameOf(path) + ": cannot open: " + std::strerror(errno));
  }
  struct stat status {};
  const bool known = fstat(fd, &status) == 0;
  Bytes bytes;
  std::string failure;
  if (known && S_ISDIR(status.st_mode)) {
    failure = NameOf(path) + ": is a directory, not a file";
  } else if (known && S_ISREG(status.st_mode) && static_cast<unsigned long long>(status.st_size) > limit) {
    failure = TooLong(path, limit, status.st_size) + tooLong;
  } else {
    try {
      bytes = ReadUpTo(fd, limit, path);
    } catch (const Failure& error) {
      failure = error.what();
    }
    if (failure.empty() && bytes.size() > limit) {
      failure = TooLong(path, limit, -1) + tooLong;
    }
  }
  close(fd);
  if (!failure.empty()) {
    throw Failure(failure);
  }
  return bytes;
}

}  // namespace

Bytes ReadFile(const std::string& path, std::size_t limit) {
  return ReadBounded(path, limit, "; kavrel reads documents of at most " + std::to_string(limit) + " bytes");
}

Bytes ReadSizedFile(const std::string& path, std::size_t size, bool exact, const std::string& what) {
  const std::string kind =
      ", but " + what + " holds " + (exact ? "exactly " : "at most ") + std::to_string(size) + " bytes";
  Bytes bytes = ReadBounded(path, size, kind);
  if (exact && bytes.size() != size) {
    throw Failure(NameOf(path) + ": holds " + std::to_string(bytes.size()) + " bytes, but " + what + " is exactly " +
                  std::to_string(size) + " bytes");
  }
  return bytes;
}

void CheckStandardInputOnce(const std::vector<std::string>& paths) {
  int count = 0;
  for (const std::string& path : paths) {
    count += path == "-" ? 1 : 0;
  }
  if (count > 1) {
    throw Failure("\"-\" names standard input more than once; it can be read only once");
  }
}

}  // namespace kavrel::tool
