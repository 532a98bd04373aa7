// The search of one ace choice.
//
// Phase 1, restarts: finding wins fast. A depth-first search with a table of its own and two
// rules that players follow:
//   (a) a card in its row's in-place run never moves again;
//   (b) when some card can be put at the end of a run, only such moves are tried.
// Moves are tried best first by their score with a random part, and the search starts again
// from the deal with an empty table after 1000, 1000, 2000, 1000, 1000, 2000, 4000, ...
// tables (the Luby sequence): a depth-first search that took a bad turn early spends long
// under it, and fresh starts in another order find most wins in a small part of the time.
// Neither rule is safe for a proof. (b) loses wins: a move into a run can take the card that
// another card must first be moved behind (the tests hold such a table, won only by a move
// that is not into a run while one into a run is open). (a) loses wins as well: a card in a
// run can be needed elsewhere for a while (the tests hold a table whose only wins take the
// Jack and the Ten of hearts out of a run and put them back). So one start in sixteen goes
// without the rules, and leaves out instead the tables that the points bound shows cannot
// beat the best points reached: once the best is high, that keeps such a start to the few
// tables that can still be won. What the restarts find is real, and every answer is replayed
// through the engine before it is printed. When a start with the rules ends without reaching
// its limit, the narrowed space holds no win: phase 2 begins. When a start without them ends
// so, it has done what phase 2 does, and the choice is proven.
//
// Phase 2, exhaustive: every legal move, each table once. What it leaves out is safe:
//   - Keys treat the two copies of a card as one: the move rule reads only rank and suit, so
//     two tables that differ in which copy lies where play alike.
//   - Rows r and r + 4 head the same suit. Exchanging the whole of the two rows maps each
//     move to a move, each run to a run and so keeps the points: such tables share a key.
//   - A table whose points bound (Bound.cpp) is too low is not expanded. It goes in two
//     steps. First the verdict: a table whose bound is below 100 cannot be won, and is left
//     out; when the search has been through every other table, no win exists. Then the most
//     points, in a search of its own (its keys under another salt, since a table that the
//     verdict left out is not searched): a table whose bound is no more than the best points
//     any ace choice of the game has reached is left out, as nothing reachable from it
//     scores more; when this search ends, the best points are the most any reachable table
//     has. A start whose own bound is below 100 is lost before any search: only the points
//     are left to find, by the restarts and then the second step.
//   The verdict's step leaves out far more where the best points found are low, and a
//   "not winnable" stands even when the time runs out before the most points are known.
//   It is not used in the starts without the rules: there it cost more wins than it found.
// The order of the moves changes nothing in an exhaustive search; it is kept, as it finds
// wins early.
//
// A search given tables to avoid (those a game in play has passed through) never moves to one
// of them, and keys tables without the exchange of rows, which would leave out the mirror
// image of an avoided table as well. Exhausted then says only that no win avoids them.
#include "solver/Search.h"

#include <algorithm>

#include "engine/Rules.h"
#include "solver/Bound.h"

