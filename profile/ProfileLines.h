// The lines of a settings file: what a line is (a section header, a key, anything else), the
// file's bytes split into lines of UTF-8, and the names and values a line can hold. Private
// to the settings file layer.
#pragma once

#include "profile/ProfileEncoding.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::profile {

enum class TLineKind { Other, Section, Key };

// What a line of the file is, with its name (of a section or a key) and its value as views
// into the line's UTF-8 text. Lines of kind Other (blank lines, comments, junk) are carried
// along untouched.
struct TLineInfo {
    TLineKind Kind = TLineKind::Other;
    std::string_view Name;
    std::string_view Value;
    std::size_t ValueBegin = 0;  // where the value starts in the line
};

TLineInfo ParseLine(std::string_view text);

// The file's bytes split into lines: the byte-order mark, the line-end style and whether
// the last line has a line end are noted, and each line is handed on in UTF-8.
struct TFileText {
    bool Bom = false;       // kept when the file had one
    bool Crlf = false;      // the file's own line end: that of its first line
    bool FinalEol = true;   // whether the last line ends with a line end
    std::string_view Body;  // the bytes after the byte-order mark

    // Text converted from UTF-16 has had its byte-order mark taken off already: a U+FEFF
    // that follows it is text.
    TFileText(std::string_view bytes, bool utf8) : Body(bytes) {
        if (utf8 && Body.substr(0, Utf8Bom.size()) == Utf8Bom) {
            Bom = true;
            Body.remove_prefix(Utf8Bom.size());
        }
        const std::size_t newline = Body.find('\n');
        Crlf = newline != std::string_view::npos && newline > 0 && Body[newline - 1] == '\r';
        FinalEol = Body.empty() || Body.back() == '\n';
    }

    // Calls visit(text) for each line. A line that is not valid UTF-8 is Windows-1252 and
    // handed on converted.
    template <typename F>
    void ForEachLine(F&& visit) const {
        std::string_view rest = Body;
        std::string converted;
        while (!rest.empty()) {
            const std::size_t newline = rest.find('\n');
            std::string_view text = rest.substr(0, newline);
            rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
            // Carriage returns before the line end belong to it, however many a file that
            // went through several conversions has.
            while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
            if (!IsValidUtf8(text)) {
                converted = Cp1252ToUtf8(text);
                text = converted;
            }
            visit(text);
        }
    }
};

// The file holds one name or value per line and UTF-8 only: anything that would read back
// otherwise, or add or change other lines, is refused (std::invalid_argument) before the
// file is touched.
void CheckWrite(std::string_view section, std::string_view key, std::string_view value);

}  // namespace velmora::profile
