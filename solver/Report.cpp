// Texts of the solver's output.
#include "solver/Report.h"

#include <cstdio>

#include "engine/Notation.h"

namespace velmora {

namespace {

std::string Fixed(double v, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

std::string StatesText(std::uint64_t n) {
    if (n >= 10'000'000) return Fixed(static_cast<double>(n) / 1e6, 0) + " M";
    if (n >= 100'000) return Fixed(static_cast<double>(n) / 1e6, 1) + " M";
    return std::to_string(n);
}

std::string AcesText(const TGameResult& r) {
    return AceText(r.Aces.First, r.FirstAce) + " then " + AceText(r.Aces.Second, r.SecondAce);
}

std::string HeadLine(const TGameResult& r) {
    const std::string moves =
        std::to_string(r.Moves.size()) + (r.Moves.size() == 1 ? " move" : " moves");
    switch (r.Verdict) {
        case TVerdict::Winnable:
            return "winnable, 100 points in " + moves;
        case TVerdict::NotWinnable:
            if (r.PointsProven)
                return "not winnable (every reachable table searched), at most " +
                       std::to_string(r.Points) + " points, reached in " + moves;
            return std::string("not winnable (every table that could be won searched; the ") +
                   (r.OutOfMemory ? "memory" : "time") +
                   " budget ran out before the most points were worked out), at least " +
                   std::to_string(r.Points) + " points, reached in " + moves;
        case TVerdict::Unknown:
            break;
    }
    return std::string("unknown (the ") + (r.OutOfMemory ? "memory" : "time") +
           " budget ran out), best found " + std::to_string(r.Points) + " points in " + moves;
}

// Four moves a line, each line led by the number of its first move.
// The moves of an answer from a position are numbered on from the position's own.
std::string MoveLines(const TGameResult& r, const std::string& indent) {
    return MoveLines(r.Cards, r.Moves, r.MovesBefore + 1, indent);
}

// "game 17", or "game 17 after 40 moves" for an answer from a position in play (one with
// moves made: the answer from a deal with its aces reads, and is read back, as a game's).
std::string GameText(const TGameResult& r) {
    std::string text = "game " + std::to_string(r.Game);
    if (r.FromPosition && r.MovesBefore > 0)
        text +=
            " after " + std::to_string(r.MovesBefore) + (r.MovesBefore == 1 ? " move" : " moves");
    return text;
}

}  // namespace

std::string VerdictText(TVerdict verdict) {
    switch (verdict) {
        case TVerdict::Winnable:
            return "winnable";
        case TVerdict::NotWinnable:
            return "not winnable";
        case TVerdict::Unknown:
            break;
    }
    return "unknown";
}

std::string DealtTableText(const TGame& dealt, std::int32_t game) {
    return "game " + std::to_string(game) +
           " as dealt (a place is column,row: columns 0 to 12 from the left, rows 0 to 7 from "
           "the top)\n" +
           TableText(dealt);
}

std::string ResultText(const TGameResult& r) {
    if (!r.Error.empty()) return GameText(r) + ": error: " + r.Error + "\n";
    std::string out = GameText(r) + ": " + HeadLine(r) + " (" + StatesText(r.States) + " states, " +
                      Fixed(r.Seconds, 1) + " s)\n";
    // A random game's table comes with its answer, as it comes with its position.
    if (r.Table) out += BoardRowsText(*r.Table, "  ");
    out += "  aces: " + AcesText(r) + "\n";
    out += MoveLines(r, "  ");
    return out;
}

std::string MarkdownPage(const std::vector<TGameResult>& results, const std::string& command,
                         const TSolveOptions& options) {
    std::string out = "# The numbered games, solved\n\n";
    out += "Made by the solver with\n\n```sh\n" + command + " > docs/deals.md\n```\n\n";
    out +=
        "(in a Release build, on " + std::to_string(ThreadCount(options.Threads)) +
        " threads, with a budget of " + Fixed(options.Budget.Seconds, 0) + " s per game and " +
        std::to_string(options.Budget.Bytes >> 20) +
        " MiB of memory). The notation is explained in [the solver's page](solver.md): a "
        "move `2C 4,0 -> 0,3` takes the Two of clubs from column 4, row 0 to the empty "
        "place in column 0, row 3. For each game the two aces to click come first, then the "
        "moves. Every answer here was replayed through the game's own rules before it was "
        "written. Each search goes the same way in every run, so the same command writes the same "
        "moves again, on any number of threads.\n\n";
    int counts[3] = {};
    for (const TGameResult& r : results)
        if (r.Error.empty()) ++counts[static_cast<int>(r.Verdict)];
    out += "Winnable: " + std::to_string(counts[0]) +
           ", not winnable: " + std::to_string(counts[1]) +
           ", unknown: " + std::to_string(counts[2]) + ".\n\n";
    out += "| Game | Result | Points | Aces to click | Moves |\n|---:|---|---:|---|---:|\n";
    for (const TGameResult& r : results) {
        if (!r.Error.empty()) {
            out += "| " + std::to_string(r.Game) + " | error | | | |\n";
            continue;
        }
        out += "| [" + std::to_string(r.Game) + "](#game-" + std::to_string(r.Game) + ") | " +
               VerdictText(r.Verdict) + " | " + std::to_string(r.Points) + " | " + AcesText(r) +
               " | " + std::to_string(r.Moves.size()) + " |\n";
    }
    for (const TGameResult& r : results) {
        out += "\n## Game " + std::to_string(r.Game) + "\n\n";
        if (!r.Error.empty()) {
            out += "Error: " + r.Error + "\n";
            continue;
        }
        out += HeadLine(r) + ". Aces: " + AcesText(r) + ".\n";
        if (!r.Moves.empty()) out += "\n```text\n" + MoveLines(r, "") + "```\n";
    }
    return out;
}

}  // namespace velmora
