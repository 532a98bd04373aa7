// Hints for a table in play: the next move of a win from it, or whether it can still be won
// and the most points it can still reach. One call searches on the calling thread within a
// budget and stops early when asked to; the window runs it off its own thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Model.h"
#include "engine/Move.h"
#include "solver/Solver.h"

namespace velmora {

// How far the ace column is: no ace clicked yet, the first one clicked, complete. The
// engine's phase of the game (PhaseOf), named for the aces the search still has to choose.
enum class TAceStage { NoAce, FirstAce, Complete };
TAceStage AceStageOf(const TGame& table);

struct THintBudget {
    double Seconds = 5;  // wall time for the whole search
    // Tables reached, all searches together: a limit that stops the search at the same
    // point in every run, whatever the machine (the tests use it).
    std::uint64_t MaxStates = UINT64_MAX;
    std::size_t Bytes = std::size_t{256} << 20;  // memory of the search
};

struct THintResult {
    // Winnable: Moves (and, before the column is complete, Aces) lead to 100 points.
    // NotWinnable: every table that could still be won was searched, and none is; Points is
    // the most of all reachable tables when PointsProven, else the best found (the budget
    // ran out before the most was worked out).
    // Unknown: the budget ran out, or the search was stopped (Cancelled).
    TVerdict Verdict = TVerdict::Unknown;
    bool Cancelled = false;
    int Points = 0;  // the most points reached from the table
    bool PointsProven = false;
    // The aces still to click, in order (two before the first ace, one after it), when the
    // ace column is not complete: copy 0 of each suit (either copy does the same).
    std::vector<TPlace> Aces;
    // From the table with the ace column complete to Points: with Winnable, Moves[0] is the
    // hint (when the column is complete already). Checked through the engine's rules.
    std::vector<TMove> Moves;
    std::uint64_t States = 0;
    std::string Error;  // set when a found answer failed its check (then it is Unknown)
};

// Searches the table (a dealt table with its card index, before, between or after the ace
// clicks) until it is decided, the budget runs out or cancel becomes true (checked every
// few thousand tables). A lost table is searched on for its most points while the budget
// lasts. Before the ace column is complete every ace choice still open is
// searched, side by side.
THintResult FindHint(const TGame& table, const THintBudget& budget,
                     const std::atomic<bool>* cancel = nullptr);

}  // namespace velmora
