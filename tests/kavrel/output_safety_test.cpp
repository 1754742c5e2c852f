// kavrel never loses a user's file: an output that names an input is refused, only regular
// files are replaced (through symlinks, keeping mode and owner), in-place edits of an image
// are whole, and "-" stands for standard input and output.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "kavrel/kavrel_process.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kChannel7Mode = 12200 + 7 * 16 + 12;  // Mode: bits 0-2 of word 3 of channel 7

struct stat StatusOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  return status;
}

// Every command that writes a file refuses to write it over one of its inputs, by any name
// of that file, and leaves the input as it was.
TEST_F(KavrelTool, AnOutputThatIsAnInputIsRefused) {
  const Image image = PatternedImage(6);
  const std::string imagePath = Write("image.bin", image);
  const std::string document = WriteText("doc.json", R"({"channels": {"7": {"Mode": 1}}})");
  const std::string aleDocument = WriteText("ale.json", R"({"CallSettings": {"ScanListSelection": 1}})");
  ASSERT_EQ(Run({"ale", "build", aleDocument, "-o", PathOf("ale.bin")}).status, 0);
  const std::vector<std::uint8_t> map = Read("ale.bin");
  fs::create_symlink(imagePath, PathOf("link.bin"));
  fs::create_hard_link(imagePath, PathOf("hard.bin"));
  fs::create_symlink(document, PathOf("doclink.json"));

  const std::vector<std::vector<std::string>> cases{
      {"dump", imagePath, "-o", imagePath},
      {"dump", imagePath, "-o", PathOf("link.bin")},
      {"dump", PathOf("link.bin"), "-o", PathOf("hard.bin")},
      {"dump", imagePath, "--csv", "channels", "-o", PathOf("./image.bin")},
      {"apply", imagePath, document, "-o", document},
      {"apply", imagePath, document, "-o", PathOf("doclink.json")},
      {"ale", "dump", PathOf("ale.bin"), "-o", PathOf("ale.bin")},
      {"ale", "build", aleDocument, "-o", aleDocument},
  };
  const std::vector<std::uint8_t> documentBytes = Read("doc.json");
  for (const auto& arguments : cases) {
    SCOPED_TRACE(arguments.front() + " ... " + arguments.back());
    const std::vector<std::string> before = Files();
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("is the input"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
    EXPECT_EQ(Read("image.bin"), image);
    EXPECT_EQ(Read("ale.bin"), map);
    EXPECT_EQ(Read("doc.json"), documentBytes);
    EXPECT_EQ(Files(), before);
  }
}

// set and apply may write the edited image over the image itself: the edit lands whole and
// the file keeps its mode, also through a symlink, which stays a symlink.
TEST_F(KavrelTool, InPlaceEditsReplaceTheImageWhole) {
  Image image = PatternedImage(8);
  const std::string path = Write("image.bin", image);
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  fs::create_symlink("image.bin", PathOf("link.bin"));

  const Outcome set = Run({"set", path, "channels[7].Mode", "5", "-o", path});
  ASSERT_EQ(set.status, 0) << set.err;
  image[kChannel7Mode] = static_cast<std::uint8_t>((image[kChannel7Mode] & ~0x07) | 5);
  EXPECT_EQ(Read("image.bin"), image);

  const Outcome apply = Run({"apply", PathOf("link.bin"), WriteText("edit.json", R"({"channels": {"7": {"Mode": 2}}})"),
                             "-o", PathOf("link.bin")});
  ASSERT_EQ(apply.status, 0) << apply.err;
  image[kChannel7Mode] = static_cast<std::uint8_t>((image[kChannel7Mode] & ~0x07) | 2);
  EXPECT_EQ(Read("image.bin"), image);
  EXPECT_TRUE(fs::is_symlink(PathOf("link.bin")));
  EXPECT_EQ(StatusOf(path).st_mode & 07777, 0600U);
  EXPECT_EQ(Files(), (std::vector<std::string>{"edit.json", "image.bin", "link.bin"})) << "no temporary file left";
}

// An existing output keeps its mode and (where the process may set it) its owner; a new one
// gets the usual mode under the umask; a symlink's target is replaced, the link kept.
TEST_F(KavrelTool, AnOutputKeepsModeAndOwnerAndFollowsSymlinks) {
  const std::string image = Write("image.bin", PatternedImage(2));
  const std::vector<std::uint8_t> stale(10, 0xAB);
  const std::string kept = Write("kept.bin", stale);
  ASSERT_EQ(chmod(kept.c_str(), 0640), 0);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(kept.c_str(), 4321, 8765), 0);
  }
  fs::create_directory(PathOf("elsewhere"));
  const std::string target = PathOf("elsewhere/target.bin");
  Write("elsewhere/target.bin", stale);
  ASSERT_EQ(chmod(target.c_str(), 0604), 0);
  fs::create_symlink("elsewhere/target.bin", PathOf("relative.lnk"));
  fs::create_symlink(PathOf("relative.lnk"), PathOf("chain.lnk"));
  fs::create_symlink("elsewhere/new.bin", PathOf("dangling.lnk"));

  ASSERT_EQ(Run({"set", image, "channels[7].Mode", "1", "-o", kept}).status, 0);
  const struct stat keptStatus = StatusOf(kept);
  EXPECT_EQ(keptStatus.st_mode & 07777, 0640U);
  if (root) {
    EXPECT_EQ(keptStatus.st_uid, 4321U);
    EXPECT_EQ(keptStatus.st_gid, 8765U);
  }
  EXPECT_EQ(Read("kept.bin").size(), kImageBytes);

  for (const char* link : {"chain.lnk", "dangling.lnk"}) {
    SCOPED_TRACE(link);
    const Outcome outcome = Run({"dump", image, "--csv", "labels", "-o", PathOf(link)});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(fs::is_symlink(PathOf(link)));
  }
  EXPECT_EQ(Read("elsewhere/target.bin"), Read("elsewhere/new.bin"));
  EXPECT_EQ(Read("elsewhere/target.bin").front(), 'l') << "the CSV, starting with its family: labels";
  EXPECT_EQ(StatusOf(target).st_mode & 07777, 0604U);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(StatusOf(PathOf("elsewhere/new.bin")).st_mode & 07777, 0666U & ~mask);
  EXPECT_EQ(Files(), (std::vector<std::string>{"chain.lnk", "dangling.lnk", "elsewhere", "image.bin", "kept.bin",
                                               "relative.lnk"}));
}

