// Files other than the settings file that the program writes and reads whole: a saved game.
// A write replaces the file at once (a temporary file beside it renamed over it), so that a
// crash or a full disk leaves the old file or the new one, never half of either; a read takes
// no more than its bound.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// Replaces the file at path by data. A name that is a symbolic link to a file is written
// through to that file, the link kept; a link that leads nowhere is itself replaced, never
// followed to make a file elsewhere. A file whose own permission forbids writing is kept, as
// is everything else when the write fails. Raises EIniWriteError ("Unable to write to" the
// path, profile/ProfileFile.h) with the system's reason.
void ReplaceWholeFile(const std::string& path, std::string_view data);

enum class TBoundedRead { Ok, TooLarge, Failed };

// Reads a regular file of at most maxBytes bytes into bytes. TooLarge when it holds more:
// bytes then holds its first maxBytes + 1 bytes, and the rest is not read. Failed, with the
// system's reason, when it cannot be read or is no regular file (a folder, a device, a pipe).
TBoundedRead ReadBoundedFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                             std::string& reason);

}  // namespace velmora
