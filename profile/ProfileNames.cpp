// Names of sections and keys compared and hashed without letter case (ASCII and Latin-1).
#include "profile/ProfileNames.h"

#include <cstddef>

namespace velmora::profile {

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (x == 0xC3 && y == 0xC3 && i + 1 < a.size()) {
            auto fold = [](unsigned char c) {
                return (c >= 0x80 && c <= 0x9E && c != 0x97) ? c + 0x20 : c;
            };
            ++i;
            if (fold(static_cast<unsigned char>(a[i])) != fold(static_cast<unsigned char>(b[i])))
                return false;
            continue;
        }
        if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
        if (x != y) return false;
    }
    return true;
}

std::uint64_t NameHash(std::string_view s) {
    std::uint64_t h = 14695981039346656037u;
    const auto mix = [&h](unsigned char c) {
        h ^= c;
        h *= 1099511628211u;
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c == 0xC3 && i + 1 < s.size()) {
            mix(c);
            c = static_cast<unsigned char>(s[++i]);
            mix((c >= 0x80 && c <= 0x9E && c != 0x97) ? c + 0x20 : c);
            continue;
        }
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        mix(c);
    }
    return h;
}

}  // namespace velmora::profile
