// The four options as Velmora.ini keeps them ([Options] Large, Color, Fast, Lang): program-wide
// values that ReadOptions and WriteOptions carry to and from the file, and that the window
// and the dialogs read. They start false, as the program's state always has. Beside them the
// look of the cards ([Options] Deck and Motion, ReadOptions and WriteLookOptions).
#pragma once

#include <string>

namespace velmora {

inline bool OptionLarge = false;
inline bool OptionColor = false;
inline bool OptionFast = false;
inline bool OptionDutch = false;

// The deck of card pictures by its folder name; empty (or a deck not found): the cards as
// texts, the program's own look.
inline std::string OptionDeck;
// Whether moves slide and a win is celebrated.
inline bool OptionMotion = true;

}  // namespace velmora
