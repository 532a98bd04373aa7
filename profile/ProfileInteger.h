// Integers as the settings file writes them: decimal with a sign, "0x" and "$" hexadecimal.
// Private to the settings file layer; the rule itself is ParseProfileInteger in
// profile/ProfileFile.h.
#pragma once

#include <cstdint>
#include <string>

namespace velmora::profile {

// The integer the text holds by the file's rule, or the default when it holds none.
std::int32_t IntegerOf(const std::string& text, std::int32_t defaultValue);

}  // namespace velmora::profile
