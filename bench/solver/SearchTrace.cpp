// search_trace: what the search of one ace choice does on the positions of solver_bench
// --positions, for a fixed number of tables, as lines to compare between two builds: a change
// meant to make the search faster and leave it the same search gives the same lines.
//
// Each position is searched twice, as solver_bench's one-choice columns search it (no tables
// avoided, the key with the exchange of rows) and as velmora-solve does (avoiding the
// position's own tables, the key without it), each for at most --states tables. A line holds
// the status, whether it is lost, the best points, the tables, and a hash of the best moves and
// of what the search showed after every turn of --turn moves (its tables, best points and
// phase), so that a move taken in another order shows even where the end agrees.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/PlayRecord.h"
#include "solver/Position.h"
#include "solver/Search.h"
#include "solver/TransTable.h"

namespace {

using namespace velmora;

constexpr int Depths[] = {40, 60, 80, 100};
constexpr int PerDepth = 100;

std::uint64_t Fold(std::uint64_t hash, std::uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    return hash * 0x100000001b3ULL;
}

std::string Trace(const TGame& start, const TKeySet* avoid, std::uint64_t states,
                  std::uint64_t turn, std::size_t bytes) {
    TTransTable shared(bytes / 2);
    std::atomic<int> best{0};
    TChoiceSearch search(start, shared, SaltOf(0, 0, 0), TSearchMemory{bytes / 4, bytes / 4}, 1,
                         best, avoid);
    std::uint64_t hash = 0;
    while (search.Status() == TSearchStatus::Running && search.States() < states) {
        search.Run(std::min<std::uint64_t>(turn, states - search.States()));
        hash = Fold(hash, search.States());
        hash = Fold(hash, static_cast<std::uint64_t>(search.Best()));
        hash = Fold(hash, (search.Exhaustive() ? 2u : 0u) | (search.Lost() ? 1u : 0u));
    }
    for (const TMove& m : search.BestMoves())
        hash = Fold(hash, static_cast<std::uint64_t>(TagOf(m.From) * 128 + TagOf(m.To)));
    char line[160];
    std::snprintf(line, sizeof line, "status %d lost %d best %d states %llu hash %016llx",
                  static_cast<int>(search.Status()), search.Lost() ? 1 : 0, search.Best(),
                  static_cast<unsigned long long>(search.States()),
                  static_cast<unsigned long long>(hash));
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 15, states = 1'000'000, turn = 4096;
    std::size_t every = 1;
    unsigned threads = 1;
    std::size_t bytes = std::size_t{256} << 20;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto number = [&] {
            return i + 1 < argc ? std::strtoull(argv[++i], nullptr, 10) : 0;
        };
        if (arg == "--seed")
            seed = number();
        else if (arg == "--states")
            states = number();
        else if (arg == "--turn")
            turn = number();
        else if (arg == "--every")
            every = number();
        else if (arg == "--threads")
            threads = static_cast<unsigned>(number());
        else if (arg == "--mib")
            bytes = static_cast<std::size_t>(number()) << 20;
        else {
            std::fprintf(stderr,
                         "usage: search_trace [--seed S] [--states N] [--turn M] [--every K] "
                         "[--threads T] [--mib MB]\n");
            return 2;
        }
    }
    if (every == 0 || turn == 0 || threads == 0) return 2;
    std::mt19937_64 rng(seed);
    std::vector<TPlayRecord> positions;
    for (int depth : Depths)
        for (int i = 0; i < PerDepth; ++i) positions.push_back(RandomPosition(rng, depth));
    std::vector<std::string> lines(positions.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(every)) < positions.size();) {
            const TGame start = std::get<TGame>(ReplayRecord(positions[i]));
            const TKeySet avoid = PositionTables(positions[i]);
            lines[i] = std::to_string(i) + ": " + Trace(start, nullptr, states, turn, bytes) +
                       " | " + Trace(start, &avoid, states, turn, bytes);
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();
    for (std::size_t i = 0; i < positions.size(); i += every) std::printf("%s\n", lines[i].c_str());
    return 0;
}
