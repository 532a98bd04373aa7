// Tables for the engine tests, written as text: each row is 13 cards such as "2C JD .. KH",
// rank A 2..9 T J Q K and suit D H C S, ".." for an empty place. Rows left out are empty.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Deal.h"
#include "engine/Model.h"
#include "engine/Rules.h"

namespace velmora {

// Readable failures: places as (col, row), cells as cards.
inline void PrintTo(const TPlace& p, std::ostream* os) {
    *os << "(" << int{p.Col} << ", " << int{p.Row} << ")";
}
inline void PrintTo(const TCell& c, std::ostream* os) {
    *os << "{rank " << int{c.Rank} << ", suit " << int{c.Suit} << ", state " << int{c.State} << "}";
}

template <typename T, int Lo, int Hi>
void PrintTo(const TRangeArray<T, Lo, Hi>& a, std::ostream* os) {
    *os << "[";
    for (int i = Lo; i <= Hi; ++i) *os << (i > Lo ? " " : "") << ::testing::PrintToString(a[i]);
    *os << "]";
}

}  // namespace velmora

namespace velmora::test {

inline constexpr int Diamonds = 0, Hearts = 1, Clubs = 2, Spades = 3;
inline constexpr int Two = 0, Three = 1, Four = 2, Five = 3, Six = 4, Seven = 5, Eight = 6,
                     Nine = 7, Ten = 8, Jack = 9, Queen = 10, King = 11;

inline int SuitOfLetter(char c) {
    switch (c) {
        case 'D':
            return Diamonds;
        case 'H':
            return Hearts;
        case 'C':
            return Clubs;
        case 'S':
            return Spades;
        case '-':
            return -1;
    }
    ADD_FAILURE() << "no suit letter: " << c;
    return -1;
}

inline int RankOfLetter(char c) {
    const std::string letters = "A23456789TJQK";
    const auto i = letters.find(c);
    if (i == std::string::npos) {
        ADD_FAILURE() << "no rank letter: " << c;
        return 0;
    }
    return static_cast<int>(i) - 1;
}

// "7H" as a cell with State 1; ".." as an empty place.
inline TCell CardOf(const std::string& text) {
    if (text == "..") return TCell{-1, NoSuit, StateDealt};
    EXPECT_EQ(text.size(), 2u) << text;
    return TCell{static_cast<std::int8_t>(RankOfLetter(text[0])),
                 static_cast<std::int8_t>(SuitOfLetter(text[1])), StateDealt};
}

// The text of a cell, as the tables are written, for readable failures.
inline std::string TextOf(const TCell& cell) {
    if (cell.IsEmpty()) return "..";
    return std::string(1, "A23456789TJQK"[cell.Rank + 1]) + "DHCS"[cell.Suit];
}

inline std::string RowText(const TGame& game, int row) {
    std::string text;
    for (int col = 0; col < ColCount; ++col)
        text += (col ? " " : "") + TextOf(game.Board[col][row]);
    return text;
}

// A table built from rows of text. aceSuits reads one letter per row ("DCHSDCHS", '-' for
// no ace yet). CardPlaces is indexed as after a deal (copy 0 nearer the top, then the left);
// Gaps are the given places, or else the empty places row by row (the rest (-1, -1)).
inline TGame TableOf(const std::vector<std::string>& rows, const std::string& aceSuits = "DCHSDCHS",
                     const std::vector<TPlace>& gaps = {}) {
    TGame game;
    EXPECT_LE(rows.size(), 8u);
    EXPECT_EQ(aceSuits.size(), 8u);
    std::vector<TPlace> empties;
    for (int row = 0; row < RowCount; ++row) {
        std::vector<std::string> tokens;
        if (row < static_cast<int>(rows.size())) {
            std::istringstream in(rows[static_cast<std::size_t>(row)]);
            for (std::string t; in >> t;) tokens.push_back(t);
            EXPECT_EQ(tokens.size(), 13u) << "row " << row;
        }
        tokens.resize(13, "..");
        for (int col = 0; col < ColCount; ++col) {
            game.Board[col][row] = CardOf(tokens[static_cast<std::size_t>(col)]);
            if (game.Board[col][row].IsEmpty()) empties.push_back(TPlace::At(col, row));
        }
    }
    ClearCardIndex(game);
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColCount; ++col)
            if (!game.Board[col][row].IsEmpty()) IndexCard(game, TPlace::At(col, row));
    for (int row = 0; row < RowCount; ++row)
        game.AceSuits[row] = SuitOfLetter(aceSuits[static_cast<std::size_t>(row)]);
    const std::vector<TPlace>& chosen = gaps.empty() ? empties : gaps;
    for (int i = 0; i < 8 && i < static_cast<int>(chosen.size()); ++i)
        game.Gaps[i] = chosen[static_cast<std::size_t>(i)];
    return game;
}

// The row of suit s run from Two to King, then the empty place in column 12.
inline std::string SolvedRow(char suit) {
    std::string row;
    for (char rank : std::string("23456789TJQK")) row += std::string(1, rank) + suit + " ";
    return row + "..";
}

// Game n dealt and indexed, with the ace column set up from the two suits.
inline TGame DealtGame(std::int32_t n, int firstSuit = Diamonds, int secondSuit = Clubs) {
    TGame game;
    std::mt19937 rng(n);
    DealBoard(game, n, rng);
    IndexBoard(game);
    if (firstSuit >= 0) PlaceAces(game, 0, firstSuit);
    if (secondSuit >= 0) PlaceAces(game, 1, secondSuit);
    return game;
}

struct TMove {
    TPlace Card;
    int GapIdx;
};

// Every legal move of the table: each card against each empty place.
inline std::vector<TMove> LegalMoves(const TGame& game) {
    std::vector<TMove> moves;
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColCount; ++col)
            for (int i = 0; i < 8; ++i) {
                const TPlace card = TPlace::At(col, row);
                if (game.Cell(card).IsEmpty()) continue;
                const int idx = FindTarget(game, card, game.Gaps[i]);
                if (idx >= 0) moves.push_back({card, idx});
            }
    return moves;
}

// Random legal moves until none is left or maxMoves are made; calls check after each move.
// Returns the number of moves made.
template <typename F>
int RandomPlayout(TGame& game, std::mt19937& rng, int maxMoves, F&& check) {
    int moves = 0;
    for (; moves < maxMoves; ++moves) {
        const std::vector<TMove> legal = LegalMoves(game);
        if (legal.empty()) break;
        const TMove move =
            legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(rng)];
        MoveCardInModel(game, move.Card, move.GapIdx);
        check(game);
    }
    return moves;
}

// Board, Gaps, CardPlaces and AceSuits equal (DealtBoard is not part of the play).
inline void ExpectSameTable(const TGame& a, const TGame& b, const std::string& what) {
    EXPECT_EQ(a.Board, b.Board) << what;
    EXPECT_EQ(a.Gaps, b.Gaps) << what;
    EXPECT_EQ(a.CardPlaces, b.CardPlaces) << what;
    EXPECT_EQ(a.AceSuits, b.AceSuits) << what;
}

}  // namespace velmora::test
