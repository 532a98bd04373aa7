// The command line of velmora-solve.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "solver/Solver.h"

namespace velmora {

struct TCommand {
    enum class TMode { Solve, Show, Help, Version };
    TMode Mode = TMode::Solve;
    TSolveOptions Solve;
    std::int32_t ShowGame = 0;
    std::string FromFile;  // --from: the file holding a position in play, "-" standard input
    bool Markdown = false;
    bool Quiet = false;
};

// The least memory of the run a thread must have: each ace choice it searches keeps its
// path and its own table in a share of it, and in less the path cannot hold a whole win.
inline constexpr std::size_t MinBytesPerThread = std::size_t{64} << 10;

// The arguments after the program name, or a one-line message saying what is wrong (more
// threads than the memory budget feeds among them).
std::variant<TCommand, std::string> ParseCommand(const std::vector<std::string>& args);

// "60s", "512M", "30s,2G" (either part may come first or stand alone): seconds per game and
// memory for the run. Returns a message when text is not such a budget.
std::variant<TBudget, std::string> ParseBudget(const std::string& text, TBudget base);

// A game number or a range FROM-TO of them.
std::variant<TGameRange, std::string> ParseGames(const std::string& text);

// What --help prints, in Dutch or in English.
std::string UsageText(bool dutch);

}  // namespace velmora
