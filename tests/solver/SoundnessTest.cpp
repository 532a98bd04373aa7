// A winnable table never comes back "not winnable", however short the budget: a few thousand
// to a few hundred thousand tables and little memory. A step that left out a table it may not
// leave out would otherwise show only when its budget runs out, since the search for the most
// points that follows it finds the win again when it has the time.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "Support.h"
#include "bench/solver/ChoiceColumn.h"
#include "engine/Notation.h"
#include "engine/PlayRecord.h"
#include "solver/Hint.h"
#include "solver/Position.h"
#include "solver/Report.h"
#include "solver/Solver.h"

namespace velmora {
namespace {

struct TWinnable {
    std::string Name;
    TGame Table;
};

// Winnable tables whose wins the restarts' rules miss, and tables of play.
std::vector<TWinnable> WinnableTables() {
    std::vector<TWinnable> tables = {
        // Won only by a move that is not into a run while one into a run is open.
        {"run move spoils", test::RunMoveSpoilsTable()},
        // Won only by taking the Jack and the Ten of hearts out of row 0's run and back.
        {"run cards move", test::ScrambledTable(265, 7)},
        {"game 5 coming back", std::get<TGame>(ReplayRecord(test::GameFiveComingBack()))},
    };
    // Scrambled tables whose wins the restarts' narrowed spaces hold none of.
    const struct {
        std::uint32_t Seed;
        int Keep;
    } scrambled[] = {{5, 7}, {205, 7}, {34, 7}, {123, 6}, {222, 6}, {273, 8}};
    for (const auto& s : scrambled)
        tables.push_back(
            {"scrambled " + std::to_string(s.Seed) + ", " + std::to_string(s.Keep) + " kept",
             test::ScrambledTable(s.Seed, s.Keep)});
    return tables;
}

struct TShortBudget {
    std::uint64_t States;
    std::size_t Bytes;
};

constexpr std::size_t MiB = std::size_t{1} << 20;

const TShortBudget ShortBudgets[] = {
    {2'000, 64 * MiB},   {5'000, 64 * MiB}, {20'000, 64 * MiB}, {100'000, 64 * MiB},
    {300'000, 64 * MiB}, {20'000, 1 * MiB}, {100'000, 2 * MiB}, {300'000, 1 * MiB},
};

std::string BudgetText(const TShortBudget& b) {
    return std::to_string(b.States) + " tables, " + std::to_string(b.Bytes / MiB) + " MiB";
}

TEST(Soundness, AWinnableTableIsNeverNotWinnableWithinAShortBudget) {
    for (const TWinnable& w : WinnableTables()) {
        SCOPED_TRACE(w.Name + "\n" + TableText(w.Table));
        // Winnable, as an ample budget shows.
        ASSERT_EQ(SolvePosition(w.Table, 64 * MiB, 20'000'000).Verdict, TVerdict::Winnable);
        for (const TShortBudget& b : ShortBudgets) {
            SCOPED_TRACE(BudgetText(b));
            const TPositionResult tool = SolvePosition(w.Table, b.Bytes, b.States);
            EXPECT_NE(VerdictText(tool.Verdict), "not winnable") << "velmora-solve's search";
            THintBudget hint;
            hint.Seconds = 600;
            hint.MaxStates = b.States;
            hint.Bytes = b.Bytes;
            hint.Threads = 1;
            EXPECT_NE(VerdictText(FindHint(w.Table, hint).Verdict), "not winnable") << "the hint";
        }
    }
}

}  // namespace
}  // namespace velmora
