// Hints for a table in play: the next move of a win from it, or whether it can still be won
// and the most points it can still reach. One call searches on the calling thread within a
// budget and stops early when asked to; the window runs it off its own thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Model.h"
#include "engine/Move.h"
#include "engine/TableKey.h"
#include "solver/Verdict.h"

namespace velmora {

struct THintBudget {
    double Seconds = 5;  // wall time for the whole search
    // Tables reached, all searches together: a limit that stops the search at the same
    // point in every run, whatever the machine (the tests use it).
    std::uint64_t MaxStates = UINT64_MAX;
    std::size_t Bytes = std::size_t{256} << 20;  // memory of the search, all threads together
    unsigned Threads = 0;                        // 0: one per core; the answer is the same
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
    std::uint64_t States = 0;  // tables reached, as one thread counts them
    double Seconds = 0;        // how long it searched
    std::string Error;         // set when a found answer failed its check (then it is Unknown)
};

// Searches the table (a dealt table with its card index, before, between or after the ace
// clicks) until it is decided, the budget runs out or cancel becomes true (checked every
// few thousand tables). A lost table is searched on for its most points while the budget
// lasts. Before the ace column is complete every ace choice still open is searched, side by
// side. passed holds the keys (TableKey) of the tables the game has been through in play: a
// win is looked for first that meets none of them, and only when there is none (every such
// table searched) the search goes again without them, for the verdict and the most points.
THintResult FindHint(const TGame& table, const THintBudget& budget,
                     const std::atomic<bool>* cancel = nullptr, const TKeySet& passed = {});

// The whole line that a hint search found, of a win or of a lost table's most points: every
// table on it, from the table searched to its last one, and the step from each to the next
// (an ace clicked, a move). While the player's table is on the line the next hint is the
// line's next step, with no search; a lost line has none left at its last table.
class THintLine {
public:
    THintLine() = default;
    // The line of a result (Winnable, or NotWinnable with its most points) from the table it
    // was searched from.
    THintLine(const TGame& table, const THintResult& found);

    bool Empty() const { return Tables_.empty(); }

    // The hint at table when it is on the line: the rest of the line from there, as FindHint
    // gives it (the verdict and the points of the result the line came from). None when table
    // is not on the line, when the rest of the line meets a table of passed (a table of the
    // game before this one, which the line must not go back to), or when a lost line has no
    // step left.
    std::optional<THintResult> HintAt(const TGame& table, const TKeySet& passed) const;

    // A move taken back from after to before: when after is on the line and before is not,
    // the line goes on from before with that move, so that the next hint makes it again.
    void TakenBack(const TGame& before, TMove move, const TGame& after);

private:
    // The index of table on the line, or -1.
    int IndexOf(const TGame& table) const;

    std::vector<TGame> Tables_;  // Aces_.size() + Moves_.size() + 1 of them
    std::vector<TKey> Keys_;     // TableKey of each
    std::vector<TPlace> Aces_;
    std::vector<TMove> Moves_;
    TVerdict Verdict_ = TVerdict::Winnable;
    int Points_ = 100;
    bool PointsProven_ = false;
};

}  // namespace velmora
