// The commands on one E2 image, dump, apply, get, set and diff, from options that the
// command line fills (commands/image_commands.cpp).
#pragma once

#include <string>
#include <vector>

namespace kavrel::tool {

struct DumpOptions {
  std::string image;
  std::string csvFamily;  // one slotted family as CSV instead of JSON
  std::string output;
  std::string format;  // "json", "xlsx", or empty: as the output's name says
  bool showSecrets = false;
};

struct ApplyOptions {
  std::string image;
  std::string document;
  std::string output;
  bool truncate = false;
  bool acceptRewritten = false;
};

struct GetOptions {
  std::string image;
  std::string path;
  bool showSecrets = false;
};

struct SetOptions {
  std::string image;
  std::vector<std::string> assignments;
  std::string output;
  bool truncate = false;
};

struct DiffOptions {
  std::string imageA;
  std::string imageB;
  bool showSecrets = false;
};

void RunDump(const DumpOptions& options);
void RunApply(const ApplyOptions& options);
void RunGet(const GetOptions& options);
void RunSet(const SetOptions& options);
// 0 when the images are the same, 1 when they differ.
int RunDiff(const DiffOptions& options);

}  // namespace kavrel::tool
