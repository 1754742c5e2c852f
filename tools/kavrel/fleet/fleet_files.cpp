#include "fleet/fleet_files.h"

#include <algorithm>

#include "messages/failure.h"
#include "messages/shown_input.h"

namespace kavrel::tool {

namespace fs = std::filesystem;

namespace {

bool EndsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::string ImageFileName(const std::string& radio) { return radio + std::string(kImageSuffix); }
std::string AleFileName(const std::string& radio) { return radio + std::string(kAleSuffix); }

std::string RadioOfFile(const fs::path& file) {
  const std::string name = file.filename().string();
  if (!EndsWith(name, kImageSuffix) || EndsWith(name, kAleSuffix)) {
    return "";
  }
  return name.substr(0, name.size() - kImageSuffix.size());
}

std::vector<fs::path> ImagesIn(const std::string& directory) {
  std::error_code error;
  if (!fs::is_directory(directory, error)) {
    throw Failure(ShownPath(directory) + ": not a folder");
  }
  std::vector<fs::path> images;
  fs::directory_iterator entries(directory, error);
  for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
    // A radio file that cannot be looked at (a loop of symlinks, say) is kept, so that its
    // reading names it and why; a folder or a device of that name is no radio image.
    std::error_code unknown;
    const bool regular = entries->is_regular_file(unknown);
    if ((regular || unknown) && !RadioOfFile(entries->path()).empty()) {
      images.push_back(entries->path());
    }
  }
  if (error) {
    throw Failure(ShownPath(directory) + ": cannot list the folder: " + error.message());
  }
  std::sort(images.begin(), images.end());
  return images;
}

}  // namespace kavrel::tool
