// The program-wide values that the main window and the dialogs share: the player, the game
// choice, the four options (kept with the settings file, profile/Options.h) and the dialogs'
// verdicts. They start zero-filled, as the program's state always has; FormCreate of the main
// window loads the options.
#pragma once

#include <QString>

#include <cstdint>

#include "profile/Options.h"

namespace velmora {

class TFormVelmora;
class TNameForm;
class TChoiceForm;
class TOptionForm;

inline QString PlayerName;
// -2 choice cancelled, 0 random game, 1..100 numbered game, 101 the old-game choice.
inline std::int32_t GameChoice = 0;
inline constexpr std::int32_t GameCancelled = -2;
inline constexpr std::int32_t GameOld = 101;

inline bool OptionDialogOK = false;
inline std::int32_t NameCount = 0;

// The forms that live for the whole run; the score list is made for each showing.
inline TFormVelmora* FormVelmora = nullptr;
inline TNameForm* NameForm = nullptr;
inline TChoiceForm* ChoiceForm = nullptr;
inline TOptionForm* OptionForm = nullptr;

// Back to the values of a fresh start (for tests that start the program several times).
inline void ResetGlobals() {
    PlayerName.clear();
    GameChoice = 0;
    OptionLarge = OptionColor = OptionFast = OptionDutch = false;
    OptionDeck.clear();
    OptionMotion = true;
    OptionDialogOK = false;
    NameCount = 0;
}

}  // namespace velmora
