// Registering a player name in Velmora.ini.
#include "profile/NameRegistry.h"

#include <algorithm>

#include "engine/Model.h"
#include "profile/SettingsKeys.h"

namespace velmora {

std::int32_t RegisterName(const TProfileFile& file, const std::string& name, bool isNew) {
    std::int32_t count = 0;
    // Read, count and write under one lock and as one change of the file: a second copy
    // registering at the same moment counts after this one, and a kill part way leaves the
    // file as it was before.
    file.Update([&](TProfileEdit& edit) {
        // A negative count from a damaged file means no names.
        count = std::max(0, edit.ReadInteger(ini::SectionNames, ini::KeyNum, 0));
        if (isNew) {
            count = CheckedAdd(count, 1);
            edit.WriteInteger(ini::SectionNames, ini::KeyNum, count);
            edit.WriteString(ini::SectionNames, ini::KeyNamePrefix + std::to_string(count), name);
        }
        edit.WriteString(ini::SectionNames, ini::KeyLastName, name);
    });
    return count;
}

TRegisteredNames ReadRegisteredNames(const TProfileEdit& file, std::int32_t most) {
    TRegisteredNames names;
    names.Count = std::max(0, file.ReadInteger(ini::SectionNames, ini::KeyNum, 0));
    const std::int32_t listed = std::min(names.Count, most);
    for (std::int32_t k = 1; k <= listed; ++k)
        names.Names.push_back(
            file.ReadString(ini::SectionNames, ini::KeyNamePrefix + std::to_string(k), ""));
    names.Last = file.ReadString(ini::SectionNames, ini::KeyLastName, "");
    return names;
}

}  // namespace velmora
