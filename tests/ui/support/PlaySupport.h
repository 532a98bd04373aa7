// Play on the offscreen window by real clicks: a set of tables seen, and a game played to its
// end.
#pragma once

#include <random>
#include <unordered_set>
#include <vector>

#include "engine/Move.h"
#include "engine/Rules.h"
#include "engine/TableKey.h"
#include "support/FormFixture.h"

namespace velmora::test {

// The tables seen so far, by the engine's key of the very table.
using TTableSet = std::unordered_set<TKey, TKeyHash>;

// Chooses the aces of diamonds and clubs and then moves card by card, by a click on the card
// and one on the empty place, never back to a table seen before, until every empty place is
// blocked. False when the game could not be brought to its end that way.
inline bool PlayToTheEnd(TFormFixture& fx) {
    TFormVelmora& f = *fx.Form;
    fx.ChooseAces(0, 2);
    TTableSet seen{TableKey(f.Game)};
    for (int step = 0; step < 2000; ++step) {
        if (f.LabelFree->Caption() == QLatin1String("0")) return true;
        bool moved = false;
        for (const TMove& m : LegalMoves(f.Game)) {
            TGame next = f.Game;
            MoveCardInModel(next, m.From, FindTarget(next, m.From, m.To));
            if (!seen.insert(TableKey(next)).second) continue;
            fx.Left(m.From);
            fx.Left(m.To);
            moved = true;
            break;
        }
        if (!moved) return false;
    }
    return false;
}

// The first legal move, by clicks on the card and the empty place, count times.
inline void PlayFirstMoves(TFormFixture& fx, int count) {
    for (int i = 0; i < count; ++i) {
        const std::vector<TMove> legal = LegalMoves(fx.Form->Game);
        QVERIFY(!legal.empty());
        fx.Left(legal.front().From);
        fx.Left(legal.front().To);
    }
}

// Legal moves picked at random by the seed, by clicks, until none is left (or 5000 made).
inline void PlayAtRandom(TFormFixture& fx, unsigned seed) {
    std::mt19937 rng(seed);
    for (int i = 0; i < 5000 && !LegalMoves(fx.Form->Game).empty(); ++i) {
        const std::vector<TMove> legal = LegalMoves(fx.Form->Game);
        const TMove m = legal[rng() % legal.size()];
        fx.Left(m.From);
        fx.Left(m.To);
    }
}

// Game 3 won, as velmora-solve answers it (docs/deals.md): a real deal that a player wins by
// clicks, for the counts of a deal kept, continued and won.
inline const char* WonGameThree() {
    return "game 3\n"
           "  aces: AH 12,2 then AC 4,3\n"
           "   1  JD 0,3 -> 12,2    2S 9,2 -> 0,3     4C 0,0 -> 9,2     2H 2,5 -> 0,0\n"
           "   5  JH 0,4 -> 7,0     2H 2,7 -> 0,4     6D 0,5 -> 2,7     2C 2,6 -> 0,5\n"
           "   9  TC 1,4 -> 2,2     3H 3,6 -> 1,4     4D 7,6 -> 4,3     QS 7,5 -> 6,6\n"
           "  13  5D 7,4 -> 8,7     8D 9,7 -> 7,4     4D 4,3 -> 2,5     6C 3,7 -> 4,4\n"
           "  17  7D 1,1 -> 3,7     7S 11,1 -> 2,6    KS 5,5 -> 7,6     8S 10,3 -> 3,6\n"
           "  21  4S 4,7 -> 1,1     8D 4,1 -> 4,7     4D 7,7 -> 4,3     KC 0,6 -> 7,7\n"
           "  25  2D 8,3 -> 0,6     KD 1,0 -> 8,3     3H 8,1 -> 1,0     6S 1,6 -> 12,4\n"
           "  29  3D 1,5 -> 1,6     3C 10,7 -> 1,5    4S 12,5 -> 4,1    7D 6,4 -> 12,5\n"
           "  33  6H 2,0 -> 6,4     4H 9,1 -> 2,0     TC 10,0 -> 8,1    JC 3,0 -> 9,1\n"
           "  37  5H 5,1 -> 3,0     QS 6,6 -> 11,1    8S 3,6 -> 10,0    5S 11,4 -> 5,1\n"
           "  41  6D 11,5 -> 9,7    QS 11,7 -> 6,6    QH 11,3 -> 11,4   QD 7,3 -> 10,3\n"
           "  45  TH 1,3 -> 7,3     3S 0,1 -> 1,3     2C 8,0 -> 0,1     8S 2,3 -> 3,6\n"
           "  49  4S 1,1 -> 2,3     3C 8,2 -> 1,1     JS 5,6 -> 8,2     3D 3,3 -> 5,6\n"
           "  53  5S 2,1 -> 3,3     4C 0,2 -> 2,1     2D 4,6 -> 0,2     7D 3,7 -> 10,7\n"
           "  57  QH 12,6 -> 8,0    9S 6,2 -> 4,6     KD 8,3 -> 11,3    JD 12,2 -> 11,5\n"
           "  61  TH 6,0 -> 6,2     7D 12,5 -> 3,7    8D 7,4 -> 11,7    7H 12,1 -> 7,4\n"
           "  65  JD 9,3 -> 12,2    JH 7,0 -> 8,3     KS 7,6 -> 12,1    QH 8,0 -> 9,3\n"
           "  69  QD 5,0 -> 12,5    KS 12,7 -> 7,6    9D 9,5 -> 12,7    8H 0,7 -> 9,5\n"
           "  73  2S 2,4 -> 0,7     4H 3,2 -> 2,4     JS 8,2 -> 5,0     QS 6,6 -> 6,0\n"
           "  77  4D 4,3 -> 6,6     6S 12,4 -> 4,3    KS 12,1 -> 7,0    JS 5,0 -> 8,2\n"
           "  81  KH 11,6 -> 12,4   8C 5,3 -> 11,6    7S 2,6 -> 5,3     4D 2,5 -> 2,6\n"
           "  85  4C 9,2 -> 2,5     9C 1,2 -> 12,6    3D 5,6 -> 1,2     TS 4,0 -> 5,6\n"
           "  89  6H 6,4 -> 4,0     7H 8,5 -> 5,0     QS 6,0 -> 9,2     8H 9,5 -> 6,0\n"
           "  93  KS 7,0 -> 12,1    9H 6,3 -> 7,0     8S 3,6 -> 6,3     TH 7,3 -> 8,0\n"
           "  97  5D 1,7 -> 3,6     3S 3,1 -> 1,7     5C 3,4 -> 3,1     9S 4,6 -> 7,3\n"
           " 101  6D 2,7 -> 4,6     4S 4,1 -> 2,7     6C 8,4 -> 4,1     5H 5,4 -> 3,4\n"
           " 105  7C 10,6 -> 5,4    8C 3,5 -> 6,4     5C 5,7 -> 3,5     9D 12,0 -> 5,7\n"
           " 109  QC 6,7 -> 10,6    TD 10,5 -> 6,7    JC 9,6 -> 3,2     9H 5,2 -> 9,6\n"
           " 113  7H 7,4 -> 12,0    9C 12,6 -> 7,4    TC 2,2 -> 8,4     4D 6,6 -> 2,2\n"
           " 117  JS 8,2 -> 6,6     9C 7,1 -> 12,6    TS 5,6 -> 7,1     7D 3,7 -> 5,6\n"
           " 121  5S 5,1 -> 3,7     7C 5,4 -> 5,1     JS 6,6 -> 8,2     8D 4,7 -> 6,6\n"
           " 125  6S 10,2 -> 4,7    KS 7,6 -> 10,2    9D 5,7 -> 7,6     7S 9,0 -> 5,7\n"
           " 129  JH 8,3 -> 9,0     TS 7,2 -> 8,3     JH 10,4 -> 7,2    8C 11,6 -> 10,4\n"
           " 133  KC 7,7 -> 11,6    7C 9,4 -> 5,4     JC 3,2 -> 9,4     5D 8,7 -> 3,2\n"
           " 137  JD 11,5 -> 7,7    QD 10,3 -> 8,7    KH 4,5 -> 10,3    6C 4,4 -> 4,5\n"
           " 141  6H 11,0 -> 4,4    7C 5,4 -> 5,5     7H 12,0 -> 5,4    9S 6,1 -> 11,0\n"
           " 145  8C 6,4 -> 6,1     8H 8,6 -> 6,4     TD 6,7 -> 8,6     8S 10,0 -> 6,7\n"
           " 149  QH 9,3 -> 10,0    JS 10,1 -> 9,3    TS 7,1 -> 12,0    9C 7,4 -> 7,1\n"
           " 153  9H 9,6 -> 7,4     JD 7,7 -> 9,6     9S 11,0 -> 7,7    QC 10,6 -> 10,1\n"
           " 157  KH 10,3 -> 11,0   QS 11,1 -> 10,3   KC 6,5 -> 11,1    QD 8,7 -> 10,6\n"
           " 161  TS 12,0 -> 8,7    8C 10,4 -> 6,5    9C 12,6 -> 7,5    TC 8,4 -> 8,5\n"
           " 165  TH 6,2 -> 8,4     JC 9,4 -> 9,5     JH 7,2 -> 9,4     QC 12,3 -> 10,5\n"
           " 169  KC 11,6 -> 11,5   KD 4,2 -> 11,6    6D 9,7 -> 4,2     QH 11,4 -> 10,4\n"
           " 173  7D 10,7 -> 5,2    KH 12,4 -> 11,4   8D 11,7 -> 6,2    JS 8,2 -> 9,7\n"
           " 177  QS 9,2 -> 10,7    9D 12,7 -> 7,2    KS 10,2 -> 11,7   TD 11,2 -> 8,2\n"
           " 181  JD 12,2 -> 9,2    QD 12,5 -> 10,2   KD 11,3 -> 11,2   KS 12,1 -> 11,3\n";
}

}  // namespace velmora::test
