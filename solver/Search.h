// The search of one ace choice: a depth-first search over tables with a transposition table,
// first with restarts and rules that find wins fast, then exhaustive: first with only the
// pruning that keeps a "not winnable" proof exact, then with the pruning that keeps the best
// points exact as well.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/Model.h"
#include "engine/Move.h"
#include "engine/TableKey.h"
#include "solver/TransTable.h"

namespace velmora {

// The table being searched, with its key and its points kept up to date move by move: the
// points of the engine's Score, the runs (InPlaceRun) changed only where a move touches them, as
// the search makes millions of moves; it never needs the blocked places, since a table with
// no legal move ends the search there.
class TSearchBoard {
public:
    explicit TSearchBoard(const TGame& start);

    const TGame& Game() const { return Game_; }
    int Points() const { return Points_; }
    int Run(int row) const { return Run_[row]; }
    // TableKey of the table: its parts (TableKeyPart) are kept for the symmetry last asked
    // for, and worked out again only for the pairs of rows moved in since; a move taken
    // straight back (Undo with no other move between) brings back the parts before it.
    TKey Key(bool symmetric, TKey salt) const;

    // Calls visit(cardPlace, gapIdx) for the engine's legal moves of the table, the very
    // moves of ForEachLegalMove in its order, read straight off the board: on a consistent
    // table (CheckInvariants) the gaps are distinct empty places and each copy of the card
    // that a gap needs lies where CardPlaces says, so every check of FindTarget holds.
    template <typename F>
    void ForEachMove(F&& visit) const;
    // The same moves by gap: calls visit(gapIdx, card, copies) for each gap in order that
    // some card fits, with the card it needs (rank and suit) and the places of its two copies.
    template <typename F>
    void ForEachNeed(F&& visit) const;

    // The engine's move (MoveCardInModel) of the card at from into Gaps[gapIdx], on a
    // consistent table, without its checks; returns the target.
    TPlace Move(TPlace from, int gapIdx) { return Move(from, gapIdx, CopyAt(from)); }
    // The same where copy says which of the card's two copies (0 or 1 in CardPlaces) lies
    // at from.
    TPlace Move(TPlace from, int gapIdx, int copy);
    // Takes back the last move not yet taken back: the card at target back into
    // Gaps[gapIdx], where it came from (copy as for Move).
    void Undo(TPlace target, int gapIdx) { Undo(target, gapIdx, CopyAt(target)); }
    void Undo(TPlace target, int gapIdx, int copy);

private:
    void SetRun(int row, int run);
    // The move itself, keys and runs; returns the target and sets the bits of the pairs of
    // rows it touched.
    TPlace Shift(TPlace from, int gapIdx, int copy, unsigned& pairs);
    // Which copy of its card the card at place is.
    int CopyAt(TPlace place) const {
        const TCell card = Game_.Board.Items[place.Col].Items[place.Row];
        const TCopies& copies = Game_.CardPlaces.Items[card.Rank - AceRank].Items[card.Suit];
        return SamePlace(copies.Items[0], place) ? 0 : 1;
    }

    TGame Game_;
    TKey Rows_[RowCount];
    int Run_[RowCount] = {};
    int Points_ = 4;
    mutable TKey Parts_[RowCount / 2];
    mutable TKey PartsSum_;
    mutable unsigned Stale_ = 0xF;  // a bit for each pair of rows whose part is out of date
    mutable bool PartsSymmetric_ = false;
    // The parts before the last move, while Undo can bring them back (cleared by a change of
    // the symmetry, which makes them parts of another key).
    mutable bool Saved_ = false;
    TKey SavedParts_[RowCount / 2];
    TKey SavedSum_;
    unsigned SavedStale_ = 0;
};

template <typename F>
void TSearchBoard::ForEachNeed(F&& visit) const {
    for (int i = 0; i < 8; ++i) {
        const TPlace gap = Game_.Gaps.Items[i];
        int suit = 0;
        int rank = 0;
        if (gap.Col == 0) {
            suit = Game_.AceSuits.Items[gap.Row];
        } else {
            const TCell left = Game_.Board.Items[gap.Col - 1].Items[gap.Row];
            suit = left.Suit;
            rank = left.Rank + 1;
        }
        // Right of an empty place (or in column 0 of a row with no ace), or of a King.
        if (suit == NoSuit || rank > KingRank) continue;
        visit(i, TCell{static_cast<std::int8_t>(rank), static_cast<std::int8_t>(suit), 0},
              Game_.CardPlaces.Items[rank - AceRank].Items[suit]);
    }
}

template <typename F>
void TSearchBoard::ForEachMove(F&& visit) const {
    ForEachNeed([&](int gapIdx, TCell, const TCopies& copies) {
        visit(copies.Items[0], gapIdx);
        visit(copies.Items[1], gapIdx);
    });
}

// One start of the restarts in this many goes without the two rules that narrow the moves:
// start 15, 31, ... (numbered from 0).
inline constexpr std::uint64_t RulesFreeEvery = 16;
constexpr bool RulesFreeStart(std::uint64_t index) {
    return index % RulesFreeEvery == RulesFreeEvery - 1;
}

// The moves of one turn of a search, where a run takes turns on several searches.
inline constexpr std::uint64_t SliceMoves = 1 << 14;

enum class TSearchStatus { Running, Won, Exhausted, OutOfMemory };

// The Luby sequence (i from 1): how many times its base a restart may run.
std::uint64_t Luby(std::uint64_t i);

// One start of the restarts on its own, for a search that runs the starts of one ace choice
// side by side: the start numbered Index (0 the first), which keeps the rules or not, is
// limited and draws its random order by its number and the seed alone, and begins from
// Best as the best points of the starts before it (in a start without the rules, what its
// bound must beat). Such a search ends where the start ends (StartEnded), or goes over into
// the exhaustive phase when the start has searched its whole narrowed space.
struct TOneStart {
    std::uint64_t Index = 0;
    int Best = -1;
};

struct TSearchMemory {
    std::size_t LocalTableBytes = std::size_t{16} << 20;  // the restarts' own table
    std::size_t StackBytes = std::size_t{16} << 20;       // the path of the search
};

class TChoiceSearch {
public:
    // Searches from start (a table in play). Exhaustive phases enter their tables into
    // shared under salt; sharedBest is the best points of all searches of one game (the
    // exhaustive search leaves out what cannot beat it) and is raised by this one. With
    // avoid, no move leads to a table whose very key (TableKey) is in it: the tables a game
    // in play has passed through, so that an answer never goes back to one; then Exhausted
    // says only that no win avoids them. The set must outlive the search.
    TChoiceSearch(const TGame& start, TTransTable& shared, TKey salt, const TSearchMemory& memory,
                  std::uint64_t seed, std::atomic<int>& sharedBest, const TKeySet* avoid = nullptr,
                  const TOneStart* one = nullptr);

