// Placeholder until the settings file layer lands.
#include "shell/ProfileFile.h"

namespace velmora {

bool ParseProfileInteger(const std::string&, std::int32_t&) {
    return false;
}
std::string TProfileFile::ReadString(const std::string&, const std::string&,
                                     const std::string& d) const {
    return d;
}
std::int32_t TProfileFile::ReadInteger(const std::string&, const std::string&,
                                       std::int32_t d) const {
    return d;
}
bool TProfileFile::ReadBool(const std::string&, const std::string&, bool d) const {
    return d;
}
void TProfileFile::WriteString(const std::string&, const std::string&, const std::string&) const {}
void TProfileFile::WriteInteger(const std::string&, const std::string&, std::int32_t) const {}
void TProfileFile::WriteBool(const std::string&, const std::string&, bool) const {}

}  // namespace velmora
