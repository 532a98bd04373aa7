// Nested rollouts over steps beside the restarts: a position searched by the tool's search of
// one ace choice (TChoiceSearch) and, in turns of the same number of moves, by nested
// rollouts with policy adaptation (NRPA) over steps. A step is the fewest moves (at most 12,
// no card of an in-place run moving) after which some row's run is longer; a rollout plays
// steps chosen by a policy (a weight for each step's code, drawn in proportion to the
// exponent of the weights) until no step is left; level n runs level n - 1 a number of times,
// keeps its best sequence of steps and moves the policy towards it. The rollouts only find
// wins; every verdict of "not winnable" is the tool's search's. The clock is the thread's
// processor time, so that a column measured on a busy machine keeps its budget.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Model.h"
#include "engine/Move.h"
#include "solver/Verdict.h"

namespace velmora {

struct TRolloutOptions {
    // The rollouts' share of the moves: 0 none (the tool's search alone, timed the same
    // way), 1 a turn of rollouts after every turn of the search, k a turn of rollouts after
    // every k turns of the search.
    int SearchTurnsPerRollout = 1;
    // Turns of rollouts after each turn of the search (with SearchTurnsPerRollout 1).
    int RolloutTurnsPerSearch = 1;
    bool Rollouts = true;
    int Level = 2;
    int Iterations = 24;
    double Seconds = 1;  // processor time of the calling thread
    std::size_t Bytes = std::size_t{256} << 20;
};

struct TRolloutResult {
    TVerdict Verdict = TVerdict::Unknown;
    bool ByRollout = false;  // the win was found by the rollouts
    bool Checked = true;     // the win replayed to 100 points through the engine
    int Points = 0;
    std::vector<TMove> Moves;
    std::uint64_t States = 0;         // of the tool's search
    std::uint64_t RolloutStates = 0;  // moves made by the rollouts
    int RolloutBest = 0;              // the most points a rollout reached
    std::uint64_t Rollouts = 0;       // rollouts played to their end
    double Seconds = 0;               // processor time until the verdict, or the budget
};

TRolloutResult SolveWithRollouts(const TGame& position, const TRolloutOptions& options);

}  // namespace velmora
