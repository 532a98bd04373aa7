// The hint search of one table on as many threads as the machine has, with the answer of one
// thread. The searches of the open ace choices go in turns: the restarts' starts, each on
// its own (TOneStart), then the exhaustive search in slices. One thread takes the turns in a
// fixed order (always the choice that has reached the fewest tables, the first of them on a
// tie); more threads take later turns ahead of time, and those count only once that order
// comes to them, so the answer (a win, and which) and the tables counted are the same on any
// number of threads. The search keeps where it stopped: a later call searches on from there.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/Model.h"
#include "engine/TableKey.h"
#include "solver/Hint.h"

namespace velmora {

class THintRun {
public:
    // table: as for FindHint; bytes: the memory of the whole search, on every thread
    // together; avoid: the tables a win is not to meet (the set is copied); keepOff: tables
    // that the one move of an answer with no line of its own keeps off where it can, beside
    // those of avoid (a lost table already at its most points, searched without the tables
    // passed, still gives a move that does not go back to one of them).
    THintRun(const TGame& table, std::size_t bytes, const TKeySet& avoid,
             const TKeySet& keepOff = {});
    ~THintRun();
    THintRun(const THintRun&) = delete;
    THintRun& operator=(const THintRun&) = delete;

    // Searches on from where the last call stopped, for at most seconds more and until the
    // tables reached, in all calls together, come to maxStates; on threads threads (0: one
    // per core). A true cancel stops every thread within a few thousand tables. One call at
    // a time: a second one waits for the first to return.
    THintResult Search(double seconds, std::uint64_t maxStates, unsigned threads,
                       const std::atomic<bool>* cancel);

    // The search has an answer (won, or lost with every choice searched to its end): a
    // further call has nothing to add.
    bool Decided() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> Impl_;
};

}  // namespace velmora