// A directory, a socket or a symlink to one is refused and left as it is.
TEST_F(KavrelTool, AnOutputThatIsAFolderOrSocketIsRefused) {
  const std::string image = Write("image.bin", PatternedImage(3));
  fs::create_directory(PathOf("folder"));
  fs::create_symlink("folder", PathOf("folder.lnk"));
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = PathOf("socket");
  ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
  std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  const std::vector<std::pair<std::string, std::string>> outputs{
      {"folder", "a directory"}, {"folder.lnk", "a directory"}, {"socket", "a socket"}};
  for (const auto& [name, kind] : outputs) {
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"set", image, "channels[7].Mode", "1"}, {"dump", image}}) {
      SCOPED_TRACE(name + " by " + command.front());
      std::vector<std::string> arguments = command;
      arguments.insert(arguments.end(), {"-o", PathOf(name)});
      const std::vector<std::string> before = Files();
      const Outcome outcome = Run(arguments);
      EXPECT_EQ(outcome.status, 2);
      EXPECT_NE(outcome.err.find(PathOf(name) + ": is " + kind), std::string::npos) << outcome.err;
      EXPECT_EQ(Files(), before);
    }
  }
  close(listener);
  EXPECT_TRUE(fs::is_directory(PathOf("folder")));
}

// A FIFO and a character device are written to, not replaced, and so is the descriptor that
// /dev/stdout or /dev/fd/N names: the shell's >> appends, a header printed before stays, and
// the file behind the descriptor (also one deleted meanwhile) is never replaced by name.
TEST_F(KavrelTool, DevicesFifosAndDescriptorsAreWrittenTo) {
  const Image image = PatternedImage(3);
  const std::string imagePath = Write("image.bin", image);
  ASSERT_EQ(mkfifo(PathOf("fifo").c_str(), 0600), 0);
  fs::create_symlink("fifo", PathOf("fifo.lnk"));
  for (const char* name : {"fifo", "fifo.lnk"}) {
    SCOPED_TRACE(name);
    std::vector<std::uint8_t> received;
    std::thread reader([&] { received = Read("fifo"); });
    const Outcome outcome = Run({"set", imagePath, "channels[7].Mode", "1", "-o", PathOf(name)});
    reader.join();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(received.size(), kImageBytes);
    EXPECT_TRUE(fs::is_fifo(PathOf("fifo")));
  }
  EXPECT_EQ(Run({"dump", imagePath, "-o", "/dev/null"}).status, 0);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  // Through a shell, as the user types it.
  const std::string script = WriteText("script.sh", "K='" + std::string(KAVREL_TOOL) + "'\n" + R"sh(cd "$(dirname "$0")"
printf 'a\nb\n' > log
$K set image.bin 'channels[1].Mode' 3 -o /dev/stdout >> log
{ echo HDR; $K dump image.bin --csv labels -o /dev/stdout; } > out
exec 3> gone
rm gone
$K dump image.bin -o /dev/fd/3
)sh");
  ASSERT_EQ(std::system(("/bin/sh -e " + script).c_str()), 0);
  const std::vector<std::uint8_t> log = Read("log");
  ASSERT_EQ(log.size(), 4 + kImageBytes);
  EXPECT_EQ(std::string(log.begin(), log.begin() + 4), "a\nb\n");
  const std::vector<std::uint8_t> out = Read("out");
  EXPECT_EQ(std::string(out.begin(), out.begin() + 11), "HDR\nlabels,");
  EXPECT_EQ(Files(), (std::vector<std::string>{"fifo", "fifo.lnk", "image.bin", "log", "out", "script.sh"}))
      << "no file named after the deleted one";
}

