// Dead ends learned during the search: a clause holds only on tables from which no win is
// reachable (every table of small spaces searched, each clause held against all of them).
// The search with the clauses is held to the soundness test under short budgets.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Support.h"
#include "bench/solver/DeadEnds.h"
#include "engine/Notation.h"
#include "engine/Rules.h"

namespace velmora {
namespace {

std::string TextOf(const TGame& game) {
    std::string text;
    for (int row = 0; row < RowCount; ++row) text += RowText(game, row) + "\n";
    return text;
}

// Every table reachable from start (up to maxTables), and which of them can reach a win.
struct TSpace {
    bool Complete = false;
    std::vector<TGame> Tables;
    std::vector<bool> Winnable;
};

TSpace SpaceOf(const TGame& start, std::size_t maxTables) {
    TSpace space;
    std::unordered_map<std::string, int> index{{TextOf(start), 0}};
    std::vector<std::vector<int>> from;  // the tables each table is reached from
    space.Tables.push_back(start);
    from.emplace_back();
    for (std::size_t i = 0; i < space.Tables.size(); ++i) {
        if (space.Tables.size() > maxTables) return space;
        const TGame game = space.Tables[i];
        ForEachLegalMove(game, [&](TPlace card, int gapIdx) {
            TGame next = game;
            MoveCardInModel(next, card, gapIdx);
            const auto [it, added] = index.emplace(TextOf(next), space.Tables.size());
            if (added) {
                space.Tables.push_back(next);
                from.emplace_back();
            }
            from[static_cast<std::size_t>(it->second)].push_back(static_cast<int>(i));
        });
    }
    space.Complete = true;
    space.Winnable.assign(space.Tables.size(), false);
    std::deque<int> won;
    for (std::size_t i = 0; i < space.Tables.size(); ++i)
        if (Points(space.Tables[i]) == 100) {
            space.Winnable[i] = true;
            won.push_back(static_cast<int>(i));
        }
    for (; !won.empty(); won.pop_front())
        for (int before : from[static_cast<std::size_t>(won.front())])
            if (!space.Winnable[static_cast<std::size_t>(before)]) {
                space.Winnable[static_cast<std::size_t>(before)] = true;
                won.push_back(before);
            }
    return space;
}

// Scrambled tables whose whole spaces are small, won and lost ones among them.
std::vector<TGame> SmallTables() {
    std::vector<TGame> tables;
    for (int keep : {9, 10})
        for (std::uint32_t seed = 1; seed <= 24; ++seed)
            tables.push_back(test::ScrambledTable(seed, keep));
    return tables;
}

TEST(DeadEnds, AClauseHoldsOnlyWhereNoWinIsLeft) {
    int clauses = 0, held = 0, winnableTables = 0;
    for (const TGame& table : SmallTables()) {
        const TSpace space = SpaceOf(table, 3000);
        if (!space.Complete) continue;
        std::set<std::vector<std::pair<int, int>>> seen;
        for (std::size_t i = 0; i < space.Tables.size(); ++i) {
            winnableTables += space.Winnable[i];
            const std::vector<TFact> clause = DeadEndClause(space.Tables[i], 64);
            if (clause.empty()) continue;
            EXPECT_FALSE(space.Winnable[i]) << "learned at\n" << TableText(space.Tables[i]);
            std::vector<std::pair<int, int>> facts;
            for (const TFact& f : clause) facts.emplace_back(f.Tag, f.Card);
            if (!seen.insert(facts).second) continue;
            ++clauses;
            // The clause names its cards, not the table: it holds on other tables too.
            for (std::size_t j = 0; j < space.Tables.size(); ++j) {
                if (!ClauseHolds(space.Tables[j], clause)) continue;
                ++held;
                EXPECT_FALSE(space.Winnable[j]) << "learned at\n"
                                                << TableText(space.Tables[i]) << "holds at\n"
                                                << TableText(space.Tables[j]);
            }
        }
    }
    // The spaces must hold won tables and clauses that hold on tables other than their own,
    // or the test would show nothing.
    EXPECT_GT(winnableTables, 0);
    EXPECT_GT(held, clauses);
}

}  // namespace
}  // namespace velmora
