// The text encodings of the settings file: UTF-8 checked, UTF-16 converted both ways,
// Windows-1252 converted to UTF-8.
#include "profile/ProfileEncoding.h"

#include <cstdint>
#include <cstring>

namespace velmora::profile {

bool IsValidUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        // Eight ASCII bytes at a time: most of a settings file is ASCII.
        std::uint64_t eight;
        if (end - p >= 8 && (std::memcpy(&eight, p, 8), (eight & 0x8080808080808080u) == 0)) {
            p += 8;
            continue;
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        if (end - p <= extra) return false;
        if (p[1] < lo || p[1] > hi) return false;
        for (int i = 2; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
        }
        p += extra + 1;
    }
    return true;
}

namespace {

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

constexpr std::string_view Utf16LeBom = "\xFF\xFE";
constexpr std::string_view Utf16BeBom = "\xFE\xFF";

// The UTF-16 text after the byte-order mark in UTF-8. A surrogate without its partner becomes
// U+FFFD, so the result is always valid UTF-8; an odd last byte is dropped, so that a write
// never puts it back as a character of its own.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size() / 2 + bytes.size() / 4);
    const auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
    }
    return out;
}

}  // namespace

TEncoding EncodingOf(std::string_view bytes, bool* mark) {
    if (mark) *mark = true;
    if (bytes.substr(0, 2) == Utf16LeBom) return TEncoding::Utf16Le;
    if (bytes.substr(0, 2) == Utf16BeBom) return TEncoding::Utf16Be;
    if (mark) *mark = false;
    // A UTF-8 mark says UTF-8, whatever zero bytes follow.
    if (bytes.substr(0, Utf8Bom.size()) == Utf8Bom) return TEncoding::Utf8;
    // Without a mark, only text of U+0001..U+00FF is told, which is what a settings file of
    // ASCII and Latin-1 names holds: every pair of the file then has its zero on one side and
    // a character on the other. The whole file is asked, and no pair may differ: text that the
    // file layer writes in UTF-8 always holds three bytes without a zero in a row (a key, its
    // "=" and the line end), which no such pair has, so a write can never turn a file that was
    // not taken for UTF-16 into one. A UTF-16 file that is written a character beyond U+00FF
    // gets its mark (see Bytes()).
    const std::size_t pairs = bytes.size() / 2;
    if (pairs == 0) return TEncoding::Utf8;
    bool le = true, be = true;
    for (std::size_t i = 0; i < pairs && (le || be); ++i) {
        const bool first = bytes[2 * i] == '\0', second = bytes[2 * i + 1] == '\0';
        le = le && !first && second;
        be = be && first && !second;
    }
    if (le) return TEncoding::Utf16Le;
    if (be) return TEncoding::Utf16Be;
    return TEncoding::Utf8;
}

std::string Utf8ToUtf16(std::string_view s, bool bigEndian, bool mark) {
    std::string out(mark ? (bigEndian ? Utf16BeBom : Utf16LeBom) : std::string_view());
    out.reserve(2 + 2 * s.size());
    const auto put = [&](char32_t u) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    };
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        char32_t cp;
        if (*p < 0x80) {
            cp = *p++;
        } else if (*p < 0xE0) {
            cp = (p[0] & 0x1F) << 6 | (p[1] & 0x3F);
            p += 2;
        } else if (*p < 0xF0) {
            cp = (p[0] & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F);
            p += 3;
        } else {
            cp = (p[0] & 0x07) << 18 | (p[1] & 0x3F) << 12 | (p[2] & 0x3F) << 6 | (p[3] & 0x3F);
            p += 4;
        }
        if (cp >= 0x10000) {
            put(0xD800 + ((cp - 0x10000) >> 10));
            put(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            put(cp);
        }
    }
    return out;
}

std::string_view EightBitText(std::string_view bytes, std::string& converted) {
    bool mark = false;
    const TEncoding encoding = EncodingOf(bytes, &mark);
    if (encoding == TEncoding::Utf8) return bytes;
    converted = Utf16ToUtf8(bytes.substr(mark ? 2 : 0), encoding == TEncoding::Utf16Be);
    return converted;
}

std::string Cp1252ToUtf8(std::string_view s) {
    static constexpr char16_t High[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::string out;
    out.reserve(s.size() + s.size() / 2);
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80 && c < 0xA0) {
            AppendUtf8(out, High[c - 0x80]);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

}  // namespace velmora::profile
