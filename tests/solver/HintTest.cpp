// Hints: the next move of a win from any stage of a game, the verdict and the most points
// still reachable on lost tables with the first move towards them, a budget that runs out
// and a search that is stopped.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "Support.h"
#include "engine/Notation.h"
#include "engine/PlayRecord.h"
#include "engine/Rules.h"
#include "engine/TableKey.h"
#include "solver/Hint.h"
#include "solver/HintRun.h"
#include "solver/Position.h"

namespace velmora {
namespace {

THintBudget States(std::uint64_t maxStates) {
    THintBudget budget;
    budget.Seconds = 600;  // the states decide, so that every run goes the same way
    budget.MaxStates = maxStates;
    budget.Bytes = std::size_t{64} << 20;
    return budget;
}

// The hint's aces clicked on the table (the suits of the places named), then its moves.
// What a hint found, won or not, is real: its moves replay to its points.
void ExpectMovesReplay(const TGame& table, const THintResult& hint) {
    const TReplay replay = ReplayMoves(table, hint.Moves);
    EXPECT_TRUE(replay.Legal) << replay.Error;
    EXPECT_EQ(replay.Points, hint.Points);
}

TReplay PlayHint(TGame table, const THintResult& hint) {
    const int placed = PhaseOf(table) == TPhase::FirstAce ? 0 : 1;
    for (std::size_t i = 0; i < hint.Aces.size(); ++i) {
        const TCell ace = table.Cell(hint.Aces[i]);
        EXPECT_EQ(ace.Rank, AceRank) << "ace " << i;
        PlaceAces(table, placed + static_cast<int>(i), ace.Suit);
    }
    EXPECT_EQ(PhaseOf(table), TPhase::Play);
    return ReplayMoves(table, hint.Moves);
}

TEST(FindHint, LeadsToAWinFromEveryStageOfTheAceColumn) {
    const TGame dealt = DealNumberedGame(1);
    TGame oneAce = dealt;
    PlaceAces(oneAce, 0, 1);  // hearts first: the second ace must be a black one
    const TGame complete = WithAces(dealt, TAceChoice{2, 1});  // the aces game 1 is won with
    struct Case {
        const char* what;
        const TGame& table;
        TPhase stage;
        std::size_t aces;
    };
    const Case cases[] = {
        {"before the first ace", dealt, TPhase::FirstAce, 2},
        {"after the first ace", oneAce, TPhase::SecondAce, 1},
        {"in play", complete, TPhase::Play, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PhaseOf(c.table), c.stage);
        const THintResult hint = FindHint(c.table, States(50'000'000));
        ASSERT_EQ(hint.Verdict, TVerdict::Winnable) << hint.Error;
        EXPECT_EQ(hint.Points, 100);
        EXPECT_FALSE(hint.Cancelled);
        ASSERT_EQ(hint.Aces.size(), c.aces);
        if (c.aces == 2) {
            EXPECT_NE(IsRedSuit(c.table.Cell(hint.Aces[0]).Suit),
                      IsRedSuit(c.table.Cell(hint.Aces[1]).Suit));
        }
        if (c.aces == 1) {
            EXPECT_FALSE(IsRedSuit(c.table.Cell(hint.Aces[0]).Suit));
        }
        ASSERT_FALSE(hint.Moves.empty());
        const TReplay replay = PlayHint(c.table, hint);
        EXPECT_TRUE(replay.Legal) << replay.Error;
        EXPECT_EQ(replay.Points, 100);
    }
}

TEST(FindHint, OnSmallTablesAgreesWithAnExhaustiveSearch) {
    int winnable = 0;
    int lost = 0;
    // Seeds whose tables the exhaustive search decides quickly, lost ones among them.
    for (std::uint32_t seed :
         {1, 5, 9, 14, 25, 39, 41, 63, 64, 65, 68, 71, 74, 96, 151, 215, 266}) {
        const TGame table = test::ScrambledTable(seed, 10);
        const test::TExhaustive full = test::ExhaustiveSearch(table, 2000);
        ASSERT_TRUE(full.Complete);
        SCOPED_TRACE("seed " + std::to_string(seed));
        const THintResult hint = FindHint(table, States(10'000'000));
        if (full.Best == 100) {
            ++winnable;
            EXPECT_EQ(hint.Verdict, TVerdict::Winnable);
        } else {
            ++lost;
            EXPECT_EQ(hint.Verdict, TVerdict::NotWinnable);
        }
        // Won or lost, the first move is one the rules allow, and the rest reaches the points
        // from there.
        if (!LegalMoves(table).empty()) {
            ASSERT_FALSE(hint.Moves.empty());
            EXPECT_GE(FindTarget(table, hint.Moves[0].From, hint.Moves[0].To), 0);
        }
        EXPECT_EQ(hint.PointsProven, full.Best < 100);
        EXPECT_EQ(hint.Points, full.Best);  // the most points still reachable, exactly
        EXPECT_TRUE(hint.Aces.empty());
        ExpectMovesReplay(table, hint);
    }
    EXPECT_GE(winnable, 10);
    EXPECT_GE(lost, 5);
}

// The table after a move, and its key.
TGame TableAfter(TGame table, TMove m) {
    MoveCardInModel(table, m.From, FindTarget(table, m.From, m.To));
    return table;
}

TKey KeyAfter(const TGame& table, TMove m) {
    return TableKey(TableAfter(table, m));
}

// Game 5 (spades, then diamonds) after 48 moves of hints asked one by one with nothing to
// avoid: the next such hint would take the last move back.
TPlayRecord GameFiveHintsComingBack() {
    const std::vector<std::array<int, 4>> moves = {
        {0, 0, 11, 7}, {6, 5, 0, 0},  {5, 6, 5, 0},  {12, 4, 6, 5}, {1, 6, 12, 4}, {8, 7, 1, 6},
        {2, 4, 7, 5},  {6, 2, 11, 3}, {7, 2, 12, 3}, {1, 3, 6, 2},  {0, 4, 7, 2},  {5, 5, 0, 4},
        {6, 0, 7, 3},  {1, 5, 5, 6},  {1, 1, 1, 5},  {9, 6, 2, 4},  {4, 7, 1, 1},  {8, 4, 6, 7},
        {0, 5, 8, 4},  {4, 2, 0, 5},  {10, 6, 4, 7}, {5, 4, 4, 2},  {6, 3, 9, 6},  {7, 3, 10, 6},
        {7, 4, 8, 7},  {4, 1, 7, 4},  {1, 2, 6, 3},  {1, 4, 7, 3},  {6, 5, 1, 4},  {4, 3, 12, 6},
        {2, 5, 5, 4},  {7, 7, 4, 3},  {12, 2, 5, 5}, {0, 3, 12, 2}, {1, 0, 0, 3},  {4, 4, 1, 3},
        {6, 6, 1, 0},  {5, 7, 1, 2},  {12, 5, 4, 1}, {1, 5, 12, 5}, {2, 2, 1, 5},  {4, 6, 2, 5},
        {3, 5, 5, 7},  {5, 6, 3, 5},  {5, 4, 6, 5},  {3, 2, 4, 6},  {9, 4, 7, 7},  {12, 5, 9, 4}};
    return test::RecordOfMoves(5, 3, 0, moves);
}

TEST(FindHint, AvoidsTheTablesPassedWhileAWinAvoidsThem) {
    const TPlayRecord record = GameFiveHintsComingBack();
    const TGame position = std::get<TGame>(ReplayRecord(record));
    TKeySet passed = PositionTables(record);
    passed.erase(TableKey(position));  // the window hands on the tables before its own
    const TMove back{record.Moves.back().To, record.Moves.back().From};
    const TKey before = KeyAfter(position, back);
    ASSERT_EQ(passed.count(before), 1u);
    // Searched from the table alone, the win begins with the move back.
    const THintResult alone = FindHint(position, States(5'000'000));
    ASSERT_EQ(alone.Verdict, TVerdict::Winnable);
    EXPECT_EQ(KeyAfter(position, alone.Moves[0]), before);

    const THintResult hint = FindHint(position, States(5'000'000), nullptr, passed);
    ASSERT_EQ(hint.Verdict, TVerdict::Winnable) << hint.Error;
    TGame table = position;
    for (const TMove& m : hint.Moves) {
        MoveCardInModel(table, m.From, FindTarget(table, m.From, m.To));
        EXPECT_EQ(passed.count(TableKey(table)), 0u);
    }
    EXPECT_EQ(Points(table), 100);
}

TEST(FindHint, GoesThroughATablePassedWhenEveryWinDoes) {
    // One move from the win, and every win ends on the one won table: with that table among
    // those passed, the hint is still the win, not "lost".
    std::vector<std::string> rows(RowCount);
    const std::string suits = "DCHSDCHS";
    for (int r = 0; r < RowCount; ++r)
        for (char rank : std::string("23456789TJQK"))
            rows[static_cast<std::size_t>(r)] +=
                std::string(1, rank) + suits[static_cast<std::size_t>(r)] + " ";
    for (std::string& row : rows) row += "--";
    rows[0] = "2D 3D 4D 5D 6D 7D 8D 9D TD JD -- KD QD";
    const TGame table = TableOfRows(rows, suits);
    TGame won = table;
    MoveCardInModel(won, TPlace::At(12, 0), FindTarget(won, TPlace::At(12, 0), TPlace::At(10, 0)));
    ASSERT_EQ(Points(won), 100);
    const THintResult hint = FindHint(table, States(100'000), nullptr, TKeySet{TableKey(won)});
    EXPECT_EQ(hint.Verdict, TVerdict::Winnable);
    EXPECT_EQ(hint.Points, 100);
    EXPECT_TRUE(ReplayMoves(table, hint.Moves).Legal);
}

TEST(THintLine, GivesTheRestOfTheLineFromEachOfItsTables) {
    // A line from the deal with both aces to click: the record's aces and moves.
    const TPlayRecord record = test::GameFiveComingBack();
    const TGame dealt = DealNumberedGame(5);
    THintResult win;
    win.Verdict = TVerdict::Winnable;
    win.Aces = {record.Aces[0].Place, record.Aces[1].Place};
    win.Moves = record.Moves;
    const THintLine line(dealt, win);
    std::vector<TGame> tables{dealt};
    TGame table = dealt;
    PlaceAces(table, 0, 3);
    tables.push_back(table);
    PlaceAces(table, 1, 1);
    tables.push_back(table);
    for (const TMove& m : record.Moves) {
        MoveCardInModel(table, m.From, FindTarget(table, m.From, m.To));
        tables.push_back(table);
    }
    for (std::size_t i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE(i);
        const std::optional<THintResult> hint = line.HintAt(tables[i], {});
        ASSERT_TRUE(hint.has_value());
        EXPECT_EQ(hint->Verdict, TVerdict::Winnable);
        EXPECT_EQ(hint->Aces.size(), i < 2 ? 2 - i : 0);
        const std::size_t done = i < 2 ? 0 : i - 2;
        EXPECT_EQ(hint->Moves,
                  std::vector<TMove>(record.Moves.begin() + static_cast<std::ptrdiff_t>(done),
                                     record.Moves.end()));
    }
    const TGame& middle = tables[8];
    // A table passed before this one does not matter; one the line is still to reach does.
    EXPECT_TRUE(line.HintAt(middle, {TableKey(tables[5])}).has_value());
    EXPECT_FALSE(line.HintAt(middle, {TableKey(tables[12])}).has_value());
    // A table off the line has no hint from it.
    EXPECT_FALSE(line.HintAt(WithAces(DealNumberedGame(6), TAceChoice{3, 1}), {}).has_value());
}

TEST(THintLine, ALostLineGivesItsPointsToItsLastTableAndNothingThere) {
    std::mt19937_64 rng(79);
    const TGame table = std::get<TGame>(ReplayRecord(RandomPosition(rng, 80)));
    const THintResult lost = FindHint(table, States(3000));
    ASSERT_EQ(lost.Verdict, TVerdict::NotWinnable);
    ASSERT_GE(lost.Moves.size(), 2u);
    const THintLine line(table, lost);
    TGame at = table;
    for (std::size_t i = 0; i < lost.Moves.size(); ++i) {
        SCOPED_TRACE(i);
        const std::optional<THintResult> hint = line.HintAt(at, {});
        ASSERT_TRUE(hint.has_value());
        EXPECT_EQ(hint->Verdict, TVerdict::NotWinnable);
        EXPECT_EQ(hint->Points, lost.Points);
        EXPECT_EQ(hint->PointsProven, lost.PointsProven);
        EXPECT_EQ(hint->Moves,
                  std::vector<TMove>(lost.Moves.begin() + static_cast<std::ptrdiff_t>(i),
                                     lost.Moves.end()));
        MoveCardInModel(at, lost.Moves[i].From,
                        FindTarget(at, lost.Moves[i].From, lost.Moves[i].To));
    }
    // At its points the line has no step left: the hint searches again.
    EXPECT_EQ(Points(at), lost.Points);
    EXPECT_FALSE(line.HintAt(at, {}).has_value());
}

TEST(THintLine, AMoveTakenBackFromItsFirstTableJoinsTheLine) {
    const TPlayRecord record = test::GameFiveComingBack();
    const TGame position = std::get<TGame>(ReplayRecord(record));
    THintResult win;
    win.Verdict = TVerdict::Winnable;
    TPlayRecord shorter = record;
    shorter.Moves.pop_back();
    shorter.Cards.pop_back();
    const TGame before = std::get<TGame>(ReplayRecord(shorter));
    const TMove last = record.Moves.back();
    const std::vector<TMove> rest = LegalMoves(position);
    win.Moves = {rest.front()};  // any move will do for the line
    THintLine line(position, win);
    ASSERT_FALSE(line.HintAt(before, {}).has_value());
    // Taken back from a table off the line: nothing changes.
    line.TakenBack(before, last, before);
    ASSERT_FALSE(line.HintAt(before, {}).has_value());
    line.TakenBack(before, last, position);
    const std::optional<THintResult> hint = line.HintAt(before, {});
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(hint->Moves, (std::vector<TMove>{last, rest.front()}));
    EXPECT_EQ(line.HintAt(position, {})->Moves, std::vector<TMove>{rest.front()});
}

TEST(FindHint, AnEndedGameHasNoMoveAndItsOwnPoints) {
    // Every empty place right of a King or behind another blocked place: no move is left.
    const TGame ended = TableOfRows(
        {
            "2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD --",
            "2C 3C 4C 5C 6C 7C 8C 9C TC JC QC KC --",
            "2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KH --",
            "2S 3S 4S 5S 6S 7S 8S 9S TS JS QS KS --",
            "2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD --",
            "2C 3C 4C 5C 6C 7C 8C 9C TC JC QC KC --",
            "2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KS --",
            "2S 3S 4S 5S 6S 7S 8S 9S TS JS QS KH --",
        },
        "DCHSDCHS");
    ASSERT_TRUE(LegalMoves(ended).empty());
    const THintResult hint = FindHint(ended, States(1000));
    EXPECT_EQ(hint.Verdict, TVerdict::NotWinnable);
    EXPECT_TRUE(hint.PointsProven);
    EXPECT_EQ(hint.Points, Points(ended));
    EXPECT_TRUE(hint.Moves.empty());
}

// Game 3 with the Ace of clubs and then the Ace of hearts, played to its end: 13 points and
// no move left.
TPlayRecord GameThreeToItsEnd() {
    return test::RecordOfMoves(
        3, 2, 1, {{7, 5, 6, 6},  {0, 4, 7, 0},  {9, 3, 12, 2}, {3, 3, 9, 3},  {1, 7, 8, 7},
                  {1, 4, 2, 2},  {6, 1, 3, 3},  {5, 2, 1, 7},  {2, 0, 6, 1},  {8, 4, 4, 4},
                  {7, 2, 4, 3},  {8, 0, 0, 4},  {0, 5, 8, 4},  {1, 6, 12, 4}, {8, 2, 1, 4},
                  {11, 3, 8, 0}, {6, 2, 11, 3}, {2, 5, 0, 5},  {7, 7, 2, 5},  {0, 6, 7, 7},
                  {2, 4, 0, 6},  {0, 2, 2, 4},  {3, 1, 1, 6},  {10, 2, 3, 1}, {9, 2, 0, 2}});
}

TEST(FindHint, ALostTableIsLostWithItsMostPointsWhateverTheTablesPassed) {
    // Both lost as they stand: a search that avoids the tables passed has no turn to take,
    // and the verdict and the points are those of the search without them.
    std::mt19937_64 rng(79);
    const struct {
        const char* what;
        TPlayRecord record;
    } cases[] = {
        {"no move left", GameThreeToItsEnd()},
        {"moves still open", RandomPosition(rng, 80)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TGame table = std::get<TGame>(ReplayRecord(c.record));
        TKeySet passed = PositionTables(c.record);
        passed.erase(TableKey(table));  // the window hands on the tables before its own
        ASSERT_FALSE(passed.empty());
        const THintResult alone = FindHint(table, States(3000));
        ASSERT_EQ(alone.Verdict, TVerdict::NotWinnable);
        const THintResult hint = FindHint(table, States(3000), nullptr, passed);
        EXPECT_EQ(hint.Error, "");
        EXPECT_EQ(hint.Verdict, TVerdict::NotWinnable);
        EXPECT_EQ(hint.Points, alone.Points);
        EXPECT_EQ(hint.PointsProven, alone.PointsProven);
        ExpectMovesReplay(table, hint);
        if (LegalMoves(table).empty()) {
            EXPECT_EQ(hint.Points, 13);
            EXPECT_TRUE(hint.PointsProven);
            EXPECT_TRUE(hint.Moves.empty());
        } else {
            EXPECT_FALSE(hint.PointsProven);  // the budget is far too small for the most
        }
    }
}

TEST(FindHint, ReportsUndecidedWhenTheBudgetRunsOut) {
    const TGame table = WithAces(DealNumberedGame(29), AceChoiceOf(0));
    const THintResult hint = FindHint(table, States(3000));
    EXPECT_EQ(hint.Verdict, TVerdict::Unknown);
    EXPECT_FALSE(hint.Cancelled);
    EXPECT_EQ(hint.Error, "");
    // What was found so far is still real.
    ExpectMovesReplay(table, hint);
}

TEST(FindHint, AnUndecidedAnswerHasAFirstMove) {
    // With no table searched, the best found is the table itself: the answer is still a move,
    // the one to the most points, and one that keeps off the tables passed.
    const TGame table = WithAces(DealNumberedGame(29), AceChoiceOf(0));
    int most = 0;
    for (const TMove& m : LegalMoves(table)) most = std::max(most, Points(TableAfter(table, m)));
    for (std::uint64_t states : {std::uint64_t{0}, std::uint64_t{3000}}) {
        SCOPED_TRACE(states);
        const THintResult hint = FindHint(table, States(states));
        EXPECT_EQ(hint.Verdict, TVerdict::Unknown);
        ASSERT_FALSE(hint.Moves.empty());
        ExpectMovesReplay(table, hint);
        if (states == 0) {
            ASSERT_EQ(hint.Moves.size(), 1u);
            EXPECT_EQ(hint.Points, most);
            const TKeySet passed{KeyAfter(table, hint.Moves[0])};
            const THintResult aside = FindHint(table, States(0), nullptr, passed);
            ASSERT_EQ(aside.Moves.size(), 1u);
            EXPECT_EQ(passed.count(KeyAfter(table, aside.Moves[0])), 0u);
            ExpectMovesReplay(table, aside);
        }
    }
}

TEST(FindHint, TellsALossWhenTheBudgetEndsBeforeTheMostPoints) {
    // After 80 random moves: the table's points bound is below 100, so it is lost at once,
    // but its most points take far more tables than the budget.
    std::mt19937_64 rng(79);
    const TGame table = std::get<TGame>(ReplayRecord(RandomPosition(rng, 80)));
    const THintResult hint = FindHint(table, States(3000));
    EXPECT_EQ(hint.Verdict, TVerdict::NotWinnable);
    EXPECT_FALSE(hint.PointsProven);
    EXPECT_EQ(hint.Error, "");
    ExpectMovesReplay(table, hint);
}

TEST(FindHint, ALostAnswerWithAMoveOpenHasAFirstMoveToItsPoints) {
    // Lost with moves open: the best line of what was searched, and with nothing searched (the
    // table itself the best) a move that keeps its points, one off the tables passed where
    // one is.
    std::mt19937_64 rng(79);
    const TPlayRecord record = RandomPosition(rng, 80);
    const TGame table = std::get<TGame>(ReplayRecord(record));
    std::vector<TMove> keeping;
    for (const TMove& m : LegalMoves(table))
        if (Points(TableAfter(table, m)) >= Points(table)) keeping.push_back(m);
    ASSERT_GE(keeping.size(), 2u);
    for (std::uint64_t states : {std::uint64_t{0}, std::uint64_t{3000}}) {
        SCOPED_TRACE(states);
        const THintResult hint = FindHint(table, States(states));
        ASSERT_EQ(hint.Verdict, TVerdict::NotWinnable);
        EXPECT_EQ(hint.Error, "");
        ASSERT_FALSE(hint.Moves.empty());
        EXPECT_GE(FindTarget(table, hint.Moves[0].From, hint.Moves[0].To), 0);
        EXPECT_GE(hint.Points, Points(table));
        ExpectMovesReplay(table, hint);
        if (states == 0) {
            ASSERT_EQ(hint.Moves.size(), 1u);
            // Through the search without the tables passed that a lost table goes to.
            TKeySet passed = PositionTables(record);
            passed.insert(KeyAfter(table, hint.Moves[0]));
            passed.erase(TableKey(table));
            const THintResult aside = FindHint(table, States(0), nullptr, passed);
            ASSERT_EQ(aside.Verdict, TVerdict::NotWinnable);
            ASSERT_EQ(aside.Moves.size(), 1u);
            EXPECT_EQ(passed.count(KeyAfter(table, aside.Moves[0])), 0u);
            ExpectMovesReplay(table, aside);
        }
    }
}

TEST(FindHint, StopsWhenAskedTo) {
    const TGame dealt = DealNumberedGame(29);
    std::atomic<bool> cancel{true};
    const THintResult hint = FindHint(dealt, States(100000), &cancel);
    EXPECT_TRUE(hint.Cancelled);
    EXPECT_EQ(hint.Verdict, TVerdict::Unknown);
    EXPECT_EQ(hint.States, 0u);
}

// The answer on every number of threads is the one of one thread: the same verdict, the
// same aces, moves and points, the same tables counted (the order of one thread, replayed).
TEST(FindHint, OnEveryNumberOfThreadsGivesTheAnswerOfOne) {
    const TPlayRecord back = GameFiveHintsComingBack();
    TKeySet passed = PositionTables(back);
    const TGame comingBack = std::get<TGame>(ReplayRecord(back));
    passed.erase(TableKey(comingBack));
    TGame oneAce = DealNumberedGame(7);
    PlaceAces(oneAce, 0, 2);
    std::mt19937_64 rng(5);
    struct Case {
        const char* what;
        TGame table;
        TKeySet passed;
        std::uint64_t states;
    };
    std::vector<Case> cases = {
        {"a deal, eight ace choices", DealNumberedGame(3), {}, 5'000'000},
        {"the first ace clicked", oneAce, {}, 5'000'000},
        {"in play, avoiding the tables passed", comingBack, passed, 20'000'000},
        {"cut by its budget", WithAces(DealNumberedGame(29), AceChoiceOf(1)), {}, 300'000},
        {"lost at once", std::get<TGame>(ReplayRecord(RandomPosition(rng, 80))), {}, 200'000},
        {"a small lost table", test::ScrambledTable(9, 10), {}, 10'000'000},
    };
    for (int i = 0; i < 4; ++i)
        cases.push_back({"after random moves",
                         std::get<TGame>(ReplayRecord(RandomPosition(rng, 60))),
                         {},
                         1'000'000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        THintBudget budget = States(c.states);
        budget.Threads = 1;
        const THintResult one = FindHint(c.table, budget, nullptr, c.passed);
        for (unsigned threads : {2u, 7u}) {
            SCOPED_TRACE(threads);
            budget.Threads = threads;
            const THintResult more = FindHint(c.table, budget, nullptr, c.passed);
            EXPECT_EQ(more.Verdict, one.Verdict);
            EXPECT_EQ(more.States, one.States);
            EXPECT_EQ(more.Error, "");
            // Won or not: what was found is what one thread finds.
            EXPECT_EQ(more.PointsProven, one.PointsProven);
            EXPECT_EQ(more.Points, one.Points);
            EXPECT_EQ(more.Aces, one.Aces);
            EXPECT_EQ(more.Moves, one.Moves);
            if (PhaseOf(c.table) == TPhase::Play) ExpectMovesReplay(c.table, more);
        }
    }
}

// A search asked again goes on from where it stopped: with the budget raised, it ends as one
// search with the raised budget from the start does, and counts no table twice.
TEST(THintRun, SearchesOnFromWhereItStopped) {
    const TGame table = WithAces(DealNumberedGame(29), AceChoiceOf(1));
    for (unsigned threads : {1u, 6u}) {
        SCOPED_TRACE(threads);
        THintRun once(table, std::size_t{64} << 20, {});
        const THintResult whole = once.Search(600, 2'000'000, threads, nullptr);
        THintRun run(table, std::size_t{64} << 20, {});
        const THintResult first = run.Search(600, 200'000, threads, nullptr);
        EXPECT_EQ(first.Verdict, TVerdict::Unknown);
        EXPECT_FALSE(run.Decided());
        const THintResult again = run.Search(600, 2'000'000, threads, nullptr);
        EXPECT_EQ(again.Verdict, whole.Verdict);
        EXPECT_EQ(again.States, whole.States);
        EXPECT_EQ(again.Moves, whole.Moves);
        EXPECT_GE(again.Seconds, first.Seconds);
    }
}

// A stop reaches every thread: the search returns, stopped, well before its budget would end.
TEST(FindHint, StopsEveryThread) {
    const TGame table = WithAces(DealNumberedGame(29), AceChoiceOf(1));
    std::atomic<bool> cancel{false};
    THintBudget budget = States(UINT64_MAX);
    budget.Threads = 6;
    THintResult hint;
    std::thread search([&] { hint = FindHint(table, budget, &cancel); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    cancel = true;
    search.join();  // a thread that missed the stop would hang here
    EXPECT_TRUE(hint.Cancelled);
    EXPECT_EQ(hint.Verdict, TVerdict::Unknown);
    EXPECT_GT(hint.States, 0u);
}

}  // namespace
}  // namespace velmora
