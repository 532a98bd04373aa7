// The settings file's document: the file's text as lines of UTF-8 with an index of its
// sections and keys, read and changed in place, and written back with every other line, its
// encoding and its line end as they were. Private to the settings file layer.
#pragma once

#include "profile/ProfileEncoding.h"
#include "profile/ProfileFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora {

// The file as lines of UTF-8, each ended by "\n" whatever the file's own line end (which is
// put back when it is written), with an index of the section headers and, for each section
// once it is asked for, of its keys.
struct TProfileEdit::TDocument {
    // A name's hash beside where it stands: the ordinal of a section header, the offset of a
    // key line. Kept sorted by hash, then place, so the first of equal names comes first.
    struct THashed {
        std::uint64_t Hash;
        std::size_t Where;
        bool operator<(const THashed& other) const {
            return Hash != other.Hash ? Hash < other.Hash : Where < other.Where;
        }
    };

    // The key lines of one section.
    struct TSectionKeys {
        std::vector<THashed> Keys;
        std::size_t LastKey = 0;  // offset of the last key line, or of the header without keys
    };

    profile::TEncoding Encoding = profile::TEncoding::Utf8;
    bool Bom = false, Crlf = false, FinalEol = true;
    std::string Text;

    bool Indexed = false;
    std::vector<std::size_t> Headers;  // offsets of the header lines, in order
    std::vector<THashed> Sections;     // hashes of the section names, by header ordinal
    std::unordered_map<std::size_t, TSectionKeys> Keys;  // by header ordinal

    explicit TDocument(std::string bytes);

    std::optional<std::string> Read(std::string_view section, std::string_view key);

    // One read without building the index, for a file read for a single key: the first
    // section of that name, then its first key of that name.
    std::optional<std::string> ReadOnce(std::string_view section, std::string_view key) const;

    // Sets the key: a changed key in its own line, a new key after the last key of its
    // section, a new section at the end.
    void Write(std::string_view section, std::string_view key, std::string_view value);

    // The key names of the first section of that name, in order, each once.
    std::vector<std::string> KeyNames(std::string_view section);

    // Removes the lines that start at the offsets given (sorted) and forgets the index,
    // which the next read builds afresh.
    void RemoveLines(const std::vector<std::size_t>& starts);

    // The offset of each line of the section that is no blank line, after its header.
    std::vector<std::size_t> SectionLines(std::size_t ordinal) const;

    // The file's bytes: its byte-order mark, its line end, its encoding.
    std::string Bytes() const;

    // The lines and the index, for the above.
    std::string_view LineAt(std::size_t offset) const;
    std::size_t NextLine(std::size_t offset) const;
    std::size_t SectionEnd(std::size_t ordinal) const;

    // Whether only blanks stand between the start of the line and the offset.
    bool FirstOnLine(std::size_t offset) const;
    std::size_t LineStart(std::size_t offset) const;

    void Index();

    static constexpr std::size_t None = static_cast<std::size_t>(-1);

    // The ordinal of the first section of that name, or None.
    std::size_t FindSection(std::string_view name);

    TSectionKeys& KeysOf(std::size_t ordinal);

    // The offset of the first key line of that name in the section, or None.
    std::size_t FindKey(TSectionKeys& keys, std::string_view name) const;

    // Every line from offset from on has moved by delta bytes.
    void Shift(std::size_t from, std::ptrdiff_t delta);
};

}  // namespace velmora
