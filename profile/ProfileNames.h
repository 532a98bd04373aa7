// How the settings file tells names apart: the blanks that do not count around names and
// values, and letter case folded alike for comparing and hashing. Private to the settings
// file layer.
#pragma once

#include <cstdint>
#include <string_view>

namespace velmora::profile {

// The blanks the profile functions trim around names and values.
inline bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

inline std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Letter case folding of ASCII and of the Latin-1 letters (U+00C0..U+00DE but for the
// multiplication sign), on UTF-8: both fold without changing the length, so two names are
// compared byte by byte.
bool SameName(std::string_view a, std::string_view b);

// A hash that is equal for two names SameName finds equal: the same walk, folded alike.
std::uint64_t NameHash(std::string_view s);

}  // namespace velmora::profile
