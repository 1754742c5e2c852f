// Every command that prints checks its writes: standard output on /dev/full, on a pipe whose
// reader has gone and on a full disk gets exit status 2 and "standard output: cannot write",
// never a report cut short with exit 0 or an end by SIGPIPE without a word.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>

#include "kavrel/kavrel_process.h"
#include "kavrel/started_process.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

namespace fs = std::filesystem;

// A 64 KB tmpfs, as root only, unmounted when the test ends however it ends.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& path) : path_(path) {
    fs::create_directory(path_);
    mounted_ = geteuid() == 0 && mount("kavrel-test", path_.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~SmallDisk() {
    if (mounted_) {
      umount2(path_.c_str(), MNT_DETACH);
    }
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }

 private:
  std::string path_;
  bool mounted_ = false;
};

class WriteErrors : public KavrelTool {
 protected:
  // kavrel with its standard output on `out`; its exit status and what it said.
  static Outcome RunInto(const std::vector<std::string>& arguments, int out) {
    int errors[2];
    EXPECT_EQ(pipe2(errors, O_CLOEXEC), 0);
    StartedKavrel kavrel(arguments, Streams{-1, out, errors[1]});
    close(errors[1]);
    Outcome outcome;
    outcome.err = ReadAll(errors[0]);
    close(errors[0]);
    outcome.status = kavrel.Wait();
    return outcome;
  }
};

TEST_F(WriteErrors, EveryCommandThatPrintsReportsAFailedWrite) {
  const std::string image = Write("image.bin", PatternedImage(4));
  const std::string other = Write("other.bin", PatternedImage(5));
  // 300 radios that differ from the plan: a report of more than 4,096 bytes.
  std::string roster = "name,pins.SelcallID1\n";
  for (int radio = 0; radio < 300; ++radio) {
    roster += "radio-" + std::to_string(radio) + "," + std::to_string(radio) + "\n";
  }
  const std::string rosterPath = WriteText("roster.csv", roster);
  ASSERT_EQ(Run({"fleet", "build", image, rosterPath, "-o", PathOf("fleet")}).status, 0);
  ASSERT_EQ(Run({"set", image, "pins.SelcallID1", "9", "-o", PathOf("drifted.bin")}).status, 0);
  const std::vector<std::vector<std::string>> commands{
      {"dump", image},
      {"dump", image, "--csv", "channels"},
      {"get", image, "channels"},
      {"diff", image, other},
      {"elements"},
      {"fleet", "check", PathOf("drifted.bin"), rosterPath, PathOf("fleet")},
      {"fleet", "check", PathOf("drifted.bin"), rosterPath, PathOf("fleet"), "--json"},
      {"fleet", "roster", image, PathOf("fleet")},
      {"--help"},
  };
  SmallDisk disk(PathOf("disk"));
  for (const std::string sink : {"/dev/full", "closed pipe", "full disk"}) {
    if (sink == "full disk" && !disk.mounted()) {
      std::cout << "[ SKIPPED  ] a full disk: mounting a 64 KB tmpfs needs root\n";
      continue;
    }
    for (const std::vector<std::string>& command : commands) {
      if (sink == "full disk" && command.front() == "--help") {
        continue;  // the help fits in the room left
      }
      SCOPED_TRACE(sink + ": " + command.front() + " " + (command.size() > 1 ? command[1] : ""));
      int out = -1;
      int ends[2] = {-1, -1};
      if (sink == "closed pipe") {
        ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
        close(ends[0]);
        out = ends[1];
      } else if (sink == "/dev/full") {
        out = open("/dev/full", O_WRONLY | O_CLOEXEC);
      } else {
        // A disk with room for less than the report: fill it, then leave 2 KB.
        const std::string filler = PathOf("disk/filler");
        fs::remove(filler);
        fs::remove(PathOf("disk/report"));
        const std::string block(1024, 'x');
        FILE* fill = std::fopen(filler.c_str(), "wb");
        ASSERT_NE(fill, nullptr);
        while (std::fwrite(block.data(), 1, block.size(), fill) == block.size() && std::fflush(fill) == 0) {
        }
        std::fclose(fill);
        fs::resize_file(filler, fs::file_size(filler) - 2048);
        out = open(PathOf("disk/report").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      }
      ASSERT_GE(out, 0);
      const Outcome outcome = RunInto(command, out);
      close(out);
      EXPECT_EQ(outcome.status, 2) << outcome.err;
      EXPECT_NE(outcome.err.find("kavrel: standard output: cannot write"), std::string::npos) << outcome.err;
      EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
    }
  }
}

}  // namespace
}  // namespace kavrel::test
