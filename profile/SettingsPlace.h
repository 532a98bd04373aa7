// Where Velmora.ini lives, the one rule both programs follow (the game opens the file there,
// velmora-solve reads --help's language from it). Standard C++ only, without Qt.
#pragma once

#include <string>

namespace velmora {

// $XDG_CONFIG_HOME/velmora/Velmora.ini, and ~/.config/velmora/Velmora.ini when
// XDG_CONFIG_HOME is not set or empty. Asked afresh on every call.
std::string SettingsFilePath();

// The value of an environment variable; empty when it is not set.
std::string EnvironmentText(const char* name);

}  // namespace velmora
