// The search of one ace choice that learns across its restarts, to set beside the tool's
// (TChoiceSearch): the same restarts, rules, limits and exhaustive phases, with a weight for
// each move code (the card, by suit and rank, and the place it goes or, CodeByFrom, the place
// it leaves) added to the move order of the restarts. How the weights are learnt is the
// variant:
//   - a policy adapted after each restart towards a path, as nested rollouts with policy
//     adaptation do (Rosin, IJCAI 2011): along the path, the move taken gains Alpha, and
//     every move that could have been taken there loses Alpha times its share of a softmax
//     of the weights, so that a move already far ahead of the others gains little more; the
//     path is the best found so far or the restart's own best (with Advantage, the step
//     scaled by how far the restart's best points lie above the mean of those before it);
//   - a history: each time a restart raises its own best points, every move on the path to
//     that table gains HistoryStep; after each restart the history is halved;
// and, apart from the weights, a restart that raises the best points in the second half of
// its limit may have its limit doubled, up to LongerTimes times, and one start with the rules
// in PartWayEvery may begin part way along the best way found so far.
// No tables are avoided; each variant goes the same way for a given seed.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "bench/solver/ChoiceColumn.h"
#include "engine/Model.h"
#include "engine/Move.h"
#include "solver/Search.h"
#include "solver/TransTable.h"

namespace velmora {

struct TLearnOptions {
    double Alpha = 0;          // the policy's step, in points of the move order (0: none)
    bool TowardsOwn = false;   // the policy towards the restart's own best path
    double Temperature = 100;  // of the policy's softmax, in points of the move order
    double Cap = 600;          // no weight goes beyond plus or minus this
    double HistoryStep = 0;    // the history's step (0: none)
    int LongerTimes = 0;       // how often a restart's limit may be doubled
    // One start with the rules in this many begins part way along the best way found so
    // far, cut at a random move (0: none).
    int PartWayEvery = 0;
    // The policy's step towards the restart's own best path scaled by how much its best
    // points beat the mean of the restarts before it (in standard deviations, at most 2
    // either way): a restart worse than most moves the policy away from its path.
    bool Advantage = false;
    // A move's code names the place the card leaves in place of the place it goes.
    bool CodeByFrom = false;
    std::uint64_t Seed = 1;  // of the random part of the move order
};

class TLearnSearch {
public:
    TLearnSearch(const TGame& start, TTransTable& shared, TKey salt, const TSearchMemory& memory,
                 std::uint64_t seed, std::atomic<int>& sharedBest, const TLearnOptions& options);

    TSearchStatus Run(std::uint64_t moves);
    TSearchStatus Status() const { return Status_; }
    bool Lost() const { return Lost_; }
    int Best() const { return Best_; }
    const std::vector<TMove>& BestMoves() const { return BestMoves_; }
    std::uint64_t States() const { return States_; }
    std::uint64_t Restarts() const { return Restarts_; }

    // The weight the learning gives to moving card from one place to another (0 until
    // something is learnt).
    double Weight(TCell card, TPlace from, TPlace to) const;

    // The code of a move: the card (suit and rank) and the place it goes (or leaves).
    int CodeOf(TCell card, TPlace from, TPlace to) const;
    static constexpr int CodeCount = 4 * 13 * CardCount;

private:
    enum class TSearchPhase { Restarts, Verdict, Proof };

    struct TFrame {
        std::uint16_t Moves[16];
        std::uint8_t Count = 0;
        std::uint8_t Next = 0;
        TPlace Target;
        std::uint16_t Code = 0;  // of the move last taken from this table
    };

    bool Bounded() const {
        return Phase_ == TSearchPhase::Verdict || Phase_ == TSearchPhase::Proof ||
               (Phase_ == TSearchPhase::Restarts && !Rules_);
    }
    int BestToBeat() const {
        if (Phase_ == TSearchPhase::Verdict) return 99;
        return Phase_ == TSearchPhase::Proof ? SharedBest_.load(std::memory_order_relaxed) : Best_;
    }
    bool Step();
    void PushRoot();
    void PushPartWay();
    void Restart();
    void StartExhaustive();
    void StartProof();
    void Generate(TFrame& frame);
    void RecordBest();
    void RecordRestartBest();
    void Adapt(const std::vector<TMove>& path, double alpha);
    TTransTable::TInsert Enter(TKey key);
    TKey Key() const;

