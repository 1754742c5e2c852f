// Two kavrels at once: one writer at a time replaces a file or a fleet, a second waits for
// the first (briefly; then it is refused, naming the first's process), and fleet check reads
// a fleet only when no build is replacing it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "kavrel/kavrel_process.h"
#include "kavrel/started_process.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

constexpr std::uint32_t kChannel5Mode = 12200 + 5 * 16 + 12;  // Mode: bits 0-2 of word 3 of channel 5
constexpr std::uint32_t kChannel7Mode = 12200 + 7 * 16 + 12;

std::string Roster(int radios, int offset) {
  std::string roster = "name,pins.SelcallID1\n";
  for (int radio = 0; radio < radios; ++radio) {
    roster += "radio-" + std::to_string(radio) + "," + std::to_string(radio + offset) + "\n";
  }
  return roster;
}

// Two in-place edits of one image at once, 100 times: both edits land every time.
TEST_F(KavrelTool, TwoInPlaceEditsAtOnceBothLand) {
  const std::string image = Write("image.bin", PatternedImage(9));
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    const int mode = round % 8;
    StartedKavrel first({"set", image, "channels[5].Mode", std::to_string(mode), "-o", image}, {});
    StartedKavrel second({"set", image, "channels[7].Mode", std::to_string(7 - mode), "-o", image}, {});
    ASSERT_EQ(first.Wait(), 0);
    ASSERT_EQ(second.Wait(), 0);
    const std::vector<std::uint8_t> edited = Read("image.bin");
    ASSERT_EQ(edited[kChannel5Mode] & 0x07, mode);
    ASSERT_EQ(edited[kChannel7Mode] & 0x07, 7 - mode);
  }
  EXPECT_EQ(Files(), std::vector<std::string>{"image.bin"});
}

// A writer that holds the image longer than the wait is named by its process; the file is
// left to it.
TEST_F(KavrelTool, ASecondWriterIsRefusedNamingTheFirst) {
  const std::string image = Write("image.bin", PatternedImage(9));
  int document[2];
  ASSERT_EQ(pipe2(document, O_CLOEXEC), 0);
  // apply holds the image while it waits for its document on standard input.
  StartedKavrel first({"apply", image, "-", "-o", image}, Streams{document[0], -1, -1});
  close(document[0]);
  // Once apply holds the image, the test cannot lock it either.
  const int probe = open(image.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(probe, 0);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (flock(probe, LOCK_EX | LOCK_NB) == 0 && std::chrono::steady_clock::now() < giveUp) {
    flock(probe, LOCK_UN);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  close(probe);
  const auto start = std::chrono::steady_clock::now();
  const Outcome second = Run({"set", image, "channels[7].Mode", "1", "-o", image});
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(second.status, 2);
  EXPECT_EQ(second.err, "kavrel: " + image + ": in use by another kavrel (pid " + std::to_string(first.pid()) +
                            "); nothing was written, try again when it is done\n");
  EXPECT_GE(waited, std::chrono::seconds(2)) << "it waited for the first";
  const std::string edit = R"({"channels": {"7": {"Mode": 6}}})";
  ASSERT_EQ(write(document[1], edit.data(), edit.size()), static_cast<ssize_t>(edit.size()));
  close(document[1]);
  EXPECT_EQ(first.Wait(), 0);
  EXPECT_EQ(Read("image.bin")[kChannel7Mode] & 0x07, 6);
}

// fleet check while a --force build replaces the fleet reads the old fleet or the new one,
// never a mix; two builds at once leave one roster's fleet whole.
TEST_F(KavrelTool, AFleetIsReadAndReplacedByOneAtATime) {
  const std::string image = Write("template.bin", PatternedImage(10));
  constexpr int kRadios = 1000;
  const std::vector<std::string> rosters{WriteText("old.csv", Roster(kRadios, 0)),
                                         WriteText("new.csv", Roster(kRadios, 30000))};
  ASSERT_EQ(Run({"fleet", "build", image, rosters[0], "-o", PathOf("fleet")}).status, 0);
  // What check finds, or "in use" when it gave up waiting for a build (a slow machine).
  const auto matching = [&](const std::string& roster) {
    const Outcome check = Run({"fleet", "check", image, roster, PathOf("fleet")});
    if (check.status == 2) {
      EXPECT_NE(check.err.find(": in use by another kavrel (pid "), std::string::npos) << check.err;
      return std::string("in use");
    }
    return check.out.substr(check.out.rfind(": ", check.out.rfind(" match")) + 2);
  };
  const std::string allNew = std::to_string(kRadios) + " match, 0 differ, 0 missing\n";
  const std::string noneNew = "0 match, " + std::to_string(kRadios) + " differ, 0 missing\n";
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const std::string& roster = rosters[(round + 1) % 2];
    StartedKavrel build({"fleet", "build", image, roster, "-o", PathOf("fleet"), "--force"}, {});
    for (int look = 0; look < 5; ++look) {
      const std::string seen = matching(roster);
      EXPECT_TRUE(seen == allNew || seen == noneNew || seen == "in use") << seen;
    }
    ASSERT_EQ(build.Wait(), 0);
    EXPECT_EQ(matching(roster), allNew);
  }
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    StartedKavrel first({"fleet", "build", image, rosters[0], "-o", PathOf("fleet"), "--force"}, {});
    StartedKavrel second({"fleet", "build", image, rosters[1], "-o", PathOf("fleet"), "--force"}, {});
    const int firstStatus = first.Wait();
    const int secondStatus = second.Wait();
    EXPECT_TRUE(firstStatus == 0 || secondStatus == 0);
    EXPECT_TRUE((firstStatus == 0 || firstStatus == 2) && (secondStatus == 0 || secondStatus == 2));
    const std::string old = matching(rosters[0]);
    EXPECT_TRUE(old == allNew || old == noneNew) << old;
  }
}

}  // namespace
}  // namespace kavrel::test
