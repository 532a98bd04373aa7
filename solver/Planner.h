// A search for wins by steps that each make a run longer: from a table, the fewest moves (no
// card of an in-place run moving) after which some row's run has grown, found by an iterative
// deepening search, are one step; the steps are searched depth first, each table reached by a
// step once, and a table whose points bound is below 100 is given up; now and then it begins
// again, with the steps of equal worth in another order. It aims at the tables where the place
// a run needs next is held by a card whose own way is held in turn, which the restarts, taking
// one move at a time, rarely clear in the right order. It proves nothing: it ends Won, or
// Exhausted when it has no step left to try, which says nothing about the verdict. Its memory
// is outside the search's budget: the tables met while one step is looked for (at most 200
// 000, some 15 MiB) and those reached by steps.
#pragma once

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/Move.h"
#include "engine/TableKey.h"
#include "solver/Search.h"

namespace velmora {

class TPlanner {
public:
    // With avoid, no move leads to a table whose very key (TableKey) is in it; the set must
    // outlive the search.
    TPlanner(const TGame& start, const TKeySet* avoid);

    // Goes on for about this many moves (a step found is not cut short), or until it ends.
    TSearchStatus Run(std::uint64_t moves);

    TSearchStatus Status() const { return Status_; }
    int Best() const { return Best_; }
    // The moves from the start to a table with Best() points.
    const std::vector<TMove>& BestMoves() const { return BestMoves_; }
    std::uint64_t States() const { return States_; }

private:
    // A table reached by steps, with the steps found from it, best first.
    struct TNode {
        TSearchBoard Board;
        std::vector<std::vector<TMove>> Steps;
        std::size_t Next = 0;
        std::size_t WayLength = 0;  // the moves from the start to it
    };

    void Push(const TSearchBoard& board, std::size_t wayLength);
    void FindSteps(TNode& node);
    // The moves of one depth of the iterative deepening; false once the step's moves run out.
    bool Probe(TSearchBoard& board, int left, int points);
    bool Avoided(const TSearchBoard& board) const;

    const TKeySet* Avoid_;
    TGame Start_;
    std::uint64_t Restarts_ = 0;
    std::uint64_t RestartAt_ = 0;
    std::mt19937_64 Rng_;
    bool Cut_ = false;  // this start kept fewer steps of a table than it found
    TSearchStatus Status_ = TSearchStatus::Running;
    std::vector<TNode> Stack_;
    TKeySet Seen_;            // the tables reached by a step
    std::vector<TMove> Way_;  // the moves from the start to the top of the stack
    int Best_ = -1;
    std::vector<TMove> BestMoves_;
    std::uint64_t States_ = 0;

    // Of the step being looked for: the moves on the way, the tables met (by the depth left
    // there), the steps found and the moves it may still make.
    std::vector<TMove> Probing_;
    std::unordered_map<TKey, int, TKeyHash> Met_;
    std::vector<std::vector<TMove>> Found_;
    std::vector<int> FoundPoints_;
    TKeySet FoundKeys_;
    std::uint64_t ProbeLeft_ = 0;
};

}  // namespace velmora
