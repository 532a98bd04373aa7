// What a line of the settings file is, and which names and values a write may put in one.
#include "profile/ProfileLines.h"

#include "profile/ProfileNames.h"

#include <stdexcept>

namespace velmora::profile {

TLineInfo ParseLine(std::string_view text) {
    TLineInfo line;
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    // Blank and empty lines stay Other; past this point text[start] exists.
    if (start == text.size()) return line;
    if (text[start] == '[') {
        // A section header; a "[" without "]" names nothing.
        const std::size_t close = text.find(']', start + 1);
        // Whatever follows the first "]" is ignored: "[Game] x" is the section "Game".
        if (close != std::string_view::npos) {
            line.Kind = TLineKind::Section;
            line.Name = Trim(text.substr(start + 1, close - start - 1));
        }
        return line;
    }
    if (text[start] == ';') return line;  // a comment
    // The first "=" divides the line, so a value may hold more of them: "a=b=c" is key "a" with
    // value "b=c".
    const std::size_t equals = text.find('=', start);
    if (equals == std::string_view::npos) return line;
    line.Kind = TLineKind::Key;
    line.Name = Trim(text.substr(start, equals - start));
    // An offset into the text given, past the blanks: 6 for "key = 5". With an empty value it ends
    // at text.size(), where substr still gives an empty view.
    line.ValueBegin = equals + 1;
    while (line.ValueBegin < text.size() && IsBlank(text[line.ValueBegin])) ++line.ValueBegin;
    line.Value = Trim(text.substr(line.ValueBegin));
    return line;
}

namespace {

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

void CheckWrite(std::string_view section, std::string_view key, std::string_view value) {
    if (HasLineBreak(section) || section.find(']') != std::string_view::npos)
        throw std::invalid_argument("A settings section name cannot hold \"]\" or a line break");
    // The first character is tested after trimming because ParseLine skips leading blanks too: "
    // ;a" would be read back as a comment.
    const std::string_view k = Trim(key);
    if (HasLineBreak(key) || key.find('=') != std::string_view::npos ||
        (!k.empty() && (k.front() == '[' || k.front() == ';')))
        throw std::invalid_argument(
            "A settings key cannot hold \"=\" or a line break, nor begin with \"[\" or \";\"");
    if (HasLineBreak(value))
        throw std::invalid_argument("A settings value cannot hold a line break");
    // ForEachLine takes a line that is not valid UTF-8 for Windows-1252, so such bytes would come
    // back as other characters.
    if (!IsValidUtf8(section) || !IsValidUtf8(key) || !IsValidUtf8(value))
        throw std::invalid_argument("A settings name or value must be UTF-8 text");
}

}  // namespace velmora::profile
