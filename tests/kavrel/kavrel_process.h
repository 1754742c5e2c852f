// Runs the kavrel executable as a user would, in a scratch folder of its own, and hands
// back its exit status and what it printed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kavrel::test {

struct Outcome {
  int status = -1;  // the exit status; 128 + signal when a signal ended it
  std::string out;
  std::string err;
};

// A test with a scratch folder, removed afterwards, where inputs are written and outputs
// are expected.
class KavrelTool : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs kavrel with these arguments (without the program name), its standard input read
  // from the file `input` (empty: /dev/null).
  Outcome Run(const std::vector<std::string>& arguments, const std::string& input = "") const;
  // Runs kavrel with the scratch folder as its working folder, for relative file names.
  Outcome RunInFolder(const std::vector<std::string>& arguments) const;

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
  const std::filesystem::path& Folder() const { return folder_; }
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
  std::string WriteText(const std::string& name, const std::string& text) const;
  std::vector<std::uint8_t> Read(const std::string& name) const;
  bool Exists(const std::string& name) const { return std::filesystem::exists(folder_ / name); }
  // Names of every file in the scratch folder.
  std::vector<std::string> Files() const;

 private:
  Outcome Spawn(const std::vector<std::string>& arguments, const std::string& input, bool inFolder) const;
  std::filesystem::path folder_;
};

// The assignments of kavrel set that put every byte 01 to FF into labels 0 to 12, 20 bytes a
// label, written as \xHH.
std::vector<std::string> EveryByteInLabels();

}  // namespace kavrel::test
