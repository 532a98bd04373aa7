// The verdict over classes of tables joined by moves taken straight back (the laboratory's
// ClassSearch.h): it must agree with the plain search, whole table by whole table, and its
// wins must replay, with classes joined up to any cap.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "Support.h"
#include "bench/solver/ChoiceColumn.h"
#include "bench/solver/ClassSearch.h"
#include "bench/solver/PlainSearch.h"
#include "engine/Notation.h"
#include "engine/Rules.h"

namespace velmora {
namespace {

constexpr std::size_t Memory = std::size_t{64} << 20;

struct TClassRun {
    TVerdict Verdict = TVerdict::Unknown;
    std::vector<TMove> Moves;
    std::uint64_t Classes = 0;
    std::uint64_t Tables = 0;
};

TClassRun RunClasses(const TGame& table, const TClassOptions& options, std::uint64_t maxStates) {
    TTransTable shared(Memory / 2);
    std::atomic<int> best{0};
    TClassSearch search(table, shared, SaltOf(0, 0, 0), TSearchMemory{Memory / 4, Memory / 4}, 1,
                        best, nullptr, options);
    while (search.Status() == TSearchStatus::Running && !search.Lost() &&
           search.States() < maxStates)
        search.Run(SliceMoves);
    TClassRun r;
    if (search.Status() == TSearchStatus::Won)
        r.Verdict = TVerdict::Winnable;
    else if (search.Lost())
        r.Verdict = TVerdict::NotWinnable;
    r.Moves = search.BestMoves();
    r.Classes = search.Classes();
    r.Tables = search.Tables();
    return r;
}

TEST(ClassSearch, TakenStraightBackIsWhereThePlaceLeftTakesTheCardAgain) {
    // After each legal move of a few tables: the move back is legal exactly when the card's
    // predecessor (or, for a Two, the row's suit in column 0) lies left of the place it left.
    bool seen[2] = {false, false};
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        const TGame table = test::ScrambledTable(seed, 3);
        for (const TMove& m : LegalMoves(table)) {
            TGame after = table;
            const TCell card = after.Cell(m.From);
            MoveCardInModel(after, m.From, FindTarget(after, m.From, m.To));
            const bool predecessorLeft =
                m.From.Col == 0 ? card.Rank == 0 && after.AceSuits[m.From.Row] == card.Suit
                                : after.Board[m.From.Col - 1][m.From.Row].Suit == card.Suit &&
                                      after.Board[m.From.Col - 1][m.From.Row].Rank + 1 == card.Rank;
            EXPECT_EQ(TakenStraightBack(after, m.To, m.From), predecessorLeft)
                << "seed " << seed << "\n"
                << TableText(table);
            seen[predecessorLeft] = true;
        }
    }
    EXPECT_TRUE(seen[false] && seen[true]);  // both kinds of move were met
}

TEST(ClassSearch, AgreesWithThePlainSearchOnSmallTablesSearchedWhole) {
    int winnable = 0;
    int notWinnable = 0;
    bool joined = false;  // some class held more than one table
    // Small tables, and larger ones of 10 000 to 100 000 tables, lost and won.
    std::vector<std::pair<int, std::uint32_t>> tables;
    for (const int keep : {8, 9})
        for (std::uint32_t seed = 1; seed <= 40; ++seed) tables.emplace_back(keep, seed);
    for (const std::uint32_t seed : {16, 25, 31, 33, 39, 50, 13, 18, 32, 43})
        tables.emplace_back(7, seed);
    for (const std::uint32_t seed : {29, 30, 10, 19, 56}) tables.emplace_back(6, seed);
    {
        for (const auto& [keep, seed] : tables) {
            const TGame table = test::ScrambledTable(seed, keep);
            const TPositionResult plain = PlainSearch(table, Memory, 3'000'000);
            if (plain.Verdict == TVerdict::Unknown) continue;
            (plain.Verdict == TVerdict::Winnable ? winnable : notWinnable)++;
            // Cap 1 keys every table by itself; 3 leaves many classes over the cap; a cache of
            // 64 tables walked is overwritten all the time; the bound in the walk or after it.
            const TClassOptions variants[] = {
                {1, false, 0},
                {3, false, 0},
                {DefaultClassCap, false, 0},
                {3, false, 64},
                {DefaultClassCap, false, 64},
                {3, false, 64, true},
                {DefaultClassCap, false, 64, true},
                {1, true, 0},
                {DefaultClassCap, true, 0},
                {DefaultClassCap, true, 64, true},
            };
            for (const TClassOptions& options : variants) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(keep) +
                             " kept, cap " + std::to_string(options.Cap) + ", cache " +
                             std::to_string(options.MemberCache) +
                             (options.BoundInWalk ? ", bound in the walk" : "") +
                             (options.Restarts ? ", restarts first" : ", the verdict at once"));
                const TClassRun r = RunClasses(table, options, UINT64_MAX);
                EXPECT_EQ(r.Verdict, plain.Verdict) << TableText(table);
                if (r.Verdict == TVerdict::Winnable) {
                    EXPECT_TRUE(WinReplays(table, r.Moves));
                }
                joined = joined || r.Tables > r.Classes;
            }
        }
    }
    // The sample must hold both outcomes, and classes of several tables, to mean anything.
    EXPECT_GE(winnable, 10);
    EXPECT_GE(notWinnable, 10);
    EXPECT_TRUE(joined);
}

