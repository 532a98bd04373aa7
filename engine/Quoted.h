// Text from outside (a pasted position, a file name, a word of the command line) as a
// message shows it: nothing in it can change how the rest of the message is shown.
#pragma once

#include <string>

namespace velmora {

// The text with every character a reader cannot see, or that changes how the text around it
// is shown, written as an escape: a byte that is not UTF-8 as \xNN, a C0 control or DEL as
// \xNN, and a C1 control, a format character (the bidirectional controls U+202A..U+202E and
// U+2066..U+2069, the zero-width characters U+200B..U+200F, U+FEFF and the rest of their
// kind) or a line or paragraph separator as \uNNNN (\UNNNNNNNN above U+FFFF). A backslash
// stays as it is. At most maxChars characters are kept; "..." then marks the cut.
std::string Escaped(const std::string& text, int maxChars = 0x7FFFFFFF);

// A word of the text as a message quotes it: escaped, at most 60 characters, so one huge bad
// word makes no huge message, in single quotes.
std::string Quoted(const std::string& word);

}  // namespace velmora
