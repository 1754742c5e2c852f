/*
 * Starts the tool as a child process with its standard streams redirected, collects its exit
 * status once, and drains descriptors such as a pipe from it.
 */
#include "kavrel/started_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace kavrel::test {

StartedKavrel::StartedKavrel(const std::vector<std::string>& arguments, Streams streams) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const int fds[3] = {streams.in, streams.out, streams.err};
  for (int target = 0; target < 3; ++target) {
    if (fds[target] < 0) {
      posix_spawn_file_actions_addopen(&actions, target, "/dev/null", target == 0 ? O_RDONLY : O_WRONLY, 0);
    } else {
      // The duplicate does not inherit close-on-exec, so a caller's O_CLOEXEC pipe end still
      // reaches the child as its stream.
      posix_spawn_file_actions_adddup2(&actions, fds[target], target);
    }
  }
  CommandLine line(arguments);
  const int spawned = posix_spawn(&pid_, KAVREL_TOOL, &actions, nullptr, line.argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    throw std::runtime_error("cannot start " KAVREL_TOOL);
  }
}

CommandLine::CommandLine(const std::vector<std::string>& arguments) : words{KAVREL_TOOL} {
  words.insert(words.end(), arguments.begin(), arguments.end());
  // Pointers are taken only once words is complete, since growing it could move the strings.
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
}

StartedKavrel::~StartedKavrel() { Wait(); }

int StartedKavrel::Wait() {
  // A reaped child cannot be waited for again, so the destructor's call after an explicit one
  // returns the kept status.
  if (status_ < 0) {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Ended by SIGPIPE (13), this gives 141.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return status_;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    // A read error also ends the loop, returning what had arrived.
    if (n <= 0) {
      return text;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace kavrel::test
