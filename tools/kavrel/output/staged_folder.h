// A fleet's files written whole or not at all. The files are written into a staging folder
// (.kavrel-build.XXXXXX, leftovers.h) without a flush each, then flushed together (one
// syncfs), and put in place only when every one is on the disk:
// - a new folder: the staging folder beside its place is renamed into place, once;
// - a folder that exists: the staging folder inside it holds the new files; each new file
//   changes places with its old file (one atomic exchange, which leaves the old file in the
//   staging folder), or where the file system cannot exchange, the old file is kept in the
//   staging folder's replaced folder (a hard link, or the file itself moved there where the
//   file system has no links) as the new file is renamed into place. A failure at any
//   radio puts every old file back and names the file that stopped it.
// A file replaced keeps its owner, group, mode, ACL and extended attributes. The staging
// folder is locked while it lives; destroyed uncommitted (a failure, an interrupt) it
// removes what it wrote. Whoever adds files holds the signals (held_signals.h) meanwhile.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kavrel::tool {

class StagedFolder {
 public:
  // `path` is the folder to make when it does not exist, else the folder whose files are
  // replaced.
  explicit StagedFolder(const std::string& path);
  ~StagedFolder();
  StagedFolder(const StagedFolder&) = delete;
  StagedFolder& operator=(const StagedFolder&) = delete;

  // Writes the file `name` (a plain file name) of the folder.
  void Add(const std::string& name, std::string_view bytes);
  // Flushes the files and puts them in place as described above.
  void Commit();

 private:
  // How a file was put in place, so that it can be undone.
  enum class Placed { kExchanged, kBesideTheKeptOld, kNew };

  void Discard();
  void Replace();
  Placed PlaceFile(const std::string& name, bool& exchanges);
  [[noreturn]] void PutBack(const std::string& failure);

  std::string path_;    // as the user named it, for messages
  std::string target_;  // without trailing slashes
  std::string parent_;
  bool exists_ = false;  // the folder exists: its files are replaced one by one
  std::string staging_;  // empty once committed or removed
  int lock_ = -1;        // the staging folder, locked while it lives
  std::vector<std::string> names_;
  std::vector<Placed> placed_;  // for each file in place, in the order of names_
};

}  // namespace kavrel::tool
