// Solving numbered games: every answer replayed from the deal through the engine.
#include <gtest/gtest.h>

#include <atomic>
#include <random>

#include "Support.h"
#include "engine/PlayRecord.h"
#include "engine/Rules.h"
#include "engine/TableKey.h"
#include "solver/Position.h"
#include "solver/Search.h"
#include "solver/Solver.h"
#include "solver/TransTable.h"

namespace velmora {
namespace {

// Every result of a run, in order.
std::vector<TGameResult> Results(const TSolveOptions& options) {
    // The callback adds to this list without a lock, and the list is returned right after the
    // call. That relies on SolveGames handing over its results one at a time, and the last of them
    // before it returns.
    std::vector<TGameResult> results;
    SolveGames(
        options, [&](const TGameResult& r) { results.push_back(r); }, nullptr);
    return results;
}

std::vector<TGameResult> Solve(std::vector<TGameRange> games, double seconds,
                               unsigned threads = 2) {
    TSolveOptions options;
    options.Games = std::move(games);
    options.Threads = threads;
    // The memory is fixed at 256 MiB, so a test chooses only the time and the number of threads.
    options.Budget = TBudget{seconds, std::size_t{256} << 20};
    return Results(options);
}

// The aces clicked on the dealt table, then the moves: the points the result claims.
void ExpectReplayFromTheDeal(const TGameResult& r) {
    SCOPED_TRACE("game " + std::to_string(r.Game));
    EXPECT_EQ(r.Error, "");
    const TGame dealt = DealNumberedGame(r.Game);
    // A suit has two aces, and the result names a suit and a place. The place must be the one
    // AcePlace gives for that suit on the dealt table, not just a place with a matching ace.
    EXPECT_EQ(r.FirstAce, AcePlace(dealt, r.Aces.First));
    EXPECT_EQ(dealt.Cell(r.FirstAce).Rank, AceRank);
    EXPECT_EQ(dealt.Cell(r.SecondAce).Suit, r.Aces.Second);
    // The moves start from the table after both aces are played, so WithAces has to come before
    // the replay. Replaying them from the dealt table would start from a different table.
    const TReplay replay = ReplayMoves(WithAces(dealt, r.Aces), r.Moves);
    EXPECT_TRUE(replay.Legal) << replay.Error;
    EXPECT_EQ(replay.Points, r.Points);
    // Cards and Moves run in parallel, one card for each move. The sizes are asserted first
    // because the loop uses one index for both.
    ASSERT_EQ(r.Cards.size(), r.Moves.size());
    for (std::size_t i = 0; i < r.Cards.size(); ++i) {
        EXPECT_EQ(r.Cards[i].Rank, replay.Cards[i].Rank);
        EXPECT_EQ(r.Cards[i].Suit, replay.Cards[i].Suit);
    }
}

TEST(SolveGames, WinsAndTheWinsReplayInTheOrderAsked) {
    // Three ranges give four games, since {1, 2} holds two. They are deliberately out of numerical
    // order, and two threads work on them, so neither sorting nor the order of finishing may show
    // in the results.
    const std::vector<TGameResult> results = Solve({{3, 3}, {1, 2}, {17, 17}}, 60);
    ASSERT_EQ(results.size(), 4u);
    const std::int32_t order[] = {3, 1, 2, 17};
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].Game, order[i]);
        EXPECT_EQ(results[i].Verdict, TVerdict::Winnable);
        EXPECT_EQ(results[i].Points, 100);
        ExpectReplayFromTheDeal(results[i]);
    }
}

TEST(SolveGames, GivesTheSameAnswerOnAnyNumberOfThreads) {
    const std::vector<TGameRange> games = {{4, 6}};
    const std::vector<TGameResult> one = Solve(games, 60, 1);
    // Five threads for three games, so there are more threads than games to share out. The aces
    // and moves must still match those of one thread exactly, not just the verdict.
    const std::vector<TGameResult> five = Solve(games, 60, 5);
    ASSERT_EQ(one.size(), 3u);
    ASSERT_EQ(five.size(), 3u);
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].Verdict, TVerdict::Winnable);
        EXPECT_EQ(one[i].Aces, five[i].Aces);
        EXPECT_EQ(one[i].Moves, five[i].Moves);
    }
}

