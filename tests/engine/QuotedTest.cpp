// Text from outside as a message shows it: every character that shows nothing or turns the
// text around it (bidirectional controls, zero-width characters, other format characters,
// control characters, bytes that are no UTF-8) escaped, everything a reader can see kept.
#include <gtest/gtest.h>

#include <string>

#include "engine/Quoted.h"

namespace velmora {
namespace {

TEST(Quoted, EscapesWhatAReaderCannotSeeAndKeepsTheRest) {
    struct Case {
        const char* what;
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"plain text", "2C 0,0 -> 7,4", "'2C 0,0 -> 7,4'"},
        {"letters and signs of other scripts",
         "r\xC3\xA9"
         "el \xE2\x99\xA5 \xD7\xA9",
         "'r\xC3\xA9"
         "el \xE2\x99\xA5 \xD7\xA9'"},
        {"a backslash", "a\\u202E", "'a\\u202E'"},
        {"right-to-left override",
         "ab\xE2\x80\xAE"
         "cd",
         "'ab\\u202Ecd'"},
        {"left-to-right embedding to pop", "\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD",
         "'\\u202A\\u202B\\u202C\\u202D'"},
        {"isolates", "\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9",
         "'\\u2066\\u2067\\u2068\\u2069'"},
        {"zero-width space to right-to-left mark",
         "\xE2\x80\x8B\xE2\x80\x8C\xE2\x80\x8D\xE2\x80\x8E\xE2\x80\x8F",
         "'\\u200B\\u200C\\u200D\\u200E\\u200F'"},
        {"zero-width no-break space", "\xEF\xBB\xBFx", "'\\uFEFFx'"},
        {"word joiner and soft hyphen", "\xE2\x81\xA0\xC2\xAD", "'\\u2060\\u00AD'"},
        {"Arabic letter mark", "\xD8\x9C", "'\\u061C'"},
        {"line and paragraph separators", "\xE2\x80\xA8\xE2\x80\xA9", "'\\u2028\\u2029'"},
        {"a language tag above U+FFFF", "\xF3\xA0\x80\x81", "'\\U000E0001'"},
        {"C0 controls and DEL", "\x1B[2J\x7F\t", "'\\x1B[2J\\x7F\\x09'"},
        {"a C1 control", "\xC2\x85\xC2\x9B", "'\\u0085\\u009B'"},
        {"bytes that are no UTF-8", "\xFF\xC3(", "'\\xFF\\xC3('"},
        {"an overlong form and a surrogate", "\xC0\xAF\xED\xA0\x80", "'\\xC0\\xAF\\xED\\xA0\\x80'"},
        {"a sequence cut short at the end", "a\xE2\x80", "'a\\xE2\\x80'"},
        {"a long word, cut", std::string(61, 'x'), "'" + std::string(60, 'x') + "...'"},
        {"sixty characters, not cut", std::string(59, 'x') + "\xE2\x80\xAE",
         "'" + std::string(59, 'x') + "\\u202E'"},
    };
    for (const Case& c : cases) EXPECT_EQ(Quoted(c.text), c.shown) << c.what;
}

TEST(Escaped, KeepsAWholeNameUnquoted) {
    const std::string name = "/home/anna/" + std::string(100, 'p') + "/\xE2\x80\xAEnim.txt";
    EXPECT_EQ(Escaped(name), "/home/anna/" + std::string(100, 'p') + "/\\u202Enim.txt");
}

}  // namespace
}  // namespace velmora
