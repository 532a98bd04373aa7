// The text encodings a settings file comes in: UTF-8 (with or without its byte-order mark),
// Windows-1252 on lines that are not UTF-8, and UTF-16 with its byte-order mark. Private to
// the settings file layer.
#pragma once

#include <string>
#include <string_view>

namespace velmora::profile {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s);

// UTF-16, as Notepad saves a file as "Unicode" (with its byte-order mark) and as other
// editors save it without one.
enum class TEncoding { Utf8, Utf16Le, Utf16Be };

// The encoding of a file's bytes, and in mark whether a UTF-16 file begins with its
// byte-order mark. Without a mark, UTF-16 is told by its zero bytes: text of ASCII and
// Latin-1, as a settings file holds, is in UTF-16 a zero byte and a character byte in every
// pair, always on the same side, where UTF-8 text has no zero byte at all. Anything else is
// UTF-8 (or Windows-1252 line by line), as before.
TEncoding EncodingOf(std::string_view bytes, bool* mark = nullptr);

// Valid UTF-8 in UTF-16, with the byte-order mark or without.
std::string Utf8ToUtf16(std::string_view s, bool bigEndian, bool mark = true);

// The file's bytes as 8-bit text: UTF-16 converted to UTF-8 (without its mark, and without an
// odd last byte, which is half of no character), anything else as it is. The view points
// into bytes or into converted.
std::string_view EightBitText(std::string_view bytes, std::string& converted);

// Windows-1252, the code page the file was written in on Windows. Its five unassigned
// bytes become the C1 controls of the same number, as Windows itself converts them.
std::string Cp1252ToUtf8(std::string_view s);

}  // namespace velmora::profile
