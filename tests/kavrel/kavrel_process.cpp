/*
 * Each run starts the tool as a child process whose standard output and error go to two files in
 * the scratch folder, waits for it to end, then reads both files into an Outcome and deletes them.
 * Test inputs live in the same folder, so SetUp must have made it before any other method is
 * called. EveryByteInLabels uses none of this and only builds argument strings.
 */
#include "kavrel_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "kavrel/started_process.h"

extern char** environ;

namespace kavrel::test {
namespace {

// A file that cannot be opened reads as an empty string, so the content alone does not tell a
// missing file from an empty one.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

void KavrelTool::SetUp() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/kavrel-test-XXXXXX";
  // mkdtemp overwrites the X's in place, so pattern must be writable and holds the real folder
  // name only after this call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  folder_ = pattern;
}

void KavrelTool::TearDown() { std::filesystem::remove_all(folder_); }

Outcome KavrelTool::Run(const std::vector<std::string>& arguments, const std::string& input) const {
  return Spawn(arguments, input, false);
}

Outcome KavrelTool::RunInFolder(const std::vector<std::string>& arguments) const { return Spawn(arguments, "", true); }

Outcome KavrelTool::Spawn(const std::vector<std::string>& arguments, const std::string& input, bool inFolder) const {
  const std::filesystem::path out = folder_ / ".stdout";
  const std::filesystem::path err = folder_ / ".stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (inFolder) {
    // File actions run in the order they were added: the three streams are opened first, so a
    // relative input path still counts from the test's own working folder.
    posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
  }
  CommandLine line(arguments);
  pid_t child = 0;
  Outcome outcome;
  const int spawned = posix_spawn(&child, KAVREL_TOOL, &actions, nullptr, line.argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << KAVREL_TOOL;
    // The status is still -1 here, which no child that ran can give.
    return outcome;
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by signal 11, for example, gives 128 + 11 = 139.
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  outcome.out = Slurp(out);
  outcome.err = Slurp(err);
  // Left behind, the captures would turn up in the list that Files returns.
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return outcome;
}

std::string KavrelTool::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // a run opens the file.
  std::ofstream(folder_ / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return PathOf(name);
}

std::string KavrelTool::WriteText(const std::string& name, const std::string& text) const {
  std::ofstream(folder_ / name, std::ios::binary) << text;
  return PathOf(name);
}

std::vector<std::uint8_t> KavrelTool::Read(const std::string& name) const {
  const std::string text = Slurp(folder_ / name);
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<std::string> KavrelTool::Files() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> EveryByteInLabels() {
  std::vector<std::string> assignments;
  for (int label = 0; label < 13; ++label) {
    std::string text;
    // Label 0 takes bytes 1 to 20; label 12 starts at 241 and is cut at 255, so it holds 15. Byte
    // 0 is left out.
    for (int byte = 1 + label * 20; byte <= std::min(255, 20 + label * 20); ++byte) {
      text += {'\\', 'x', "0123456789ABCDEF"[byte >> 4], "0123456789ABCDEF"[byte & 0xF]};
    }
    assignments.push_back("labels[" + std::to_string(label) + "]=" + text);
  }
  return assignments;
}

}  // namespace kavrel::test
