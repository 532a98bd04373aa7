// The searches measured beside the tool's own (solver_bench --against): the search for the
// verdict beside the restarts (Beside, BesideScored, BesideLate), the search by steps beside
// them (Planner, PlannerLate) and the plan that orders the moves of PlanOrdered.
#include <algorithm>
#include <iterator>

#include "engine/Rules.h"
#include "solver/Planner.h"
#include "solver/Search.h"

namespace velmora {

// A breadth-first walk back from the places the runs need next. The -1 in level doubles as the
// "not yet reached" mark, so a place enters the queue at most once and CardCount slots are enough.
void PlanLevels(const TSearchBoard& board, std::int8_t (&level)[CardCount], int depth) {
    const TGame& game = board.Game();
    std::fill(std::begin(level), std::end(level), std::int8_t{-1});
    TPlace queue[CardCount];
    int head = 0;
    int tail = 0;
    for (int row = 0; row < RowCount; ++row) {
        const int col = board.Run(row);
        // Run(row) is also the column the run needs next: with a run of 3, the card in column 3
        // gets level 0. A finished row needs nothing, and an empty place has no card to move away.
        if (col >= KingRank + 1 || game.Board[col][row].IsEmpty()) continue;
        level[row * ColCount + col] = 0;
        queue[tail++] = TPlace{static_cast<std::int8_t>(col), static_cast<std::int8_t>(row)};
    }
    // Breadth first, so that each card gets the fewest steps.
    while (head < tail) {
        const TPlace p = queue[head++];
        const int next = level[TagOf(p)] + 1;
        // With depth 3, a card of level 2 still passes on level 3, but one of level 3 would pass
        // on 4 and is dropped here.
        if (next > depth) continue;
        const TCell card = game.Cell(p);
        if (card.Rank < 0) continue;  // an Ace still on the table goes to no place
        TPlace to[2];
        int n = 0;
        if (card.Rank == 0) {
            for (int row = 0; row < RowCount; ++row)
                if (game.AceSuits[row] == card.Suit)
                    to[n++] = TPlace{0, static_cast<std::int8_t>(row)};
        } else {
            for (int copy = 0; copy < 2; ++copy) {
                const TPlace pred = game.CardPlaces[card.Rank - 1][card.Suit][copy];
                // A card in the last column has no place to its right.
                if (pred.Col >= 0 && pred.Col + 1 < ColCount)
                    to[n++] = TPlace{static_cast<std::int8_t>(pred.Col + 1), pred.Row};
            }
        }
        for (int i = 0; i < n; ++i) {
            const TPlace d = to[i];
            const int tag = TagOf(d);
            // A place already reached keeps its level, which is no higher than this one.
            if (level[tag] >= 0 || game.Cell(d).IsEmpty() || d.Col < board.Run(d.Row)) continue;
            level[tag] = static_cast<std::int8_t>(next);
            queue[tail++] = d;
        }
    }
}

// Starts directly in the verdict phase with an empty local table: its tables go into the shared
// one. An empty avoid set counts as none, which keeps the symmetric keys.
TChoiceSearch::TChoiceSearch(const TGame& start, TSearchKind kind, TTransTable& shared, TKey salt,
                             const TSearchMemory& memory, std::atomic<int>& sharedBest,
                             const TKeySet* avoid, TVerdictBeside)
    : Start_(start),
      Board_(start),
      Kind_(kind),
      Symmetric_(avoid == nullptr || avoid->empty()),
      Avoid_(avoid != nullptr && !avoid->empty() ? avoid : nullptr),
      Phase_(TSearchPhase::Verdict),
      Shared_(shared),
      Local_(0),
      Salt_(salt),
      ProofSalt_(salt ^ SaltOf(0, 0, 1)),
      SharedBest_(sharedBest),
      Rng_(0),
      MaxDepth_(std::max<std::size_t>(memory.StackBytes / sizeof(TFrame), 64)),
      EngineOrder_(kind != TSearchKind::BesideScored),
      IsBeside_(true) {
    Stack_.reserve(MaxDepth_);
    MarkAvoided();
    PushRoot();
}

TSearchStatus TChoiceSearch::RunBeside(std::uint64_t moves) {
    // Whole division: a slice of 16384 moves with a share of 32 gives 512 to the search beside and
    // 15872 to the restarts, and a slice under 32 gives it none. Once the restarts are waiting, it
    // gets the whole slice.
    const std::uint64_t theirs = WaitingForBeside_         ? moves
                                 : States_ >= BesideAfter_ ? moves / BesideShare_
                                                           : 0;
    const std::uint64_t own = moves - theirs;
    for (std::uint64_t i = 0; i < own && Status_ == TSearchStatus::Running && !WaitingForBeside_;
         ++i)
        if (!Step()) break;
    if (Status_ != TSearchStatus::Running || !Beside_) return Status_;
    if (theirs == 0) return Status_;
    const TSearchStatus beside = Beside_->Run(theirs);
    // Both searches begin from the same table, so its moves can be taken over as they are.
    if (Beside_->Best() > Best_) {
        Best_ = Beside_->Best();
        BestMoves_ = Beside_->BestMoves();
    }
    if (beside == TSearchStatus::Won) {
        Status_ = TSearchStatus::Won;
    } else if (beside != TSearchStatus::Running) {
        // Its count is kept before the reset, or States() would fall back.
        BesideStates_ += Beside_->States();
        const bool lost = Beside_->Lost();
        Beside_.reset();
        if (lost) {  // every table that could be won searched: on to the most points
            Lost_ = true;
            WaitingForBeside_ = false;
            StartProof();
        } else {
            // It ended without a verdict. Restarts still under way may yet find a win, so the
            // status changes only when they were already waiting for it.
            BesideFailed_ = true;
            if (WaitingForBeside_) Status_ = TSearchStatus::OutOfMemory;
        }
    }
    return Status_;
}

std::uint64_t TChoiceSearch::PlannerStates() const {
    return PlannerStates_ + (Planner_ ? Planner_->States() : 0);
}

TSearchStatus TChoiceSearch::RunPlanner(std::uint64_t moves) {
    const bool late = Kind_ == TSearchKind::PlannerLate && States_ < BesideLateAfter;
    const std::uint64_t theirs = late ? 0 : moves / PlannerShare;
    RunOwn(moves - theirs);
    if (Status_ != TSearchStatus::Running || !Planner_) return Status_;
    // A signed balance carried from slice to slice: owed 8192 but having made 9000, the search by
    // steps stands at -808 and gets 7384 after the next equal share.
    PlannerOwed_ += static_cast<std::int64_t>(theirs);
    // While it is still ahead of its share it sits out; this also keeps a negative balance out of
    // the unsigned cast below.
    if (PlannerOwed_ <= 0) return Status_;
    const std::uint64_t before = Planner_->States();
    const TSearchStatus planner = Planner_->Run(static_cast<std::uint64_t>(PlannerOwed_));
    PlannerOwed_ -= static_cast<std::int64_t>(Planner_->States() - before);
    if (planner == TSearchStatus::Won) {
        Best_ = Planner_->Best();
        BestMoves_ = Planner_->BestMoves();
        // Lets the proofs of the other ace choices leave out tables that cannot beat this.
        RaiseSharedBest(Best_);
        Status_ = TSearchStatus::Won;
    } else if (planner != TSearchStatus::Running) {  // no step left: the rest is the restarts'
        PlannerStates_ += Planner_->States();
        Planner_.reset();
    }
    return Status_;
}

}  // namespace velmora
