// The one kind of error the tool reports: a complete one-line message that names the input
// and what is wrong with it. main prints it after "kavrel: " and exits with status 2.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace kavrel::tool {

class Failure : public std::runtime_error {
 public:
  // A zero byte of the input would end what() early and cut the message short: it is kept
  // as the escape \x00 that messages show for any unprintable byte.
  explicit Failure(const std::string& message) : std::runtime_error(WithoutZeroBytes(message)) {}

 private:
  static std::string WithoutZeroBytes(const std::string& message) {
    std::string kept;
    for (char c : message) {
      if (c == '\0') {
        kept += "\\x00";
      } else {
        kept.push_back(c);
      }
    }
    return kept;
  }
};

// A value that does not fit its element (unless truncated): the message says what fits, and
// a command that takes --truncate adds what truncation would keep (kept()).
class DoesNotFit : public Failure {
 public:
  DoesNotFit(const std::string& message, std::string kept) : Failure(message), kept_(std::move(kept)) {}
  const std::string& kept() const { return kept_; }  // "the low bits", "the first 20"

 private:
  std::string kept_;
};

}  // namespace kavrel::tool
