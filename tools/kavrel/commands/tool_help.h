// What kavrel --help says of the tool as a whole.
#pragma once

#include <string>

namespace kavrel::tool {

std::string ToolDescription();
// The families of the image, examples and the exit statuses.
std::string ToolFooter();

}  // namespace kavrel::tool
