// Where Velmora.ini lives.
#include "profile/SettingsPlace.h"

#include <cstdlib>

#include "profile/SettingsKeys.h"

namespace velmora {

std::string EnvironmentText(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string SettingsFilePath() {
    // A folder without the slashes that may end it ("/" becomes empty), as Qt joins it.
    const auto folder = [](std::string path) {
        while (!path.empty() && path.back() == '/') path.pop_back();
        return path;
    };
    std::string base = folder(EnvironmentText("XDG_CONFIG_HOME"));
    if (EnvironmentText("XDG_CONFIG_HOME").empty())
        base = folder(EnvironmentText("HOME")) + "/.config";
    return base + "/velmora/" + ini::FileBaseName;
}

}  // namespace velmora
