// The benchmark's columns of one ace choice: a position searched by the tool's search of one
// ace choice (TChoiceSearch), or by a search measured beside it with the same interface
// (Run, Status, Lost, Best, BestMoves, States), timed by the processor time of the thread
// that runs it, so that a column measured on a busy machine keeps its budget. The search
// starts from the position with no tables avoided; every win is replayed through the engine.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Model.h"
#include "engine/Move.h"
#include "solver/Search.h"
#include "solver/TransTable.h"
#include "solver/Verdict.h"

namespace velmora {

struct TChoiceRun {
    TVerdict Verdict = TVerdict::Unknown;
    bool Checked = true;  // the win replayed to 100 points through the engine
    int Points = 0;       // 100 for a win, else the best points found
    std::vector<TMove> Moves;
    std::uint64_t States = 0;
    std::uint64_t Slots = 0;  // of the exhaustive phases' table, in use at the end
    double Seconds = 0;       // processor time until the verdict, or the budget
};

// The processor time of the calling thread, in seconds.
double ThreadSeconds();

// Whether the moves, played from game through the engine, reach 100 points.
bool WinReplays(TGame game, const std::vector<TMove>& moves);

// Runs search in turns of SliceMoves until it is decided or the processor time (seconds)
// is spent; begin is the ThreadSeconds() the run started at (the search's construction
// counts).
template <typename TSearch>
TChoiceRun RunChoice(const TGame& position, TSearch& search, double begin, double seconds) {
    TChoiceRun r;
    for (;;) {
        if (search.Status() == TSearchStatus::Won) {
            r.Verdict = TVerdict::Winnable;
            r.Moves = search.BestMoves();
            break;
        }
        if (search.Lost()) {
            r.Verdict = TVerdict::NotWinnable;
            break;
        }
        if (search.Status() != TSearchStatus::Running || ThreadSeconds() - begin >= seconds) break;
        search.Run(SliceMoves);
    }
    r.Seconds = ThreadSeconds() - begin;
    if (r.Verdict == TVerdict::Winnable) r.Checked = WinReplays(position, r.Moves);
    r.Points = r.Verdict == TVerdict::Winnable ? 100 : search.Best();
    r.States = search.States();
    return r;
}

// The tool's search of one ace choice, as velmora-solve splits the memory: half for the
// exhaustive phases' table, a quarter each for the restarts' table and the path.
TChoiceRun RunToolChoice(const TGame& position, double seconds, std::size_t bytes);

}  // namespace velmora
