// Helpers of the solver tests: the row suits of an ace choice, small scrambled tables, and a
// plain breadth-first search of our own that the solver's answers are held against.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Model.h"
#include "engine/PlayRecord.h"
#include "engine/TableKey.h"

namespace velmora::test {

// The eight row suits of an ace choice as letters, such as "DCHSDCHS" (for TableOfRows).
std::string RowSuits(int first, int second);

// The rows of a won table of the given row suits, as TableOfRows reads them: in each, its
// suit's Two to King in place and then the empty place.
std::vector<std::string> SolvedRows(const std::string& suits);

// A solved table of the given row suits whose rows keep only their first keep[row] cards in
// place; all the other cards and the empty places of column 12 are shuffled among the
// places behind them (by seed). Small keep values give large spaces.
TGame ScrambledTable(std::uint32_t seed, int minKeep);

// A table whose only wins need a move that is not into a run while one into a run is open
// (the restarts' rule (b) loses it): rows headed clubs, hearts, spades, diamonds (twice);
// rows 0 and 6 want a King, and the King of diamonds in row 0 must move behind the Queen of
// diamonds at (11,0) before that Queen goes into row 3's run, which is open from the start.
TGame RunMoveSpoilsTable();

// A numbered game with the aces of first and then second clicked, and then the moves given
// as {from column, from row, to column, to row}, with the cards they move.
TPlayRecord RecordOfMoves(std::int32_t game, int first, int second,
                          const std::vector<std::array<int, 4>>& moves);

// Game 5 with the Ace of spades and then the Ace of hearts, after sixteen random moves: the
// last put the card at 1,6 (0-based) into 12,6, and the search from the table alone answers
// with the move back, although the game can be won without it.
TPlayRecord GameFiveComingBack();

struct TExhaustive {
    bool Complete = false;  // the whole space was searched within maxStates
    int Best = 0;           // the most points of any table reached
    std::uint64_t States = 0;
};

// Every table reachable from start, one by one from a queue, each seen table kept as its
// text: nothing clever, so that it can be trusted. With runMovesOnly, a move into a run, when there
// is one, is the only kind of move taken (the solver's restart phase's rule (b)); with
// runCardsStay, no card of an in-place run moves (rule (a)). No move goes to a table whose
// TableKey is in avoid.
TExhaustive ExhaustiveSearch(const TGame& start, std::uint64_t maxStates, bool runMovesOnly = false,
                             bool runCardsStay = false, const TKeySet& avoid = {});

}  // namespace velmora::test
