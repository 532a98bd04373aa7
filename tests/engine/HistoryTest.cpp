// The history of moves: taking moves back restores the table and its look exactly, redo
// makes them again, a new move ends what could be redone.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "EngineSupport.h"
#include "engine/History.h"

namespace velmora {
namespace {

using namespace velmora::test;

// What a caller keeps beside each table (the window keeps the colours of every place): here
// three numbers and a flag per place.
struct TTestPlaceLook {
    std::uint32_t Color = 0;
    std::uint32_t FontColor = 0;
    std::uint32_t TextColor = 0;
    bool Enabled = true;
    bool operator==(const TTestPlaceLook&) const = default;
};
using TTestLook = std::array<TTestPlaceLook, CardCount>;
using TTestHistory = TMoveHistory<TTestLook>;

// A look that differs at every place and at every step, so that a look restored from the
// wrong step, or not restored, shows.
TTestLook LookOfStep(int step) {
    TTestLook look{};
    for (int i = 0; i < CardCount; ++i) {
        look[static_cast<std::size_t>(i)].Color = static_cast<std::uint32_t>(step * 1000 + i);
        look[static_cast<std::size_t>(i)].FontColor = static_cast<std::uint32_t>(step * 7 + i);
        look[static_cast<std::size_t>(i)].TextColor = static_cast<std::uint32_t>(step * 3 + i);
        look[static_cast<std::size_t>(i)].Enabled = (step + i) % 3 != 0;
    }
    return look;
}

// Game n in play with the hint states of a coloured game written into its cells, so that a
// State lost on the way back shows.
TGame GameWithStates(std::int32_t n) {
    TGame game = DealtGame(n);
    for (int col = 0; col < ColCount; ++col)
        for (int row = 0; row < RowCount; ++row)
            game.Board[col][row].State = static_cast<std::int8_t>(1 + (col + row) % 3);
    return game;
}

void ExpectSame(const TGame& a, const TGame& b, const std::string& what) {
    ExpectSameTable(a, b, what);
    EXPECT_EQ(a.DealtBoard, b.DealtBoard) << what;
}

// Plays random moves through the history, move k with LookOfStep(k) as the look before
// it, and returns every table on the way (tables[0] the start) and the moves.
struct TPlayed {
    std::vector<TGame> Tables;
    std::vector<TMove> Moves;
};
TPlayed PlayRandom(TTestHistory& history, TGame& game, unsigned seed, int maxMoves) {
    std::mt19937 rng(seed);
    TPlayed played;
    played.Tables.push_back(game);
    for (int step = 0; step < maxMoves; ++step) {
        const std::vector<TMove> legal = EveryPairMoves(game);
        if (legal.empty()) break;
        const TMove move =
            legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(rng)];
        EXPECT_EQ(history.MakeMove(game, LookOfStep(step), move),
                  GapIndex(played.Tables.back(), move.To));
        played.Moves.push_back(move);
        played.Tables.push_back(game);
    }
    return played;
}

TEST(MoveHistory, TakesEveryMoveBackToTheTableAndLookBeforeItThenRedoesThem) {
    for (const std::int32_t n : {1, 17, 58}) {
        SCOPED_TRACE("game " + std::to_string(n));
        TGame game = GameWithStates(n);
        TTestHistory history;
        EXPECT_FALSE(history.CanUndo());
        EXPECT_FALSE(history.CanRedo());
        // Long enough to reach the end of the game: undo also works from there.
        const TPlayed played = PlayRandom(history, game, static_cast<unsigned>(n), 400);
        ASSERT_GE(played.Moves.size(), 3u);
        EXPECT_TRUE(LegalMoves(game).empty()) << "the game played to its end";
        EXPECT_EQ(history.UndoCount(), played.Moves.size());

        // Before each undo the player changes the look (marks a card, say): redo brings
        // that look back with the table.
        TTestLook look{};
        for (std::size_t k = played.Moves.size(); k-- > 0;) {
            look = LookOfStep(5000 + static_cast<int>(k));
            ASSERT_TRUE(history.Undo(game, look));
            ExpectSame(game, played.Tables[k], "after taking back move " + std::to_string(k));
            EXPECT_EQ(look, LookOfStep(static_cast<int>(k))) << "look before move " << k;
            EXPECT_EQ(CheckInvariants(game, true), "");
        }
        // The table where the history began: nothing further back.
        EXPECT_FALSE(history.CanUndo());
        EXPECT_FALSE(history.Undo(game, look));
        ExpectSame(game, played.Tables[0], "at the bottom");
        EXPECT_EQ(history.RedoCount(), played.Moves.size());

        for (std::size_t k = 0; k < played.Moves.size(); ++k) {
            ASSERT_EQ(history.RedoMove(), played.Moves[k]);
            look = LookOfStep(9000 + static_cast<int>(k));
            ASSERT_TRUE(history.Redo(game, look));
            ExpectSame(game, played.Tables[k + 1], "after redoing move " + std::to_string(k));
            EXPECT_EQ(look, LookOfStep(5000 + static_cast<int>(k))) << "look after move " << k;
        }
        EXPECT_FALSE(history.CanRedo());
        EXPECT_FALSE(history.Redo(game, look));
        EXPECT_EQ(history.UndoCount(), played.Moves.size());
        // Taken back once more, the move gives the look it was redone from.
        ASSERT_TRUE(history.Undo(game, look));
        EXPECT_EQ(look, LookOfStep(9000 + static_cast<int>(played.Moves.size()) - 1));
    }
}

TEST(MoveHistory, ANewMoveEndsTheRedoListAndRedoKeepsTheRest) {
    TGame game = DealtGame(3);
    TTestHistory history;
    const TPlayed played = PlayRandom(history, game, 5, 6);
    ASSERT_EQ(played.Moves.size(), 6u);
    TTestLook look{};
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(history.Undo(game, look));
    EXPECT_EQ(history.RedoCount(), 3u);

    // Redo takes one move off the list and leaves the others.
    ASSERT_TRUE(history.Redo(game, look));
    EXPECT_EQ(history.RedoCount(), 2u);
    EXPECT_EQ(history.UndoCount(), 4u);
    EXPECT_EQ(history.RedoMove(), played.Moves[4]);

    // A refused move is no move: nothing is recorded, redo stays.
    const TMove refused{played.Moves[4].To, played.Moves[4].From};  // from an empty place
    const TGame before = game;
    EXPECT_EQ(history.MakeMove(game, look, refused), -1);
    ExpectSame(game, before, "after a refused move");
    EXPECT_EQ(history.UndoCount(), 4u);
    EXPECT_EQ(history.RedoCount(), 2u);

    // A move made by hand ends the list, even the very move redo would make.
    const TMove next = *history.RedoMove();
    ASSERT_GE(history.MakeMove(game, look, next), 0);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.RedoMove().has_value());
    EXPECT_EQ(history.UndoCount(), 5u);
}

TEST(MoveHistory, ClearForgetsBothWays) {
    TGame game = DealtGame(4);
    TTestHistory history;
    PlayRandom(history, game, 1, 4);
    TTestLook look{};
    ASSERT_TRUE(history.Undo(game, look));
    ASSERT_TRUE(history.CanUndo());
    ASSERT_TRUE(history.CanRedo());
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    const TGame before = game;
    EXPECT_FALSE(history.Undo(game, look));
    EXPECT_FALSE(history.Redo(game, look));
    ExpectSame(game, before, "nothing to take back after Clear");
}

}  // namespace
}  // namespace velmora
