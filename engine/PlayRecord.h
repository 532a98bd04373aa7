// The record of a game in play, as text in the form velmora-solve writes its answers: the
// game line ("game 17", or the head line of an answer), the aces line and the numbered
// moves. A random game, which no number deals again, is "game 0" followed by its dealt table,
// 8 rows of 13 cards. Any answer cut after any move is such a record; the game writes one for
// the player to hand to velmora-solve, keeps one when the window closes, and reads one back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Model.h"
#include "engine/Move.h"

namespace velmora {

// The most moves a record holds: far more than any game is played with (a won game takes a
// few hundred), so that a hand-made record of a huge number of moves is refused before it is
// read whole or made. Every reader of records shares it: the paste, the position kept for
// "continue", position files and velmora-solve.
inline constexpr std::size_t MaxRecordMoves = 10000;
// What the message of a record beyond that bound says, after its line: the window tells the
// bound in its own language when it finds this.
inline constexpr const char* TooManyMovesText = "more than 10000 moves";

struct TPlayedAce {
    int Suit = 0;
    TPlace Place;
};

struct TPlayRecord {
    std::int32_t Game = 0;         // 0: a random game, dealt as Table says
    std::optional<TBoard> Table;   // the table as dealt, for a random game only
    std::vector<TPlayedAce> Aces;  // none, the first or both, in the order clicked
    std::vector<TMove> Moves;      // made once both aces are out
    std::vector<TCell> Cards;      // the card each move names
    // For a record read from text, the line each ace and then each move stands on, so that
    // the replay can name the line of an ace or a move that cannot be made. Empty otherwise.
    std::vector<std::size_t> Lines;
};

// The table of the record as dealt, with its card index: game Game by the deal rule, or the
// Table of a random game. Raises std::invalid_argument for a random game without a table
// (or a numbered one with a table).
TGame DealtTableOf(const TPlayRecord& record);

// Reads a record, or returns a one-line message saying where the text goes wrong ("line 4:
// ..."). The table of a random game must be a deal of two packs: 8 rows of 13 cards, each
// card twice, none of them an empty place. A record of more than MaxRecordMoves moves is
// refused at the line of the first move beyond them.
std::variant<TPlayRecord, std::string> ReadPlayRecord(const std::string& text);

// The table of a record: the deal, the aces given (none, the first or both) and every move
// made through the engine; a record of more than MaxRecordMoves moves is refused. Returns a
// one-line message naming the first ace or move that cannot be made as written (a card not where
// the text says, a move the rule refuses), led by its line when the record was read from text.
std::variant<TGame, std::string> ReplayRecord(const TPlayRecord& record);

// The record as text, as ReadPlayRecord reads it: the game line, a random game's table, the
// aces line, the moves.
std::string PlayRecordText(const TPlayRecord& record);

}  // namespace velmora