    // The memory one start alone takes at most (its own table and its path), by its number.
    static std::size_t OneStartBytes(std::uint64_t index, const TSearchMemory& memory);

    // Goes on for about this many moves, or until the search ends.
    TSearchStatus Run(std::uint64_t moves);

    TSearchStatus Status() const { return Status_; }
    // One start alone (TOneStart) has reached its limit and ended; Status() stays Running.
    bool StartEnded() const { return StartEnded_; }
    // True once the exhaustive phase has begun.
    bool Exhaustive() const { return Phase_ != TSearchPhase::Restarts; }
    // True once no win is left: the start's points bound is below 100, or every table that
    // could still be won has been searched. The search then goes on for the most points
    // (Status() Exhausted when they are exact).
    bool Lost() const { return Lost_; }
    int Best() const { return Best_; }
    // The moves from the start to a table with Best() points.
    const std::vector<TMove>& BestMoves() const { return BestMoves_; }
    // Tables reached by a move (seen before or not).
    std::uint64_t States() const { return States_; }

private:
    // Verdict: exhaustive, leaving out every table that cannot be won (points bound below
    // 100). Proof: exhaustive, leaving out only the tables that cannot beat the best points.
    enum class TSearchPhase { Restarts, Verdict, Proof };

    struct TFrame {
        std::uint16_t Moves[16];  // ((copy * 16 + column) * 8 + row) * 8 + gap index, best first
        std::uint8_t Count = 0;
        std::uint8_t Next = 0;
        TPlace Target;  // where the move last taken from this table put its card
    };

    // Whether tables by their points bound are left out: in the exhaustive phases and in
    // the starts without the rules, not where the rules narrow the moves anyway.
    bool Bounded() const {
        return Phase_ == TSearchPhase::Verdict || Phase_ == TSearchPhase::Proof ||
               (Phase_ == TSearchPhase::Restarts && !Rules_);
    }
    // The points a table's bound must exceed for the table to be searched: for the verdict
    // 99 (only a win counts); in the proof of the points the best of any ace choice of the
    // game, which leaves out the most; in a start without the rules this search's own best,
    // so that the restarts go the same way in every run, whatever the other searches do.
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
    void RaiseSharedBest(int points);
    TTransTable::TInsert Enter(TKey key);
    TKey Key() const;  // of the table being searched, under the phase's salt

    TSearchBoard Start_;
    TSearchBoard Board_;
    // Whether a row exchanged with its partner gives one key. Not with tables to avoid: a
    // table left out would leave out its mirror image too, which the game never passed.
    bool Symmetric_;
    const TKeySet* Avoid_;
    // A bit for each avoided table, by its key's low bits: a clear bit tells most tables
    // apart from the avoided ones without a look into the set.
    std::array<std::uint64_t, 128> AvoidBits_{};
    bool Avoided(TKey key) const;
    void MarkAvoided();
    TSearchPhase Phase_;
    TTransTable& Shared_;
    TTransTable Local_;
    TKey Salt_;       // of the verdict's tables in the shared table
    TKey ProofSalt_;  // of the proof's, which the verdict's do not stand for
    std::atomic<int>& SharedBest_;
    std::mt19937_64 Rng_;

    std::vector<TFrame> Stack_;
    std::size_t MaxDepth_;

    TSearchStatus Status_ = TSearchStatus::Running;
    bool Lost_ = false;
    int Best_ = -1;
    std::vector<TMove> BestMoves_;
    std::uint64_t States_ = 0;

    bool One_ = false;  // one start alone
    bool StartEnded_ = false;
    bool Rules_ = false;  // rules (a) and (b) narrow the moves of this start
    std::uint64_t Restarts_ = 0;
    std::uint64_t RestartLimit_ = 0;
    std::uint64_t RestartStates_ = 0;
};

}  // namespace velmora
