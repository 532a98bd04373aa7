// Dead ends learned during the search: at a table where the search meets a dead end, the
// cards that can never move again are worked out (a frozen set), and where one of them lies
// where no win can have it, the few cards that keep it frozen are kept as a clause: a
// conjunction of "this card lies at this place". Any table that holds every fact of a clause
// is lost, whatever else lies where: the places of the clause form a set whose cards wait
// only on places of the same set, so none of them ever moves, and one of them is out of
// place for good. The clauses are kept for the whole search of an ace choice (across its
// restarts) and tested at every table, watched by the fact a move has just made true.
//
// TDeadEndSearch is the search of one ace choice (TChoiceSearch) with the clauses; it is a
// copy of it kept beside the tool's for the benchmark, the same table for table where no
// clause cuts.
#pragma once

#include <atomic>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/Model.h"
#include "engine/Move.h"
#include "solver/Search.h"
#include "solver/TransTable.h"
#include "solver/Verdict.h"

namespace velmora {

// One fact: the card (rank 0..11 of the Two to the King, suit) at the place of its tag.
struct TFact {
    std::uint8_t Tag = 0;
    std::uint8_t Card = 0;  // rank * 4 + suit
};

// The places of the table whose cards never move again in any play from it: every card
// that lies at a place not in the set may move, and a card stays only where both copies of
// its predecessor stay and so does every card right of them (for a Two, the cards in column
// 0 of the rows of its suit). Indexed by tag.
std::array<bool, CardCount> FrozenPlaces(const TGame& game);

// A clause that shows the table lost, with at most maxFacts facts: the smallest support of a
// frozen card out of place (column 12, or another card than the row's own of its column).
// Empty when there is none that small.
std::vector<TFact> DeadEndClause(const TGame& game, std::size_t maxFacts);

// Whether every fact of the clause holds at the table.
bool ClauseHolds(const TGame& game, const std::vector<TFact>& clause);

// The clauses of one search, watched by their facts.
class TDeadEndStore {
public:
    explicit TDeadEndStore(std::size_t maxClauses = 4096, std::size_t maxFacts = 64);
    // Learns a clause from a table met at a dead end, last the place the last move put a
    // card on (or none); true when a new one was kept.
    bool Learn(const TGame& game, TPlace last = {});
    // Whether a clause holds that watches the card now at target (the move just made).
    bool CutAfterMove(const TGame& game, TPlace target);
    // Whether any clause holds (the start of a search).
    bool CutAny(const TGame& game) const;
    std::size_t Count() const { return Clauses_.size(); }
    // Of the dead ends a search meets, the first 16 and then one in this many teach it.
    std::uint64_t LearnEvery = 64;
    // Every fact of a clause watched (each move into one tests it whole), not one.
    bool WatchAll = false;
    std::uint64_t Tests() const { return Tests_; }
    std::uint64_t Cuts() const { return Cuts_; }

private:
    std::size_t MaxClauses_;
    std::size_t MaxFacts_;
    std::vector<std::vector<TFact>> Clauses_;
    std::vector<std::vector<std::uint32_t>> Watch_;  // by tag * 48 + card of the fact watched
    std::vector<std::uint64_t> Hashes_;
    mutable std::uint64_t Tests_ = 0;
    mutable std::uint64_t Cuts_ = 0;
};

// TChoiceSearch with the clauses of a store: a table that holds a clause is not searched
// under, and a dead end (a table with no move left, or one the points bound leaves out)
// teaches the store. With store null it is TChoiceSearch move for move.
class TDeadEndSearch {
public:
    TDeadEndSearch(const TGame& start, TTransTable& shared, TKey salt, const TSearchMemory& memory,
                   std::uint64_t seed, std::atomic<int>& sharedBest, TDeadEndStore* store);

    TSearchStatus Run(std::uint64_t moves);
    TSearchStatus Status() const { return Status_; }
    bool Lost() const { return Lost_; }
    int Best() const { return Best_; }
    const std::vector<TMove>& BestMoves() const { return BestMoves_; }
    std::uint64_t States() const { return States_; }

private:
    enum class TSearchPhase { Restarts, Verdict, Proof };
    struct TFrame {
        std::uint16_t Moves[16];
        std::uint8_t Count = 0;
        std::uint8_t Next = 0;
        TPlace Target;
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
    void Restart();
    void StartExhaustive();
    void StartProof();
    void Generate(TFrame& frame);
    void RecordBest();
    void LearnAt(const TGame& game, TPlace last);
    TTransTable::TInsert Enter(TKey key);
    TKey Key() const;

    TSearchBoard Start_;
    TSearchBoard Board_;
    TSearchPhase Phase_;
    TTransTable& Shared_;
    TTransTable Local_;
    TKey Salt_;
    TKey ProofSalt_;
    std::atomic<int>& SharedBest_;
    std::mt19937_64 Rng_;
    TDeadEndStore* Store_;
    std::uint64_t DeadEnds_ = 0;
    std::vector<TFrame> Stack_;
    std::size_t MaxDepth_;
    TSearchStatus Status_ = TSearchStatus::Running;
    bool Lost_ = false;
    int Best_ = -1;
    std::vector<TMove> BestMoves_;
    std::uint64_t States_ = 0;
    bool Rules_ = false;
    std::uint64_t Restarts_ = 0;
    std::uint64_t RestartLimit_ = 0;
    std::uint64_t RestartStates_ = 0;
};

struct TDeadEndOptions {
    bool Learn = true;  // false: the tool's own TChoiceSearch, timed the same way
    std::size_t MaxFacts = 64;
    std::uint64_t LearnEvery = 64;
    bool WatchAll = false;
    std::uint64_t Seed = 1;       // of the search's random order
    double Seconds = 1;           // processor time of the calling thread
    std::uint64_t MaxStates = 0;  // tables reached, when not 0
    std::size_t Bytes = std::size_t{256} << 20;
};

struct TDeadEndResult {
    TVerdict Verdict = TVerdict::Unknown;
    bool Checked = true;  // a win replayed to 100 points through the engine
    int Points = 0;
    std::uint64_t States = 0;
    std::size_t Clauses = 0;
    std::uint64_t Cuts = 0;
    double Seconds = 0;  // processor time until the verdict, or the budget
};

// One ace choice's search of the position (no tables avoided), in turns of SliceMoves.
TDeadEndResult SolveWithDeadEnds(const TGame& position, const TDeadEndOptions& options);

}  // namespace velmora