    TLearnOptions Options_;
    TSearchBoard Start_;
    TSearchBoard Board_;
    TSearchPhase Phase_;
    TTransTable& Shared_;
    TTransTable Local_;
    TKey Salt_;
    TKey ProofSalt_;
    std::atomic<int>& SharedBest_;
    std::mt19937_64 Rng_;

    std::vector<TFrame> Stack_;
    std::size_t MaxDepth_;

    TSearchStatus Status_ = TSearchStatus::Running;
    bool Lost_ = false;
    int Best_ = -1;
    std::vector<TMove> BestMoves_;
    int RestartBest_ = -1;  // the best points of this restart alone
    std::vector<TMove> RestartBestMoves_;
    std::uint64_t States_ = 0;

    void Mirror();

    std::vector<double> Weights_;      // by move code: the policy's and the history's
    std::vector<std::int16_t> Order_;  // the same, as the move order adds them
    bool Learning_;
    bool Rules_ = false;
    std::uint64_t Restarts_ = 0;
    std::uint64_t RestartLimit_ = 0;
    std::uint64_t RestartStates_ = 0;
    double MeanBest_ = 0;  // of the restarts' own best points, and their spread
    double SpreadBest_ = 0;
    int Longer_ = 0;        // how often this restart's limit has been doubled
    bool PartWay_ = false;  // this start began part way along the best way
};

}  // namespace velmora

namespace velmora {

// The columns of solver_bench: the learning search of one ace choice from position, memory
// split as RunToolChoice splits it, seed 1, timed by the thread's processor time.
TChoiceRun RunLearnChoice(const TGame& position, double seconds, std::size_t bytes,
                          const TLearnOptions& options);

// The variants measured, by the word of their column and its title.
struct TLearnVariant {
    const char* Word;
    const char* Name;
    TLearnOptions Options;
};
inline constexpr TLearnVariant LearnVariants[] = {
    {"learn-none", "learn, none", {}},
    {"policy-best", "policy, best", {.Alpha = 50}},
    {"policy-own", "policy, own", {.Alpha = 50, .TowardsOwn = true}},
    {"history", "history", {.HistoryStep = 20}},
    {"longer", "longer", {.LongerTimes = 2}},
    {"policy-best-20", "policy, best 20", {.Alpha = 20}},
    {"policy-own-100", "policy, own 100", {.Alpha = 100, .TowardsOwn = true}},
    {"policy-own-200", "policy, own 200", {.Alpha = 200, .TowardsOwn = true}},
    {"policy-own-300c", "own 100, cap 300", {.Alpha = 100, .TowardsOwn = true, .Cap = 300}},
    {"history-50", "history 50", {.HistoryStep = 50}},
    {"part-way-8", "part way, 1 in 8", {.PartWayEvery = 8}},
    {"part-way-4", "part way, 1 in 4", {.PartWayEvery = 4}},
    {"policy-adv", "policy, advantage", {.Alpha = 50, .TowardsOwn = true, .Advantage = true}},
    {"policy-adv-from",
     "advantage, from",
     {.Alpha = 50, .TowardsOwn = true, .Advantage = true, .CodeByFrom = true}},
    {"policy-best-from", "policy, best, from", {.Alpha = 50, .CodeByFrom = true}},
    {"seed-2", "restarts, seed 2", {.Seed = 2}},
    {"seed-3", "restarts, seed 3", {.Seed = 3}},
    {"policy-adv-150", "advantage 150", {.Alpha = 150, .TowardsOwn = true, .Advantage = true}},
    // The same with other random orders, to tell a variant from the luck of one order.
    {"policy-best-s2", "policy, best, seed 2", {.Alpha = 50, .Seed = 2}},
    {"policy-best-s3", "policy, best, seed 3", {.Alpha = 50, .Seed = 3}},
    {"policy-adv-s2",
     "advantage, seed 2",
     {.Alpha = 50, .TowardsOwn = true, .Advantage = true, .Seed = 2}},
    {"policy-adv-s3",
     "advantage, seed 3",
     {.Alpha = 50, .TowardsOwn = true, .Advantage = true, .Seed = 3}},
    {"part-way-8-s2", "part way 8, seed 2", {.PartWayEvery = 8, .Seed = 2}},
    {"part-way-8-s3", "part way 8, seed 3", {.PartWayEvery = 8, .Seed = 3}},
};

template <std::size_t I>
TChoiceRun RunLearnVariant(const TGame& position, double seconds, std::size_t bytes) {
    return RunLearnChoice(position, seconds, bytes, LearnVariants[I].Options);
}

}  // namespace velmora
