// The solver's verdicts and best points against the tests' own exhaustive search, the
// verdict proven before the most points, and the tables that show why the restart phase's
// rules are kept out of proofs.
#include <gtest/gtest.h>

#include <random>

#include "Support.h"
#include "bench/solver/PlainSearch.h"
#include "engine/Notation.h"
#include "engine/PlayRecord.h"
#include "engine/Rules.h"
#include "solver/Bound.h"
#include "solver/Position.h"
#include "solver/Search.h"
#include "solver/Solver.h"
#include "solver/TransTable.h"

namespace velmora {
namespace {

constexpr std::size_t Memory = std::size_t{64} << 20;

void ExpectReplayReaches(const TGame& start, const std::vector<TMove>& moves, int points) {
    const TReplay replay = ReplayMoves(start, moves);
    EXPECT_TRUE(replay.Legal) << replay.Error;
    EXPECT_EQ(replay.Points, points);
}

TEST(SolvePosition, AgreesWithAnExhaustiveSearchOnSmallTables) {
    int winnable = 0;
    int notWinnable = 0;
    for (std::uint32_t seed = 1; seed <= 120; ++seed) {
        const TGame table = test::ScrambledTable(seed, 10);
        const test::TExhaustive full = test::ExhaustiveSearch(table, 2000);
        if (!full.Complete) continue;
        const TVerdict expected = full.Best == 100 ? TVerdict::Winnable : TVerdict::NotWinnable;
        (expected == TVerdict::Winnable ? winnable : notWinnable)++;
        // The plain search that solver_bench sets beside the tool's as well.
        for (bool plain : {false, true}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + (plain ? ", plain search" : ""));
            const TPositionResult r = plain ? PlainSearch(table, Memory, 10'000'000)
                                            : SolvePosition(table, Memory, 10'000'000);
            EXPECT_EQ(r.Verdict, expected);
            EXPECT_EQ(r.Points, full.Best);  // the best points are exact, not only the verdict
            EXPECT_EQ(r.PointsProven, expected == TVerdict::NotWinnable);
            ExpectReplayReaches(table, r.Moves, r.Points);
        }
    }
    // The sample must hold both outcomes for the comparison to mean anything.
    EXPECT_GE(winnable, 20);
    EXPECT_GE(notWinnable, 5);
}

TEST(SolvePosition, AgreesWithAnExhaustiveSearchOnPositionsFromPlay) {
    // Positions reached by random play from the numbered deals, as the benchmark makes them
    // (the seed and the number of moves), whose whole space the tests' own search goes
    // through: all of them lost, from 35 to nearly 3000 tables. In the first, taking the moves
    // into a run first reaches 25 points, not the 28 that can be reached.
    const struct {
        unsigned seed;
        int moves;
    } positions[] = {{160, 100}, {18, 100},  {28, 100},  {37, 80},   {156, 80}, {200, 80},
                     {259, 80},  {348, 100}, {410, 60},  {514, 60},  {525, 60}, {688, 100},
                     {757, 80},  {789, 100}, {796, 100}, {1041, 100}};
    for (const auto& p : positions) {
        std::mt19937_64 rng(p.seed);
        const TPlayRecord record = RandomPosition(rng, p.moves);
        SCOPED_TRACE(PlayRecordText(record));
        const TGame table = std::get<TGame>(ReplayRecord(record));
        const test::TExhaustive full = test::ExhaustiveSearch(table, 5000);
        ASSERT_TRUE(full.Complete);
        ASSERT_LT(full.Best, 100);
        if (p.seed == 160) {
            ASSERT_LT(test::ExhaustiveSearch(table, 5000, true).Best, full.Best);
        }
        for (bool plain : {false, true}) {
            SCOPED_TRACE(plain ? "plain search" : "the tool's search");
            const TPositionResult r = plain ? PlainSearch(table, Memory, 10'000'000)
                                            : SolvePosition(table, Memory, 10'000'000);
            EXPECT_EQ(r.Verdict, TVerdict::NotWinnable);
            EXPECT_EQ(r.Points, full.Best);
            EXPECT_TRUE(r.PointsProven);
            ExpectReplayReaches(table, r.Moves, r.Points);
        }
    }
}

// The tables reached until a search knows its choice is lost (UINT64_MAX: never, within
// maxStates), and until it ends.
struct TLossSteps {
    std::uint64_t Lost = UINT64_MAX;
    std::uint64_t End = 0;
    TSearchStatus Status = TSearchStatus::Running;
    int Best = 0;
};

TLossSteps RunToTheEnd(const TGame& table, std::uint64_t maxStates) {
    TTransTable shared(Memory / 2);
    std::atomic<int> best{0};
    TChoiceSearch search(table, shared, SaltOf(0, 0, 0), TSearchMemory{Memory / 4, Memory / 4}, 1,
                         best);
    TLossSteps steps;
    for (;;) {
        if (search.Lost() && steps.Lost == UINT64_MAX) steps.Lost = search.States();
        if (search.Status() != TSearchStatus::Running || search.States() >= maxStates) break;
        search.Run(1);
    }
    steps.End = search.States();
    steps.Status = search.Status();
    steps.Best = search.Best();
    return steps;
}

TEST(TChoiceSearch, ProvesALossBeforeItsMostPoints) {
    // A table whose points bound is 100, lost: the search for the verdict, which leaves out
    // every table that cannot be won, ends before the most points are known; they are then
    // searched for, and found.
    const TGame lost = test::ScrambledTable(46, 9);
    const test::TExhaustive full = test::ExhaustiveSearch(lost, 20000);
    ASSERT_TRUE(full.Complete);
    ASSERT_LT(full.Best, 100);
    ASSERT_EQ(PointsBound(lost), 100);
    const TLossSteps solver = RunToTheEnd(lost, 1'000'000);
    EXPECT_EQ(solver.Status, TSearchStatus::Exhausted);
    EXPECT_EQ(solver.Best, full.Best);
    EXPECT_LT(solver.Lost, solver.End);  // the verdict first, then the most points

    // After 80 random moves from a deal (the benchmark's kind of position), the start's own
    // bound is below 100: lost before any table is searched, although the most points take
    // far longer than the budget here.
    std::mt19937_64 rng(79);
    const TPlayRecord record = RandomPosition(rng, 80);
    SCOPED_TRACE(PlayRecordText(record));
    const TGame table = std::get<TGame>(ReplayRecord(record));
    ASSERT_LT(PointsBound(table), 100);
    const TPositionResult r = SolvePosition(table, Memory, 1);
    EXPECT_EQ(r.Verdict, TVerdict::NotWinnable);
    EXPECT_FALSE(r.PointsProven);
    ExpectReplayReaches(table, r.Moves, r.Points);
}

TEST(TChoiceSearch, AvoidingTablesKeepsATableApartFromItsMirrorImage) {
    // Rows 0 and 4 alike, both waiting for a Jack of diamonds; all else is won. Of the four
    // first moves, two are left open and the tables after the first of them are avoided
    // (all the others, as tables passed): where the two are a move and its mirror image, the
    // win goes through the mirror image, which keys that take a table and its mirror image
    // for one would leave out once the first had been searched.
    const std::string suits = test::RowSuits(0, 2);
    std::vector<std::string> rows;
    for (int row = 0; row < RowCount; ++row) {
        std::string text;
        for (char rank : std::string("23456789TJQK"))
            text += std::string(1, rank) + suits[static_cast<std::size_t>(row)] + " ";
        rows.push_back(text + "--");
    }
    rows[0] = rows[4] = "2D 3D 4D 5D 6D 7D 8D 9D TD -- QD JD KD";
    const TGame table = TableOfRows(rows, suits);
    const std::vector<TMove> first = LegalMoves(table);
    ASSERT_EQ(first.size(), 4u);
    const auto after = [](TGame t, const TMove& m) {
        MoveCardInModel(t, m.From, FindTarget(t, m.From, m.To));
        return t;
    };
    int winnable = 0;
    for (std::size_t i = 0; i < first.size(); ++i)
        for (std::size_t j = 0; j < first.size(); ++j) {
            if (i == j) continue;
            SCOPED_TRACE("first moves " + std::to_string(i) + " and " + std::to_string(j));
            TKeySet passed;
            for (std::size_t k = 0; k < first.size(); ++k)
                if (k != i && k != j) passed.insert(TableKey(after(table, first[k])));
            const TGame opened = after(table, first[i]);
            for (const TMove& m : LegalMoves(opened)) passed.insert(TableKey(after(opened, m)));
            passed.erase(TableKey(table));
            const test::TExhaustive full =
                test::ExhaustiveSearch(table, 100000, false, false, passed);
            ASSERT_TRUE(full.Complete);
            if (full.Best == 100) ++winnable;
            TTransTable shared(Memory / 2);
            std::atomic<int> best{0};
            TChoiceSearch search(table, shared, SaltOf(0, 0, 0),
                                 TSearchMemory{Memory / 4, Memory / 4}, 1, best, &passed);
            while (search.Status() == TSearchStatus::Running) search.Run(1 << 12);
            EXPECT_EQ(search.Status(),
                      full.Best == 100 ? TSearchStatus::Won : TSearchStatus::Exhausted);
            EXPECT_EQ(search.Best(), full.Best);
            TGame t = table;
            for (const TMove& m : search.BestMoves()) {
                t = after(t, m);
                EXPECT_EQ(passed.count(TableKey(t)), 0u);
            }
            EXPECT_EQ(Points(t), search.Best());
        }
    EXPECT_GE(winnable, 2);  // the mirror images at least
}

TEST(SolvePosition, FindsTheWinThatAMoveIntoARunWouldSpoil) {
    const TGame table = test::RunMoveSpoilsTable();
    const test::TExhaustive narrowed = test::ExhaustiveSearch(table, 100000, true);
    ASSERT_TRUE(narrowed.Complete);
    EXPECT_LT(narrowed.Best, 100);  // taking run moves first loses this game
    EXPECT_EQ(test::ExhaustiveSearch(table, 100000).Best, 100);

    const TPositionResult r = SolvePosition(table, Memory, 1'000'000);
    EXPECT_EQ(r.Verdict, TVerdict::Winnable);
    ExpectReplayReaches(table, r.Moves, 100);
}

TEST(SolvePosition, FindsTheWinThatTakesCardsOutOfARunAndBack) {
    // A card of an in-place run can have to move: the only wins of this table take the Jack
    // and the Ten of hearts out of row 0's run and put them back later. Keeping run cards
    // where they are (the restarts' rule (a)) loses the game, so no proof may do it.
    const TGame table = test::ScrambledTable(265, 7);
    ASSERT_EQ(RowText(table, 0), "2H 3H 4H 5H 6H 7H 8H 9H TH JH QH TS --");
    const test::TExhaustive narrowed = test::ExhaustiveSearch(table, 100000, false, true);
    ASSERT_TRUE(narrowed.Complete);
    EXPECT_LT(narrowed.Best, 100);

    const TPositionResult r = SolvePosition(table, Memory, 10'000'000);
    EXPECT_EQ(r.Verdict, TVerdict::Winnable);
    ExpectReplayReaches(table, r.Moves, 100);
}

TEST(SolvePosition, ReportsUnknownWhenTheStatesRunOut) {
    const TGame table = WithAces(DealNumberedGame(29), AceChoiceOf(0));
    const TPositionResult r = SolvePosition(table, Memory, 20000);
    EXPECT_EQ(r.Verdict, TVerdict::Unknown);
    ExpectReplayReaches(table, r.Moves, r.Points);
}

TEST(PlainSearch, ReportsUnknownWhenTheMemoryRunsOut) {
    // One MiB: half a MiB of table, some 49000 tables, far fewer than game 29 has.
    const TGame table = WithAces(DealNumberedGame(29), AceChoiceOf(0));
    const TPositionResult r = PlainSearch(table, std::size_t{1} << 20, 100'000'000);
    EXPECT_EQ(r.Verdict, TVerdict::Unknown);
    EXPECT_LT(r.States, std::uint64_t{10'000'000});
    ExpectReplayReaches(table, r.Moves, r.Points);
}

TEST(PointsBound, NeverBelowWhatCanBeReached) {
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        const TGame table = test::ScrambledTable(seed, 10);
        const test::TExhaustive full = test::ExhaustiveSearch(table, 2000);
        if (!full.Complete) continue;
        EXPECT_GE(PointsBound(table), full.Best) << "seed " << seed;
    }
}