TEST(SolveGames, SolvesPositionsInPlayFromWhereTheyStand) {
    // Game 3 after ten random moves with both aces, and game 3 with only its first ace.
    std::mt19937_64 rng(3);
    TPlayRecord played;
    // Draws until the position belongs to game 1, 3 or 17, which the first test wins from the
    // deal. The generator moves on with each draw, so the loop does not see the same position
    // again and again.
    do played = RandomPosition(rng, 10);
    while (played.Game != 3 && played.Game != 17 && played.Game != 1);
    TPlayRecord firstAce;
    firstAce.Game = 3;
    firstAce.Aces = {{1, TPlace::At(4, 4)}};  // the second Ace of hearts (copy 1)
    TSolveOptions options;
    options.Positions = {played, firstAce};
    options.Threads = 2;
    options.Budget = TBudget{60, std::size_t{256} << 20};
    const std::vector<TGameResult> results = Results(options);
    ASSERT_EQ(results.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const TPlayRecord& given = options.Positions[i];
        const TGameResult& r = results[i];
        SCOPED_TRACE(PlayRecordText(given));
        EXPECT_EQ(r.Error, "");
        EXPECT_TRUE(r.FromPosition);
        // The second record has an ace but no moves, so 0 is expected there, and it must still be
        // reported as coming from a position.
        EXPECT_EQ(r.MovesBefore, given.Moves.size());
        EXPECT_EQ(r.Aces.First, given.Aces[0].Suit);
        EXPECT_EQ(r.FirstAce, given.Aces[0].Place);
        // The position's own moves, then the answer's, from the deal.
        TPlayRecord whole = given;
        // The aces are taken from the result because the second record has only its first; the
        // solver chose the other. The moves and their cards are then added together, so that the
        // two lists stay in step.
        whole.Aces = {{r.Aces.First, r.FirstAce}, {r.Aces.Second, r.SecondAce}};
        whole.Moves.insert(whole.Moves.end(), r.Moves.begin(), r.Moves.end());
        whole.Cards.insert(whole.Cards.end(), r.Cards.begin(), r.Cards.end());
        const auto table = ReplayRecord(whole);
        ASSERT_TRUE(std::holds_alternative<TGame>(table)) << std::get<std::string>(table);
        EXPECT_EQ(Points(std::get<TGame>(table)), r.Points);
        // After random moves the first position may be won or lost, so only a settled verdict is
        // asked of it. The second must be a win, as checked below.
        EXPECT_NE(r.Verdict, TVerdict::Unknown);
    }
    EXPECT_EQ(results[1].Verdict, TVerdict::Winnable);
    // Halving a suit gives its colour: 0 and 1 are red, 2 and 3 black. The first ace is hearts,
    // suit 1, and 1 / 2 is 0, so the second must give 1.
    EXPECT_NE(results[1].Aces.Second / 2, 0);  // a black ace second
}

