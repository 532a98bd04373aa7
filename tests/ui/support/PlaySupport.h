// Play on the offscreen window by real clicks: the legal moves of a table by the engine's own
// rule, and a game played to its end.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/Rules.h"
#include "support/FormFixture.h"

namespace velmora::test {

struct TMove {
    TPlace Card;
    TPlace Gap;
};

// Every legal move of the table, by the engine's own rule.
inline std::vector<TMove> LegalMoves(const TGame& g) {
    std::vector<TMove> moves;
    ForEachLegalMove(g, [&](TPlace card, int gapIdx) { moves.push_back({card, g.Gaps[gapIdx]}); });
    return moves;
}

// The table as a string, to recognise a table seen before.
inline std::string TableKey(const TGame& g) {
    std::string key;
    for (int c = 0; c < ColCount; ++c)
        for (int r = 0; r < RowCount; ++r) {
            key += static_cast<char>(g.Board[c][r].Rank + 2);
            key += static_cast<char>(g.Board[c][r].Suit + 2);
        }
    return key;
}

// Chooses the aces of diamonds and clubs and then moves card by card, by a click on the card
// and one on the empty place, never back to a table seen before, until every empty place is
// blocked. False when the game could not be brought to its end that way.
inline bool PlayToTheEnd(TFormFixture& fx) {
    TFormVelmora& f = *fx.Form;
    fx.ChooseAces(0, 2);
    std::set<std::string> seen{TableKey(f.Game)};
    for (int step = 0; step < 2000; ++step) {
        if (f.LabelFree->Caption() == QLatin1String("0")) return true;
        bool moved = false;
        for (const TMove& m : LegalMoves(f.Game)) {
            TGame next = f.Game;
            MoveCardInModel(next, m.Card, FindTarget(next, m.Card, m.Gap));
            if (!seen.insert(TableKey(next)).second) continue;
            fx.Left(m.Card);
            fx.Left(m.Gap);
            moved = true;
            break;
        }
        if (!moved) return false;
    }
    return false;
}

}  // namespace velmora::test
