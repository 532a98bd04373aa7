// Solving numbered games: the eight ace choices of a game searched side by side on every
// core, the answer checked by replaying it through the engine before it is handed on.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Model.h"
#include "engine/Move.h"
#include "engine/PlayRecord.h"
#include "solver/Position.h"
#include "solver/Verdict.h"

namespace velmora {

struct TBudget {
    double Seconds = 60;                       // wall time per game
    std::size_t Bytes = std::size_t{1} << 30;  // memory of the searches, for the whole run
};

struct TGameResult {
    std::int32_t Game = 0;
    // The dealt table of a random game (Game 0) whose position was searched; the answer
    // shows it, so that the answer is a position too.
    std::optional<TBoard> Table;
    bool FromPosition = false;    // the search began at a position in play, not at the deal
    std::size_t MovesBefore = 0;  // the moves of that position, which Moves follow
    TVerdict Verdict = TVerdict::Unknown;
    // Unknown, or NotWinnable without PointsProven, because the memory, not the time, ran out.
    bool OutOfMemory = false;
    int Points = 0;  // the best points reached
    // With NotWinnable: Points is the most any play reaches (every reachable table that
    // could score more was searched). Without it, only the verdict is proven and Points is
    // what the best play found reaches: the budget ran out before the most was worked out.
    bool PointsProven = false;
    TAceChoice Aces;  // the ace choice of Moves
    TPlace FirstAce;  // where the two aces to click lie on the dealt table
    TPlace SecondAce;
    std::vector<TMove> Moves;  // from the table with both aces played (and the moves of the
                               // position made) to Points
    std::vector<TCell> Cards;  // the card each move carries
    std::uint64_t States = 0;  // tables reached by a move, all ace choices together
    double Seconds = 0;
    // When the verdict was known: for a game not winnable, often long before Seconds, as
    // the rest of the time goes to the most points.
    double DecidedSeconds = 0;
    // The tables and the seconds of the slices of search that ran wholly in an exhaustive
    // phase, all ace choices together: what solver_bench gives as tables per second there.
    std::uint64_t ExhaustiveStates = 0;
    double ExhaustiveSeconds = 0;
    std::string Error;  // set when the answer failed its own check; then nothing else counts
};

struct TGameRange {
    std::int32_t From = 1;
    std::int32_t To = 1;
};

struct TSolveOptions {
    std::vector<TGameRange> Games;
    // Positions in play to solve instead of the games: each one a numbered game with none,
    // one or both of its aces played and the moves made after them, all of which the engine
    // must accept (see ReplayRecord). With fewer than two aces, the choices left are searched.
    std::vector<TPlayRecord> Positions;
    TBudget Budget;
    unsigned Threads = 0;  // 0: one per core
};

struct TProgress {
    std::uint64_t GamesDone = 0;
    std::uint64_t GamesTotal = 0;
    std::vector<std::int32_t> Searching;  // the games being searched
    int OpenChoices = 0;                  // their ace choices still being searched
    std::uint64_t States = 0;             // reached by them so far
    double Seconds = 0;                   // since the run began
};

// The number of threads a run uses for options.Threads.
unsigned ThreadCount(unsigned threads);

// Solves the games in order of the ranges (or the positions, in order). onResult gets each result,
// in that order, on the calling thread; onProgress is called there about once a second while games
// are searched.
void SolveGames(const TSolveOptions& options,
                const std::function<void(const TGameResult&)>& onResult,
                const std::function<void(const TProgress&)>& onProgress);

// One table in play searched on the calling thread until it is decided or maxStates
// tables have been reached: what the tests compare with a search of their own.
struct TPositionResult {
    TVerdict Verdict = TVerdict::Unknown;
    int Points = 0;
    bool PointsProven = false;  // as in TGameResult
    std::vector<TMove> Moves;
    std::uint64_t States = 0;
};
TPositionResult SolvePosition(const TGame& position, std::size_t bytes, std::uint64_t maxStates);

}  // namespace velmora