TEST(SolveGames, ProvesALossAndThenSearchesForItsMostPoints) {
    // Positions after random moves whose points bound is below 100: lost at once. The first
    // has its most points (21) in some 4400 tables, the second in far more than a tenth of a
    // second gives: the verdict stands either way, and the points are the most only where
    // they were worked out.
    const struct {
        unsigned seed;
        int moves;
        bool pointsProven;
        int points;  // the most, where proven
    } cases[] = {{18, 100, true, 21}, {79, 80, false, 0}};
    for (const auto& c : cases) {
        std::mt19937_64 rng(c.seed);
        TSolveOptions options;
        options.Positions = {RandomPosition(rng, c.moves)};
        options.Threads = 1;
        // The first case gets a minute to work out its most points; the second gets a tenth of a
        // second so that this work is cut short.
        options.Budget = TBudget{c.pointsProven ? 60 : 0.1, std::size_t{64} << 20};
        SCOPED_TRACE(PlayRecordText(options.Positions[0]));
        const std::vector<TGameResult> results = Results(options);
        ASSERT_EQ(results.size(), 1u);
        const TGameResult& r = results[0];
        EXPECT_EQ(r.Error, "");
        EXPECT_EQ(r.Verdict, TVerdict::NotWinnable);
        EXPECT_EQ(r.PointsProven, c.pointsProven);
        // Where the points are not proven they depend on how far the search came, so the 0 in the
        // table is not compared with anything.
        if (c.pointsProven) {
            EXPECT_EQ(r.Points, c.points);
        }
        const TGame start = std::get<TGame>(ReplayRecord(options.Positions[0]));
        const TReplay replay = ReplayMoves(start, r.Moves);
        EXPECT_TRUE(replay.Legal) << replay.Error;
        // This holds for both cases: even points that are not proven to be the most must be the
        // ones the given moves really reach.
        EXPECT_EQ(replay.Points, r.Points);
    }
}

TEST(SolveGames, APositionsAnswerNeverGoesBackToItsOwnTables) {
    // Game 22 after 34 random moves: the search the run makes from it, left to itself, wins
    // through a table the position has passed.
    const auto read = ReadPlayRecord(
        "game 22\n"
        "  aces: AD 9,0 then AS 1,3\n"
        "     1  KS 3,1 -> 2,2     TC 5,6 -> 1,3     3D 7,6 -> 10,4    TS 0,0 -> 5,6\n"
        "     5  TS 5,6 -> 9,0     4H 12,0 -> 2,1    7C 3,2 -> 7,6     6S 10,6 -> 11,0\n"
        "     9  7S 8,2 -> 12,0    QC 6,4 -> 1,5     2D 12,7 -> 0,0    9S 4,6 -> 6,4\n"
        "    13  5H 9,3 -> 3,1     JH 12,6 -> 12,7   QH 8,6 -> 9,3     8C 12,2 -> 8,6\n"
        "    17  KD 3,6 -> 8,2     6C 12,5 -> 12,6   4H 9,7 -> 12,2    JD 3,7 -> 3,6\n"
        "    21  6D 3,5 -> 9,7     KC 11,5 -> 3,5    4S 5,3 -> 10,6    QD 7,2 -> 4,6\n"
        "    25  TD 2,6 -> 7,2     QS 1,2 -> 11,5    4S 10,6 -> 3,7    KD 8,2 -> 5,6\n"
        "    29  6S 9,5 -> 1,2     3S 2,7 -> 9,5     JD 3,6 -> 8,2     KS 2,2 -> 12,5\n"
        "    33  7S 12,0 -> 2,2    QS 11,5 -> 5,3\n");
    ASSERT_TRUE(std::holds_alternative<TPlayRecord>(read)) << std::get<std::string>(read);
    const TPlayRecord given = std::get<TPlayRecord>(read);
    const TKeySet own = PositionTables(given);
    // The set has one key for the starting table and one after each move, and equal tables fall
    // together. A size of 34 + 1 = 35 therefore shows that the position itself never repeats a
    // table.
    ASSERT_EQ(own.size(), given.Moves.size() + 1);
    const TGame position = std::get<TGame>(ReplayRecord(given));
    {
        // Packs the two suits into a number from 0 to 7. The second ace is of the other colour, so
        // its lowest bit is enough to tell which of two suits it is: suits 1 and 3 give 2 x 1 + 1
        // = 3. The next line checks that AceChoiceOf undoes this.
        const int choice = 2 * given.Aces[0].Suit + given.Aces[1].Suit % 2;
        ASSERT_EQ(AceChoiceOf(choice), (TAceChoice{given.Aces[0].Suit, given.Aces[1].Suit}));
        TTransTable shared(std::size_t{64} << 20);
        std::atomic<int> best{0};
        // The position's own tables are not passed here, unlike in the test after this one, so
        // nothing keeps this search from going back through them.
        TChoiceSearch alone(position, shared, SaltOf(22, choice, 0), TSearchMemory{},
                            22 * 8 + choice, best);
        while (alone.Status() == TSearchStatus::Running) alone.Run(1 << 14);
        ASSERT_EQ(alone.Status(), TSearchStatus::Won);
        bool back = false;
        TGame t = position;
        for (const TMove& m : ShortenMoves(position, alone.BestMoves())) {
            MoveCardInModel(t, m.From, FindTarget(t, m.From, m.To));
            // Once a table of the position has turned up, the flag stays set for the remaining
            // moves.
            back = back || own.count(TableKey(t)) > 0;
        }
        // Guards the test itself: if the plain search no longer ran through an earlier table, the
        // checks below would pass without showing anything, so that has to fail here.
        ASSERT_TRUE(back);
    }

    for (unsigned threads : {1u, 2u}) {
        SCOPED_TRACE(threads);
        TSolveOptions options;
        options.Positions = {given};
        options.Threads = threads;
        options.Budget = TBudget{60, std::size_t{256} << 20};
        const std::vector<TGameResult> results = Results(options);
        ASSERT_EQ(results.size(), 1u);
        const TGameResult& r = results[0];
        ASSERT_EQ(r.Verdict, TVerdict::Winnable) << r.Error;
        // The position and then the answer, from the deal: no table twice, and 100 points.
        TPlayRecord whole = given;
        whole.Moves.insert(whole.Moves.end(), r.Moves.begin(), r.Moves.end());
        whole.Cards.insert(whole.Cards.end(), r.Cards.begin(), r.Cards.end());
        const auto table = ReplayRecord(whole);
        ASSERT_TRUE(std::holds_alternative<TGame>(table)) << std::get<std::string>(table);
        EXPECT_EQ(Points(std::get<TGame>(table)), 100);
        // A repeated table would fall together with its first appearance in the set and leave
        // fewer keys than moves plus one. Counting over the joined record also catches a repeat
        // within the answer.
        EXPECT_EQ(PositionTables(whole).size(), whole.Moves.size() + 1);
        TGame t = position;
        // Walks the answer move by move from where the position stands, so that a failure points
        // to the very move that goes back.
        for (const TMove& m : r.Moves) {
            MoveCardInModel(t, m.From, FindTarget(t, m.From, m.To));
            EXPECT_EQ(own.count(TableKey(t)), 0u);
        }
    }
}

