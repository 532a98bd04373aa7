// hint_bench: how long a hint takes on tables a player reaches. For each of 100 games a random
// ace choice and a random number of random moves lead to a table; the hint search runs there
// with the window's budget, avoiding the tables of those moves as the window does. Prints the
// median and the slowest times and how many tables were won, lost or left undecided. With
// --games, plays whole games from the deal by hints alone as the window gives them (the line
// of the last win kept, the tables passed avoided) and counts the hints the line answered
// without a search; asserts nothing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Rules.h"
#include "engine/TableKey.h"
#include "solver/Hint.h"
#include "solver/Position.h"
#include "solver/Solver.h"

namespace {

using namespace velmora;

struct TSample {
    std::int32_t Game = 0;
    int Moves = 0;
    double Seconds = 0;
    TVerdict Verdict = TVerdict::Unknown;
};

// Game n with a random ace choice and up to maxMoves random legal moves made; passed gets
// the tables before each move, as the window hands them to the search.
TGame RandomTable(std::int32_t n, std::mt19937& rng, int maxMoves, int& made, TKeySet& passed) {
    TGame game =
        WithAces(DealNumberedGame(n), AceChoiceOf(std::uniform_int_distribution<int>(0, 7)(rng)));
    const int moves = std::uniform_int_distribution<int>(0, maxMoves)(rng);
    for (made = 0; made < moves; ++made) {
        const std::vector<TMove> legal = LegalMoves(game);
        if (legal.empty()) break;
        const TMove m = legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(rng)];
        passed.insert(TableKey(game));
        MoveCardInModel(game, m.From, FindTarget(game, m.From, m.To));
    }
    return game;
}

// Games 1..games played from the deal by hints alone, as the window plays them.
int PlayByHints(int games, const THintBudget& budget) {
    int won = 0, hints = 0, fromLine = 0, again = 0, failed = 0;
    std::vector<double> searches;
    for (int n = 1; n <= games; ++n) {
        TGame table = DealNumberedGame(n);
        TKeySet passed;
        THintLine line;
        for (int step = 0; Points(table) < 100 || PhaseOf(table) != TPhase::Play; ++step) {
            std::optional<THintResult> hint = line.HintAt(table, passed);
            ++hints;
            if (hint) {
                ++fromLine;
            } else {
                const auto begin = std::chrono::steady_clock::now();
                hint = FindHint(table, budget, nullptr, passed);
                searches.push_back(
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - begin)
                        .count());
                if (!hint->Error.empty()) ++failed;
                if (hint->Verdict != TVerdict::Winnable) break;
                line = THintLine(table, *hint);
            }
            const int placed = PhaseOf(table) == TPhase::FirstAce ? 0 : 1;
            if (!hint->Aces.empty()) {
                PlaceAces(table, placed, table.Cell(hint->Aces[0]).Suit);
            } else if (!hint->Moves.empty()) {
                passed.insert(TableKey(table));
                const TMove m = hint->Moves[0];
                MoveCardInModel(table, m.From, FindTarget(table, m.From, m.To));
                if (passed.count(TableKey(table)) > 0) ++again;
            } else {
                break;
            }
        }
        if (Points(table) == 100) ++won;
        std::fprintf(stderr, "\r%d of %d games\033[K", n, games);
    }
    std::fprintf(stderr, "\r\033[K");
    std::sort(searches.begin(), searches.end());
    std::printf(
        "%d games from the deal by hints alone: won %d; %d hints, %d from the line "
        "(%.1f %%), %zu searched; tables passed twice: %d\n",
        games, won, hints, fromLine, hints > 0 ? 100.0 * fromLine / hints : 0.0, searches.size(),
        again);
    if (!searches.empty())
        std::printf("search time: median %.3f s, slowest %.3f s\n", searches[searches.size() / 2],
                    searches.back());
    return failed > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    int count = 100;
    int maxMoves = 40;
    int games = 0;
    THintBudget budget;  // the window's budget
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--tables" && i + 1 < argc) {
            count = std::max(1, std::stoi(argv[++i]));
        } else if (arg == "--moves" && i + 1 < argc) {
            maxMoves = std::max(0, std::stoi(argv[++i]));
        } else if (arg == "--games" && i + 1 < argc) {
            games = std::max(1, std::stoi(argv[++i]));
        } else if (arg == "--seconds" && i + 1 < argc) {
            budget.Seconds = std::stod(argv[++i]);
        } else if (arg == "--threads" && i + 1 < argc) {
            budget.Threads = static_cast<unsigned>(std::max(0, std::stoi(argv[++i])));
        } else {
            std::printf(
                "usage: hint_bench [--tables 100] [--moves 40] [--seconds %.0f] [--threads N]\n"
                "       hint_bench --games N [--seconds %.0f] [--threads N]\n"
                "Times the hint on tables reached by a random ace choice and 0..moves random "
                "moves\nfrom games 1, 2, ...; prints the median and the slowest. With --games, "
                "plays games\n1..N from the deal by hints alone and counts the hints the kept "
                "line answered.\nThreads: 0 (the default) one per core, as in the window.\n",
                budget.Seconds, budget.Seconds);
            return arg == "--help" ? 0 : 2;
        }
    }
    if (games > 0) return PlayByHints(games, budget);
    std::mt19937 rng(20261218);
    std::vector<TSample> samples;
    int won = 0, lost = 0, undecided = 0, failed = 0;
    for (int i = 0; i < count; ++i) {
        TSample s;
        s.Game = 1 + i % 100;
        TKeySet passed;
        const TGame table = RandomTable(s.Game, rng, maxMoves, s.Moves, passed);
        const auto begin = std::chrono::steady_clock::now();
        const THintResult hint = FindHint(table, budget, nullptr, passed);
        s.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        s.Verdict = hint.Verdict;
        if (!hint.Error.empty()) ++failed;
        (hint.Verdict == TVerdict::Winnable      ? won
         : hint.Verdict == TVerdict::NotWinnable ? lost
                                                 : undecided)++;
        samples.push_back(s);
        std::fprintf(stderr, "\r%d of %d tables\033[K", i + 1, count);
    }
    std::fprintf(stderr, "\r\033[K");
    std::vector<TSample> sorted = samples;
    std::sort(sorted.begin(), sorted.end(),
              [](const TSample& a, const TSample& b) { return a.Seconds < b.Seconds; });
    const auto at = [&](double q) {
        return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5)]
            .Seconds;
    };
    std::printf(
        "%d tables: games 1.., a random ace choice, 0..%d random moves; budget %.0f s, "
        "%zu MiB, %u threads\n",
        count, maxMoves, budget.Seconds, budget.Bytes >> 20, ThreadCount(budget.Threads));
    std::printf("won %d, lost %d, undecided %d\n", won, lost, undecided);
    std::printf("hint time: median %.3f s, 90%% %.3f s, slowest %.3f s", at(0.5), at(0.9),
                sorted.back().Seconds);
    std::printf(" (game %d after %d moves)\n", sorted.back().Game, sorted.back().Moves);
    if (failed > 0) {
        std::printf("answers that failed their check: %d\n", failed);
        return 1;
    }
    return 0;
}