TEST(PointsBound, IsThePointsWhenNoMoveIsLeft) {
    const std::string suits = test::RowSuits(1, 3);
    std::vector<std::string> solved = test::SolvedRows(suits);
    EXPECT_EQ(PointsBound(TableOfRows(solved, suits)), 100);
    // A King of hearts and a King of spades exchanged between rows 0 and 1: every empty
    // place lies behind a King, nothing can move, and the bound is the points.
    solved[0] = "2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KS --";
    solved[1] = "2S 3S 4S 5S 6S 7S 8S 9S TS JS QS KH --";
    const TGame stuck = TableOfRows(solved, suits);
    EXPECT_EQ(Points(stuck), 98);
    EXPECT_EQ(PointsBound(stuck), 98);
}

TEST(PointsBound, SeesACardThatCanNeverMove) {
    // The spoiling move: the Queen of diamonds into row 3. The King of diamonds in row 0 has
    // no free place behind a Queen of diamonds left, so row 0 can never pass column 9.
    TGame spoilt = test::RunMoveSpoilsTable();
    const int gapIdx = FindTarget(spoilt, TPlace::At(11, 0), TPlace::At(10, 3));
    ASSERT_GE(gapIdx, 0);
    MoveCardInModel(spoilt, TPlace::At(11, 0), gapIdx);
    const test::TExhaustive full = test::ExhaustiveSearch(spoilt, 100000);
    ASSERT_TRUE(full.Complete);
    EXPECT_LT(PointsBound(spoilt), 100);
    EXPECT_GE(PointsBound(spoilt), full.Best);
}

