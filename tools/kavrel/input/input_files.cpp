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

// Whether a document's bytes begin as JSON does: { or [ after blanks and a byte order mark.
bool BeginsAsJson(const Bytes& bytes) {
  std::size_t at = 0;
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    at = 3;
  }
  while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n')) {
    ++at;
  }
  return at < bytes.size() && (bytes[at] == '{' || bytes[at] == '[');
}

// Reads until the end, or until more than `limit` bytes have come; with `sheetLimit`, also
// until more than that have come of a document that does not begin as JSON.
Bytes ReadUpTo(int fd, std::size_t limit, const std::string& path, std::size_t sheetLimit = 0) {
  Bytes bytes;
  constexpr std::size_t kChunk = 64 * 1024;
  while (bytes.size() <= limit) {
    if (sheetLimit != 0 && bytes.size() > sheetLimit && !BeginsAsJson(bytes)) {
      break;
    }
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

// What a message adds of a CSV or workbook longer than the sheets' limit.
std::string SheetTooLong() {
  return "; kavrel reads workbooks and CSV of at most " + std::to_string(kMaxSheetBytes) +
         " bytes (a JSON document of at most " + std::to_string(kMaxDocumentBytes) + ")";
}

// The file's bytes, or a Failure naming the size when it holds more than `limit` (or, with
// `sheetLimit`, more than that and does not begin as JSON).
Bytes ReadBounded(const std::string& path, std::size_t limit, const std::string& tooLong, std::size_t sheetLimit = 0) {
  const auto refuseLongSheet = [&](const Bytes& bytes, long long size) {
    if (sheetLimit != 0 && bytes.size() > sheetLimit && !BeginsAsJson(bytes)) {
      throw Failure(TooLong(path, sheetLimit, size) + SheetTooLong());
    }
  };
  if (path == "-") {
    Bytes bytes = ReadUpTo(STDIN_FILENO, limit, path, sheetLimit);
    refuseLongSheet(bytes, -1);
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
      bytes = ReadUpTo(fd, limit, path, sheetLimit);
      refuseLongSheet(bytes, known && S_ISREG(status.st_mode) ? static_cast<long long>(status.st_size) : -1);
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

Bytes ReadDocumentFile(const std::string& path) {
  return ReadBounded(path, kMaxDocumentBytes,
                     "; kavrel reads documents of at most " + std::to_string(kMaxDocumentBytes) + " bytes",
                     kMaxSheetBytes);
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
