// Where Velmora.ini lives.
#include "profile/SettingsPlace.h"

#include <cstdlib>

#include "profile/SettingsKeys.h"

namespace velmora {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

std::string SettingsFilePath() {
    // A folder without the slashes that may end it ("/" becomes empty), as Qt joins it.
    const auto folder = [](std::string path) {
        while (!path.empty() && path.back() == '/') path.pop_back();
        return path;
    };
    std::string base = folder(Environment("XDG_CONFIG_HOME"));
    if (Environment("XDG_CONFIG_HOME").empty()) base = folder(Environment("HOME")) + "/.config";
    return base + "/velmora/" + ini::FileBaseName;
}

}  // namespace velmora
