// The points bound the quick way against the same bound by full passes over the table (the
// way it was first worked out, simple enough to trust), at every table of random walks from
// many kinds of start.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "Support.h"
#include "bench/solver/BoundPasses.h"
#include "engine/Notation.h"
#include "engine/PlayRecord.h"
#include "engine/Rules.h"
#include "solver/Bound.h"
#include "solver/Position.h"

namespace velmora {
namespace {

// What the tables of one kind of start showed: how many, and which bounds.
struct TSeen {
    int Tables = 0;
    std::set<int> Bounds;
};

// A move: the card's place and the index of the empty place it goes to.
using TStep = std::pair<TPlace, int>;
using TSteps = std::function<std::vector<TStep>(const TGame&)>;

std::vector<TStep> LegalSteps(const TGame& game) {
    std::vector<TStep> steps;
    ForEachLegalMove(game, [&](TPlace from, int gapIdx) { steps.emplace_back(from, gapIdx); });
    return steps;
}

// After the first ace, before the second: the moves the rules would allow into the four empty
// places that the first ace's half of the ace column left (the engine makes no moves before
// the ace column is complete, but the bound must hold there as well). A card may follow an
// Ace still on the table.
std::vector<TStep> FirstHalfSteps(const TGame& game) {
    std::vector<TStep> steps;
    for (int gapIdx = 0; gapIdx < 4; ++gapIdx) {
        const TPlace gap = game.Gaps[gapIdx];
        int suit = game.AceSuits[gap.Row];
        int rank = 0;
        if (gap.Col > 0) {
            const TCell left = game.Board[gap.Col - 1][gap.Row];
            suit = left.Suit;
            rank = left.Rank + 1;
        }
        if (suit < 0 || suit > 3 || rank > KingRank) continue;
        for (const TPlace p : game.CardPlaces[rank][suit].Items)
            if (p.Col >= 0) steps.emplace_back(p, gapIdx);
    }
    return steps;
}

// The start and every table of a random walk from it (each move as likely) to a table with
// no move left, or for at most maxMoves moves.
void ExpectSameBoundsOnAWalk(TGame table, std::mt19937_64& rng, int maxMoves, const TSteps& stepsOf,
                             TSeen& seen) {
    for (int move = 0;; ++move) {
        const int quick = PointsBound(table);
        ++seen.Tables;
        seen.Bounds.insert(quick);
        ASSERT_EQ(quick, PointsBoundByPasses(table)) << TableText(table);
        if (move == maxMoves) return;
        const std::vector<TStep> steps = stepsOf(table);
        if (steps.empty()) return;
        const TStep& step = steps[rng() % steps.size()];
        MoveCardInModel(table, step.first, step.second);
    }
}

// A solved table of the given row suits (the letters of TableOfRows, '-' for a row without
// its ace) in which every row is turned round by a random number of places and the rows are
// dealt out again in a random order: rows of one suit, in rows of another suit or of their
// own, with their Kings and empty places anywhere, also in column 0. In about one row in
// three, two places are exchanged as well.
TGame TurnedRows(std::mt19937_64& rng, const std::string& suits) {
    const std::string sorted = "DCHSDCHS";
    std::vector<std::vector<std::string>> rows;
    for (char suit : sorted) {
        std::vector<std::string> row;
        for (const char* rank : {"2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K"})
            row.push_back(std::string(rank) + suit);
        row.push_back("--");
        std::rotate(row.begin(), row.begin() + static_cast<long>(rng() % 13), row.end());
        if (rng() % 3 == 0) std::swap(row[rng() % 13], row[rng() % 13]);
        rows.push_back(row);
    }
    std::shuffle(rows.begin(), rows.end(), rng);
    std::vector<std::string> texts;
    for (const auto& row : rows) {
        std::string text;
        for (const std::string& cell : row) text += cell + " ";
        texts.push_back(text);
    }
    return TableOfRows(texts, suits);
}

// A table of the given row suits with its eight empty places side by side in one row, from a
// column near the left, and the cards shuffled over the other places; in about every second
// row, the first cards lie in their own places.
TGame EmptyPlacesSideBySide(std::mt19937_64& rng, const std::string& suits) {
    std::vector<std::string> cards;
    for (char suit : std::string("DCHS"))
        for (const char* rank : {"2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K"})
            for (int copy = 0; copy < 2; ++copy) cards.push_back(std::string(rank) + suit);
    const int emptyRow = static_cast<int>(rng() % RowCount);
    const int firstEmpty = static_cast<int>(rng() % 6);
    std::vector<std::vector<std::string>> rows(RowCount, std::vector<std::string>(ColCount));
    for (int row = 0; row < RowCount; ++row) {
        const int kept = row == emptyRow || rng() % 2 == 0 ? 0 : static_cast<int>(rng() % 8);
        for (int col = 0; col < kept; ++col) {
            const std::string own =
                std::string("23456789TJQK").substr(col, 1) + suits[static_cast<std::size_t>(row)];
            rows[row][col] = own;
            cards.erase(std::find(cards.begin(), cards.end(), own));
        }
    }
    for (int col = firstEmpty; col < firstEmpty + 8; ++col) rows[emptyRow][col] = "--";
    std::shuffle(cards.begin(), cards.end(), rng);
    std::vector<std::string> texts;
    for (auto& row : rows) {
        std::string text;
        for (std::string& cell : row) {
            if (cell.empty()) {
                cell = cards.back();
                cards.pop_back();
            }
            text += cell + " ";
        }
        texts.push_back(text);
    }
    return TableOfRows(texts, suits);
}

TEST(PointsBound, EqualsTheBoundByPasses) {
    const struct {
        const char* What;
        // Draws the start of walk number i.
        std::function<TGame(std::mt19937_64&, int)> Start;
        TSteps Steps = LegalSteps;
    } kinds[] = {
        {"positions of random play and the walks on from them",
         [](std::mt19937_64& rng, int i) {
             return std::get<TGame>(ReplayRecord(RandomPosition(rng, 20 * (i % 6))));
         }},
        {"dealt games after the first ace, and moves into its empty places",
         [](std::mt19937_64& rng, int) {
             TGame t = DealNumberedGame(1 + static_cast<int>(rng() % 100));
             PlaceAces(t, 0, static_cast<int>(rng() % 4));
             return t;
         },
         FirstHalfSteps},
        {"scrambled tables of the solver tests, from 2 to 12 cards kept",
         [](std::mt19937_64& rng, int i) {
             return test::ScrambledTable(static_cast<std::uint32_t>(rng()), 2 + i % 11);
         }},
        {"the eight empty places side by side in one row",
         [](std::mt19937_64& rng, int) {
             const int first = static_cast<int>(rng() % 4);
             const int second = (IsRedSuit(first) ? 2 : 0) + static_cast<int>(rng() % 2);
             return EmptyPlacesSideBySide(rng, test::RowSuits(first, second));
         }},
        {"rows of one suit turned round, with the ace column of a game",
         [](std::mt19937_64& rng, int i) {
             const int first = static_cast<int>(rng() % 4);
             const int second = (IsRedSuit(first) ? 2 : 0) + i % 2;
             return TurnedRows(rng, test::RowSuits(first, second));
         }},
        {"rows of one suit turned round, with an ace column no game has",
         [](std::mt19937_64& rng, int i) {
             const char* const suits[] = {"DHCSHDSC", "DDCCHHSS", "DCHS----",
                                          "----DCHS", "HHHHHHHH", "D-C-H-S-"};
             return TurnedRows(rng, suits[i % 6]);
         }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.What);
        std::mt19937_64 rng(21);
        TSeen seen;
        for (int i = 0; i < 300; ++i) {
            ExpectSameBoundsOnAWalk(kind.Start(rng, i), rng, 150, kind.Steps, seen);
            if (HasFatalFailure()) return;
        }
        // The sample must hold more than a few bounds for the comparison to mean anything.
        EXPECT_GE(seen.Bounds.size(), 5u) << seen.Tables << " tables";
    }
}

}  // namespace
}  // namespace velmora
