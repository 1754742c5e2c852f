// A fleet replaced with --force all or nothing: a rename that fails at any radio puts every
// old file back and names the file that stopped it. Names as long as a file system takes
// build, rebuild and edit in place. On exFAT (an SD card, through FUSE) names equal under
// case folding are refused and a fleet is replaced without hard links.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "kavrel/kavrel_process.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

namespace fs = std::filesystem;

constexpr int kRadios = 20;

std::string Roster(int offset, const std::string& prefix = "radio-") {
  std::string roster = "name,pins.SelcallID1\n";
  for (int radio = 0; radio < kRadios; ++radio) {
    roster += prefix + std::to_string(radio) + "," + std::to_string(radio + offset) + "\n";
  }
  return roster;
}

// Runs `undo` when it goes, however the test ends.
class Undo {
 public:
  explicit Undo(std::function<void()> undo) : undo_(std::move(undo)) {}
  ~Undo() { undo_(); }
  Undo(const Undo&) = delete;
  Undo& operator=(const Undo&) = delete;

 private:
  std::function<void()> undo_;
};

bool SetImmutable(const std::string& path, bool immutable) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  int flags = 0;
  bool done = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  if (fd >= 0) {
    close(fd);
  }
  return done;
}

class FleetSafety : public KavrelTool {
 protected:
  void SetUp() override {
    KavrelTool::SetUp();
    template_ = Write("template.bin", PatternedImage(21));
    rosters_ = {WriteText("old.csv", Roster(0)), WriteText("new.csv", Roster(500))};
  }
  // The folder's entries and their bytes.
  std::map<std::string, std::vector<std::uint8_t>> Contents(const std::string& folder) const {
    std::map<std::string, std::vector<std::uint8_t>> contents;
    for (const auto& entry : fs::directory_iterator(PathOf(folder))) {
      contents[entry.path().filename().string()] = Read(folder + "/" + entry.path().filename().string());
    }
    return contents;
  }
  std::string template_;
  std::vector<std::string> rosters_;
};

