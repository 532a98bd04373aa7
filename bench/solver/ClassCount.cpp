// class_count: how many classes of tables joined by moves that can be taken straight back
// the verdict's space of a position holds. From each of the positions named (those of
// solver_bench --positions, by their number and seed), every table reachable through tables
// whose points bound is 100 (the tables the verdict's search expands), keyed as the search
// keys them with tables avoided (the two copies as one, no symmetry); a move whose card can
// go straight back to the place it left joins the two tables in one class. Prints the tables,
// the classes and the mean class of a table (what keying a table by the least member of its
// class costs in moves, each time it is reached). Asserts nothing.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/PlayRecord.h"
#include "engine/Rules.h"
#include "solver/Bound.h"
#include "solver/Position.h"
#include "solver/Search.h"

namespace {

using namespace velmora;

unsigned Find(std::vector<unsigned>& parent, unsigned x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
}

TKey KeyOf(const TGame& table) {
    return TSearchBoard(table).Key(false, TKey{});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: class_count SEED MAX-TABLES POSITION...\n");
        return 2;
    }
    std::mt19937_64 rng(std::strtoull(argv[1], nullptr, 10));
    std::vector<TPlayRecord> positions;
    for (int depth : {40, 60, 80, 100})
        for (int i = 0; i < 100; ++i) positions.push_back(RandomPosition(rng, depth));
    const std::size_t cap = std::strtoull(argv[2], nullptr, 10);
    for (int a = 3; a < argc; ++a) {
        const int n = std::atoi(argv[a]);
        if (n < 0 || n >= static_cast<int>(positions.size())) continue;
        const TGame start = std::get<TGame>(ReplayRecord(positions[static_cast<std::size_t>(n)]));
        std::unordered_map<TKey, unsigned, TKeyHash> ids;
        std::vector<unsigned> parent;
        const auto enter = [&](const TGame& t, bool& fresh) {
            const auto [it, f] = ids.try_emplace(KeyOf(t), static_cast<unsigned>(parent.size()));
            fresh = f;
            if (f) parent.push_back(it->second);
            return it->second;
        };
        std::vector<std::pair<TGame, unsigned>> stack;
        std::uint64_t moves = 0, reversible = 0;
        bool fresh = false;
        const unsigned root = enter(start, fresh);
        if (PointsBound(start) == 100) stack.emplace_back(start, root);
        bool cut = false;
        while (!stack.empty() && !cut) {
            const auto [table, me] = stack.back();
            stack.pop_back();
            for (const TMove& m : LegalMoves(table)) {
                TGame next = table;
                MoveCardInModel(next, m.From, FindTarget(next, m.From, m.To));
                ++moves;
                const unsigned other = enter(next, fresh);
                if (FindTarget(next, m.To, m.From) >= 0) {  // the card can go straight back
                    ++reversible;
                    parent[Find(parent, other)] = Find(parent, me);
                }
                if (fresh && Points(next) < 100 && PointsBound(next) == 100)
                    stack.emplace_back(next, other);
            }
            cut = parent.size() > cap;
        }
        std::vector<unsigned> size(parent.size(), 0);
        for (unsigned i = 0; i < parent.size(); ++i) ++size[Find(parent, i)];
        std::size_t classes = 0;
        unsigned largest = 0;
        double squares = 0;
        for (unsigned s : size) {
            classes += s > 0;
            largest = std::max(largest, s);
            squares += static_cast<double>(s) * s;
        }
        std::printf(
            "%d: %s%zu tables, %zu classes (%.1f tables a class, the largest %u, a table's "
            "class %.1f on average); %llu moves, %.1f %% of them can be taken straight back\n",
            n, cut ? "cut at " : "", parent.size(), classes,
            static_cast<double>(parent.size()) / static_cast<double>(classes), largest,
            squares / static_cast<double>(parent.size()), static_cast<unsigned long long>(moves),
            100.0 * static_cast<double>(reversible) /
                static_cast<double>(std::max<std::uint64_t>(moves, 1)));
        std::fflush(stdout);
    }
    return 0;
}
