// The settings file's integer rule: decimal with an optional sign, "0x"/"0X" or "$"
// hexadecimal, nothing outside 32 bits.
#include "profile/ProfileInteger.h"

#include "profile/ProfileFile.h"
#include "profile/ProfileNames.h"

#include <string_view>

namespace velmora {

using profile::Trim;

namespace {

// Hexadecimal digits up to 0xFFFFFFFF, taken as a 32-bit two's complement number.
bool ParseHex(std::string_view digits, bool negative, std::int32_t& value) {
    if (digits.empty()) return false;
    std::uint64_t total = 0;
    for (const char c : digits) {
        int d;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else {
            return false;
        }
        // The range test after each digit keeps total at 32 bits before the next multiplication,
        // so the 64-bit sum cannot overflow however long the text is, and leading zeros cost
        // nothing.
        total = total * 16 + static_cast<std::uint64_t>(d);
        if (total > 0xFFFFFFFFu) return false;
    }
    auto bits = static_cast<std::uint32_t>(total);
    // Negation wraps modulo 2^32: "-$10" turns 0x10 into 0xFFFFFFF0, which is -16. Without a sign,
    // "$FFFFFFFF" is already -1.
    if (negative) bits = 0u - bits;
    value = static_cast<std::int32_t>(bits);
    return true;
}

}  // namespace

bool ParseProfileInteger(const std::string& text, std::int32_t& value) {
    std::string_view s = Trim(text);
    // A bare "0x" falls through to the decimal loop and fails there at the "x". So does "-0x10",
    // since this test comes before the sign is taken off; only "$" may follow a sign.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        return ParseHex(s.substr(2), false, value);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (!s.empty() && s[0] == '$') return ParseHex(s.substr(1), negative, value);
    if (s.empty()) return false;
    std::uint64_t total = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
        total = total * 10 + static_cast<std::uint64_t>(c - '0');
        // The bound here is 2^31, one more than a positive number may reach, so that "-2147483648"
        // gets through; the test after the loop refuses the same digits without a minus.
        if (total > 2147483648u) return false;
    }
    if (!negative && total > 2147483647u) return false;
    value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(total))
                     : static_cast<std::int32_t>(total);
    return true;
}

std::int32_t profile::IntegerOf(const std::string& text, std::int32_t defaultValue) {
    std::int32_t value = 0;
    return ParseProfileInteger(text, value) ? value : defaultValue;
}

}  // namespace velmora