TEST(ClassSearch, NeverWalksIntoAnAvoidedTable) {
    // Avoided: the tables after every other first move, and those along a walk of the
    // search's own first win. The verdict must be that of the tests' own search avoiding
    // them, and a win must pass none of them.
    const auto after = [](TGame t, const TMove& m) {
        MoveCardInModel(t, m.From, FindTarget(t, m.From, m.To));
        return t;
    };
    int winnable = 0;
    int notWinnable = 0;
    for (const int keep : {10, 11}) {
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            const TGame table = test::ScrambledTable(seed, keep);
            TKeySet passed;
            const std::vector<TMove> first = LegalMoves(table);
            for (std::size_t k = 0; k < first.size(); k += 2)
                passed.insert(TableKey(after(table, first[k])));
            const TClassRun free = RunClasses(table, {DefaultClassCap, false}, UINT64_MAX);
            TGame t = table;
            for (std::size_t k = 0; k < free.Moves.size(); ++k) {
                t = after(t, free.Moves[k]);
                if (k % 3 == 1) passed.insert(TableKey(t));
            }
            passed.erase(TableKey(table));
            const test::TExhaustive full =
                test::ExhaustiveSearch(table, 5000, false, false, passed);
            if (!full.Complete) continue;
            (full.Best == 100 ? winnable : notWinnable)++;
            for (const TClassOptions& options :
                 {TClassOptions{DefaultClassCap, false}, TClassOptions{3, false},
                  TClassOptions{DefaultClassCap, false, 64, true}}) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(keep) +
                             " kept, cap " + std::to_string(options.Cap) + ", cache " +
                             std::to_string(options.MemberCache));
                TTransTable shared(Memory / 2);
                std::atomic<int> best{0};
                TClassSearch search(table, shared, SaltOf(0, 0, 0),
                                    TSearchMemory{Memory / 4, Memory / 4}, 1, best, &passed,
                                    options);
                while (search.Status() == TSearchStatus::Running && !search.Lost())
                    search.Run(1 << 12);
                EXPECT_EQ(search.Status() == TSearchStatus::Won, full.Best == 100);
                EXPECT_EQ(search.Lost(), full.Best < 100);
                TGame w = table;
                for (const TMove& m : search.BestMoves()) {
                    w = after(w, m);
                    EXPECT_EQ(passed.count(TableKey(w)), 0u);
                }
            }
        }
    }
    EXPECT_GE(winnable, 5);
    EXPECT_GE(notWinnable, 5);
}

}  // namespace
}  // namespace velmora
