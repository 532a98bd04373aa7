// The command line's language: the settings file's Lang key, then the desktop's locale.
#include "profile/HelpLanguage.h"

#include <cstdint>

#include "profile/ProfileFile.h"
#include "profile/SettingsKeys.h"
#include "profile/SettingsPlace.h"

namespace velmora {

std::optional<bool> StoredDutch(const std::string& settingsPath) {
    // No value can hold a line break, so this default means the key is absent.
    const std::string absent = "\n";
    try {
        const std::string text =
            TProfileFile(settingsPath).ReadString(ini::SectionOptions, ini::KeyLang, absent);
        std::int32_t value = 0;
        if (text == absent || !ParseProfileInteger(text, value)) return std::nullopt;
        return value != 0;
    } catch (...) {
        // A file that cannot be read names no language.
        return std::nullopt;
    }
}

bool DesktopDutch() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string locale = EnvironmentText(name);
        if (locale.empty()) continue;
        return locale.rfind("nl", 0) == 0 &&
               (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
    }
    return false;
}

bool CommandLineDutch(const std::string& settingsPath) {
    return StoredDutch(settingsPath).value_or(DesktopDutch());
}

}  // namespace velmora