// The k-th radio's file cannot be replaced (immutable, or a read-only bind mount): the
// build names it, puts back the radios before it and leaves every file as it was.
TEST_F(FleetSafety, AForceBuildThatCannotFinishPutsEveryOldFileBack) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "making a file immutable or mounting over it needs root";
  }
  ASSERT_EQ(Run({"fleet", "build", template_, rosters_[0], "-o", PathOf("fleet")}).status, 0);
  const auto old = Contents("fleet");
  ASSERT_EQ(old.size(), static_cast<std::size_t>(kRadios));
  struct Stop {
    const char* how;
    std::function<bool(const std::string&)> make;
    std::function<void(const std::string&)> undo;
  };
  const std::vector<Stop> stops{
      {"immutable", [](const std::string& path) { return SetImmutable(path, true); },
       [](const std::string& path) { SetImmutable(path, false); }},
      {"read-only bind mount",
       [](const std::string& path) {
         // The type is ignored for a bind mount; "none" rather than null keeps Valgrind content.
         return mount(path.c_str(), path.c_str(), "none", MS_BIND, nullptr) == 0 &&
                mount(path.c_str(), path.c_str(), "none", MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
       },
       [](const std::string& path) { umount2(path.c_str(), MNT_DETACH); }},
  };
  for (const Stop& stop : stops) {
    // In roster order: the first radio, one in the middle, the last.
    for (const int k : {0, 5, kRadios - 1}) {
      const std::string name = "radio-" + std::to_string(k) + ".bin";
      const std::string place = PathOf("fleet/" + name);
      SCOPED_TRACE(std::string(stop.how) + " " + name);
      if (!stop.make(place)) {
        stop.undo(place);
        GTEST_SKIP() << "this file system or sandbox does not allow a file made " << stop.how;
      }
      const Undo undo([&] { stop.undo(place); });
      const Outcome build = Run({"fleet", "build", template_, rosters_[1], "-o", PathOf("fleet"), "--force"});
      EXPECT_EQ(build.status, 2);
      EXPECT_EQ(build.err.rfind("kavrel: " + place + ": cannot replace it: ", 0), 0U) << build.err;
      EXPECT_NE(build.err.find("; every old file was put back, the folder is as it was\n"), std::string::npos)
          << build.err;
      EXPECT_EQ(Contents("fleet"), old) << "every file old, nothing else in the folder";
    }
  }
  const Outcome again = Run({"fleet", "build", template_, rosters_[1], "-o", PathOf("fleet"), "--force"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(Run({"fleet", "check", template_, rosters_[1], PathOf("fleet")}).status, 0);
}

// A radio name as long as the longest file name (its ALE map's name of 255 bytes) builds a
// new folder, is rebuilt with --force and edited in place: no temporary name is longer.
TEST_F(FleetSafety, TheLongestNamesBuildRebuildAndEditInPlace) {
  const std::string ale = WriteText("ale.json", R"({"CallSettings": {"ScanListSelection": 1}})");
  const std::string name(255 - std::string(".ale.bin").size(), 'n');
  const std::string roster = WriteText("long.csv", "name,pins.SelcallID1\n" + name + ",7\n");
  for (const bool force : {false, true}) {
    SCOPED_TRACE(force ? "--force" : "a new folder");
    std::vector<std::string> build{"fleet", "build", template_, roster, "--ale", ale, "-o", PathOf("fleet")};
    if (force) {
      build.push_back("--force");
    }
    const Outcome outcome = Run(build);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
  }
  const std::string image = PathOf("fleet/" + name + ".bin");
  const Outcome set = Run({"set", image, "channels[7].Mode", "4", "-o", image});
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(Run({"get", image, "channels[7].Mode"}).out, "4\n");
  const Outcome longer =
      Run({"fleet", "build", template_, WriteText("longer.csv", "name\n" + name + "n\n"), "-o", PathOf("other")});
  EXPECT_EQ(longer.status, 2);
  EXPECT_NE(longer.err.find("row 2, column A (name)"), std::string::npos) << longer.err;
}

// What a stopped kavrel left beside a file or in a fleet is removed by the next write there,
// which says so; what a running kavrel holds (its lock taken) is left alone, and fleet check
// names what is left until then.
TEST_F(FleetSafety, LeftoversOfStoppedRunsGoWithTheNextWrite) {
  ASSERT_EQ(Run({"fleet", "build", template_, rosters_[0], "-o", PathOf("fleet")}).status, 0);
  const std::string image = Write("image.bin", PatternedImage(3));
  fs::create_directory(PathOf("fleet/.kavrel-build.Ab12Cd"));
  WriteText("fleet/.kavrel-build.Ab12Cd/radio-1.bin", "half");
  WriteText(".kavrel-tmp.Xy34Zw", "half an image");
  WriteText(".kavrel-tmp.Held00", "being written");
  const int held = open(PathOf(".kavrel-tmp.Held00").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // unchanged for a moment, as left

  const Outcome check = Run({"fleet", "check", template_, rosters_[0], PathOf("fleet")});
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find(PathOf("fleet/.kavrel-build.Ab12Cd") +
                           ": left by a kavrel that was stopped; the next fleet build removes it\n"),
            std::string::npos)
      << check.out;
  EXPECT_NE(check.out.find(PathOf(".kavrel-tmp.Xy34Zw") + ": left by"), std::string::npos) << check.out;
  EXPECT_EQ(check.out.find("Held00"), std::string::npos) << check.out;

  const Outcome set = Run({"set", image, "channels[7].Mode", "1", "-o", image});
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(set.err, "kavrel: removed " + PathOf(".kavrel-tmp.Xy34Zw") + ", left by a kavrel that was stopped\n");
  const Outcome build = Run({"fleet", "build", template_, rosters_[1], "-o", PathOf("fleet"), "--force"});
  ASSERT_EQ(build.status, 0) << build.err;
  EXPECT_EQ(build.err, "kavrel: removed " + PathOf("fleet/.kavrel-build.Ab12Cd") +
                           " (1 file), left by a kavrel that was stopped\n");
  EXPECT_TRUE(Exists(".kavrel-tmp.Held00")) << "a file a running kavrel holds stays";
  close(held);
  fs::remove(PathOf(".kavrel-tmp.Held00"));  // as its writer would have renamed it
  EXPECT_EQ(Run({"fleet", "check", template_, rosters_[1], PathOf("fleet")}).status, 0);
}

// An exFAT file system on a loop device, mounted through exfat-fuse, unmounted when the test
// ends however it ends. Skipped with the reason where this machine cannot mount it.
class ExfatDisk {
 public:
  explicit ExfatDisk(const fs::path& folder) : image_(folder / "exfat.img"), mountPoint_(folder / "card") {
    if (geteuid() != 0) {
      reason_ = "mounting needs root";
      return;
    }
    if (access("/dev/fuse", R_OK | W_OK) != 0) {
      reason_ = "this machine has no /dev/fuse for exfat-fuse";
      return;
    }
    fs::create_directory(mountPoint_);
    if (!Shell("command -v mkfs.exfat mount.exfat-fuse losetup") ||
        !Shell("truncate -s 32M '" + image_.string() + "' && mkfs.exfat '" + image_.string() + "'")) {
      reason_ = "exfatprogs, exfat-fuse or losetup is missing (scripts/install-deps installs them)";
      return;
    }
    const std::string loop = Output("losetup -f --show '" + image_.string() + "'");
    if (loop.empty()) {
      reason_ = "no loop device can be set up in this sandbox";
      return;
    }
    loop_ = loop;
    if (!Shell("mount.exfat-fuse '" + loop_ + "' '" + mountPoint_.string() + "'")) {
      reason_ = "FUSE cannot be mounted in this sandbox";
      return;
    }
    mounted_ = true;
  }
  ~ExfatDisk() {
    if (mounted_) {
      Shell("umount '" + mountPoint_.string() + "' || umount -l '" + mountPoint_.string() + "'");
    }
    if (!loop_.empty()) {
      Shell("losetup -d '" + loop_ + "'");
    }
  }
  ExfatDisk(const ExfatDisk&) = delete;
  ExfatDisk& operator=(const ExfatDisk&) = delete;

  const std::string& reason() const { return reason_; }
  const fs::path& path() const { return mountPoint_; }

 private:
  static bool Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }
  static std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
      char buffer[256];
      while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        text += buffer;
      }
      pclose(pipe);
    }
    while (!text.empty() && text.back() == '\n') {
      text.pop_back();
    }
    return text;
  }
  fs::path image_;
  fs::path mountPoint_;
  std::string loop_;
  std::string reason_;
  bool mounted_ = false;
};

