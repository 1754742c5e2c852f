// The atomic write under failure: each system call of it is made to fail in turn, and every
// failure must leave the old file whole and no temporary file behind. The calls run against
// a real scratch folder; only the one chosen call fails (with EIO).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "messages/failure.h"
#include "output/safe_output.h"

namespace kavrel::test {
namespace {

namespace fs = std::filesystem;
using tool::FileSteps;

// The calls made, in order, and the one (by name and occurrence) that is to fail.
std::vector<std::string> calls;
std::string failing;
int failingOccurrence = 1;
// The call at which SIGTERM is raised, and how many calls had been made when it was delivered.
std::string signalling;
volatile std::sig_atomic_t callsAtDelivery = -1;

bool Fails(const std::string& name) {
  calls.push_back(name);
  if (name == signalling) {
    std::raise(SIGTERM);
  }
  int seen = 0;
  for (const std::string& call : calls) {
    seen += call == name ? 1 : 0;
  }
  if (name == failing && seen == failingOccurrence) {
    errno = EIO;
    return true;
  }
  return false;
}

FileSteps FailingSteps() {
  return FileSteps{
      [](char* pattern) { return Fails("makeTemporary") ? -1 : mkstemp(pattern); },
      [](int fd, const void* data, std::size_t size) -> ssize_t {
        return Fails("write") ? -1 : ::write(fd, data, size);
      },
      [](int fd, uid_t owner, gid_t group) { return Fails("changeOwner") ? -1 : fchown(fd, owner, group); },
      [](int fd, mode_t mode) { return Fails("changeMode") ? -1 : fchmod(fd, mode); },
      [](int fd) { return Fails("flush") ? -1 : fsync(fd); },
      [](int fd) {
        const bool fail = Fails("close");
        const int result = ::close(fd);  // the descriptor is released even when close reports an error
        return fail ? -1 : result;
      },
      [](const char* from, const char* to) { return Fails("rename") ? -1 : std::rename(from, to); },
      [](const char* path) { return Fails("openDirectory") ? -1 : open(path, O_RDONLY | O_DIRECTORY); },
      [](const char* path) { return Fails("unlink") ? -1 : ::unlink(path); },
  };
}

class AtomicWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kavrel-atomic-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    target_ = (folder_ / "radio.bin").string();
    std::ofstream(target_, std::ios::binary) << "old contents";
    ASSERT_EQ(chmod(target_.c_str(), 0600), 0);
    calls.clear();
    signalling.clear();
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Contents() const {
    std::ifstream in(target_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::size_t FileCount() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }

  fs::path folder_;
  std::string target_;
};

// The file is flushed before it is renamed into place, and the directory after.
TEST_F(AtomicWrite, FlushesTheFileBeforeTheRenameAndTheDirectoryAfter) {
  failing.clear();
  tool::WriteFileAtomically(target_, "new contents", FailingSteps());
  EXPECT_EQ(Contents(), "new contents");
  EXPECT_EQ(calls, (std::vector<std::string>{"makeTemporary", "write", "changeOwner", "changeMode", "flush", "close",
                                             "rename", "openDirectory", "flush", "close"}));
  struct stat status {};
  ASSERT_EQ(stat(target_.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600U);
  EXPECT_EQ(FileCount(), 1U);
}

// A failure before the rename leaves the old file and removes the temporary file.
TEST_F(AtomicWrite, AFailureBeforeTheRenameLeavesTheOldFileWhole) {
  for (const char* step : {"makeTemporary", "write", "changeMode", "flush", "close", "rename"}) {
    SCOPED_TRACE(step);
    failing = step;
    failingOccurrence = 1;
    calls.clear();
    try {
      tool::WriteFileAtomically(target_, "new contents", FailingSteps());
      ADD_FAILURE() << "no failure reported";
    } catch (const tool::Failure& failure) {
      const std::string message = failure.what();
      EXPECT_EQ(message.rfind(target_ + ": cannot ", 0), 0U) << message;
      EXPECT_NE(message.find(std::strerror(EIO)), std::string::npos) << message;
    }
    EXPECT_EQ(Contents(), "old contents");
    EXPECT_EQ(FileCount(), 1U) << "the temporary file is removed";
  }
}

// The owner is kept where the process may set it; where it may not, the write goes on.
TEST_F(AtomicWrite, AnOwnerThatCannotBeKeptDoesNotStopTheWrite) {
  failing = "changeOwner";
  failingOccurrence = 1;
  tool::WriteFileAtomically(target_, "new contents", FailingSteps());
  EXPECT_EQ(Contents(), "new contents");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "changeOwner"), 2) << "then the group alone";
}

// After the rename the new file is in place; a directory that cannot be flushed is reported.
TEST_F(AtomicWrite, ADirectoryThatCannotBeFlushedIsReported) {
  for (const auto& [step, occurrence] : std::vector<std::pair<std::string, int>>{{"openDirectory", 1}, {"flush", 2}}) {
    SCOPED_TRACE(step);
    failing = step;
    failingOccurrence = occurrence;
    calls.clear();
    std::ofstream(target_, std::ios::binary) << "old contents";
    EXPECT_THROW(
        {
          try {
            tool::WriteFileAtomically(target_, "new contents", FailingSteps());
          } catch (const tool::Failure& failure) {
            EXPECT_NE(std::string(failure.what()).find("written, but its directory could not be flushed"),
                      std::string::npos)
                << failure.what();
            throw;
          }
        },
        tool::Failure);
    EXPECT_EQ(Contents(), "new contents");
    EXPECT_EQ(FileCount(), 1U);
  }
}

// A signal that arrives at any step of the write waits until the new file is in place and
// the directory flushed: it is delivered after the last call, never between the staging and
// the rename, where it would leave a temporary file.
TEST_F(AtomicWrite, ASignalDuringTheWriteWaitsUntilTheFileIsInPlace) {
  struct sigaction recorder {};
  recorder.sa_handler = [](int) { callsAtDelivery = static_cast<std::sig_atomic_t>(calls.size()); };
  struct sigaction previous {};
  ASSERT_EQ(sigaction(SIGTERM, &recorder, &previous), 0);
  failing.clear();
  for (const char* step : {"makeTemporary", "write", "changeMode", "flush", "close", "rename", "openDirectory"}) {
    SCOPED_TRACE(step);
    signalling = step;
    calls.clear();
    callsAtDelivery = -1;
    std::ofstream(target_, std::ios::binary) << "old contents";
    tool::WriteFileAtomically(target_, "new contents", FailingSteps());
    EXPECT_EQ(callsAtDelivery, static_cast<std::sig_atomic_t>(calls.size())) << "delivered after the last call";
    EXPECT_EQ(Contents(), "new contents");
    EXPECT_EQ(FileCount(), 1U);
  }
  sigaction(SIGTERM, &previous, nullptr);
}

}  // namespace
}  // namespace kavrel::test
