// Where Velmora.ini lives: $XDG_CONFIG_HOME/velmora/Velmora.ini (~/.config/velmora by
// default), and the one way the program opens it.
#pragma once

#include <string>

#include "shell/ProfileFile.h"

namespace velmora {

std::string SettingsFilePath();

// A fresh file object for one operation on Velmora.ini.
inline TProfileFile OpenSettings() {
    return TProfileFile(SettingsFilePath());
}

}  // namespace velmora
