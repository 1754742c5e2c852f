// The files of a fleet's radios in their folder: NAME.bin, and NAME.ale.bin beside it when
// the fleet has ALE maps.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kavrel::tool {

inline constexpr std::string_view kImageSuffix = ".bin";
inline constexpr std::string_view kAleSuffix = ".ale.bin";

std::string ImageFileName(const std::string& radio);
std::string AleFileName(const std::string& radio);

// The radio an image file belongs to: its name without ".bin", or "" when it is no radio image.
std::string RadioOfFile(const std::filesystem::path& file);

// The radio images of a folder, sorted by name; a Failure when it is no folder or cannot be listed.
std::vector<std::filesystem::path> ImagesIn(const std::string& directory);

}  // namespace kavrel::tool
