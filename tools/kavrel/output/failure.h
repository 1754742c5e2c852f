// The one kind of error the tool reports: a complete one-line message that names the input
// and what is wrong with it. main prints it after "kavrel: " and exits with status 2.
#pragma once

#include <stdexcept>
#include <string>

namespace kavrel::tool {

class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace kavrel::tool
