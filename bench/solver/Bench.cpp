// solver_bench: velmora-solve's search and a plain depth-first search with a visited set
// (no pruning, no symmetry, no move order; PlainSearch.h), run one after the other on the
// same games with the same threads and budget. Prints states per second and how many games
// each decides. With --positions: positions reached by random play from the numbered games,
// each searched on one thread, by the same two searches. With --bound-walks: how far the
// points bound and the stronger bounds of StrongBound.h see along random play.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "bench/solver/ChoiceColumn.h"
#include "bench/solver/PlainSearch.h"
#include "bench/solver/StrongBound.h"
#include "engine/PlayRecord.h"
#include "engine/Rules.h"
#include "solver/Bound.h"
#include "solver/Position.h"
#include "solver/Report.h"
#include "solver/SolveOptions.h"
#include "solver/Solver.h"

namespace {

using namespace velmora;

// The searches of the columns: velmora-solve's, the plain search beside it, and the searches
// of one ace choice (ChoiceColumn.h): the tool's own and those measured beside it.
enum class TSearchKind { Solver, Plain, Choice };

// A search of one ace choice for a column: the position, the processor seconds and the bytes.
using TChoiceSolve = TChoiceRun (*)(const TGame&, double, std::size_t);

// A search to set beside velmora-solve's: its kind, the name of its column and, for a search
// of one ace choice, the search.
struct TOther {
    TSearchKind Kind;
    const char* Name;
    TChoiceSolve Choice = nullptr;
};

// The searches that --against names, by the word that names them.
struct TNamedOther {
    const char* Word;
    TOther Other;
};
const TNamedOther KnownOthers[] = {
    {"plain", {TSearchKind::Plain, "plain search"}},
    {"restarts", {TSearchKind::Choice, "restarts (cpu)", RunToolChoice}},
};

// A position searched by one ace choice's search (the position's last ace choice); slots
// takes the slots its exhaustive phases' table used.
TGameResult ChoiceSolve(TChoiceSolve solve, const TPlayRecord& record, const TBudget& budget,
                        std::uint64_t& slots) {
    TGameResult result;
    result.Game = record.Game;
    result.FromPosition = true;
    const auto replayed = ReplayRecord(record);
    if (const auto* error = std::get_if<std::string>(&replayed)) {
        result.Error = *error;
        return result;
    }
    const TChoiceRun r = solve(std::get<TGame>(replayed), budget.Seconds, budget.Bytes);
    result.Verdict = r.Verdict;
    result.Points = r.Points;
    result.Seconds = result.DecidedSeconds = r.Seconds;
    result.States = r.States;
    slots = r.Slots;
    if (!r.Checked) result.Error = "the win does not replay";
    return result;
}

// A game or a position searched the way of other (velmora-solve's with none), its result
// handed to onResult; a search of one ace choice adds the table slots it used to slots.
void SolveAs(const TOther* other, const TSolveOptions& options,
             const std::function<void(const TGameResult&)>& onResult,
             const std::function<void(const TProgress&)>& onProgress,
             std::uint64_t* slots = nullptr) {
    if (other == nullptr) {
        SolveGames(options, onResult, onProgress);
        return;
    }
    if (other->Kind == TSearchKind::Choice) {
        for (const TPlayRecord& record : options.Positions) {
            std::uint64_t used = 0;
            onResult(ChoiceSolve(other->Choice, record, options.Budget, used));
            if (slots != nullptr) *slots += used;
        }
        return;
    }
    std::vector<TPlayRecord> records = options.Positions;
    if (records.empty())
        for (const TGameRange& range : options.Games)
            for (std::int32_t n = range.From; n <= range.To; ++n) {
                TPlayRecord record;
                record.Game = n;
                records.push_back(record);
            }
    TProgress progress;
    progress.GamesTotal = records.size();
    for (const TPlayRecord& record : records) {
        onResult(PlainSolve(record, options.Budget, ThreadCount(options.Threads)));
        ++progress.GamesDone;
        if (onProgress) onProgress(progress);
    }
}

// One more answer in the figures: failed, winnable, not winnable or undecided.
template <typename TCounts>
void CountVerdict(TCounts& f, bool failed, TVerdict verdict) {
    if (failed)
        ++f.Failed;
    else if (verdict == TVerdict::Winnable)
        ++f.Winnable;
    else if (verdict == TVerdict::NotWinnable)
        ++f.NotWinnable;
    else
        ++f.Unknown;
}

struct TFigures {
    int Winnable = 0;
    int NotWinnable = 0;
    int Unknown = 0;
    int Failed = 0;
    std::uint64_t States = 0;
    double Seconds = 0;
    double SlowestGame = 0;
};

TFigures Measure(const TSolveOptions& options, const TOther* other, const char* name) {
    TFigures f;
    const auto begin = std::chrono::steady_clock::now();
    SolveAs(
        other, options,
        [&](const TGameResult& r) {
            CountVerdict(f, !r.Error.empty(), r.Verdict);
            f.States += r.States;
            if (r.Seconds > f.SlowestGame) f.SlowestGame = r.Seconds;
        },
        [&](const TProgress& p) {
            std::fprintf(stderr, "\r%s: %llu of %llu games\033[K", name,
                         static_cast<unsigned long long>(p.GamesDone),
                         static_cast<unsigned long long>(p.GamesTotal));
        });
    f.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::fprintf(stderr, "\r\033[K");
    return f;
}

constexpr int PositionDepths[] = {40, 60, 80, 100};
constexpr int PositionsPerDepth = 100;

// The benchmark's positions: PositionsPerDepth after each number of random moves, in order.
std::vector<TPlayRecord> BenchPositions(std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::vector<TPlayRecord> positions;
    for (int depth : PositionDepths)
        for (int i = 0; i < PositionsPerDepth; ++i) positions.push_back(RandomPosition(rng, depth));
    return positions;
}

// Decided: the seconds until the verdict was known (for a lost position, often long before
// the search of its most points ends, which Seconds counts).
struct TPositionRun {
    TVerdict Verdict = TVerdict::Unknown;
    bool PointsProven = false;
    bool Failed = false;
    double Seconds = 0;
    double Decided = 0;
    std::uint64_t States = 0;
    std::uint64_t ExhaustiveStates = 0;
    double ExhaustiveSeconds = 0;
    std::uint64_t Slots = 0;  // of the exhaustive phases' table (searches of one ace choice)
};

// Each position searched on one thread, jobs of them at once.
std::vector<TPositionRun> RunPositions(const std::vector<TPlayRecord>& positions,
                                       const TOther* other, TBudget budget, unsigned jobs,
                                       const char* name) {
    std::vector<TPositionRun> runs(positions.size());
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    budget.Bytes /= jobs;
    const auto work = [&] {
        for (std::size_t i; (i = next++) < positions.size();) {
            TSolveOptions options;
            options.Positions = {positions[i]};
            options.Threads = 1;
            options.Budget = budget;
            SolveAs(
                other, options,
                [&](const TGameResult& r) {
                    runs[i].Verdict = r.Verdict;
                    runs[i].PointsProven = r.PointsProven;
                    runs[i].Failed = !r.Error.empty();
                    runs[i].Seconds = r.Seconds;
                    runs[i].Decided = r.DecidedSeconds;
                    runs[i].States = r.States;
                    runs[i].ExhaustiveStates = r.ExhaustiveStates;
                    runs[i].ExhaustiveSeconds = r.ExhaustiveSeconds;
                },
                nullptr, &runs[i].Slots);
            const std::size_t n = ++done;
            if (n % 10 == 0)
                std::fprintf(stderr, "\r%s: %zu of %zu positions\033[K", name, n, positions.size());
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < jobs; ++t) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();
    std::fprintf(stderr, "\r\033[K");
    return runs;
}

// The figures of one search over a range of the positions.
struct TPositionFigures {
    int Count = 0, Winnable = 0, NotWinnable = 0, Unknown = 0, Failed = 0, WithinOne = 0;
    int PointsOpen = 0;  // not winnable, the most points not worked out
    double P50 = 0, P99 = 0, Slowest = 0, Seconds = 0, ExhaustiveSeconds = 0;
    std::uint64_t States = 0, ExhaustiveStates = 0, Slots = 0;
};

TPositionFigures FiguresOf(const std::vector<TPositionRun>& runs, std::size_t from,
                           std::size_t to) {
    TPositionFigures f;
    std::vector<double> times;
    for (std::size_t i = from; i < to; ++i) {
        const TPositionRun& r = runs[i];
        ++f.Count;
        CountVerdict(f, r.Failed, r.Verdict);
        if (!r.Failed && r.Verdict == TVerdict::NotWinnable && !r.PointsProven) ++f.PointsOpen;
        // Only a decided position counts as decided within a second.
        if (!r.Failed && r.Verdict != TVerdict::Unknown && r.Decided <= 1.0) ++f.WithinOne;
        times.push_back(r.Decided);
        f.Seconds += r.Seconds;
        f.States += r.States;
        f.Slots += r.Slots;
        f.ExhaustiveStates += r.ExhaustiveStates;
        f.ExhaustiveSeconds += r.ExhaustiveSeconds;
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        f.P50 = times[times.size() / 2];
        f.P99 = times[std::min(times.size() - 1, (times.size() * 99 + 99) / 100 - 1)];
        f.Slowest = times.back();
    }
    return f;
}

int RunPositionBench(std::uint64_t seed, TBudget budget, unsigned jobs, int print, bool list,
                     std::size_t every, bool quick, const std::vector<TOther>& others,
                     const std::vector<std::size_t>& only) {
    std::vector<TPlayRecord> positions = BenchPositions(seed);
    if (print >= 0) {
        if (print >= static_cast<int>(positions.size())) {
            std::cerr << "solver_bench: --print takes 0 to " << positions.size() - 1 << "\n";
            return 2;
        }
        std::cout << PlayRecordText(positions[static_cast<std::size_t>(print)]);
        return 0;
    }
    std::vector<std::size_t> numbers;  // of the positions searched
    for (std::size_t i = 0; i < positions.size(); i += every)
        if (only.empty() || std::find(only.begin(), only.end(), i) != only.end())
            numbers.push_back(i);
    if (numbers.size() < positions.size()) {
        std::vector<TPlayRecord> some;
        for (std::size_t i : numbers) some.push_back(positions[i]);
        positions = some;
    }
    // Column 0 is velmora-solve's search, the others follow in the order given.
    std::vector<std::vector<TPositionRun>> runs{
        RunPositions(positions, nullptr, budget, jobs, "velmora-solve")};
    std::vector<const char*> names{"velmora-solve"};
    for (const TOther& o : others) {
        runs.push_back(quick && o.Kind == TSearchKind::Plain
                           ? runs[0]
                           : RunPositions(positions, &o, budget, jobs, o.Name));
        names.push_back(o.Name);
    }

    std::printf(
        "%zu positions (seed %llu): %d each after %d, %d, %d and %d random legal moves\n"
        "from games 1 to 100 with random ace choices; each searched on one thread, %u "
        "at once,\nwith %.0f s and %zu MiB each; times are until the verdict was known\n\n",
        positions.size(), static_cast<unsigned long long>(seed), PositionsPerDepth,
        PositionDepths[0], PositionDepths[1], PositionDepths[2], PositionDepths[3], jobs,
        budget.Seconds, (budget.Bytes / jobs) >> 20);
    const auto table = [&](const char* title, std::size_t from, std::size_t to) {
        std::vector<TPositionFigures> f;
        for (const auto& r : runs) f.push_back(FiguresOf(r, from, to));
        std::printf("%s\n%-28s", title, "");
        for (const char* name : names) std::printf(" %15s", name);
        std::printf("\n");
        const auto row = [&](const char* what, auto value, const char* format) {
            std::printf("%-28s", what);
            for (const TPositionFigures& x : f) {
                char u[32];
                std::snprintf(u, sizeof u, format, static_cast<double>(value(x)));
                std::printf(" %15s", u);
            }
            std::printf("\n");
        };
        using F = const TPositionFigures&;
        row(
            "decided", [](F x) { return x.Winnable + x.NotWinnable; }, "%.0f");
        row(
            "  winnable", [](F x) { return x.Winnable; }, "%.0f");
        row(
            "  not winnable (proven)", [](F x) { return x.NotWinnable; }, "%.0f");
        row(
            "    most points not found", [](F x) { return x.PointsOpen; }, "%.0f");
        row(
            "unknown (budget ran out)", [](F x) { return x.Unknown; }, "%.0f");
        row(
            "decided within 1 s (%)", [](F x) { return 100.0 * x.WithinOne / x.Count; }, "%.1f");
        row(
            "median time (s)", [](F x) { return x.P50; }, "%.3f");
        row(
            "99th percentile (s)", [](F x) { return x.P99; }, "%.2f");
        row(
            "slowest (s)", [](F x) { return x.Slowest; }, "%.2f");
        row(
            "states (millions)", [](F x) { return x.States / 1e6; }, "%.1f");
        row(
            "states per second (M)", [](F x) { return x.States / 1e6 / std::max(x.Seconds, 1e-9); },
            "%.2f");
        row(
            "  in the exhaustive phases",
            [](F x) { return x.ExhaustiveStates / 1e6 / std::max(x.ExhaustiveSeconds, 1e-9); },
            "%.2f");
        row(
            "table slots used (millions)", [](F x) { return x.Slots / 1e6; }, "%.2f");
        row(
            "exhaustive seconds (all)", [](F x) { return x.ExhaustiveSeconds; }, "%.1f");
        int failed = 0;
        for (const TPositionFigures& x : f) failed += x.Failed;
        if (failed > 0)
            row(
                "answers that failed", [](F x) { return x.Failed; }, "%.0f");
        std::printf("\n");
        return failed;
    };
    int failed = table("all positions", 0, positions.size());
    const std::size_t perDepth = positions.size() / std::size(PositionDepths);
    for (std::size_t d = 0; d < std::size(PositionDepths) && numbers.size() == positions.size();
         ++d) {
        const std::string title = "after " + std::to_string(PositionDepths[d]) + " moves";
        failed += table(title.c_str(), d * perDepth, (d + 1) * perDepth);
    }
    // Positions whose verdict differs between two columns (both decided): a fault.
    for (std::size_t i = 0; i < positions.size(); ++i)
        for (std::size_t k = 1; k < runs.size(); ++k) {
            const TVerdict a = runs[0][i].Verdict;
            const TVerdict b = runs[k][i].Verdict;
            if (a != TVerdict::Unknown && b != TVerdict::Unknown && a != b) {
                std::printf("position %zu: %s here, %s by %s\n", numbers[i], VerdictText(a).c_str(),
                            VerdictText(b).c_str(), names[k]);
                ++failed;
            }
        }
    if (list)
        for (std::size_t i = 0; i < positions.size(); ++i) {
            std::printf("%zu:", numbers[i]);
            for (std::size_t k = 0; k < runs.size(); ++k)
                std::printf("%s %s %.3f s %llu states %llu slots", k == 0 ? "" : " |",
                            VerdictText(runs[k][i].Verdict).c_str(), runs[k][i].Decided,
                            static_cast<unsigned long long>(runs[k][i].States),
                            static_cast<unsigned long long>(runs[k][i].Slots));
            std::printf("\n");
        }
    // The slowest positions, to look at with --print.
    const std::vector<TPositionRun>& now = runs[0];
    std::vector<std::size_t> order(positions.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t x, std::size_t y) { return now[x].Decided > now[y].Decided; });
    std::printf("slowest for velmora-solve (position: seconds, verdict; --print N shows one):");
    for (std::size_t k = 0; k < 8 && k < order.size(); ++k)
        std::printf("%s %zu: %.2f %s", k == 0 ? "" : ",", numbers[order[k]], now[order[k]].Decided,
                    VerdictText(now[order[k]].Verdict).c_str());
    std::printf("\n");
    return failed > 0 ? 1 : 0;
}

// How far the points bound sees: from each position, random walks (each legal move as likely)
// to a table with no move left; of the tables on the way, how many have a bound of 100, and
// how many moves before the end the last of them lies. The bound at every table of a walk,
// not of a search: what a stronger bound must cut. The stronger bounds (StrongBound.h) are
// worked out at the same tables, each in a column of its own.
int RunBoundWalks(std::uint64_t seed, std::size_t every, int walks) {
    const std::vector<TPlayRecord> positions = BenchPositions(seed);
    TSubgameCache cache;
    const std::function<int(const TGame&)> bounds[] = {
        [](const TGame& t) { return PointsBound(t); },
        [](const TGame& t) { return SlotBound(t); },
        [&](const TGame& t) { return SubgameBound(t, cache, SuitSubgames, 2000); },
        [&](const TGame& t) { return SubgameBound(t, cache, TopSubgames); },
    };
    const char* const names[] = {"points bound", "slots", "slots, suits", "slots, J Q K"};
    constexpr std::size_t n = std::size(bounds);
    std::uint64_t allTables = 0, allMoves = 0, allWalks = 0, allFull[n] = {}, allTail[n] = {};
    int rootFull[n] = {};
    double seconds[n] = {};
    int count = 0;
    for (std::size_t i = 0; i < positions.size(); i += every) {
        const TGame start = std::get<TGame>(ReplayRecord(positions[i]));
        std::mt19937_64 rng(i);
        std::uint64_t tables = 0, moves = 0, full[n] = {}, tail[n] = {};
        for (int w = 0; w < walks; ++w) {
            std::vector<TGame> walk;
            for (TGame t = start;;) {
                const std::vector<TMove> legal = LegalMoves(t);
                if (legal.empty()) break;
                const TMove m = legal[rng() % legal.size()];
                MoveCardInModel(t, m.From, FindTarget(t, m.From, m.To));
                walk.push_back(t);
            }
            tables += walk.size();
            moves += walk.size();
            for (std::size_t b = 0; b < n; ++b) {
                const auto begin = std::chrono::steady_clock::now();
                std::uint64_t last = 0;
                for (std::size_t k = 0; k < walk.size(); ++k)
                    if (bounds[b](walk[k]) == 100) {
                        ++full[b];
                        last = k + 1;
                    }
                tail[b] += walk.size() - last;
                seconds[b] +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            }
        }
        ++count;
        std::printf("%zu: %llu tables, walks of %.1f moves;", i,
                    static_cast<unsigned long long>(tables), double(moves) / walks);
        for (std::size_t b = 0; b < n; ++b) {
            const int root = bounds[b](start);
            rootFull[b] += root == 100;
            std::printf(
                "%s %s: %d at the start, %llu bound 100 (%.1f %%), the last %.1f moves "
                "before the end",
                b == 0 ? "" : ";", names[b], root, static_cast<unsigned long long>(full[b]),
                100.0 * full[b] / std::max<std::uint64_t>(tables, 1), double(tail[b]) / walks);
            allFull[b] += full[b];
            allTail[b] += tail[b];
        }
        std::printf("\n");
        std::fflush(stdout);
        allTables += tables;
        allMoves += moves;
        allWalks += static_cast<std::uint64_t>(walks);
    }
    std::printf("%d positions, %llu tables, walks of %.1f moves\n", count,
                static_cast<unsigned long long>(allTables),
                double(allMoves) / std::max<std::uint64_t>(allWalks, 1));
    for (std::size_t b = 0; b < n; ++b)
        std::printf(
            "%-16s %d with bound 100 at the start; %.1f %% of the tables bound 100; the "
            "last bound 100 %.1f moves before the end; %.2f microseconds a table\n",
            names[b], rootFull[b], 100.0 * allFull[b] / std::max<std::uint64_t>(allTables, 1),
            double(allTail[b]) / std::max<std::uint64_t>(allWalks, 1),
            1e6 * seconds[b] / std::max<std::uint64_t>(allTables, 1));
    return 0;
}

// The searches --against names (a list joined by commas); false for a name it does not know.
bool ParseAgainst(const std::string& text, std::vector<TOther>& others) {
    others.clear();
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        const std::string word = text.substr(from, comma - from);
        const auto it = std::find_if(std::begin(KnownOthers), std::end(KnownOthers),
                                     [&](const TNamedOther& o) { return word == o.Word; });
        if (it == std::end(KnownOthers)) return false;
        others.push_back(it->Other);
        if (comma == std::string::npos) return true;
        from = comma + 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    TSolveOptions options;
    options.Budget.Seconds = 5;
    bool positions = false;
    bool budgetGiven = false;
    std::uint64_t seed = 15;
    int print = -1;
    bool list = false;
    bool quick = false;
    int walks = 0;
    std::size_t every = 1;
    std::vector<std::size_t> only;
    std::vector<TOther> others{{TSearchKind::Plain, "plain search"}};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--positions") {
            positions = true;
        } else if (arg == "--seed" && i + 1 < argc) {
            seed = std::stoull(argv[++i]);
        } else if (arg == "--list") {
            list = true;
        } else if (arg == "--against" && i + 1 < argc) {
            if (!ParseAgainst(argv[++i], others)) {
                std::cerr << "solver_bench: --against takes names joined by commas:";
                for (const TNamedOther& o : KnownOthers) std::cerr << ' ' << o.Word;
                std::cerr << "\n(the searches once measured beside the tool's are in the tags "
                             "solver-lab-2027-01-04...)\n";
                return 2;
            }
        } else if (arg == "--bound-walks" && i + 1 < argc) {
            walks = std::max(1, std::stoi(argv[++i]));
        } else if (arg == "--quick") {
            quick = true;
        } else if (arg == "--only" && i + 1 < argc) {
            const std::string list = argv[++i];
            for (std::size_t from = 0; from <= list.size();) {
                const std::size_t comma = std::min(list.find(',', from), list.size());
                const std::string word = list.substr(from, comma - from);
                if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) {
                    std::cerr << "solver_bench: --only takes position numbers joined by "
                                 "commas, such as 3,17,250\n";
                    return 2;
                }
                only.push_back(std::stoul(word));
                from = comma + 1;
            }
        } else if (arg == "--every" && i + 1 < argc) {
            every = std::max<std::size_t>(1, std::stoul(argv[++i]));
        } else if (arg == "--print" && i + 1 < argc) {
            print = std::stoi(argv[++i]);
        } else if (arg == "--threads" && i + 1 < argc) {
            options.Threads = static_cast<unsigned>(std::stoul(argv[++i]));
        } else if (arg == "--budget" && i + 1 < argc) {
            auto budget = ParseBudget(argv[++i], options.Budget);
            if (auto* error = std::get_if<std::string>(&budget)) {
                std::cerr << "solver_bench: --budget: " << *error << "\n";
                return 2;
            }
            options.Budget = std::get<TBudget>(budget);
            budgetGiven = true;
        } else if (arg == "--help") {
            std::cout << "usage: solver_bench [--threads N] [--budget 5s,1G] [GAME...]\n"
                         "       solver_bench --positions [--seed S] [--threads N] [--budget "
                         "10s,1G] [--print N]\n"
                         "Runs velmora-solve's search and a plain depth-first search on the same "
                         "games (default 1-100)\nwith the same threads and budget, and prints "
                         "both side by side.\n"
                         "With --positions: 400 positions reached by random play (seeded by S, "
                         "default 15),\neach searched on one thread (N at once, default 1), by "
                         "velmora-solve's search and\nthe plain search; --print N writes "
                         "position N (0 to 399) as velmora-solve --from reads it.\n"
                         "For a quick look: --every K searches every K-th position only, "
                         "--only N,M,... those\npositions only, --quick leaves out\nthe plain "
                         "search (its column repeats the "
                         "first), --list prints each position's figures.\n"
                         "--against plain: the plain search's column (the default); with\n"
                         "--positions also restarts (the search of one ace choice, with no "
                         "tables avoided,\ntimed by the thread's processor time) and the "
                         "searches measured beside it:\nclasses (its verdict over classes of "
                         "tables joined by "
                         "moves taken straight back,\nup to 256 tables a class), classes-1024 "
                         "(up to 1024),\nclasses-cache (256, a cache of 65 536 tables walked, by "
                         "their own "
                         "keys), classes-cache-1m\n(2^20 tables), classes-64-cache (64 tables "
                         "a class, 2^20 tables),\nclasses-bound (256, 2^20 tables, each table's "
                         "bound as the "
                         "walk reaches it), classes-1024-bound (the same, 1024 tables a class).\n"
                         "--bound-walks W: no search; W random walks from each position to a "
                         "table with no\nmove, and how many of their tables have a points "
                         "bound of 100, by the points bound\nand by each stronger bound.\n";
            return 0;
        } else {
            auto range = ParseGames(arg);
            if (auto* error = std::get_if<std::string>(&range)) {
                std::cerr << "solver_bench: " << *error << "\n";
                return 2;
            }
            options.Games.push_back(std::get<TGameRange>(range));
        }
    }
    if (positions && walks > 0) return RunBoundWalks(seed, every, walks);
    if (positions) {
        if (!budgetGiven) options.Budget.Seconds = 10;
        return RunPositionBench(seed, options.Budget, std::max(1u, options.Threads), print, list,
                                every, quick, others, only);
    }
    if (options.Games.empty()) options.Games.push_back(TGameRange{1, 100});
    std::uint64_t games = 0;
    for (const TGameRange& r : options.Games)
        games += static_cast<std::uint64_t>(r.To - r.From) + 1;

    const TFigures solver = Measure(options, nullptr, "velmora-solve");
    // Games are measured against the first search named.
    const TOther& against = others.front();
    const char* otherName = against.Name;
    if (against.Kind == TSearchKind::Choice) {
        std::cerr << "solver_bench: --against " << otherName << " searches positions only "
                  << "(with --positions)\n";
        return 2;
    }
    const TFigures plain = Measure(options, &against, otherName);

    std::printf("%llu games, %u threads, budget %.0f s per game and %zu MiB\n",
                static_cast<unsigned long long>(games), ThreadCount(options.Threads),
                options.Budget.Seconds, options.Budget.Bytes >> 20);
    if (against.Kind == TSearchKind::Plain)
        std::printf(
            "plain search: depth-first in the engine's move order with a visited set of "
            "tables;\nno pruning, no symmetry, no restarts\n\n");
    std::printf("%-26s %15s %15s\n", "", "velmora-solve", otherName);
    const auto row = [](const char* what, double a, double b, const char* format) {
        char x[32];
        char y[32];
        std::snprintf(x, sizeof x, format, a);
        std::snprintf(y, sizeof y, format, b);
        std::printf("%-26s %15s %15s\n", what, x, y);
    };
    row("resolved", solver.Winnable + solver.NotWinnable, plain.Winnable + plain.NotWinnable,
        "%.0f");
    row("  winnable", solver.Winnable, plain.Winnable, "%.0f");
    row("  not winnable (proven)", solver.NotWinnable, plain.NotWinnable, "%.0f");
    row("unknown (budget ran out)", solver.Unknown, plain.Unknown, "%.0f");
    row("states (millions)", solver.States / 1e6, plain.States / 1e6, "%.1f");
    row("states per second (M)", solver.States / 1e6 / solver.Seconds,
        plain.States / 1e6 / plain.Seconds, "%.2f");
    row("wall time (s)", solver.Seconds, plain.Seconds, "%.1f");
    row("slowest game (s)", solver.SlowestGame, plain.SlowestGame, "%.1f");
    if (solver.Failed + plain.Failed > 0) {
        row("answers that failed", solver.Failed, plain.Failed, "%.0f");
        return 1;
    }
    return 0;
}
