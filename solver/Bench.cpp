// solver_bench: velmora-solve's search and a plain depth-first search with a visited set
// (no pruning, no symmetry, no move order), run one after the other on the same games with
// the same threads and budget. Prints states per second and how many games each decides.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "solver/Options.h"
#include "solver/Solver.h"

namespace {

using namespace velmora;

struct TFigures {
    int Winnable = 0;
    int NotWinnable = 0;
    int Unknown = 0;
    int Failed = 0;
    std::uint64_t States = 0;
    double Seconds = 0;
    double SlowestGame = 0;
};

TFigures Measure(TSolveOptions options, TSearchKind kind, const char* name) {
    options.Kind = kind;
    TFigures f;
    const auto begin = std::chrono::steady_clock::now();
    SolveGames(
        options,
        [&](const TGameResult& r) {
            if (!r.Error.empty())
                ++f.Failed;
            else if (r.Verdict == TVerdict::Winnable)
                ++f.Winnable;
            else if (r.Verdict == TVerdict::NotWinnable)
                ++f.NotWinnable;
            else
                ++f.Unknown;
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

}  // namespace

int main(int argc, char** argv) {
    TSolveOptions options;
    options.Budget.Seconds = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--threads" && i + 1 < argc) {
            options.Threads = static_cast<unsigned>(std::stoul(argv[++i]));
        } else if (arg == "--budget" && i + 1 < argc) {
            auto budget = ParseBudget(argv[++i], options.Budget);
            if (auto* error = std::get_if<std::string>(&budget)) {
                std::cerr << "solver_bench: --budget: " << *error << "\n";
                return 2;
            }
            options.Budget = std::get<TBudget>(budget);
        } else if (arg == "--help") {
            std::cout << "usage: solver_bench [--threads N] [--budget 5s,1G] [GAME...]\n"
                         "Runs velmora-solve's search and a plain depth-first search on the same "
                         "games (default 1-100)\nwith the same threads and budget, and prints "
                         "both side by side.\n";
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
    if (options.Games.empty()) options.Games.push_back(TGameRange{1, 100});
    std::uint64_t games = 0;
    for (const TGameRange& r : options.Games)
        games += static_cast<std::uint64_t>(r.To - r.From) + 1;

    const TFigures solver = Measure(options, TSearchKind::Solver, "velmora-solve");
    const TFigures plain = Measure(options, TSearchKind::Plain, "plain search");

    std::printf("%llu games, %u threads, budget %.0f s per game and %zu MiB\n",
                static_cast<unsigned long long>(games), ThreadCount(options.Threads),
                options.Budget.Seconds, options.Budget.Bytes >> 20);
    std::printf(
        "plain search: depth-first in the engine's move order with a visited set of "
        "tables;\nno pruning, no symmetry, no restarts\n\n");
    std::printf("%-26s %15s %15s\n", "", "velmora-solve", "plain search");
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
