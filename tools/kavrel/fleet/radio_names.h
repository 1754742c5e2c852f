// Radio names from a roster become file names in the fleet's folder (NAME.bin, NAME.ale.bin),
// so a name must stay one plain file name on every file system a technician may copy the
// folder to: no path separator, no "." or "..", no control character, none of the names and
// characters that Windows reserves (CON, COM1, COM¹, CONIN$ with any extension), no character
// that is not seen or turns the text's direction, no name ending with ".ale" (NAME.ale.bin
// names the ALE map of radio NAME), and no two names that differ only in letter case or in
// the encoding of their accents (Unicode case folding and NFC, as utf8proc computes them).
#pragma once

#include <optional>
#include <string>

namespace kavrel::tool {

// Why `name` cannot name a radio's files, or nullopt when it can.
std::optional<std::string> UnsafeRadioName(const std::string& name);

// The key under which two names count as the same file on a case-insensitive file system.
std::string RadioNameKey(const std::string& name);

// The longest file name, in bytes, that the file system of `folder` (or of its nearest
// existing parent) takes.
std::size_t FileNameLimit(const std::string& folder);

}  // namespace kavrel::tool
