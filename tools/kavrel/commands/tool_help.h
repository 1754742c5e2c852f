// What kavrel --help says of the tool as a whole.
#pragma once

#include <string>

namespace kavrel::tool {

std::string ToolDescription();
// The version of the library's header that kavrel was built with, which is kavrel's own.
std::string ToolVersion();
// The families of the image, examples and the exit statuses.
std::string ToolFooter();

}  // namespace kavrel::tool