namespace velmora {

namespace {

constexpr std::uint64_t RestartBase = 1000;

// How good a move looks (more is better), the order in which moves are tried, in two parts:
// what depends on the gap and the card, the same for both copies of the card, and what
// depends on the place the card leaves.
int GapScore(const TSearchBoard& board, TPlace gap, TCell card) {
    const TBoard& cells = board.Game().Board;
    int score = 0;
    if (board.Run(gap.Row) == gap.Col) score += 1000;  // the run grows
    // Nothing ever follows a King: the empty place behind it is lost.
    if (card.Rank == KingRank && gap.Col + 1 < ColCount &&
        cells.Items[gap.Col + 1].Items[gap.Row].IsEmpty())
        score -= 50;
    // Its home column in a row of its suit: in place as soon as the run reaches it.
    if (gap.Col == card.Rank && board.Game().AceSuits.Items[gap.Row] == card.Suit) score += 50;
    return score;
}
int SourceScore(const TSearchBoard& board, TPlace from) {
    const TBoard& cells = board.Game().Board;
    int score = 0;
    // The card leaves the place its own row needs next.
    if (board.Run(from.Row) == from.Col) score += 300;
    // A card with an empty place on its right is what that place waits for: moved away, it
    // leaves the place nothing to take.
    if (from.Col + 1 < ColCount && cells.Items[from.Col + 1].Items[from.Row].IsEmpty()) score -= 20;
    return score;
}

// A move of a frame: the copy of the card (0 or 1), the column, the row and the gap index in
// bits, read with shifts alone.
std::uint16_t MoveOf(int copy, TPlace from, int gapIdx) {
    return static_cast<std::uint16_t>(((copy * 16 + from.Col) * RowCount + from.Row) * 8 + gapIdx);
}
TPlace PlaceOfMove(std::uint16_t move) {
    return TPlace{static_cast<std::int8_t>((move >> 6) & 15),
                  static_cast<std::int8_t>((move >> 3) & 7)};
}
int CopyOfMove(std::uint16_t move) {
    return move >> 10;
}

// The number of tables start number index (0 the first) may reach.
std::uint64_t StartLimit(std::uint64_t index, std::size_t tableLimit) {
    return std::min<std::uint64_t>(RestartBase * Luby(index + 1), tableLimit);
}

}  // namespace

// The restarts' sequence: 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, 1, 1, 2, 4, 8, ...
std::uint64_t Luby(std::uint64_t i) {
    for (;;) {
        std::uint64_t k = 1;
        while ((std::uint64_t{1} << k) - 1 < i) ++k;
        if (i == (std::uint64_t{1} << k) - 1) return std::uint64_t{1} << (k - 1);
        i -= (std::uint64_t{1} << (k - 1)) - 1;
    }
}

TSearchBoard::TSearchBoard(const TGame& start) : Game_(start) {
    for (int row = 0; row < RowCount; ++row) {
        Rows_[row] = RowKeyOf(Game_, row);
        Run_[row] = InPlaceRun(Game_, row);
        Points_ += Run_[row];
    }
}

void TSearchBoard::SetRun(int row, int run) {
    Points_ += run - Run_[row];
    Run_[row] = run;
}

TPlace TSearchBoard::Shift(TPlace from, int gapIdx, int copy, unsigned& pairs) {
    // MoveCardInModel's steps, in its order: the gap entry takes the source, the target the
    // card, the source becomes empty keeping its State, the moved copy's entry the target.
    TPlace& gapEntry = Game_.Gaps.Items[gapIdx];
    const TPlace to = gapEntry;
    TCell& source = Game_.Board.Items[from.Col].Items[from.Row];
    TCell& target = Game_.Board.Items[to.Col].Items[to.Row];
    const TCell card = source;
    TCopies& copies = Game_.CardPlaces.Items[card.Rank - AceRank].Items[card.Suit];
    TPlace& moved = copies.Items[static_cast<std::size_t>(copy)];
    gapEntry = from;
    // Each cell written whole: the next move reads it whole, and a read of what two
    // smaller writes just made waits for them.
    target = TCell{card.Rank, card.Suit, target.State};
    source = EmptyCell(card.State);
    moved = to;
    const TCell empty = EmptyCell(0);
    Rows_[from.Row] = Rows_[from.Row] ^ CellKey(from.Col, card) ^ CellKey(from.Col, empty);
    Rows_[to.Row] = Rows_[to.Row] ^ CellKey(to.Col, empty) ^ CellKey(to.Col, card);
    pairs = 1u << (from.Row % (RowCount / 2)) | 1u << (to.Row % (RowCount / 2));
    // A row's run changes only where a card of it leaves, and then ends at the place left
    // empty, or where a card arrives at its end, and then goes on from there as InPlaceRun
    // counts it: while the cards are the row's suit and the column's rank, up to column 11.
    if (from.Col < Run_[from.Row]) SetRun(from.Row, from.Col);
    if (to.Col == Run_[to.Row]) {
        const int suit = Game_.AceSuits.Items[to.Row];
        int run = to.Col;
        for (const TColumn* col = &Game_.Board.Items[run];
             run < KingRank + 1 && col->Items[to.Row].Suit == suit &&
             col->Items[to.Row].Rank == run;
             ++run, ++col) {
        }
        SetRun(to.Row, run);
    }
    return to;
}

TPlace TSearchBoard::Move(TPlace from, int gapIdx, int copy) {
    std::copy(std::begin(Parts_), std::end(Parts_), std::begin(SavedParts_));
    SavedSum_ = PartsSum_;
    SavedStale_ = Stale_;
    Saved_ = true;
    unsigned pairs = 0;
    const TPlace to = Shift(from, gapIdx, copy, pairs);
    Stale_ |= pairs;
    return to;
}

TKey TSearchBoard::Key(bool symmetric, TKey salt) const {
    if (symmetric != PartsSymmetric_) {
        PartsSymmetric_ = symmetric;
        Stale_ = 0xF;
        Saved_ = false;
    }
    if (Stale_ != 0) {
        // Summed as values, not read back from the parts just stored: a read of a part as a
        // whole right after its two halves were written waits for the stores.
        TKey sum;
        for (int pair = 0; pair < RowCount / 2; ++pair) {
            const TKey part =
                Stale_ & (1u << pair) ? TableKeyPart(Rows_, pair, symmetric) : Parts_[pair];
            Parts_[pair] = part;
            sum = AddKeys(sum, part);
        }
        PartsSum_ = sum;
        Stale_ = 0;
    }
    return FinishTableKey(PartsSum_, salt);
}

void TSearchBoard::Undo(TPlace target, int gapIdx, int copy) {
    unsigned pairs = 0;
    Shift(target, gapIdx, copy, pairs);
    if (!Saved_) {
        Stale_ |= pairs;
        return;
    }
    // The rows are those before the last move again, and so are their parts.
    std::copy(std::begin(SavedParts_), std::end(SavedParts_), std::begin(Parts_));
    PartsSum_ = SavedSum_;
    Stale_ = SavedStale_;
    Saved_ = false;
}

TChoiceSearch::TChoiceSearch(const TGame& start, TTransTable& shared, TKey salt,
                             const TSearchMemory& memory, std::uint64_t seed,
                             std::atomic<int>& sharedBest, const TKeySet* avoid,
                             const TOneStart* one)
    : Start_(start),
      Board_(start),
      Symmetric_(avoid == nullptr || avoid->empty()),
      Avoid_(avoid != nullptr && !avoid->empty() ? avoid : nullptr),
      Phase_(TSearchPhase::Restarts),
      Shared_(shared),
      Local_(memory.LocalTableBytes),
      Salt_(salt),
      ProofSalt_(salt ^ SaltOf(0, 0, 1)),
      SharedBest_(sharedBest),
      Rng_(seed),
      MaxDepth_(std::max<std::size_t>(memory.StackBytes / sizeof(TFrame), 64)) {
    Rules_ = true;
    RestartLimit_ = RestartBase;
    if (one != nullptr) {
        // The start's own random order, by its number: no start draws from another's.
        One_ = true;
        Restarts_ = one->Index;
        Rules_ = !RulesFreeStart(Restarts_);
        RestartLimit_ = StartLimit(Restarts_, Local_.MaxLimit());
        Rng_.seed(seed ^ (0x9E3779B97F4A7C15ull * (one->Index + 1)));
        Best_ = one->Best;
    }
    Local_.Reset(RestartLimit_ + 1);
    MarkAvoided();
    // A start alone goes no deeper than its limit while it keeps to its start.
    Stack_.reserve(One_ ? std::min<std::size_t>(MaxDepth_, RestartLimit_ + 1) : MaxDepth_);
    Lost_ = PointsBound(start) < 100;
    PushRoot();
}

void TChoiceSearch::MarkAvoided() {
    if (Avoid_ == nullptr) return;
    for (const TKey& key : *Avoid_)
        AvoidBits_[(key.Hi >> 6) % AvoidBits_.size()] |= 1ull << (key.Hi & 63);
}

bool TChoiceSearch::Avoided(TKey key) const {
    if ((AvoidBits_[(key.Hi >> 6) % AvoidBits_.size()] & (1ull << (key.Hi & 63))) == 0)
        return false;
    return Avoid_->count(key) > 0;
}

TTransTable::TInsert TChoiceSearch::Enter(TKey key) {
    return Phase_ == TSearchPhase::Restarts ? Local_.InsertLocal(key) : Shared_.Insert(key);
}

TKey TChoiceSearch::Key() const {
    return Board_.Key(Symmetric_, Phase_ == TSearchPhase::Proof ? ProofSalt_ : Salt_);
}

void TChoiceSearch::RaiseSharedBest(int points) {
    int seen = SharedBest_.load(std::memory_order_relaxed);
    while (seen < points && !SharedBest_.compare_exchange_weak(seen, points)) {
    }
}

void TChoiceSearch::RecordBest() {
    Best_ = Board_.Points();
    BestMoves_.clear();
    for (const TFrame& f : Stack_)
        BestMoves_.push_back(TMove{PlaceOfMove(f.Moves[f.Next - 1]), f.Target});
    RaiseSharedBest(Best_);
}

void TChoiceSearch::PushRoot() {
    Stack_.clear();
    Board_ = Start_;
    const TTransTable::TInsert entered = Enter(Key());
    if (entered == TTransTable::TInsert::Full) {
        Status_ = TSearchStatus::OutOfMemory;
        return;
    }
    if (Board_.Points() > Best_) RecordBest();
    if (Best_ == 100) {
        Status_ = TSearchStatus::Won;
        return;
    }
    if (entered == TTransTable::TInsert::Seen ||
        (Bounded() && PointsBound(Board_.Game()) <= BestToBeat()))
        return;  // nothing here to search (the stack stays empty)
    Stack_.emplace_back();
    Generate(Stack_.back());
}

void TChoiceSearch::Restart() {
    if (One_) {  // the start is all this search is for
        StartEnded_ = true;
        return;
    }
    ++Restarts_;
    Rules_ = !RulesFreeStart(Restarts_);
    RestartLimit_ = StartLimit(Restarts_, Local_.MaxLimit());
    RestartStates_ = 0;
    Local_.Reset(RestartLimit_ + 1);
    PushRoot();
}

void TChoiceSearch::StartExhaustive() {
    if (Lost_) {
        StartProof();
        return;
    }
    Phase_ = TSearchPhase::Verdict;
    Rules_ = false;
    PushRoot();
}

void TChoiceSearch::StartProof() {
    Phase_ = TSearchPhase::Proof;
    Rules_ = false;
    PushRoot();
}

void TChoiceSearch::Generate(TFrame& frame) {
    const bool restarts = Phase_ == TSearchPhase::Restarts;
    // The moves best first, the first found first among equal scores: sorted by the score
    // and then by 15 less the move's number, both in one word.
    std::uint16_t moves[16];
    std::uint32_t order[16];
    int n = 0;
    unsigned growsRun = 0;  // a bit for each move that makes a run longer
    Board_.ForEachNeed([&](int gapIdx, TCell card, const TCopies& copies) {
        const TPlace gap = Board_.Game().Gaps.Items[gapIdx];
        const bool grows = Board_.Run(gap.Row) == gap.Col;
        const int gapScore = GapScore(Board_, gap, card);
        for (int copy = 0; copy < 2; ++copy) {
            const TPlace from = copies.Items[static_cast<std::size_t>(copy)];
            if (Rules_ && Board_.Run(from.Row) > from.Col) continue;  // rule (a)
            int score = gapScore + SourceScore(Board_, from);
            if (restarts) score += static_cast<int>(Rng_() % 300);
            moves[n] = MoveOf(copy, from, gapIdx);
            order[n] = static_cast<std::uint32_t>(score + 128) << 4 | static_cast<unsigned>(15 - n);
            growsRun |= static_cast<unsigned>(grows) << n;
            ++n;
        }
    });
    if (Rules_ && growsRun != 0) {  // rule (b)
        int kept = 0;
        for (int i = 0; i < n; ++i)
            if (growsRun & (1u << i)) order[kept++] = order[i];
        n = kept;
    }
    for (int i = 1; i < n; ++i) {
        const std::uint32_t key = order[i];
        int j = i - 1;
        for (; j >= 0 && order[j] < key; --j) order[j + 1] = order[j];
        order[j + 1] = key;
    }
    for (int i = 0; i < n; ++i) frame.Moves[i] = moves[15 - (order[i] & 15)];
    frame.Count = static_cast<std::uint8_t>(n);
    frame.Next = 0;
}

bool TChoiceSearch::Step() {
    if (Stack_.empty()) {
        if (Phase_ == TSearchPhase::Restarts && Rules_) {
            StartExhaustive();
            return Status_ == TSearchStatus::Running;
        }
        if (Phase_ == TSearchPhase::Verdict) {  // no table that could be won is left
            Lost_ = true;
            StartProof();
            return Status_ == TSearchStatus::Running;
        }
        // Every move of every table reached: a start without the rules counts as a proof.
        Lost_ = true;
        Status_ = TSearchStatus::Exhausted;
        return false;
    }
    TFrame& frame = Stack_.back();
    if (frame.Next == frame.Count) {
        Stack_.pop_back();
        if (!Stack_.empty()) {
            const TFrame& parent = Stack_.back();
            const std::uint16_t move = parent.Moves[parent.Next - 1];
            Board_.Undo(parent.Target, move & 7, CopyOfMove(move));
        }
        return true;
    }
    const std::uint16_t move = frame.Moves[frame.Next++];
    const int gapIdx = move & 7;
    const int copy = CopyOfMove(move);
    frame.Target = Board_.Move(PlaceOfMove(move), gapIdx, copy);
    ++States_;
    if (Avoid_ != nullptr && Avoided(Board_.Key(false, TKey{}))) {
        Board_.Undo(frame.Target, gapIdx, copy);
        return true;
    }
    switch (Enter(Key())) {
        case TTransTable::TInsert::Seen:
            Board_.Undo(frame.Target, gapIdx, copy);
            return true;
        case TTransTable::TInsert::Full:
            Board_.Undo(frame.Target, gapIdx, copy);
            if (Phase_ == TSearchPhase::Restarts) {
                Restart();
                return true;
            }
            Status_ = TSearchStatus::OutOfMemory;
            return false;
        case TTransTable::TInsert::New:
            break;
    }
    if (Board_.Points() > Best_) {
        RecordBest();
        if (Best_ == 100) {
            Status_ = TSearchStatus::Won;
            return false;
        }
    }
    if (Bounded() && PointsBound(Board_.Game()) <= BestToBeat()) {
        Board_.Undo(frame.Target, gapIdx, copy);
        return true;
    }
    if (Phase_ == TSearchPhase::Restarts && ++RestartStates_ >= RestartLimit_) {
        Restart();
        return true;
    }
    if (Stack_.size() >= MaxDepth_) {
        Board_.Undo(frame.Target, gapIdx, copy);
        if (Phase_ == TSearchPhase::Restarts) {
            Restart();
            return true;
        }
        Status_ = TSearchStatus::OutOfMemory;
        return false;
    }
    Stack_.emplace_back();
    Generate(Stack_.back());
    return true;
}

TSearchStatus TChoiceSearch::Run(std::uint64_t moves) {
    const bool restarts = Phase_ == TSearchPhase::Restarts;
    for (std::uint64_t i = 0; i < moves && Status_ == TSearchStatus::Running && !StartEnded_; ++i) {
        if (!Step()) break;
        // One start alone stops where it gives way to the exhaustive phase, which is then
        // run on its own.
        if (One_ && restarts && Phase_ != TSearchPhase::Restarts) break;
    }
    return Status_;
}

std::size_t TChoiceSearch::OneStartBytes(std::uint64_t index, const TSearchMemory& memory) {
    const std::size_t slots = TTransTable::SlotsFor(memory.LocalTableBytes);
    const std::uint64_t limit = StartLimit(index, slots / 4 * 3);
    const std::size_t depth = std::min<std::size_t>(
        std::max<std::size_t>(memory.StackBytes / sizeof(TFrame), 64), limit + 1);
    return TTransTable::SlotsInUse(slots, limit + 1) * sizeof(std::uint64_t) +
           depth * sizeof(TFrame);
}

}  // namespace velmora
