// A kavrel started without waiting for it, its standard streams on descriptors the test
// chooses: for tests of two kavrels at once, of a reader that has gone, of a signal sent at a
// chosen moment.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace kavrel::test {

struct Streams {
  int in = -1;   // -1: /dev/null
  int out = -1;  // -1: /dev/null
  int err = -1;  // -1: /dev/null
};

class StartedKavrel {
 public:
  StartedKavrel(const std::vector<std::string>& arguments, Streams streams);
  ~StartedKavrel();
  StartedKavrel(const StartedKavrel&) = delete;
  StartedKavrel& operator=(const StartedKavrel&) = delete;

  pid_t pid() const { return pid_; }
  // The exit status; 128 + signal when a signal ended it.
  int Wait();

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

// The words of a kavrel command line (the program first) and, pointing into them, the
// argument vector that posix_spawn takes.
struct CommandLine {
  explicit CommandLine(const std::vector<std::string>& arguments);
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;
  std::vector<std::string> words;
  std::vector<char*> argv;
};

// The whole of what was written to the descriptor until its writers closed it.
std::string ReadAll(int fd);

}  // namespace kavrel::test
