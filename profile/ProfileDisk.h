// The settings file on disk: read whole, followed through symbolic links, and replaced whole
// by a temporary file renamed over it. Private to the settings file layer; the caller holds
// the write lock (profile/ProfileLock.h) for everything but a read.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace velmora::profile {

enum class TReadResult { Ok, Missing, Failed };

// Reads a whole regular file. A folder, a device or a pipe in its place is a failure, so
// that nothing blocks or reads without end.
TReadResult ReadWholeFile(const std::string& path, std::string& bytes, mode_t* mode = nullptr);

// Reads what is left of an open file onto the end of bytes, to its end or until bytes holds
// more than maxBytes (the rest then not read). False, errno telling why, when a read fails.
bool ReadRest(int fd, std::string& bytes, std::size_t maxBytes);

// Where a write goes: the file itself, or the file a chain of symbolic links ends at (which
// may not exist yet), so that the rename replaces that file and keeps the links. False for a
// chain that does not end (a loop).
bool ResolveTarget(const std::string& path, std::string& target);

// The folder of a path and its last part; "." for a bare name.
std::pair<std::string, std::string> SplitPath(const std::string& path);

// Whether the file's own permission lets this user change it. The rename would replace a
// read-only file all the same, since it needs only the folder's permission, so the file's
// bits are asked first. Root passes every permission check of the system but still honours
// a file that nobody may write: it may change one only when some write bit is set.
bool FileMayBeWritten(const std::string& path, mode_t mode);

// Whether a name in the folder is one of the temporary files a write of the file named base
// makes beside it (".base.PID.N.tmp").
bool IsTemporaryOf(const std::string& name, const std::string& base);

// Temporary files are made only under the write lock, so one found while the lock is held
// was left by a copy of the game that was killed mid-write: nothing of it is needed.
void RemoveStaleTemporaries(const std::string& folder, const std::string& base);

// Writes the data to a new file in the folder and renames it over the target; on any
// failure the temporary file is removed, the target is as it was and errno tells why. A
// large file is written and sent to the disk a piece at a time, so that its size grows as
// the disk takes it: another copy of the game waiting for the lock sees the write go on,
// however slow the disk.
bool ReplaceFile(const std::string& folder, const std::string& base, const std::string& target,
                 std::string_view data, bool existed, mode_t mode);

}  // namespace velmora::profile