TEST(TSearchBoard, MoveAndUndoKeepKeyAndPointsInStep) {
    const TGame start = WithAces(DealNumberedGame(7), AceChoiceOf(3));
    TSearchBoard board(start);
    const TGame& game = board.Game();
    const std::vector<TMove> moves = LegalMoves(start);
    for (const TMove& m : moves) {
        const int gapIdx = GapIndex(game, m.To);
        const TKey before = board.Key(true, TKey{});
        const TPlace to = board.Move(m.From, gapIdx);
        EXPECT_EQ(to, m.To);
        TKey rows[RowCount];
        for (int r = 0; r < RowCount; ++r) rows[r] = RowKeyOf(game, r);
        EXPECT_EQ(board.Key(true, TKey{}), TableKey(rows, true, TKey{}));
        EXPECT_EQ(board.Points(), Points(game));
        EXPECT_NE(board.Key(true, TKey{}), before);
        board.Undo(to, gapIdx);
        EXPECT_EQ(board.Key(true, TKey{}), before);
        EXPECT_EQ(game.Board, start.Board);
        EXPECT_EQ(game.Gaps, start.Gaps);
        EXPECT_EQ(game.CardPlaces, start.CardPlaces);
    }
    EXPECT_FALSE(moves.empty());
}

// The key is kept in parts, by pair of rows, and the runs row by row: asked for now and then,
// with or without the symmetry and under any salt, after several moves and moves taken back,
// they are always those of the table as it stands.
TEST(TSearchBoard, KeyAndRunsAfterAnyMovesAreTheTables) {
    std::mt19937_64 rng(41);
    TSearchBoard board(WithAces(DealNumberedGame(12), AceChoiceOf(5)));
    const TGame& game = board.Game();
    const TKey salts[] = {TKey{}, SaltOf(12, 5, 1)};
    int asked = 0;
    for (int step = 0; step < 400; ++step) {
        const std::vector<TMove> legal = LegalMoves(game);
        if (legal.empty()) break;
        const TMove m = legal[rng() % legal.size()];
        const int gapIdx = GapIndex(game, m.To);
        const TPlace to = board.Move(m.From, gapIdx);
        if (rng() % 4 == 0) board.Undo(to, gapIdx);
        if (rng() % 3 != 0) continue;  // several moves between two keys
        const bool symmetric = rng() % 2 == 0;
        const TKey salt = salts[rng() % 2];
        TKey rows[RowCount];
        for (int r = 0; r < RowCount; ++r) rows[r] = RowKeyOf(game, r);
        ASSERT_EQ(board.Key(symmetric, salt), TableKey(rows, symmetric, salt)) << "step " << step;
        ASSERT_EQ(board.Points(), Points(game)) << "step " << step;
        for (int r = 0; r < RowCount; ++r) ASSERT_EQ(board.Run(r), InPlaceRun(game, r)) << r;
        ++asked;
    }
    EXPECT_GT(asked, 50);
}

