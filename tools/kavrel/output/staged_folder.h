// A new folder of files that appears whole or not at all: its files are written and flushed
// into a hidden folder beside its place (.NAME.XXXXXX), which is renamed into place once, when
// all are there. Destroyed uncommitted (a failure, an interrupt), it removes what it wrote.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kavrel::tool {

class StagedFolder {
 public:
  // `path` is the folder to make; it must not exist.
  explicit StagedFolder(const std::string& path);
  ~StagedFolder();
  StagedFolder(const StagedFolder&) = delete;
  StagedFolder& operator=(const StagedFolder&) = delete;

  // Writes and flushes the file `name` (a plain file name) of the new folder.
  void Add(const std::string& name, std::string_view bytes);
  // Flushes the new folder, renames it into place and flushes its parent.
  void Commit();

 private:
  void Discard();

  std::string path_;    // as the user named it, for messages
  std::string target_;  // without trailing slashes
  std::string parent_;
  std::string staging_;  // empty once committed or removed
  std::vector<std::string> names_;
};

}  // namespace kavrel::tool
