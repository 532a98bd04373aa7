// The stronger bounds: never below what can be reached (the tests' own exhaustive search on
// small tables and on positions from play, the tables of random walks, the tables on the way
// to a win), and the smaller game of the Jacks, Queens and Kings seeing lost tables that the
// points bound does not.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "Support.h"
#include "bench/solver/StrongBound.h"
#include "engine/Notation.h"
#include "engine/PlayRecord.h"
#include "engine/Rules.h"
#include "solver/Bound.h"
#include "solver/Position.h"
#include "solver/Solver.h"

namespace velmora {
namespace {

struct TCandidate {
    const char* Name;
    std::function<int(const TGame&)> Bound;
};

std::vector<TCandidate> Candidates(TSubgameCache& cache) {
    return {
        {"slots", [](const TGame& t) { return SlotBound(t); }},
        {"suits", [&](const TGame& t) { return SubgameBound(t, cache, SuitSubgames, 2000); }},
        {"J Q K", [&](const TGame& t) { return SubgameBound(t, cache, TopSubgames); }},
        {"both",
         [&](const TGame& t) { return SubgameBound(t, cache, SuitSubgames | TopSubgames, 2000); }},
    };
}

TEST(StrongBound, NeverBelowWhatCanBeReachedOnSmallTables) {
    // Scrambled tables whose whole space the tests' own search goes through in 2000 tables:
    // with 10 cards kept nearly all won, with 9 half of them lost.
    std::vector<std::pair<int, std::uint32_t>> tables;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) tables.emplace_back(10, seed);
    for (std::uint32_t seed : {11, 13, 24, 25, 40, 43, 46, 47, 54, 56, 59, 60})
        tables.emplace_back(9, seed);
    TSubgameCache cache;
    const std::vector<TCandidate> candidates = Candidates(cache);
    int lost = 0, seenByPoints = 0, seenByTop = 0;
    for (const auto& [keep, seed] : tables) {
        const TGame table = test::ScrambledTable(seed, keep);
        const test::TExhaustive full = test::ExhaustiveSearch(table, 2000);
        if (!full.Complete) continue;
        for (const TCandidate& c : candidates)
            EXPECT_GE(c.Bound(table), full.Best)
                << c.Name << ", seed " << seed << ", " << keep << " cards kept";
        if (full.Best == 100) continue;
        ++lost;
        seenByPoints += PointsBound(table) < 100;
        seenByTop += candidates[2].Bound(table) < 100;
    }
    // The smaller game sees lost tables that the points bound does not: the sample must hold
    // such tables for the comparison to mean anything.
    EXPECT_GE(lost, 6);
    EXPECT_GT(seenByTop, seenByPoints);
}

TEST(StrongBound, NeverBelowWhatCanBeReachedFromPositionsOfPlay) {
    // The positions from play whose whole space the tests' own search goes through (as in
    // SearchTest), and the tables of random walks from them: no table of a walk scores more
    // than the bound of any table before it.
    TSubgameCache cache;
    const std::vector<TCandidate> candidates = Candidates(cache);
    const struct {
        unsigned seed;
        int moves;
    } positions[] = {{160, 100}, {18, 100}, {37, 80}, {410, 60}, {514, 60}, {789, 100}};
    for (const auto& p : positions) {
        std::mt19937_64 rng(p.seed);
        const TGame table = std::get<TGame>(ReplayRecord(RandomPosition(rng, p.moves)));
        const test::TExhaustive full = test::ExhaustiveSearch(table, 5000);
        ASSERT_TRUE(full.Complete);
        for (const TCandidate& c : candidates)
            EXPECT_GE(c.Bound(table), full.Best) << c.Name << ", seed " << p.seed;
    }
    // And positions that the solver wins: every table on the way to the win can be won.
    int won = 0;
    for (unsigned seed : {3u, 11u, 29u}) {
        std::mt19937_64 rng(seed);
        const TGame start = std::get<TGame>(ReplayRecord(RandomPosition(rng, 40)));
        const TPositionResult r = SolvePosition(start, std::size_t{64} << 20, 2'000'000);
        if (r.Verdict == TVerdict::Winnable) {
            ++won;
            TGame t = start;
            for (const TMove& m : r.Moves) {
                for (const TCandidate& c : candidates)
                    EXPECT_EQ(c.Bound(t), 100) << c.Name << ", seed " << seed;
                MoveCardInModel(t, m.From, FindTarget(t, m.From, m.To));
            }
        }
        for (int walk = 0; walk < 4; ++walk) {
            std::vector<TGame> tables{start};
            for (std::vector<TMove> legal; !(legal = LegalMoves(tables.back())).empty();) {
                const TMove m = legal[rng() % legal.size()];
                TGame next = tables.back();
                MoveCardInModel(next, m.From, FindTarget(next, m.From, m.To));
                tables.push_back(next);
            }
            int most = 0;  // the most points from table k on
            for (std::size_t k = tables.size(); k-- > 0;) {
                most = std::max(most, Points(tables[k]));
                for (const TCandidate& c : candidates)
                    EXPECT_GE(c.Bound(tables[k]), most)
                        << c.Name << ", seed " << seed << ", walk " << walk << ", table " << k;
            }
        }
    }
    EXPECT_GE(won, 2);
}

TEST(StrongBound, LeavesTheWinOfThreeMoves) {
    // A Two into column 0, a Jack behind its Ten and a King behind its Queen win the table:
    // the smaller games must let each of them go there.
    const std::string suits = test::RowSuits(1, 3);
    std::vector<std::string> rows = test::SolvedRows(suits);
    rows[0] = "-- 3H 4H 5H 6H 7H 8H 9H TH JH QH KH 2H";
    rows[1] = "2S 3S 4S 5S 6S 7S 8S 9S TS -- QS KS JS";
    rows[2] = "2D 3D 4D 5D 6D 7D 8D 9D TD JD QD -- KD";
    const TGame table = TableOfRows(rows, suits);
    ASSERT_EQ(test::ExhaustiveSearch(table, 100).Best, 100);
    TSubgameCache cache;
    for (const TCandidate& c : Candidates(cache)) EXPECT_EQ(c.Bound(table), 100) << c.Name;
}

TEST(StrongBound, SeesTheKingsThatBarEachOther) {
    // Both Kings of hearts wait for the one place right of the Queen of hearts at (10,2):
    // the one at (10,6) must leave before the second Queen can reach that row, and the one
    // at (10,1) can only go to (11,6) once the King of diamonds has left it, which waits on
    // the Jack of diamonds behind the King of clubs at (9,4), which waits on (10,1). Every
    // place can still be reached by its card, one at a time.
    const TGame table = test::ScrambledTable(43, 9);
    ASSERT_EQ(RowText(table, 6), "2H 3H 4H 5H 6H 7H 8H 9H TH JH KH KD --");
    const test::TExhaustive full = test::ExhaustiveSearch(table, 5000);
    ASSERT_TRUE(full.Complete);
    ASSERT_EQ(full.Best, 98);
    EXPECT_EQ(PointsBound(table), 100);
    TSubgameCache cache;
    EXPECT_EQ(SubgameBound(table, cache, TopSubgames), 99);
    EXPECT_EQ(SubgameBound(table, cache, TopSubgames), 99);  // again, from the cache
    // One suit alone does not see it: each suit on its own can be put home.
    EXPECT_EQ(SubgameBound(table, cache, SuitSubgames), 100);
}

}  // namespace
}  // namespace velmora
