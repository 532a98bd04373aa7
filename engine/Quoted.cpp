// Escaping text from outside for a message: the UTF-8 decoding and the characters that are
// shown escaped.
#include "engine/Quoted.h"

#include <cstdint>

namespace velmora {

namespace {

// Characters that show nothing or change how the text around them is shown: C1 controls,
// the format characters of Unicode (general category Cf) and the line and paragraph
// separators.
bool Invisible(std::uint32_t c) {
    struct TRange {
        std::uint32_t First, Last;
    };
    static constexpr TRange Ranges[] = {
        {0x0080, 0x009F},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},
        {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},
        {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},
        {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
        {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
        {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
    };
    for (const TRange& r : Ranges)
        if (c >= r.First && c <= r.Last) return true;
    return false;
}

// The length of the valid UTF-8 sequence at i and its code point; 0 when there is none.
std::size_t Decode(const std::string& text, std::size_t i, std::uint32_t& code) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
        code = byte;
        return 1;
    }
    if (byte < 0xC2 || byte > 0xF4) return 0;
    const std::size_t want = byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    if (i + want > text.size()) return 0;
    code = byte & (want == 2 ? 0x1F : want == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < want; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    const bool overlong = (want == 3 && code < 0x800) || (want == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) return 0;
    return want;
}

void AppendHex(std::string& out, std::uint32_t value, int digits) {
    static const char hex[] = "0123456789ABCDEF";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += hex[(value >> shift) & 15];
}

}  // namespace

std::string Escaped(const std::string& text, int maxChars) {
    std::string out;
    int chars = 0;
    std::size_t i = 0;
    while (i < text.size() && chars < maxChars) {
        std::uint32_t code = 0;
        const std::size_t length = Decode(text, i, code);
        if (length == 0 || code < 0x20 || code == 0x7F) {
            out += "\\x";
            AppendHex(out, static_cast<unsigned char>(text[i]), 2);
            i += 1;
        } else if (Invisible(code)) {
            out += code > 0xFFFF ? "\\U" : "\\u";
            AppendHex(out, code, code > 0xFFFF ? 8 : 4);
            i += length;
        } else {
            out.append(text, i, length);
            i += length;
        }
        ++chars;
    }
    if (i < text.size()) out += "...";
    return out;
}

std::string Quoted(const std::string& word) {
    return "'" + Escaped(word, 60) + "'";
}

}  // namespace velmora