// The search's own moves are the engine's: along random play from dealt tables and from
// scrambled ones (long runs in place), the moves it reads off the board, one by one and by gap
// with the copy of each card, are ForEachLegalMove's in its order, and a move made or taken back
// leaves the table, the card index, the gaps, the runs and the key (asked for between a move and
// its taking back, with or without the symmetry) as the engine's move and a key worked out afresh
// have them.
TEST(TSearchBoard, MovesAndTablesAreTheEnginesAlongRandomPlay) {
    struct TMoveAt {
        TPlace From;
        int GapIdx;
        bool operator==(const TMoveAt&) const = default;
    };
    std::vector<TGame> starts;
    for (int n = 1; n <= 12; ++n)
        starts.push_back(WithAces(DealNumberedGame(n), AceChoiceOf(n % 8)));
    for (std::uint32_t seed = 1; seed <= 6; ++seed) starts.push_back(test::ScrambledTable(seed, 4));
    std::mt19937_64 rng(7);
    int afterKing = 0, afterGap = 0, columnZero = 0, secondCopy = 0, runsGrown = 0, undone = 0;
    const auto keyOf = [](const TGame& g, bool symmetric) {
        TKey rows[RowCount];
        for (int r = 0; r < RowCount; ++r) rows[r] = RowKeyOf(g, r);
        return TableKey(rows, symmetric, SaltOf(3, 1, 4));
    };
    const auto expectSame = [&](const TSearchBoard& board, const TGame& engine, int step) {
        const TGame& g = board.Game();
        ASSERT_EQ(g.Board, engine.Board) << "step " << step;
        ASSERT_EQ(g.Gaps, engine.Gaps) << "step " << step;
        ASSERT_EQ(g.CardPlaces, engine.CardPlaces) << "step " << step;
        ASSERT_EQ(board.Points(), Points(engine)) << "step " << step;
        for (int r = 0; r < RowCount; ++r) ASSERT_EQ(board.Run(r), InPlaceRun(engine, r)) << r;
        const bool symmetric = rng() % 2 == 0;
        ASSERT_EQ(board.Key(symmetric, SaltOf(3, 1, 4)), keyOf(engine, symmetric)) << step;
    };
    for (const TGame& start : starts) {
        TSearchBoard board(start);
        TGame engine = start;
        for (int step = 0; step < 300; ++step) {
            std::vector<TMoveAt> ours, theirs;
            board.ForEachMove([&](TPlace from, int gapIdx) { ours.push_back({from, gapIdx}); });
            ForEachLegalMove(engine, [&](TPlace from, int gapIdx) {
                theirs.push_back({from, gapIdx});
            });
            ASSERT_EQ(ours, theirs) << "step " << step;
            // By gap, with the copy of the card each place holds.
            std::vector<TMoveAt> byGap;
            std::vector<int> copyOf;
            board.ForEachNeed([&](int gapIdx, TCell card, const TCopies& copies) {
                for (int copy = 0; copy < 2; ++copy) {
                    const TPlace from = copies[copy];
                    ASSERT_EQ(engine.Cell(from).Rank, card.Rank) << "step " << step;
                    ASSERT_EQ(engine.Cell(from).Suit, card.Suit) << "step " << step;
                    byGap.push_back({from, gapIdx});
                    copyOf.push_back(copy);
                }
            });
            ASSERT_EQ(byGap, theirs) << "step " << step;
            for (const TPlace gap : engine.Gaps.Items) {
                if (gap.Col == 0)
                    ++columnZero;
                else if (engine.Board[gap.Col - 1][gap.Row].IsEmpty())
                    ++afterGap;
                else if (engine.Board[gap.Col - 1][gap.Row].Rank == KingRank)
                    ++afterKing;
            }
            if (ours.empty()) break;
            const std::size_t k = rng() % ours.size();
            const TMoveAt m = ours[k];
            const TCell card = engine.Cell(m.From);
            if (SamePlace(engine.CardPlaces[card.Rank][card.Suit][1], m.From)) ++secondCopy;
            const int runBefore = board.Run(engine.Gaps[m.GapIdx].Row);
            // Made with the copy as read by gap, or with the board finding it.
            const bool byCopy = rng() % 2 == 0;
            const TPlace to =
                byCopy ? board.Move(m.From, m.GapIdx, copyOf[k]) : board.Move(m.From, m.GapIdx);
            ASSERT_EQ(to, MoveCardInModel(engine, m.From, m.GapIdx)) << "step " << step;
            if (board.Run(to.Row) > runBefore + 1) ++runsGrown;
            expectSame(board, engine, step);
            if (rng() % 4 == 0) {
                if (byCopy)
                    board.Undo(to, m.GapIdx, copyOf[k]);
                else
                    board.Undo(to, m.GapIdx);
                MoveCardInModel(engine, to, m.GapIdx);
                expectSame(board, engine, step);
                ++undone;
            }
        }
    }
    // The play reached what the board reads apart: gaps right of a King and of another gap,
    // gaps in column 0, the second copy of a card moved, a run grown by more than the card
    // moved, moves taken back.
    EXPECT_GT(afterKing, 0);
    EXPECT_GT(afterGap, 0);
    EXPECT_GT(columnZero, 0);
    EXPECT_GT(secondCopy, 0);
    EXPECT_GT(runsGrown, 0);
    EXPECT_GT(undone, 0);
}

}  // namespace
}  // namespace velmora