TEST_F(FleetSafety, AFleetOnExfat) {
  const ExfatDisk card(Folder());
  if (!card.reason().empty()) {
    GTEST_SKIP() << card.reason();
  }
  const std::string fleet = (card.path() / "fleet").string();
  // Names that exFAT takes for one file, or that look the same: refused before anything is written.
  for (const auto& [first, second] : std::vector<std::pair<std::string, std::string>>{
           {"\u00C5lesund", "\u00E5lesund"},
           {"\u03A3\u038A\u03A3\u03A5\u03A6\u039F\u03A3", "\u03C3\u03AF\u03C3\u03C5\u03C6\u03BF\u03C2"},
           {"Cafe\u0301", "Caf\u00E9"}}) {
    SCOPED_TRACE(first);
    const Outcome build = Run(
        {"fleet", "build", template_, WriteText("twins.csv", "name\n" + first + "\n" + second + "\n"), "-o", fleet});
    EXPECT_EQ(build.status, 2);
    EXPECT_NE(build.err.find("row 3, column A (name)"), std::string::npos) << build.err;
    EXPECT_NE(build.err.find("in row 2"), std::string::npos) << build.err;
    EXPECT_FALSE(fs::exists(fleet));
  }
  // Built, then replaced where the file system has no hard links: every file new, nothing left.
  ASSERT_EQ(Run({"fleet", "build", template_, rosters_[0], "-o", fleet}).status, 0);
  const Outcome force = Run({"fleet", "build", template_, rosters_[1], "-o", fleet, "--force"});
  ASSERT_EQ(force.status, 0) << force.err;
  const Outcome check = Run({"fleet", "check", template_, rosters_[1], fleet});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(static_cast<int>(std::distance(fs::directory_iterator(fleet), fs::directory_iterator())), kRadios);
}

}  // namespace
}  // namespace kavrel::test
