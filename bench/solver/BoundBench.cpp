// bound_bench: the time of one points bound, the quick way (PointsBound) and by full passes
// as it was first worked out (PointsBoundByPasses), side by side in one run on the same
// tables: those of random walks (each legal move as likely) from positions reached by random
// play, as solver_bench --positions makes them, to a table with no move left. Prints the
// nanoseconds per bound of each, round by round, and how many tables the two disagree on
// (which must be none); asserts nothing about the times. With --proofs: the search of
// solver_bench's positions given, one ace choice on one thread, with each bound in turn, and
// the tables per second of its exhaustive phases.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/PlayRecord.h"
#include "engine/Rules.h"
#include "solver/Bound.h"
#include "solver/Position.h"
#include "solver/Search.h"
#include "solver/TransTable.h"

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

// solver_bench --positions' position number n (0 to 399) of the seed.
TPlayRecord BenchPosition(std::uint64_t seed, int n) {
    std::mt19937_64 rng(seed);
    constexpr int Depths[] = {40, 60, 80, 100};
    TPlayRecord record;
    for (int i = 0; i <= n; ++i) record = RandomPosition(rng, Depths[i / 100]);
    return record;
}

// What one search of a position did: until its verdict and its most points were known or
// the seconds ran out.
struct TProofRun {
    bool Lost = false;
    bool Won = false;
    bool Ended = false;
    double Seconds = 0;
    std::uint64_t ExhaustiveStates = 0;
    double ExhaustiveSeconds = 0;
};

TProofRun RunProof(const TPlayRecord& record, TSearchKind kind, double seconds) {
    using TClock = std::chrono::steady_clock;
    const TGame table = std::get<TGame>(ReplayRecord(record));
    const TKeySet avoid = PositionTables(record);
    constexpr std::size_t Bytes = std::size_t{256} << 20;
    TTransTable shared(Bytes / 2);
    std::atomic<int> best{0};
    TChoiceSearch search(table, kind, shared, SaltOf(0, 0, 0), TSearchMemory{Bytes / 4, Bytes / 4},
                         1, best, &avoid);
    TProofRun r;
    const TClock::time_point begin = TClock::now();
    while (search.Status() == TSearchStatus::Running) {
        const bool exhaustive = search.Exhaustive();
        const std::uint64_t states = search.States();
        const TClock::time_point slice = TClock::now();
        search.Run(1 << 14);
        const TClock::time_point end = TClock::now();
        if (exhaustive) {
            r.ExhaustiveStates += search.States() - states;
            r.ExhaustiveSeconds += std::chrono::duration<double>(end - slice).count();
        }
        r.Seconds = std::chrono::duration<double>(end - begin).count();
        if (r.Seconds > seconds) break;
    }
    r.Lost = search.Lost();
    r.Won = search.Status() == TSearchStatus::Won;
    r.Ended = search.Status() != TSearchStatus::Running;
    return r;
}

int RunProofs(std::uint64_t seed, const std::string& list, double seconds) {
    std::vector<int> positions;
    std::stringstream numbers(list);
    for (std::string word; std::getline(numbers, word, ',');) {
        const bool number = !word.empty() && word.size() <= 3 &&
                            word.find_first_not_of("0123456789") == std::string::npos;
        const int n = number ? std::stoi(word) : -1;
        if (n < 0 || n > 399) {
            std::fprintf(stderr,
                         "bound_bench: --proofs takes position numbers from 0 to 399, "
                         "joined by commas\n");
            return 2;
        }
        positions.push_back(n);
    }
    std::printf("%-9s %-28s %-28s\n", "position", "quick bound", "bound by passes");
    std::printf("%-9s %7s %10s %9s %7s %10s %9s\n", "", "seconds", "exh. Mtab", "Mtab/s", "seconds",
                "exh. Mtab", "Mtab/s");
    double sums[2][2] = {};
    for (const int n : positions) {
        const TPlayRecord record = BenchPosition(seed, n);
        std::printf("%-9d", n);
        int k = 0;
        for (TSearchKind kind : {TSearchKind::Solver, TSearchKind::SlowBound}) {
            const TProofRun r = RunProof(record, kind, seconds);
            std::printf(" %7.2f %10.2f %9.2f", r.Seconds, r.ExhaustiveStates / 1e6,
                        r.ExhaustiveStates / 1e6 / std::max(r.ExhaustiveSeconds, 1e-9));
            std::printf("%s", r.Won ? " won" : r.Lost ? (r.Ended ? " lost" : " lost*") : " -");
            sums[k][0] += static_cast<double>(r.ExhaustiveStates);
            sums[k][1] += r.ExhaustiveSeconds;
            ++k;
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("exhaustive tables per second (M): quick %.2f, by passes %.2f\n",
                sums[0][0] / 1e6 / std::max(sums[0][1], 1e-9),
                sums[1][0] / 1e6 / std::max(sums[1][1], 1e-9));
    std::printf(
        "(won, lost: verdict and most points known; lost*: the verdict only, the "
        "seconds ran out; -: undecided)\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 15;
    std::size_t count = 200'000;
    int rounds = 5;
    std::string proofs;
    double seconds = 20;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            seed = std::stoull(argv[++i]);
        } else if (arg == "--tables" && i + 1 < argc) {
            count = std::max<std::size_t>(1, std::stoull(argv[++i]));
        } else if (arg == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::stoi(argv[++i]));
        } else if (arg == "--proofs" && i + 1 < argc) {
            proofs = argv[++i];
        } else if (arg == "--seconds" && i + 1 < argc) {
            seconds = std::stod(argv[++i]);
        } else {
            std::cout << "usage: bound_bench [--seed S] [--tables N] [--rounds R]\n"
                         "       bound_bench --proofs N,N,... [--seed S] [--seconds T]\n"
                         "Times the points bound, the quick way and by full passes, on N "
                         "tables (default\n200000) of random walks from positions of random "
                         "play (seeded by S, default 15),\nR rounds (default 5) of each in "
                         "turn, and checks that the two agree.\n"
                         "--proofs: solver_bench --positions' positions N (0 to 399), each "
                         "searched with\none bound and then the other, on one thread, for at "
                         "most T seconds (default 20):\nthe tables per second of the "
                         "exhaustive phases.\n";
            return arg == "--help" ? 0 : 2;
        }
    }
    if (!proofs.empty()) return RunProofs(seed, proofs, seconds);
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
