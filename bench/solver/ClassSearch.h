// The search of one ace choice with the verdict's exhaustive phase over classes of tables: a
// move whose card the place it left takes straight back joins two tables that reach each
// other, so the tables joined so (the class, a connected part of the table graph) are won
// alike and lost alike. The verdict keys each class by its least member's key, walks it once
// and expands from every member only the moves that leave it. The restarts before it and the
// search for the most points after it are the tool's (TChoiceSearch), table by table.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/Model.h"
#include "engine/Move.h"
#include "engine/TableKey.h"
#include "solver/Search.h"
#include "solver/TransTable.h"

namespace velmora {

// The most tables a class is walked to; every table of a larger class is keyed by itself.
inline constexpr std::size_t DefaultClassCap = 256;

// Whether the move that put the card now at to, from from, can be taken straight back: from
// takes that card again.
bool TakenStraightBack(const TGame& game, TPlace to, TPlace from);

struct TClassOptions {
    std::size_t Cap = DefaultClassCap;  // classes of more tables are not joined
    bool Restarts = true;               // false: the verdict's phase at once
    // Entries of a cache of the tables of classes walked (0: none), by their own keys: a
    // table found there is not walked again, its class known to be entered already or to
    // be over the cap. Entries are overwritten; one lost only costs a walk.
    std::size_t MemberCache = 0;
    // Each table's points bound as the walk reaches it, the walk given up at the first
    // below 100 (the class lost, not entered); else only for a class not seen before.
    bool BoundInWalk = false;
};

class TClassSearch {
public:
    // As TChoiceSearch (no start alone).
    TClassSearch(const TGame& start, TTransTable& shared, TKey salt, const TSearchMemory& memory,
                 std::uint64_t seed, std::atomic<int>& sharedBest, const TKeySet* avoid = nullptr,
                 const TClassOptions& options = {});

    TSearchStatus Run(std::uint64_t moves);

    TSearchStatus Status() const { return Status_; }
    bool Exhaustive() const { return Phase_ != TSearchPhase::Restarts; }
    bool Lost() const { return Lost_; }
    int Best() const { return Best_; }
    const std::vector<TMove>& BestMoves() const { return BestMoves_; }
    // Tables reached by a move (seen before or not), the moves of the class walks included.
    std::uint64_t States() const { return States_; }
    // The verdict's classes entered into the shared table and their tables, the classes over
    // the cap, and the tables walked in all (a class each time it is reached).
    std::uint64_t Classes() const { return Classes_; }
    std::uint64_t Tables() const { return Tables_; }
    std::uint64_t OverCap() const { return OverCap_; }
    std::uint64_t Walked() const { return Walked_; }

private:
    enum class TSearchPhase { Restarts, Verdict, Proof };

    struct TFrame {
        std::uint16_t Moves[16];  // place index * 8 + gap index, best first
        std::uint8_t Count = 0;
        std::uint8_t Next = 0;
        TPlace Target;
    };

    // A table of a class on the verdict's path: reached from its parent member by Move (place
    // index * 8 + gap index), which put the card at Target; the class's first member is
    // where the class was entered.
    struct TMember {
        std::uint32_t Parent = 0;
        std::uint16_t Move = 0;
        std::uint8_t Target = 0;  // place index
        std::uint16_t Depth = 0;
    };
    // A move that leaves the class, from one of its members.
    struct TExit {
        std::uint32_t Member;
        std::uint16_t Move;
    };
    // A class on the verdict's path: its members and exits in Members_ and Exits_ from the
    // given index on; Here is the member the table being searched is at (or left by the
    // exit last taken). A single class is a table of a class over the cap: its exits are all
    // its moves, and a move of it taken straight back leads to another single class.
    struct TClass {
        std::uint32_t MemberBegin = 0;
        std::uint32_t ExitBegin = 0;
        std::uint32_t ExitEnd = 0;
        std::uint32_t NextExit = 0;
        std::uint32_t Here = 0;
        std::uint16_t LastMove = 0;
        TPlace Target;  // of the exit last taken
        bool Single = false;
    };
    enum class TReach { Pushed, Nothing, Won, Full };

    bool Bounded() const {
        return Phase_ == TSearchPhase::Verdict || Phase_ == TSearchPhase::Proof ||
               (Phase_ == TSearchPhase::Restarts && !Rules_);
    }
    int BestToBeat() const {
        if (Phase_ == TSearchPhase::Verdict) return 99;
        return Phase_ == TSearchPhase::Proof ? SharedBest_.load(std::memory_order_relaxed) : Best_;
    }
    bool Step();
    bool StepClass();
    TReach Reach(bool single);
    void GoTo(std::uint32_t& here, std::uint32_t to);
    void ClassPath(std::uint32_t begin, std::uint32_t member, std::vector<TMove>& moves) const;
    void RecordClassBest(std::uint32_t begin, std::uint32_t member);
    void PushRoot();
    void Restart();
    void StartExhaustive();
    void StartProof();
    void Generate(TFrame& frame);
    void RecordBest();
    void RaiseSharedBest(int points);
    TTransTable::TInsert Enter(TKey key);
    TKey Key() const;
    bool Avoided(TKey key) const;
    void MarkAvoided();
    bool WalkInsert(TKey key);  // into the set of the class being walked; false if there

    TSearchBoard Start_;
    TSearchBoard Board_;
    bool Symmetric_;
    const TKeySet* Avoid_;
    std::array<std::uint64_t, 128> AvoidBits_{};
    TSearchPhase Phase_;
    TTransTable& Shared_;
    TTransTable Local_;
    TKey Salt_;
    TKey ProofSalt_;
    std::atomic<int>& SharedBest_;
    std::mt19937_64 Rng_;

    std::vector<TFrame> Stack_;
    std::size_t MaxDepth_;

    std::size_t Cap_;
    bool BoundInWalk_;
    std::vector<TClass> Path_;
    std::vector<TMember> Members_;
    std::vector<TExit> Exits_;
    std::size_t MaxEntries_;  // of Members_ and Exits_ together
    std::vector<std::uint32_t> Down_;
    enum : std::uint8_t { CacheNone, CacheEntered, CacheOverCap };
    // By the key's low half; the high half with the kind in its two low bits.
    std::vector<std::uint64_t> Cache_;
    std::vector<TKey> Found_;  // the keys of the class being walked, for the cache
    void Remember(std::uint8_t kind);
    std::uint8_t Cached(TKey key) const;
    std::vector<TKey> WalkKeys_;
    std::vector<std::uint32_t> WalkStamps_;
    std::uint32_t WalkStamp_ = 0;

    TSearchStatus Status_ = TSearchStatus::Running;
    bool Lost_ = false;
    int Best_ = -1;
    std::vector<TMove> BestMoves_;
    std::uint64_t States_ = 0;
    std::uint64_t Classes_ = 0;
    std::uint64_t Tables_ = 0;
    std::uint64_t OverCap_ = 0;
    std::uint64_t Walked_ = 0;

    bool Rules_ = false;
    std::uint64_t Restarts_ = 0;
    std::uint64_t RestartLimit_ = 0;
    std::uint64_t RestartStates_ = 0;
};

}  // namespace velmora
