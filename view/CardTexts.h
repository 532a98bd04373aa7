// The texts of the card labels: the rank texts (four characters, right-aligned with
// blanks), the face letters of both languages and the suit codes of the symbol font.
#pragma once

#include <QString>

#include "engine/Model.h"

namespace velmora {

using TRankTexts = TRangeArray<QString, AceRank, KingRank>;
using TSuitTexts = TRangeArray<QString, 0, 3>;

// "   A", "   2" .. "   9", "  1O" (a one and the letter O), "   B", "   V", "   H".
const TRankTexts& DutchRankTexts();
// Two blanks and the symbol font's code for the suit: 0xA8, 0xA9, 0xA7, 0xAA.
const TSuitTexts& SuitTexts();

inline const char* const DutchFaceTexts[3] = {"   B", "   V", "   H"};
inline const char* const EnglishFaceTexts[3] = {"   J", "   Q", "   K"};

// The current language's rank texts; the main window fills them at start-up and on every
// change of language.
inline TRankTexts RankTexts;

}  // namespace velmora
