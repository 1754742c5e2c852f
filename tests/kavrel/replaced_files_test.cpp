// What a replaced output keeps and what it may not replace without --force: a read-only file
// and a file with other hard links are refused, naming why; with --force they are replaced,
// the read-only file keeping its mode, the hard link parting from its other names. A file
// replaced on any path (an in-place edit, dump -o, fleet build --force) keeps its ACL and
// extended attributes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "kavrel/kavrel_process.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// What a command prints, or "" when it cannot run.
std::string CommandOutput(const std::string& command) {
  std::string text;
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) {
    return text;
  }
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
    text += buffer;
  }
  return text;
}

std::string Attribute(const std::string& path, const char* name) {
  std::string value(64, '\0');
  const ssize_t length = getxattr(path.c_str(), name, value.data(), value.size());
  value.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return value;
}

class ReplacedFiles : public KavrelTool {
 protected:
  void SetUp() override {
    KavrelTool::SetUp();
    image_ = Write("image.bin", PatternedImage(11));
    WriteText("roster.csv", "name,pins.SelcallID1\nalpha,1\nbravo,2\n");
  }
  // The commands that replace `output`, each as the user types it.
  std::vector<std::vector<std::string>> Writers(const std::string& output) const {
    return {{"set", image_, "channels[7].Mode", "1", "-o", output},
            {"dump", image_, "-o", output},
            {"fleet", "roster", image_, PathOf("fleet"), "-o", output}};
  }
  std::string image_;
};

TEST_F(ReplacedFiles, ReadOnlyAndHardLinkedOutputsNeedForce) {
  ASSERT_EQ(Run({"fleet", "build", image_, PathOf("roster.csv"), "-o", PathOf("fleet")}).status, 0);
  const std::vector<std::uint8_t> old(100, 0x5A);
  struct Case {
    std::string setup;
    std::string said;
  };
  for (const Case& c : {Case{"read-only", ": is read-only; --force replaces it"},
                        Case{"hard link", ": has 1 other hard link (names of the same file)"}}) {
    for (const std::vector<std::string>& writer : Writers(PathOf("out"))) {
      SCOPED_TRACE(c.setup + ", " + writer.front());
      fs::remove(PathOf("out"));
      fs::remove(PathOf("other"));
      const std::string out = Write("out", old);
      if (c.setup == "read-only") {
        ASSERT_EQ(chmod(out.c_str(), 0444), 0);
      } else {
        fs::create_hard_link(out, PathOf("other"));
      }
      const Outcome refused = Run(writer);
      EXPECT_EQ(refused.status, 2);
      EXPECT_EQ(refused.err.rfind("kavrel: " + out + c.said, 0), 0U) << refused.err;
      EXPECT_EQ(refused.err.find('\n'), refused.err.size() - 1) << refused.err;
      EXPECT_EQ(Read("out"), old);

      std::vector<std::string> forced = writer;
      forced.push_back("--force");
      const Outcome replaced = Run(forced);
      ASSERT_EQ(replaced.status, 0) << replaced.err;
      EXPECT_NE(Read("out"), old);
      if (c.setup == "read-only") {
        EXPECT_EQ(ModeOf(out), 0444U);
      } else {
        EXPECT_EQ(Read("other"), old) << "the other name keeps the old contents";
      }
    }
  }
}

TEST_F(ReplacedFiles, AReplacedFileKeepsItsAclAndExtendedAttributes) {
  if (CommandOutput("command -v setfacl").empty()) {
    GTEST_SKIP() << "setfacl (package acl) is not installed";
  }
  ASSERT_EQ(Run({"fleet", "build", image_, PathOf("roster.csv"), "-o", PathOf("fleet")}).status, 0);
  const std::string out = Write("out.bin", PatternedImage(12));
  // Outputs of every path that replaces a file: beside the input, the image itself, a radio.
  const std::vector<std::string> paths{out, image_, PathOf("fleet/alpha.bin")};
  for (const std::string& path : paths) {
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    // The group may only read; the ACL's mask (which the mode's group bits show) allows more.
    const std::string acl = "setfacl -m u:nobody:rw-,g::r--,m::rw- '" + path + "'";
    ASSERT_EQ(std::system(acl.c_str()), 0);
    if (setxattr(path.c_str(), "user.checked", "by hand", 7, 0) != 0) {
      GTEST_SKIP() << "the file system of " << path << " holds no user extended attributes";
    }
  }
  const auto kept = [&](const std::string& path) { return CommandOutput("getfacl -c '" + path + "' 2>&1"); };
  const std::string acl = kept(out);
  ASSERT_NE(acl.find("user:nobody:rw-"), std::string::npos) << acl;
  const std::vector<std::vector<std::string>> writes{
      {"set", image_, "channels[7].Mode", "2", "-o", out},
      {"set", image_, "channels[7].Mode", "3", "-o", image_},
      {"fleet", "build", image_, WriteText("again.csv", "name,pins.SelcallID1\nalpha,7\n"), "-o", PathOf("fleet"),
       "--force"},
  };
  for (std::size_t i = 0; i < writes.size(); ++i) {
    const std::string& path = paths[i];
    SCOPED_TRACE(path);
    const std::vector<std::uint8_t> before = Read(fs::relative(path, Folder()).string());
    const Outcome outcome = Run(writes[i]);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(Read(fs::relative(path, Folder()).string()), before) << "the file was replaced";
    EXPECT_EQ(kept(path), acl);
    EXPECT_EQ(ModeOf(path), 0660U) << "the group bits show the mask, as before";
    EXPECT_EQ(Attribute(path, "user.checked"), "by hand");
  }
}

}  // namespace
}  // namespace kavrel::test
