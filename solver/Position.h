// The tables a search starts from (a numbered deal with its ace column played) and the replay
// of a solution through the engine's own moves.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/Model.h"
#include "engine/Move.h"
#include "engine/PlayRecord.h"
#include "engine/TableKey.h"

namespace velmora {

// The two aces the player clicks: the first ace's suit, then one suit of the other colour.
struct TAceChoice {
    int First = 0;
    int Second = 2;
    bool operator==(const TAceChoice&) const = default;
};

inline constexpr int AceChoiceCount = 8;

// Choice 0..7: the first ace's suit is index / 2, the second the (index % 2)-th suit of the
// other colour. Raises ERangeError outside 0..7.
TAceChoice AceChoiceOf(int index);

// Game n (1..MaxDealNumber) as the game deals it, with its card index.
TGame DealNumberedGame(std::int32_t n);

// A dealt table with both aces played. Raises std::invalid_argument when the second suit is
// of the first suit's colour.
TGame WithAces(const TGame& dealt, TAceChoice choice);

// Where the ace of a suit lies on a dealt table (copy 0), the place to click.
TPlace AcePlace(const TGame& dealt, int suit);

// An ace choice that a table leaves open: its number (AceChoiceOf), the table with both its
// aces played, and the aces still to click there (copy 0 of each suit, in order).
struct TOpenChoice {
    int Index = 0;
    TGame Start;
    std::vector<TPlace> Aces;
};

// The ace choices a table leaves open, in the order of their numbers: all eight before the
// first ace is clicked, the two of the other colour after it, the one played once both are.
std::vector<TOpenChoice> OpenAceChoices(const TGame& table);

// A position reached by play: a numbered game from 1 to 100, a random ace choice, then
// moves random legal moves (each of the table's legal moves as likely). A game that ends
// before is set aside and another drawn, so the position has all its moves. The same rng
// state gives the same position on every machine.
TPlayRecord RandomPosition(std::mt19937_64& rng, int moves);

// The keys (TableKey) of the tables a position in play has been through: once both aces are
// out, the table they leave and the table after each move, its own table last. None before
// the ace column is complete. The record must replay (ReplayRecord).
TKeySet PositionTables(const TPlayRecord& record);

// A move replayed through the engine: FindTarget must accept it, MoveCardInModel makes it.
struct TReplay {
    bool Legal = false;  // every move accepted and the table consistent before and after
    int Points = 0;      // Points() at the end (or where the replay stopped)
    std::size_t MovesDone = 0;
    std::string Error;         // why the replay stopped, empty when Legal
    std::vector<TCell> Cards;  // the card each move carried
};
TReplay ReplayMoves(TGame game, const std::vector<TMove>& moves);

// The same end table in fewer moves: wherever a table of the path can be reached in one
// move from an earlier one, the moves in between are left out.
std::vector<TMove> ShortenMoves(const TGame& start, const std::vector<TMove>& moves);

}  // namespace velmora
