// The four options as Velmora.ini keeps them ([Options] Large, Color, Fast, Lang): program-wide
// values that ReadOptions and WriteOptions carry to and from the file, and that the window
// and the dialogs read. They start false, as the program's state always has.
#pragma once

namespace velmora {

inline bool OptionLarge = false;
inline bool OptionColor = false;
inline bool OptionFast = false;
inline bool OptionDutch = false;

}  // namespace velmora
