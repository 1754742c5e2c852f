#include "output/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "messages/failure.h"
#include "messages/shown_input.h"

namespace kavrel::tool {
namespace {

// How long a second kavrel waits for the first to finish: longer than any in-place edit.
constexpr auto kWait = std::chrono::seconds(3);
constexpr auto kPoll = std::chrono::milliseconds(10);

// The process that holds a flock on the file, from the kernel's table of locks; 0 when it
// cannot be told.
long HolderOf(const struct stat& status) {
  std::ifstream locks("/proc/locks");
  std::string line;
  std::ostringstream wanted;
  wanted << std::hex;
  wanted.width(2);
  wanted.fill('0');
  wanted << major(status.st_dev) << ':';
  wanted.width(2);
  wanted << minor(status.st_dev) << ':' << std::dec << status.st_ino;
  while (std::getline(locks, line)) {
    // "1: FLOCK  ADVISORY  WRITE 12345 08:01:1234567 0 EOF"
    std::istringstream fields(line);
    std::string number, kind, mode, access, device;
    long pid = 0;
    if (fields >> number >> kind >> mode >> access >> pid >> device && kind == "FLOCK" && device == wanted.str()) {
      return pid;
    }
  }
  return 0;
}

std::string HolderName(long pid) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

[[noreturn]] void InUse(const std::string& path, const struct stat& status) {
  const long pid = HolderOf(status);
  std::string holder = "another program";
  if (pid > 0) {
    holder =
        (HolderName(pid) == "kavrel" ? "another kavrel (pid " : "another program (pid ") + std::to_string(pid) + ")";
  }
  throw Failure(ShownPath(path) + ": in use by " + holder + "; nothing was written, try again when it is done");
}

void Lock(const std::string& path, int operation) {
  const auto deadline = std::chrono::steady_clock::now() + kWait;
  for (;;) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
      // A file that is not there or cannot be read is no file that this run reads back.
      return;
    }
    struct stat locked {};
    if (fstat(fd, &locked) != 0 || !(S_ISREG(locked.st_mode) || S_ISDIR(locked.st_mode))) {
      close(fd);
      return;
    }
    if (flock(fd, operation | LOCK_NB) == 0) {
      // The lock counts only while the name still leads to the file locked: another writer
      // may have renamed its new file over it meanwhile.
      struct stat named {};
      if (stat(path.c_str(), &named) == 0 && named.st_dev == locked.st_dev && named.st_ino == locked.st_ino) {
        return;  // held until the process ends
      }
      close(fd);
      continue;
    }
    const int error = errno;
    close(fd);
    if (error != EWOULDBLOCK) {
      return;  // a file system without locks
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      InUse(path, locked);
    }
    std::this_thread::sleep_for(kPoll);
  }
}

}  // namespace

void LockForWriting(const std::string& path) { Lock(path, LOCK_EX); }
void LockForReading(const std::string& path) { Lock(path, LOCK_SH); }

bool LockAtOnce(int fd) { return flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK; }

}  // namespace kavrel::tool
