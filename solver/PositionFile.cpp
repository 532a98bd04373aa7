// Reading --from's position.
#include "solver/PositionFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/Quoted.h"

namespace velmora {

namespace {

// Far more than any game's moves take; a larger file (or an endless one such as /dev/zero)
// is no position, and is not read to its end.
constexpr std::size_t MaxBytes = std::size_t{16} << 20;

// Reads at most MaxBytes + 1 bytes; false when the stream fails.
bool ReadSome(std::istream& in, std::string& text) {
    char buffer[65536];
    while (text.size() <= MaxBytes) {
        in.read(buffer, sizeof buffer);
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (in.bad()) return false;
        if (in.eof()) return true;
    }
    return true;
}

}  // namespace

std::variant<TPlayRecord, std::string> ReadPositionFile(const std::string& path) {
    // The file's name as the player typed it, but nothing in it changes how the line is shown.
    const std::string name = path == "-" ? std::string("standard input") : Escaped(path);
    std::string text;
    if (path == "-") {
        if (!ReadSome(std::cin, text)) return name + ": cannot be read";
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in) return name + ": cannot be read (" + std::strerror(errno) + ")";
        if (!ReadSome(in, text)) return name + ": cannot be read";
    }
    if (text.size() > MaxBytes) return name + ": too large for a position (more than 16 MiB)";
    auto record = ReadPlayRecord(text);
    if (const auto* error = std::get_if<std::string>(&record)) return name + ": " + *error;
    const auto played = ReplayRecord(std::get<TPlayRecord>(record));
    if (const auto* error = std::get_if<std::string>(&played)) return name + ": " + *error;
    return record;
}

}  // namespace velmora
