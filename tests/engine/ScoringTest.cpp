// Scoring: the phase of a game, blocked empty places, the in-place run of each row, the
// count of a table (points, free places, the end of a game) and the hints.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "EngineSupport.h"
#include "engine/Rules.h"

namespace velmora {
namespace {

using namespace velmora::test;

TEST(IsBlocked, CountsBackToTheNearestCard) {
    struct Case {
        const char* row;
        int col;
        bool blocked;
        const char* what;
    };
    const Case cases[] = {
        {"5D KD -- 2C 3C 4C 5C 6C 7C 8C 9C TC JC", 2, true, "a King directly left"},
        {"QD -- -- 2C 3C 4C 5C 6C 7C 8C 9C TC JC", 1, false, "a Queen directly left"},
        {"QD -- -- 2C 3C 4C 5C 6C 7C 8C 9C TC JC", 2, true, "a Queen, one empty place, this"},
        {"9D -- -- -- -- 3C 4C 5C 6C 7C 8C 9C TC", 4, false, "a Nine, three empty, this"},
        {"9D -- -- -- -- -- 4C 5C 6C 7C 8C 9C TC", 5, true, "a Nine, four empty, this"},
        {"-- -- -- -- 3C 4C 5C 6C 7C 8C 9C TC JC", 3, false, "only empty places to column 0"},
        {"-- 2C 3C 4C 5C 6C 7C 8C 9C TC JC QC KC", 0, false, "column 0"},
        {"2D -- -- -- -- -- -- -- -- -- -- -- --", 11, false, "a Two, ten empty, this"},
        {"2D -- -- -- -- -- -- -- -- -- -- -- --", 12, true, "a Two, eleven empty, this"},
        {"2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD --", 12, true, "column 12 of a solved row"},
        {"KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S --", 12, false, "a Two in column 11"},
    };
    for (const Case& c : cases) {
        const TGame game = TableOfRows({c.row}, "DCHSDCHS", {TPlace::At(c.col, 0)});
        ASSERT_TRUE(game.Board[c.col][0].IsEmpty()) << c.what;
        EXPECT_EQ(IsBlocked(game, TPlace::At(c.col, 0)), c.blocked) << c.what;
    }
}

TEST(InPlaceRun, CountsTheUnbrokenRunFromColumnZero) {
    struct Case {
        const char* row;
        int run;
        const char* what;
    };
    const Case cases[] = {
        {"2D 3D 4D -- 5D 6D 7D 8D 9D TD JD QD KD", 3, "up to an empty place"},
        {"2D 3D 5D 4D 6D 7D 8D 9D TD JD QD KD --", 2, "broken by one card"},
        {"3D 2D 4D 5D 6D 7D 8D 9D TD JD QD KD --", 0, "a King in column 11 scores nothing"},
        {"2H 3D 4D 5D 6D 7D 8D 9D TD JD QD KD --", 0, "the Two of the other red suit"},
        {"-- 2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD", 0, "empty column 0"},
        {"2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD --", 12, "a solved row"},
    };
    for (const Case& c : cases) {
        const TGame game = TableOfRows({c.row}, "DCHSDCHS");
        EXPECT_EQ(InPlaceRun(game, 0), c.run) << c.what;
        EXPECT_EQ(Points(game), 4 + c.run) << c.what;
    }
}

TEST(Points, SolvedTableScoresOneHundredWithEveryPlaceBlocked) {
    const std::string aceSuits = "DCHSDCHS";
    std::vector<std::string> rows;
    for (char suit : aceSuits) rows.push_back(SolvedRow(suit));
    const TGame game = TableOfRows(rows, aceSuits);
    ASSERT_EQ(CheckInvariants(game, true), "");
    EXPECT_EQ(Points(game), 100);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(game.Gaps[i], TPlace::At(12, i));
        EXPECT_TRUE(IsBlocked(game, game.Gaps[i])) << i;
    }
    // Rows headed by the other suit of the same colour: nothing is in place.
    EXPECT_EQ(Points(TableOfRows(rows, "HSDCHSDC")), 4);
}

TEST(IsBlocked, GameEndsAtOnceWhenEveryPlaceLiesRightOfAKing) {
    // A full pack less the Aces; each row's King has moved left, two of them to another row.
    const TGame game = TableOfRows(
        {
            "KH -- 2D 3D 4D 5D 6D 7D 8D 9D TD JD QD",
            "2C KC -- 3C 4C 5C 6C 7C 8C 9C TC JC QC",
            "2H 3H 4H KD -- 5H 6H 7H 8H 9H TH JH QH",
            "2S 3S 4S 5S 6S KS -- 7S 8S 9S TS JS QS",
            "2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD --",
            "2C 3C 4C 5C 6C 7C 8C KC -- 9C TC JC QC",
            "2H 3H KH -- 4H 5H 6H 7H 8H 9H TH JH QH",
            "KS -- 2S 3S 4S 5S 6S 7S 8S 9S TS JS QS",
        },
        "DCHSDCHS");
    ASSERT_EQ(CheckInvariants(game, true), "");
    int blocked = 0;
    for (int i = 0; i < 8; ++i) blocked += IsBlocked(game, game.Gaps[i]);
    EXPECT_EQ(blocked, 8);
    EXPECT_TRUE(LegalMoves(game).empty());
}

TEST(HintOf, MarksFavourableAndDangerousCards) {
    // Row 0 is headed by diamonds, row 1 by clubs.
    const TGame game = TableOfRows(
        {
            "3D -- -- -- -- -- -- -- -- -- JH QS KD",
            "2C 2C 5D 9C -- -- -- -- -- -- 5C -- --",
        },
        "DCHSDCHS");
    struct Case {
        int col, row;
        THint hint;
        const char* what;
    };
    const Case cases[] = {
        {10, 0, THint::Favourable, "a Jack in column 10, of another suit"},
        {11, 0, THint::Favourable, "a Queen in column 11"},
        {12, 0, THint::Favourable, "a King in column 12"},
        {0, 0, THint::Dangerous, "the 3 of the row's suit in column 0"},
        {3, 1, THint::Dangerous, "the 9 of the row's suit in column 3"},
        {2, 1, THint::None, "a card of another suit left of its home column"},
        {0, 1, THint::None, "an in-place card"},
        {1, 1, THint::Favourable, "a Two in column 1"},
        {10, 1, THint::None, "a card far right of its home column"},
        {4, 1, THint::None, "an empty place"},
        {1, 0, THint::None, "an empty place right of a dangerous card"},
    };
    for (const Case& c : cases) EXPECT_EQ(HintOf(game, c.col, c.row), c.hint) << c.what;
}

TEST(PhaseOf, FollowsTheAceColumn) {
    // Played, then laid out again as dealt, as a restart does.
    TGame restarted = DealtGame(9);
    restarted.Board = restarted.DealtBoard;
    IndexBoard(restarted);
    const struct {
        const char* what;
        TGame game;
        TPhase phase;
    } cases[] = {
        {"dealt", DealtGame(9, -1, -1), TPhase::FirstAce},
        {"the first ace, red", DealtGame(9, Hearts, -1), TPhase::SecondAce},
        {"the first ace, black", DealtGame(9, Spades, -1), TPhase::SecondAce},
        {"both aces", DealtGame(9, Spades, Diamonds), TPhase::Play},
        {"dealt again after play", restarted, TPhase::FirstAce},
    };
    for (const auto& c : cases) EXPECT_EQ(PhaseOf(c.game), c.phase) << c.what;
}

// The rows of a solved table, row 0 with its Jack still to go left of its King: the one
// free place lies right of the Ten; the other seven lie right of a King.
std::vector<std::string> OneMoveLeftRows() {
    std::vector<std::string> rows = {"2D 3D 4D 5D 6D 7D 8D 9D TD -- KD JD QD"};
    for (char suit : std::string("CHSDCHS")) rows.push_back(SolvedRow(suit));
    return rows;
}

TEST(Score, CountsPointsFreePlacesAndTheEndOfTheGame) {
    const std::string suits = "DCHSDCHS";
    // The examples of the blocked rule, one table: in Gaps order (row by row) a King directly
    // left; a Queen directly left, then the place behind it; a Nine, then four places; a
    // place in column 0.
    const TGame examples = TableOfRows(
        {
            "5D KD -- 2C 3C 4C 5C 6C 7C 8C 9C TC JC",
            "QD -- -- 2C 3C 4C 5C 6C 7C 8C 9C TC JC",
            "9D -- -- -- -- 3C 4C 5C 6C 7C 8C 9C TC",
            "-- 2C 3C 4C 5C 6C 7C 8C 9C TC JC QC KC",
            "2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD 2C",
            "2C 3C 3H 4H 5H 6H 7H 8H 9H TH JH QH KH",
            "5H 2H 3H 4H 6H 7H 8H 9H TH JH QH KH 2S",
            "2S 4S 3S 5S 6S 7S 8S 9S TS JS QS KS 2H",
        },
        suits);
    std::vector<std::string> solvedRows;
    for (char suit : suits) solvedRows.push_back(SolvedRow(suit));
    TGame oneMoveLeft = TableOfRows(OneMoveLeftRows(), suits);
    TGame lastMoveMade = oneMoveLeft;
    MoveCardInModel(lastMoveMade, TPlace::At(11, 0), GapIndex(lastMoveMade, TPlace::At(9, 0)));

    constexpr bool X = true, o = false;
    const struct {
        const char* what;
        TGame game;
        int points;
        std::array<bool, 8> blocked;
        int free;
        bool over;
    } cases[] = {
        {"the blocked rule's examples",
         examples,
         4 + 12 + 2 + 0 + 1,
         {X, o, X, o, o, o, o, o},
         6,
         o},
        {"seven blocked, one free", oneMoveLeft, 4 + 9 + 7 * 12, {o, X, X, X, X, X, X, X}, 1, o},
        {"the last move made: all blocked", lastMoveMade, 98, {X, X, X, X, X, X, X, X}, 0, X},
        {"solved", TableOfRows(solvedRows, suits), 100, {X, X, X, X, X, X, X, X}, 0, X},
        // Before the ace column is complete Gaps mean nothing: no place counts.
        {"dealt", DealtGame(1, -1, -1), 4, {}, 0, o},
        {"the first ace out", DealtGame(1, Diamonds, -1), 4, {}, 0, o},
    };
    for (const auto& c : cases) {
        const TScore score = Score(c.game);
        EXPECT_EQ(score.Points, c.points) << c.what;
        EXPECT_EQ(Points(c.game), c.points) << c.what;
        EXPECT_EQ(score.Blocked, c.blocked) << c.what;
        EXPECT_EQ(score.Free, c.free) << c.what;
        EXPECT_EQ(score.Over, c.over) << c.what;
        for (int row = 0; row < RowCount; ++row)
            EXPECT_EQ(score.Runs[static_cast<std::size_t>(row)], InPlaceRun(c.game, row))
                << c.what << ", row " << row;
    }
}

TEST(Score, TheGameIsOverExactlyWhenNoMoveIsLeft) {
    for (const std::int32_t n : {1, 2, 17, 58, 99}) {
        TGame game = DealtGame(n);
        std::mt19937 rng(static_cast<unsigned>(n));
        const auto check = [&](const TGame& g) {
            const TScore score = Score(g);
            ASSERT_EQ(score.Over, EveryPairMoves(g).empty()) << "game " << n;
            int blocked = 0;
            for (int i = 0; i < 8; ++i)
                blocked += score.Blocked[static_cast<std::size_t>(i)] ? 1 : 0;
            ASSERT_EQ(score.Free, 8 - blocked) << "game " << n;
        };
        check(game);
        RandomPlayout(game, rng, 400, check);
        EXPECT_TRUE(Score(game).Over) << "game " << n << " played to its end";
    }
}

}  // namespace
}  // namespace velmora
