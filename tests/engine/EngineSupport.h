// Helpers of the engine tests: readable failures, names for suits and ranks, dealt games, a
// move finder of their own and random play. Tables are written in the engine's notation
// (TableOfRows: rows such as "2C JD -- KH ...", "--" for an empty place).
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/Deal.h"
#include "engine/Model.h"
#include "engine/Move.h"
#include "engine/Notation.h"
#include "engine/PlayRecord.h"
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

// The row of suit s run from Two to King, then the empty place in column 12.
inline std::string SolvedRow(char suit) {
    std::string row;
    for (char rank : std::string("23456789TJQK")) row += std::string(1, rank) + suit + " ";
    return row + "--";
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

// Every legal move of the table found by trying each card against each empty place: the
// tests' own finder, without the engine's shortcut through the card index.
inline std::vector<TMove> EveryPairMoves(const TGame& game) {
    std::vector<TMove> moves;
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColCount; ++col)
            for (int i = 0; i < 8; ++i) {
                const TPlace card = TPlace::At(col, row);
                if (game.Cell(card).IsEmpty()) continue;
                if (FindTarget(game, card, game.Gaps[i]) >= 0)
                    moves.push_back({card, game.Gaps[i]});
            }
    return moves;
}

// Random legal moves until none is left or maxMoves are made; calls check after each move.
// Returns the number of moves made.
template <typename F>
int RandomPlayout(TGame& game, std::mt19937& rng, int maxMoves, F&& check) {
    int moves = 0;
    for (; moves < maxMoves; ++moves) {
        const std::vector<TMove> legal = EveryPairMoves(game);
        if (legal.empty()) break;
        const TMove move =
            legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(rng)];
        MoveCardInModel(game, move.From, GapIndex(game, move.To));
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

// Up to moves random legal moves on table, each written into record with its card as the
// game writes them; fewer when the table runs out of moves.
inline void PlayRandomMoves(TPlayRecord& record, TGame& table, std::mt19937& rng, int moves) {
    for (int i = 0; i < moves; ++i) {
        const std::vector<TMove> legal = LegalMoves(table);
        if (legal.empty()) break;
        const TMove m = legal[rng() % legal.size()];
        record.Moves.push_back(m);
        record.Cards.push_back(table.Cell(m.From));
        MoveCardInModel(table, m.From, GapIndex(table, m.To));
    }
}

}  // namespace velmora::test
