// Constant tables of the card labels.
#include "view/CardTexts.h"

namespace velmora {

const TRankTexts& DutchRankTexts() {
    static const TRankTexts texts = [] {
        TRankTexts t;
        t[AceRank] = QStringLiteral("   A");
        for (int r = 0; r <= 7; ++r) t[r] = QStringLiteral("   ") + QChar('2' + r);
        t[8] = QStringLiteral("  1O");
        t[9] = QStringLiteral("   B");
        t[10] = QStringLiteral("   V");
        t[11] = QStringLiteral("   H");
        return t;
    }();
    return texts;
}

const TSuitTexts& SuitTexts() {
    static const TSuitTexts texts = [] {
        TSuitTexts t;
        const char16_t codes[4] = {0xA8, 0xA9, 0xA7, 0xAA};
        for (int s = 0; s < 4; ++s) t[s] = QStringLiteral("  ") + QChar(codes[s]);
        return t;
    }();
    return texts;
}

}  // namespace velmora