TEST(SolveGames, APositionWonOnlyThroughItsOwnTablesIsWinnable) {
    // Game 19 played along a win to where the Jack of hearts went from 9,0 to 9,7 and back:
    // the only way on is that move again, so no win avoids the position's own tables. The
    // searches that avoid them are lost; the run begins again without them, and the verdict
    // is the win, not "not winnable".
    const auto read = ReadPlayRecord(
        R"(game 19
  aces: AC 6,0 then AD 10,3
     1  8H 0,7 -> 9,3     2H 7,3 -> 0,7     3D 3,6 -> 9,7     QS 6,7 -> 10,0
     5  KD 4,0 -> 3,6     5H 7,0 -> 6,0     KS 3,4 -> 5,6     6H 10,7 -> 7,0
     9  5H 7,5 -> 3,4     JC 6,6 -> 2,3     9D 3,7 -> 7,5     9H 2,0 -> 10,3
    13  QC 10,5 -> 7,3    TC 11,0 -> 10,5   4H 2,4 -> 2,0     7S 0,0 -> 2,4
    17  2C 2,7 -> 0,0     4H 5,0 -> 2,7     5H 3,4 -> 3,7     8S 9,4 -> 3,4
    21  KS 5,3 -> 11,0    8S 3,4 -> 5,3     TC 1,3 -> 6,7     6S 1,4 -> 9,4
    25  5H 6,0 -> 3,0     6C 5,2 -> 1,4     4D 11,1 -> 10,7   6D 11,7 -> 11,1
    29  5D 10,1 -> 11,7   KC 0,2 -> 10,1    2S 5,4 -> 0,2     8S 1,2 -> 3,4
    33  3S 8,2 -> 1,2     9D 7,5 -> 8,2     6C 2,5 -> 1,3     8H 12,4 -> 2,5
    37  7D 0,1 -> 12,4    2D 8,7 -> 0,1     9D 10,2 -> 7,5    JH 5,5 -> 5,2
    41  5S 8,4 -> 5,5     6H 7,0 -> 4,0     7H 1,5 -> 5,0     3C 12,1 -> 8,4
    45  7D 0,6 -> 12,1    2S 7,6 -> 0,6     QS 4,6 -> 8,7     8H 2,5 -> 6,0
    49  3D 6,1 -> 10,2    KH 0,5 -> 6,1     2D 9,2 -> 0,5     3D 10,2 -> 1,5
    53  4D 12,3 -> 2,5    TD 2,2 -> 9,2     4S 7,1 -> 2,2     JD 3,5 -> 10,2
    57  5D 11,7 -> 3,5    4S 4,5 -> 12,3    6D 11,4 -> 4,5    9H 10,3 -> 7,0
    61  6S 9,4 -> 11,4    4C 1,6 -> 9,4     3S 11,3 -> 1,6    9H 7,0 -> 10,3
    65  TH 4,2 -> 11,3    9H 10,3 -> 7,0    4C 12,2 -> 4,2    5D 6,2 -> 11,7
    69  9H 7,0 -> 10,3    KH 11,6 -> 12,2   9H 12,6 -> 7,0    QH 5,1 -> 6,2
    73  3H 1,0 -> 5,1     3C 3,2 -> 1,0     5S 5,5 -> 3,2     7D 12,4 -> 5,5
    77  JS 7,7 -> 11,6    JC 2,3 -> 7,7     7S 4,3 -> 12,4    7H 5,0 -> 4,3
    81  QS 8,7 -> 12,6    QC 7,3 -> 8,7     7H 8,3 -> 5,0     7C 11,5 -> 2,3
    85  QC 9,1 -> 7,3     KC 10,1 -> 8,3    JC 6,3 -> 11,5    9S 8,5 -> 6,3
    89  TD 2,1 -> 8,5     KD 12,0 -> 2,1    QH 11,2 -> 9,1    QD 2,6 -> 11,2
    93  4S 12,3 -> 2,6    JH 8,1 -> 12,3    KH 6,1 -> 10,1    4H 2,0 -> 6,1
    97  4C 4,2 -> 2,0     6S 8,0 -> 4,2     5H 3,0 -> 7,1     5C 0,4 -> 3,0
   101  2C 7,4 -> 0,4     6H 4,0 -> 8,1     6C 1,4 -> 4,0     3C 8,4 -> 1,4
   105  8C 4,7 -> 7,4     6H 8,1 -> 4,7     9C 5,7 -> 8,4     7H 5,0 -> 5,7
   109  7C 6,4 -> 5,0     TH 12,5 -> 8,0    6H 3,3 -> 8,1     QC 7,3 -> 12,5
   113  TS 12,7 -> 7,3    6D 11,1 -> 12,7   8C 9,6 -> 3,3     QD 1,1 -> 9,6
   117  3D 9,7 -> 1,1     KC 8,3 -> 9,7     JS 9,0 -> 8,3     JH 5,2 -> 9,0
   121  7S 2,4 -> 5,2     4C 9,4 -> 2,4     TC 6,7 -> 9,4     8H 9,3 -> 6,7
   125  QS 10,0 -> 9,3    QH 6,2 -> 10,0    8S 3,4 -> 6,2     5C 0,3 -> 3,4
   129  2H 4,1 -> 0,3     TS 10,6 -> 4,1    KD 3,6 -> 10,6    5S 10,4 -> 3,6
   133  6S 11,4 -> 4,6    JC 7,7 -> 10,4    9H 7,0 -> 7,7     QC 8,7 -> 11,4
   137  TH 8,0 -> 8,7     9H 10,3 -> 7,0    KS 5,6 -> 10,3    7S 12,4 -> 5,6
   141  8S 5,3 -> 6,6     9S 3,1 -> 7,6     8H 6,0 -> 5,3     8C 7,4 -> 6,0
   145  KC 4,4 -> 12,4    6C 1,3 -> 4,4     3H 5,1 -> 1,3     7C 2,3 -> 5,4
   149  4H 6,1 -> 2,3     8C 3,3 -> 6,4     9C 9,5 -> 7,4     JD 8,6 -> 9,5
   153  TS 7,3 -> 8,6     5H 7,1 -> 3,3     TH 11,3 -> 8,0    JS 8,3 -> 5,1
   157  QS 9,3 -> 6,1     KS 11,0 -> 7,1    KH 12,2 -> 11,0   KD 2,1 -> 12,2
   161  4D 10,7 -> 2,1    5D 11,7 -> 3,1    TS 4,1 -> 7,3     6D 12,7 -> 4,1
   165  JS 5,1 -> 8,3     7D 12,1 -> 5,1    QS 6,1 -> 9,3     8D 7,2 -> 6,1
   169  9S 6,3 -> 7,2     9H 7,0 -> 6,3     9C 8,4 -> 7,0     TC 9,4 -> 8,4
   173  JC 10,4 -> 9,4    QC 11,4 -> 10,4   KC 9,7 -> 11,4    JH 9,0 -> 9,7
   177  JH 9,7 -> 9,0
)");
    ASSERT_TRUE(std::holds_alternative<TPlayRecord>(read)) << std::get<std::string>(read);
    const TPlayRecord given = std::get<TPlayRecord>(read);
    const TGame position = std::get<TGame>(ReplayRecord(given));
    const TKeySet own = PositionTables(given);
    {
        TTransTable shared(std::size_t{16} << 20);
        std::atomic<int> best{0};
        // The last argument hands the search the position's own tables to keep away from.
        TChoiceSearch avoiding(position, shared, SaltOf(19, 0, 0), TSearchMemory{}, 1, best, &own);
        while (avoiding.Status() == TSearchStatus::Running) avoiding.Run(1 << 14);
        // Makes sure the case is the intended one: the search has to end as lost while it avoids
        // those tables. Otherwise the win found below could have come without starting again.
        ASSERT_TRUE(avoiding.Lost());
    }
    TSolveOptions options;
    options.Positions = {given};
    options.Threads = 1;
    // A full minute, because the run has to get through its lost searches and still have time for
    // the second round.
    options.Budget = TBudget{60, std::size_t{64} << 20};
    const std::vector<TGameResult> results = Results(options);
    ASSERT_EQ(results.size(), 1u);
    const TGameResult& r = results[0];
    EXPECT_EQ(r.Error, "");
    EXPECT_EQ(r.Verdict, TVerdict::Winnable);
    // The moves are replayed from the position, and the keys are not compared with its own tables
    // as in the test before: a win here cannot do without them.
    const TReplay replay = ReplayMoves(position, r.Moves);
    EXPECT_TRUE(replay.Legal) << replay.Error;
    EXPECT_EQ(replay.Points, 100);
}

TEST(SolveGames, AnUnknownGameStillGivesItsBestMovesReplayed) {
    // Game 281 takes some 22 million tables, far more than two threads reach in a tenth of a
    // second.
    const std::vector<TGameResult> results = Solve({{281, 281}}, 0.1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Verdict, TVerdict::Unknown);
    // It must be the time that ran out and not the memory, since the result tells the two apart.
    EXPECT_FALSE(results[0].OutOfMemory);
    EXPECT_GT(results[0].Points, 4);
    // An open verdict does not excuse the moves: they must be legal from the deal and reach
    // exactly the points claimed, just as for a win.
    ExpectReplayFromTheDeal(results[0]);
}

}  // namespace
}  // namespace velmora
