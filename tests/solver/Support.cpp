// The test helpers.
#include "Support.h"

#include <algorithm>
#include <deque>
#include <random>
#include <unordered_set>

#include "engine/Notation.h"
#include "engine/Rules.h"
#include "solver/Position.h"

namespace velmora::test {

namespace {

// The very table as text: the tests' own visited set, independent of the solver's keys.
std::string TextOf(const TGame& game) {
    std::string text;
    for (int row = 0; row < RowCount; ++row) text += RowText(game, row) + "\n";
    return text;
}

}  // namespace

std::string RowSuits(int first, int second) {
    // Rows r and r + 4 get the same suit. With first 2 and second 1 the order is clubs, hearts,
    // spades, diamonds, twice over.
    const int order[4] = {first, second, PartnerSuit(first), PartnerSuit(second)};
    std::string suits;
    for (int row = 0; row < RowCount; ++row) suits += SuitLetter(order[row % 4]);
    return suits;
}

std::vector<std::string> SolvedRows(const std::string& suits) {
    std::vector<std::string> rows;
    for (char suit : suits) {
        std::string text;
        // Each card adds its own trailing space, so the "--" of column 12 can follow directly.
        for (const char* rank : {"2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K"})
            text += std::string(rank) + suit + " ";
        rows.push_back(text + "--");
    }
    return rows;
}

TGame RunMoveSpoilsTable() {
    return TableOfRows(
        {
            "2C 3C 4C 5C 6C 7C 8C 9C TC JC KD QD KS",
            "2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KH --",
            "2S 3S 4S 5S 6S 7S 8S 9S TS JS QS KS --",
            "2D 3D 4D 5D 6D 7D 8D 9D TD JD -- KC --",
            "2C 3C 4C 5C 6C 7C 8C 9C TC JC QC KC --",
            "2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KH --",
            "2S 3S 4S 5S 6S 7S 8S 9S TS JS QS -- --",
            "2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD QC",
        },
        RowSuits(2, 1));
}

TPlayRecord RecordOfMoves(std::int32_t game, int first, int second,
                          const std::vector<std::array<int, 4>>& moves) {
    const TGame dealt = DealNumberedGame(game);
    TPlayRecord record;
    record.Game = game;
    // The ace places are looked up in the table as dealt, before WithAces is applied to it below.
    record.Aces = {{first, AcePlace(dealt, first)}, {second, AcePlace(dealt, second)}};
    for (const auto& m : moves)
        record.Moves.push_back(TMove{TPlace::At(m[0], m[1]), TPlace::At(m[2], m[3])});
    // The cards are not given by the caller: replaying the moves from the table after the ace
    // choice yields them.
    record.Cards = ReplayMoves(WithAces(dealt, TAceChoice{first, second}), record.Moves).Cards;
    return record;
}

TPlayRecord GameFiveComingBack() {
    const std::vector<std::array<int, 4>> moves = {
        {12, 4, 7, 5}, {1, 3, 7, 3}, {6, 2, 11, 3}, {7, 2, 12, 3}, {5, 6, 5, 0}, {0, 0, 11, 7},
        {8, 7, 12, 6}, {7, 3, 6, 2}, {5, 5, 0, 0},  {1, 6, 12, 4}, {6, 0, 7, 3}, {12, 6, 1, 6},
        {7, 4, 8, 7},  {4, 1, 7, 4}, {3, 3, 5, 6},  {1, 6, 12, 6}};
    return RecordOfMoves(5, 3, 1, moves);
}

TGame ScrambledTable(std::uint32_t seed, int minKeep) {
    std::mt19937 rng(seed);
    const int first = static_cast<int>(rng() % 4);
    // The second suit takes the other colour: a red first (0 or 1) gives 2 or 3, a black first
    // gives 0 or 1.
    const int second = (IsRedSuit(first) ? 2 : 0) + static_cast<int>(rng() % 2);
    const std::string suits = RowSuits(first, second);
    TGame game;
    std::vector<TPlace> places;
    std::vector<TCell> cards;
    for (int row = 0; row < RowCount; ++row) {
        const int suit = *SuitOfLetter(suits[static_cast<std::size_t>(row)]);
        // keep runs from minKeep to 12, so 7 gives 7 to 12. Column 12 is therefore never kept, and
        // all eight empty places join the shuffle. minKeep must stay below 13, or the modulus is
        // zero.
        const int keep = minKeep + static_cast<int>(rng() % static_cast<unsigned>(13 - minKeep));
        for (int col = 0; col < ColCount; ++col) {
            const TCell solved = col < 12 ? TCell{static_cast<std::int8_t>(col),
                                                  static_cast<std::int8_t>(suit), StateDealt}
                                          : TCell{-1, NoSuit, StateDealt};
            if (col < keep) {
                game.Board[col][row] = solved;
            } else {
                places.push_back(TPlace::At(col, row));
                cards.push_back(solved);
            }
        }
    }
    // A seed's table depends on the order of all draws above, and on the standard library too,
    // since the standard does not fix how std::shuffle uses the generator. Tests that name seeds
    // rely on both.
    std::shuffle(cards.begin(), cards.end(), rng);
    for (std::size_t i = 0; i < places.size(); ++i) game.Cell(places[i]) = cards[i];
    // Only board cells were filled in above; going through the row texts lets TableOfRows build
    // the complete game.
    std::vector<std::string> rows;
    for (int row = 0; row < RowCount; ++row) rows.push_back(RowText(game, row));
    return TableOfRows(rows, suits);
}

TExhaustive ExhaustiveSearch(const TGame& start, std::uint64_t maxStates, bool runMovesOnly,
                             bool runCardsStay, const TKeySet& avoid) {
    TExhaustive result;
    std::unordered_set<std::string> seen{TextOf(start)};
    std::deque<TGame> queue{start};
    while (!queue.empty()) {
        const TGame game = queue.front();
        queue.pop_front();
        ++result.States;
        result.Best = std::max(result.Best, Points(game));
        // The table that exceeds the limit is still counted and scored, but not expanded. A space
        // of exactly maxStates tables completes; on an early return Complete stays false and Best
        // covers only the tables taken so far.
        if (result.States > maxStates) return result;
        std::vector<std::pair<TPlace, int>> moves;
        std::vector<bool> intoRun;
        ForEachLegalMove(game, [&](TPlace from, int target) {
            // A run of n cards fills columns 0 to n - 1, so a run of 3 holds back the cards in
            // columns 0, 1 and 2.
            if (runCardsStay && InPlaceRun(game, from.Row) > from.Col) return;
            moves.emplace_back(from, target);
            const TPlace gap = game.Gaps[target];
            // A gap whose column equals the run's length lies right behind the run: after nine
            // cards in place, that is column 9.
            intoRun.push_back(InPlaceRun(game, gap.Row) == gap.Col);
        });
        // This needs the full list of moves first. Moves dropped by runCardsStay are not in it, so
        // they cannot rule out the others.
        const bool anyIntoRun = std::find(intoRun.begin(), intoRun.end(), true) != intoRun.end();
        for (std::size_t m = 0; m < moves.size(); ++m) {
            if (runMovesOnly && anyIntoRun && !intoRun[m]) continue;
            TGame next = game;
            MoveCardInModel(next, moves[m].first, moves[m].second);
            // Checked before the table is marked seen or queued, so avoided tables are neither
            // counted nor scored. The start itself is not checked.
            if (avoid.count(TableKey(next)) > 0) continue;
            // Marking on queueing, not on taking out, keeps a table reached by several paths from
            // being queued twice.
            if (seen.insert(TextOf(next)).second) queue.push_back(next);
        }
    }
    // Complete refers to the space left by the two flags and avoid, not to every legal move.
    result.Complete = true;
    return result;
}

}  // namespace velmora::test
