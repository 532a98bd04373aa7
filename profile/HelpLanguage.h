// The language of what both programs say on the command line (--help, and velmora's
// one-line answers before any window opens): the settings file's when it names one,
// otherwise the desktop's. Standard C++ only, so that velmora-solve reads it without Qt.
#pragma once

#include <optional>
#include <string>

namespace velmora {

// Dutch (true) or English (false) as the file's [Options] Lang names it, read as the game
// reads it (0 English, any other whole number Dutch); nothing when the file cannot be read
// or holds no whole number under the key.
std::optional<bool> StoredDutch(const std::string& settingsPath);

// The desktop's language: the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty; Dutch for "nl" and its regions ("nl_NL.UTF-8", "nl_BE@euro"), English for any
// other and when none is set.
bool DesktopDutch();

// The settings file's language when it names one, otherwise the desktop's.
bool CommandLineDutch(const std::string& settingsPath);

}  // namespace velmora
