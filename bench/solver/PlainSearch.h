// A plain depth-first search with a visited set, to set beside the tool's search: every legal
// move in the engine's order, each table once (by its key, no symmetry), no pruning, no
// restarts, no tables avoided.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "engine/Model.h"
#include "engine/PlayRecord.h"
#include "solver/Solver.h"

namespace velmora {

// One table in play on the calling thread: until it is decided, maxStates tables have been
// reached, bytes of memory are used up (the visited set and the path), the deadline has
// passed or stop becomes true.
TPositionResult PlainSearch(
    const TGame& table, std::size_t bytes, std::uint64_t maxStates,
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max(),
    const std::atomic<bool>* stop = nullptr);

// A numbered game or a position in play (record), every ace choice it leaves open searched
// so, on threads threads at once, within the budget (its time for the whole game, its memory
// shared out between the choices); the game is decided when one choice is won or all are
// lost. The answer is replayed through the engine; Error says when it fails.
TGameResult PlainSolve(const TPlayRecord& record, const TBudget& budget, unsigned threads);

}  // namespace velmora
