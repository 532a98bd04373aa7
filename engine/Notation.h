// The text of cards, places, moves and tables: what velmora-solve prints and reads, and how
// the tests write their tables. A card is its rank and suit ("2C", "TD", "KS": ranks
// A 2 .. 9 T J Q K, suits D H C S), an empty place "--"; a place is "column,row" ("12,7");
// a move is "2C 4,0 -> 0,3"; a row is its thirteen cells separated by blanks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Model.h"
#include "engine/Move.h"

namespace velmora {

// 'D', 'H', 'C', 'S' for suits 0..3, '-' for any other value.
char SuitLetter(int suit);

// The suit of a letter D, H, C or S; nothing for any other character.
std::optional<int> SuitOfLetter(char letter);

// "AD", "9H", "TC", "KS"; "--" for an empty place (or anything that is no card).
std::string CardText(TCell card);

// The cell written as CardText writes it, with State 1 (as dealt); "--" is an empty place.
// Nothing for any other text.
std::optional<TCell> CardOfText(std::string_view text);

// Column and row, both counted from 0: "12,7".
std::string PlaceText(TPlace place);

// A place on the table written as PlaceText writes it; nothing for any other text (a place
// off the table included).
std::optional<TPlace> PlaceOfText(std::string_view text);

// The move as "2C 4,0 -> 0,3", with the card that lies at From before the move.
std::string MoveText(TCell card, TMove move);

// A move written as MoveText writes it (blanks between the four parts); nothing otherwise.
struct TCardMove {
    TCell Card;
    TMove Move;
};
std::optional<TCardMove> MoveOfText(std::string_view text);

// An ace to click and where it lies: "AH 12,2".
std::string AceText(int suit, TPlace place);

// Moves four to a line, each line led by indent and the number of its first move (the first
// move is number firstNumber): "     1  JD 0,3 -> 12,2    2S 9,2 -> 0,3 ...". cards[i] is
// the card move i carries.
std::string MoveLines(const std::vector<TCell>& cards, const std::vector<TMove>& moves,
                      std::size_t firstNumber, const std::string& indent);

// The thirteen cells of a row: "2C JD -- 9C ...".
std::string RowText(const TGame& game, int row);

// The eight rows of a board, each a line led by indent: a random game's dealt table in its
// record and in velmora-solve's answer.
std::string BoardRowsText(const TBoard& board, const std::string& indent);

// The whole table, with column numbers above and row numbers in front.
std::string TableText(const TGame& game);

// A table from rows written as RowText writes them (missing rows are empty) and the suit
// heading each row ("DCHSDCHS", '-' for a row without its ace yet). CardPlaces is built as
// after a deal (copy 0 the nearer the top, then the left); Gaps are the places given, or else
// the first eight empty places row by row (the rest no place). Raises std::invalid_argument,
// naming what is wrong, for a cell, a row or a suit that cannot be read.
TGame TableOfRows(const std::vector<std::string>& rows, std::string_view aceSuits,
                  const std::vector<TPlace>& gaps = {});

}  // namespace velmora
