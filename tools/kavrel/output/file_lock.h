// Advisory locks (flock) between kavrel processes, so that one writer at a time replaces a
// file or a fleet's folder and a reader never sees a folder half replaced:
// - a command that replaces a file locks it exclusively before it reads anything, so that
//   an in-place edit cannot lose another's edit;
// - fleet build locks the fleet's folder exclusively; fleet check and roster lock it shared;
// - a folder or temporary that a run is writing is locked by it, so that a later run knows
//   one whose lock is free as left behind by a process that was stopped (leftovers.h).
// A lock that is taken waits briefly for its holder, then gives up with a Failure naming
// the holder's process. Locks are released when the process ends.
#pragma once

#include <string>

namespace kavrel::tool {

// Locks the file or folder at `path` (symlinks followed) until the process ends: exclusively
// for a writer, shared for a reader. When a writer renames a new file over `path` while this
// waits, the lock is taken on the new file. Nothing happens when `path` does not exist.
void LockForWriting(const std::string& path);
void LockForReading(const std::string& path);

// Locks the open file or folder `fd` exclusively without waiting; false when another process
// holds a lock on it.
bool LockAtOnce(int fd);

}  // namespace kavrel::tool