// "-" reads an input from standard input and -o - writes the output to standard output.
TEST_F(KavrelTool, DashStandsForStandardInputAndOutput) {
  Image image = PatternedImage(4);
  const std::string path = Write("image.bin", image);
  const std::string edit = WriteText("edit.json", R"({"channels": {"7": {"Mode": 3}}})");

  const Outcome toStdout = Run({"set", "-", "channels[7].Mode", "3", "-o", "-"}, path);
  ASSERT_EQ(toStdout.status, 0) << toStdout.err;
  image[kChannel7Mode] = static_cast<std::uint8_t>((image[kChannel7Mode] & ~0x07) | 3);
  EXPECT_EQ(std::vector<std::uint8_t>(toStdout.out.begin(), toStdout.out.end()), image);

  const Outcome documentFromStdin = Run({"apply", path, "-", "-o", PathOf("out.bin")}, edit);
  ASSERT_EQ(documentFromStdin.status, 0) << documentFromStdin.err;
  EXPECT_EQ(Read("out.bin"), image);

  const Outcome get = Run({"get", "-", "channels[7].Mode"}, PathOf("out.bin"));
  EXPECT_EQ(get.out, "3\n");

  const Outcome twice = Run({"apply", "-", "-", "-o", PathOf("twice.bin")}, path);
  EXPECT_EQ(twice.status, 2);
  EXPECT_NE(twice.err.find("standard input more than once"), std::string::npos) << twice.err;
  EXPECT_FALSE(Exists("twice.bin"));
}

}  // namespace
}  // namespace kavrel::test
