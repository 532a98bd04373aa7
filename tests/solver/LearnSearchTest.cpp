// The search that learns across its restarts (bench/solver/LearnSearch.h), in each of its
// variants: its wins replay, a winnable table is never "not winnable" within a short budget,
// a lost table is proven lost, the same seed goes the same way, and the policy learns the
// moves of the best way found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support.h"
#include "bench/solver/ChoiceColumn.h"
#include "bench/solver/LearnSearch.h"
#include "engine/Notation.h"
#include "engine/PlayRecord.h"
#include "engine/Rules.h"

namespace velmora {
namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;

struct TRun {
    TSearchStatus Status;
    bool Lost;
    std::uint64_t States;
    std::vector<TMove> Moves;
};

// The variants, each once: those that differ only in the seed of the random order go alike.
std::vector<TLearnVariant> Variants() {
    std::vector<TLearnVariant> variants;
    for (const TLearnVariant& v : LearnVariants)
        if (v.Options.Seed == 1) variants.push_back(v);
    return variants;
}

// Runs options on table until it is won, lost or has reached maxStates tables.
TRun RunUntil(const TGame& table, const TLearnOptions& options, std::uint64_t maxStates,
              std::size_t bytes = 16 * MiB) {
    TTransTable shared(bytes / 2);
    std::atomic<int> best{0};
    TLearnSearch search(table, shared, SaltOf(0, 0, 0), TSearchMemory{bytes / 4, bytes / 4},
                        options.Seed, best, options);
    while (search.Status() == TSearchStatus::Running && !search.Lost() &&
           search.States() < maxStates)
        search.Run(1000);
    return {search.Status(), search.Lost(), search.States(), search.BestMoves()};
}

std::vector<std::pair<std::string, TGame>> WinnableTables() {
    return {
        {"run move spoils", test::RunMoveSpoilsTable()},
        {"run cards move", test::ScrambledTable(265, 7)},
        {"scrambled 5", test::ScrambledTable(5, 7)},
        {"scrambled 123", test::ScrambledTable(123, 6)},
        {"game 5 coming back", std::get<TGame>(ReplayRecord(test::GameFiveComingBack()))},
    };
}

TEST(TLearnSearch, EveryVariantWinsWhatCanBeWonAndNeverCallsItLost) {
    for (const TLearnVariant& v : Variants()) {
        SCOPED_TRACE(v.Word);
        for (const auto& [name, table] : WinnableTables()) {
            SCOPED_TRACE(name + "\n" + TableText(table));
            for (const std::uint64_t states : {2'000, 20'000, 300'000})
                EXPECT_FALSE(RunUntil(table, v.Options, states, 2 * MiB).Lost) << states;
            const TRun ample = RunUntil(table, v.Options, 20'000'000, 64 * MiB);
            ASSERT_EQ(ample.Status, TSearchStatus::Won);
            EXPECT_TRUE(WinReplays(table, ample.Moves));
        }
    }
}

TEST(TLearnSearch, EveryVariantProvesALostTableLost) {
    const TGame lost = test::ScrambledTable(46, 9);
    for (const TLearnVariant& v : Variants()) {
        SCOPED_TRACE(v.Word);
        EXPECT_TRUE(RunUntil(lost, v.Options, 20'000'000, 64 * MiB).Lost);
    }
}

TEST(TLearnSearch, TheSameSeedGoesTheSameWay) {
    const TGame table = test::ScrambledTable(1, 2);  // not decided within the budget
    for (const TLearnVariant& v : Variants()) {
        SCOPED_TRACE(v.Word);
        const TRun a = RunUntil(table, v.Options, 200'000);
        const TRun b = RunUntil(table, v.Options, 200'000);
        EXPECT_EQ(a.States, b.States);
        ASSERT_EQ(a.Moves.size(), b.Moves.size());
        for (std::size_t i = 0; i < a.Moves.size(); ++i) {
            EXPECT_TRUE(SamePlace(a.Moves[i].From, b.Moves[i].From)) << i;
            EXPECT_TRUE(SamePlace(a.Moves[i].To, b.Moves[i].To)) << i;
        }
    }
}

// After restarts that do not win, the first move of the best way has gained weight, and the
// other moves open at the start have lost some.
TEST(TLearnSearch, ThePolicyLearnsTheFirstMoveOfTheBestWay) {
    for (const bool byFrom : {false, true}) {
        SCOPED_TRACE(byFrom ? "codes by the place left" : "codes by the place gone to");
        const TGame table = test::ScrambledTable(1, 2);
        TLearnOptions options;
        options.Alpha = 50;
        options.CodeByFrom = byFrom;
        TTransTable shared(8 * MiB);
        std::atomic<int> best{0};
        TLearnSearch search(table, shared, SaltOf(0, 0, 0), TSearchMemory{4 * MiB, 4 * MiB}, 1,
                            best, options);
        while (search.Restarts() < 8 && search.Status() == TSearchStatus::Running && !search.Lost())
            search.Run(100);
        ASSERT_EQ(search.Restarts(), 8u) << "the table is won or lost too soon";
        ASSERT_FALSE(search.BestMoves().empty());
        const TMove first = search.BestMoves().front();
        EXPECT_GT(search.Weight(table.Cell(first.From), first.From, first.To), 0);
        int lower = 0;
        for (const TMove& m : LegalMoves(table))
            if (!SamePlace(m.From, first.From) || !SamePlace(m.To, first.To))
                lower += search.Weight(table.Cell(m.From), m.From, m.To) < 0;
        EXPECT_GT(lower, 0);
    }
}

}  // namespace
}  // namespace velmora
