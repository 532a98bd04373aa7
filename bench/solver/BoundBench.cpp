// bound_bench: the time of one points bound, the quick way (PointsBound) and by full passes
// as it was first worked out (PointsBoundByPasses), side by side in one run on the same
// tables: those of random walks (each legal move as likely) from positions reached by random
// play, as solver_bench --positions makes them, to a table with no move left. Prints the
// nanoseconds per bound of each, round by round, and how many tables the two disagree on
// (which must be none); asserts nothing about the times.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "bench/solver/BoundPasses.h"
#include "engine/PlayRecord.h"
#include "engine/Rules.h"
#include "solver/Bound.h"
#include "solver/Position.h"

namespace {

using namespace velmora;

std::vector<TGame> WalkTables(std::uint64_t seed, std::size_t count) {
    std::mt19937_64 rng(seed);
    std::vector<TGame> tables;
    constexpr int Depths[] = {40, 60, 80, 100};
    for (std::size_t i = 0; tables.size() < count; ++i) {
        const TPlayRecord record = RandomPosition(rng, Depths[i % 4]);
        TGame t = std::get<TGame>(ReplayRecord(record));
        tables.push_back(t);
        for (std::vector<TMove> legal; tables.size() < count && !(legal = LegalMoves(t)).empty();) {
            const TMove m = legal[rng() % legal.size()];
            MoveCardInModel(t, m.From, FindTarget(t, m.From, m.To));
            tables.push_back(t);
        }
    }
    return tables;
}

// Nanoseconds per bound over all the tables, and the sum of the bounds (so that none is
// left out by the compiler). In the search the table is in the cache, so the tables go in
// blocks that fit in it, each block once to bring it in and then Repeats times timed.
constexpr std::size_t Block = 256;
constexpr int Repeats = 4;

template <typename F>
double Time(const std::vector<TGame>& tables, F bound, long long& sum) {
    std::chrono::steady_clock::duration spent{};
    for (std::size_t from = 0; from < tables.size(); from += Block) {
        const std::size_t to = std::min(tables.size(), from + Block);
        for (std::size_t i = from; i < to; ++i) sum += bound(tables[i]);
        const auto begin = std::chrono::steady_clock::now();
        for (int k = 0; k < Repeats; ++k)
            for (std::size_t i = from; i < to; ++i) sum += bound(tables[i]);
        spent += std::chrono::steady_clock::now() - begin;
    }
    return std::chrono::duration<double, std::nano>(spent).count() /
           static_cast<double>(tables.size() * Repeats);
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 15;
    std::size_t count = 200'000;
    int rounds = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            seed = std::stoull(argv[++i]);
        } else if (arg == "--tables" && i + 1 < argc) {
            count = std::max<std::size_t>(1, std::stoull(argv[++i]));
        } else if (arg == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::stoi(argv[++i]));
        } else {
            std::cout << "usage: bound_bench [--seed S] [--tables N] [--rounds R]\n"
                         "Times the points bound, the quick way and by full passes, on N "
                         "tables (default\n200000) of random walks from positions of random "
                         "play (seeded by S, default 15),\nR rounds (default 5) of each in "
                         "turn, and checks that the two agree.\n";
            return arg == "--help" ? 0 : 2;
        }
    }
    const std::vector<TGame> tables = WalkTables(seed, count);
    std::size_t differ = 0;
    // All the tables, then those of bound 100 (the search goes on from them) and the others.
    std::vector<TGame> sets[3];
    sets[0] = tables;
    for (const TGame& t : tables) {
        const int quick = PointsBound(t);
        differ += quick != PointsBoundByPasses(t);
        sets[quick == 100 ? 1 : 2].push_back(t);
    }
    std::printf("%zu tables (seed %llu); ns per bound, the median of %d rounds:\n", tables.size(),
                static_cast<unsigned long long>(seed), rounds);
    std::printf("%-18s %8s %10s %10s %7s\n", "", "tables", "quick", "by passes", "ratio");
    const char* const names[3] = {"all", "bound 100", "bound below 100"};
    long long sum = 0;
    for (int k = 0; k < 3; ++k) {
        if (sets[k].empty()) continue;
        std::vector<double> quick, passes;
        for (int r = 0; r < rounds; ++r) {
            quick.push_back(Time(sets[k], PointsBound, sum));
            passes.push_back(Time(sets[k], PointsBoundByPasses, sum));
        }
        std::sort(quick.begin(), quick.end());
        std::sort(passes.begin(), passes.end());
        const double q = quick[quick.size() / 2];
        const double p = passes[passes.size() / 2];
        std::printf("%-18s %8zu %10.1f %10.1f %7.2f\n", names[k], sets[k].size(), q, p, p / q);
    }
    std::printf("tables where the two differ: %zu (checksum %lld)\n", differ, sum);
    return differ == 0 ? 0 : 1;
}
