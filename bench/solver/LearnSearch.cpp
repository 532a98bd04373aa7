/*
 * Searches the tables reachable from one position depth first, in short randomised starts and
 * then, once a start under the rules has run out of moves, exhaustively. Run repeats Step, which
 * makes one move, enters the new table in a visited set, and either undoes the move or pushes a
 * frame filled by Generate. Between steps the moves last taken from the frames below the top one
 * stand on Board_, and the two recorders read a path back from the frames. Restart learns from the
 * start that ended before it clears that start's state.
 */
#include "bench/solver/LearnSearch.h"

#include <algorithm>
#include <cmath>

#include "engine/Rules.h"
#include "solver/Bound.h"

namespace velmora {

namespace {

constexpr std::uint64_t RestartBase = 1000;

// The tool's move order (Search.cpp).
int MoveScore(const TSearchBoard& board, TPlace from, TPlace gap, TCell card) {
    // Without learnt weights a move that extends a run scores at least 1000 - 20 - 50 = 930, and
    // any other at most 300 + 50 + 299 = 649 with the random part, so it goes first. Weights of up
    // to 600 either way can reverse that in a start without the rules.
    const TGame& game = board.Game();
    int score = 0;
    if (board.Run(gap.Row) == gap.Col) score += 1000;
    if (board.Run(from.Row) == from.Col) score += 300;
    if (from.Col + 1 < ColCount && game.Board[from.Col + 1][from.Row].IsEmpty()) score -= 20;
    if (card.Rank == KingRank && gap.Col + 1 < ColCount &&
        game.Board[gap.Col + 1][gap.Row].IsEmpty())
        score -= 50;
    if (gap.Col == card.Rank && game.AceSuits[gap.Row] == card.Suit) score += 50;
    return score;
}

// The Luby sequence 1, 1, 2, 1, 1, 2, 4 gives starts 0 to 6 limits of 1000, 1000, 2000, 1000,
// 1000, 2000 and 4000 states, cut to what the local table can hold.
std::uint64_t StartLimit(std::uint64_t index, std::size_t tableLimit) {
    return std::min<std::uint64_t>(RestartBase * Luby(index + 1), tableLimit);
}

// The moves a start tries at a table: every legal move, or under the rules those that keep
// the in-place runs, and only those into a run when there are any. Calls visit(from, gapIdx).
template <typename F>
void ForEachCandidate(const TSearchBoard& board, bool rules, F&& visit) {
    // Needs two passes, since whether a move is dropped depends on the moves that come after it.
    // The choice must stay the same as in Generate, or Adapt would take its shares over moves the
    // search never weighed.
    const TGame& game = board.Game();
    bool anyGrowsRun = false;
    if (rules)
        ForEachLegalMove(game, [&](TPlace from, int gapIdx) {
            const TPlace gap = game.Gaps[gapIdx];
            if (board.Run(from.Row) <= from.Col && board.Run(gap.Row) == gap.Col)
                anyGrowsRun = true;
        });
    ForEachLegalMove(game, [&](TPlace from, int gapIdx) {
        if (rules && board.Run(from.Row) > from.Col) return;
        const TPlace gap = game.Gaps[gapIdx];
        if (anyGrowsRun && board.Run(gap.Row) != gap.Col) return;
        visit(from, gapIdx);
    });
}

}  // namespace

int TLearnSearch::CodeOf(TCell card, TPlace from, TPlace to) const {
    // Codes are distinct and below CodeCount as long as tags lie in 0..CardCount-1: suit 1 and two
    // ranks above the ace give (13 + 2) * CardCount plus the tag.
    return ((card.Suit * 13) + (card.Rank - AceRank)) * CardCount +
           TagOf(Options_.CodeByFrom ? from : to);
}

double TLearnSearch::Weight(TCell card, TPlace from, TPlace to) const {
    return Weights_[static_cast<std::size_t>(CodeOf(card, from, to))];
}

TLearnSearch::TLearnSearch(const TGame& start, TTransTable& shared, TKey salt,
                           const TSearchMemory& memory, std::uint64_t seed,
                           std::atomic<int>& sharedBest, const TLearnOptions& options)
    : Options_(options),
      Start_(start),
      Board_(start),
      Phase_(TSearchPhase::Restarts),
      Shared_(shared),
      Local_(memory.LocalTableBytes),
      Salt_(salt),
      ProofSalt_(salt ^ SaltOf(0, 0, 1)),
      SharedBest_(sharedBest),
      Rng_(seed),
      MaxDepth_(std::max<std::size_t>(memory.StackBytes / sizeof(TFrame), 64)),
      Weights_(CodeCount, 0.0),
      Order_(CodeCount, 0),
      Learning_(options.Alpha > 0 || options.HistoryStep > 0) {
    Rules_ = true;
    RestartLimit_ = RestartBase;
    // The table has room for the limit after all its doublings, as it is not resized during a
    // start: 1000 << 2 is 4000 entries, and one more for the root.
    Local_.Reset(std::min<std::size_t>(RestartLimit_ << Options_.LongerTimes, Local_.MaxLimit()) +
                 1);
    Stack_.reserve(MaxDepth_);
    // A bound below 100 already rules out a win, so StartExhaustive can go straight to the proof.
    Lost_ = PointsBound(start) < 100;
    PushRoot();
}

TTransTable::TInsert TLearnSearch::Enter(TKey key) {
    // Restarts forget their tables at each Reset, so a later start may pass through them again;
    // the exhaustive phases need a set that lasts.
    return Phase_ == TSearchPhase::Restarts ? Local_.InsertLocal(key) : Shared_.Insert(key);
}

TKey TLearnSearch::Key() const {
    // The proof has its own salt because it enters the same shared table as the verdict phase:
    // with equal keys its root would count as seen and nothing would be searched.
    return Board_.Key(true, Phase_ == TSearchPhase::Proof ? ProofSalt_ : Salt_);
}

void TLearnSearch::RecordBest() {
    Best_ = Board_.Points();
    BestMoves_.clear();
    // Every frame must have taken a move by now, so this runs after the move is made and before
    // the new table's frame is pushed. From PushRoot the stack is empty and so is the path.
    for (const TFrame& f : Stack_)
        BestMoves_.push_back(TMove{PlaceOfTag(f.Moves[f.Next - 1] >> 3), f.Target});
    // Raises the shared best but never lowers it: a failed exchange reloads seen, and the loop
    // ends once another thread has stored as much or more.
    int seen = SharedBest_.load(std::memory_order_relaxed);
    while (seen < Best_ && !SharedBest_.compare_exchange_weak(seen, Best_)) {
    }
    // A restart that raises the best late may go on for longer.
    if (Phase_ == TSearchPhase::Restarts && Longer_ < Options_.LongerTimes &&
        2 * RestartStates_ > RestartLimit_) {
        // With a limit of 1000, a new best after 501 counted states allows 2000; the next doubling
        // then needs more than 1000 counted states.
        RestartLimit_ *= 2;
        ++Longer_;
    }
}

void TLearnSearch::RecordRestartBest() {
    RestartBest_ = Board_.Points();
    if (Options_.TowardsOwn) {
        RestartBestMoves_.clear();
        for (const TFrame& f : Stack_)
            RestartBestMoves_.push_back(TMove{PlaceOfTag(f.Moves[f.Next - 1] >> 3), f.Target});
    }
    if (Options_.HistoryStep > 0)
        for (const TFrame& f : Stack_) {
            // Step stores f.Code before each move when the history is on. Only the upper cap is
            // needed here, as this step only adds.
            double& w = Weights_[f.Code];
            w = std::min(Options_.Cap, w + Options_.HistoryStep);
            Order_[f.Code] = static_cast<std::int16_t>(w);
        }
}

// Moves the policy towards path, played from the start under the rules of the restart that
// just ended (the moves it chose among).
void TLearnSearch::Adapt(const std::vector<TMove>& path, double alpha) {
    // The path is replayed from the start with the weights left as they were, and the changes are
    // gathered in delta, so that early moves of the path do not alter the shares of later ones.
    TSearchBoard board = Start_;
    std::vector<double> delta(Weights_.size(), 0.0);
    std::vector<int> codes;
    std::vector<double> shares;
    for (const TMove& m : path) {
        codes.clear();
        shares.clear();
        int chosenGap = -1;
        int chosenCode = -1;
        const TGame& game = board.Game();
        ForEachCandidate(board, Rules_, [&](TPlace from, int gapIdx) {
            const int code = CodeOf(game.Cell(from), from, game.Gaps[gapIdx]);
            codes.push_back(code);
            if (SamePlace(from, m.From) && SamePlace(game.Gaps[gapIdx], m.To)) {
                chosenGap = gapIdx;
                chosenCode = code;
            }
        });
        if (chosenGap < 0) {
            // A move the narrowed order would not take (the path of a start without the
            // rules): learn nothing from the rest of the path.
            break;
        }
        // Subtracting the largest weight keeps each exponent at or below 0, so exp cannot overflow
        // and the sum is at least 1.
        double top = -1e300;
        for (int c : codes) top = std::max(top, Weights_[static_cast<std::size_t>(c)]);
        double sum = 0;
        for (int c : codes) {
            shares.push_back(
                std::exp((Weights_[static_cast<std::size_t>(c)] - top) / Options_.Temperature));
            sum += shares.back();
        }
        // With alpha 50 and two moves of equal weight, the one taken gains 50 - 25 and the other
        // loses 25. Already 100 ahead at temperature 100, its share is 0.73 and it gains only
        // about 13. A forced move has share 1 and gains nothing.
        for (std::size_t i = 0; i < codes.size(); ++i)
            delta[static_cast<std::size_t>(codes[i])] -= alpha * shares[i] / sum;
        delta[static_cast<std::size_t>(chosenCode)] += alpha;
        board.Move(m.From, chosenGap);
    }
    for (std::size_t i = 0; i < Weights_.size(); ++i)
        if (delta[i] != 0)
            Weights_[i] = std::clamp(Weights_[i] + delta[i], -Options_.Cap, Options_.Cap);
    Mirror();
}

void TLearnSearch::Mirror() {
    // Generate adds whole numbers, so fractions are dropped towards zero here. Call this after any
    // change to all the weights, or the move order keeps using the old ones.
    for (std::size_t i = 0; i < Weights_.size(); ++i)
        Order_[i] = static_cast<std::int16_t>(Weights_[i]);
}

void TLearnSearch::PushRoot() {
    Stack_.clear();
    Board_ = Start_;
    const TTransTable::TInsert entered = Enter(Key());
    if (entered == TTransTable::TInsert::Full) {
        Status_ = TSearchStatus::OutOfMemory;
        return;
    }
    // The root's own points are recorded before any early return, so Best_ is set even when no
    // move is tried.
    if (Board_.Points() > Best_) RecordBest();
    if (Phase_ == TSearchPhase::Restarts && Board_.Points() > RestartBest_) RecordRestartBest();
    if (Best_ == 100) {
        Status_ = TSearchStatus::Won;
        return;
    }
    // Leaving the stack empty makes the next Step treat this phase as searched.
    if (entered == TTransTable::TInsert::Seen ||
        (Bounded() && PointsBound(Board_.Game()) <= BestToBeat()))
        return;
    Stack_.emplace_back();
    Generate(Stack_.back());
}

void TLearnSearch::Restart() {
    // Adapt has to run before Rules_ and RestartBestMoves_ change below, since it replays the path
    // under the rules of the start that ended.
    if (Options_.Alpha > 0 && !Options_.Advantage)
        Adapt(Options_.TowardsOwn ? RestartBestMoves_ : BestMoves_, Options_.Alpha);
    if (Options_.Advantage && Rules_) {
        const double points = RestartBest_;
        if (Restarts_ > 0) {
            // SpreadBest_ is a running variance. With mean 60, spread 0 and a restart of 70
            // points, the divisor is 1 and the scale is cut from 10 to 2; then the mean becomes 61
            // and the spread 0.9 * (0 + 0.1 * 100) = 9. The first restart only sets the mean.
            const double spread = std::max(std::sqrt(SpreadBest_), 1.0);
            Adapt(RestartBestMoves_,
                  Options_.Alpha * std::clamp((points - MeanBest_) / spread, -2.0, 2.0));
        }
        const double diff = points - MeanBest_;
        MeanBest_ = Restarts_ == 0 ? points : MeanBest_ + 0.1 * diff;
        SpreadBest_ = Restarts_ == 0 ? 0 : 0.9 * (SpreadBest_ + 0.1 * diff * diff);
    }
    if (Options_.HistoryStep > 0) {
        for (double& w : Weights_) w *= 0.5;
        Mirror();
    }
    ++Restarts_;
    Rules_ = !RulesFreeStart(Restarts_);
    RestartLimit_ = StartLimit(Restarts_, Local_.MaxLimit());
    RestartStates_ = 0;
    RestartBest_ = -1;
    RestartBestMoves_.clear();
    Longer_ = 0;
    Local_.Reset(std::min<std::size_t>(RestartLimit_ << Options_.LongerTimes, Local_.MaxLimit()) +
                 1);
    // With PartWayEvery 8 this picks starts 1, 9, 17 and so on, where the rules hold. The path
    // needs two moves or more, as PushPartWay takes a remainder by its size less one.
    PartWay_ = Options_.PartWayEvery > 0 && Rules_ && BestMoves_.size() > 1 &&
               Restarts_ % static_cast<std::uint64_t>(Options_.PartWayEvery) == 1;
    if (PartWay_)
        PushPartWay();
    else
        PushRoot();
}

// The start's path begins with the first moves of the best way, each table on it with that
// one move: when the search comes back to them, the start ends.
void TLearnSearch::PushPartWay() {
    Stack_.clear();
    Board_ = Start_;
    // A best way of 30 moves is cut after 1 to 29 of them, so at least its last move is left for
    // the search to choose.
    const std::size_t cut = 1 + Rng_() % (BestMoves_.size() - 1);
    for (std::size_t i = 0; i < cut; ++i) {
        Enter(Key());
        const TMove m = BestMoves_[i];
        const int gapIdx = FindTarget(Board_.Game(), m.From, m.To);
        TFrame& frame = Stack_.emplace_back();
        frame.Moves[0] = static_cast<std::uint16_t>(TagOf(m.From) * 8 + gapIdx);
        // Count equal to Next marks the frame as used up, so Step pops it without trying other
        // moves.
        frame.Count = frame.Next = 1;
        frame.Target = Board_.Move(m.From, gapIdx);
    }
    if (Enter(Key()) != TTransTable::TInsert::New) return;
    Stack_.emplace_back();
    Generate(Stack_.back());
}

void TLearnSearch::StartExhaustive() {
    PartWay_ = false;
    // The verdict phase drops whatever cannot reach 100 and so only settles whether a win exists;
    // the proof then looks for the most points. Both search without the rules, since a narrowed
    // space would prove nothing about the tables left out.
    if (Lost_) {
        StartProof();
        return;
    }
    Phase_ = TSearchPhase::Verdict;
    Rules_ = false;
    PushRoot();
}

void TLearnSearch::StartProof() {
    Phase_ = TSearchPhase::Proof;
    Rules_ = false;
    PushRoot();
}

void TLearnSearch::Generate(TFrame& frame) {
    const TGame& game = Board_.Game();
    // Relies on at most 16 moves passing rule (a), counted before rule (b) narrows them, and on
    // gap indices below 8, which fit the low three bits of a move.
    int scores[16];
    bool growsRun[16];
    int n = 0;
    bool anyGrowsRun = false;
    const bool restarts = Phase_ == TSearchPhase::Restarts;
    ForEachLegalMove(game, [&](TPlace from, int gapIdx) {
        if (Rules_ && Board_.Run(from.Row) > from.Col) return;  // rule (a)
        const TPlace gap = game.Gaps[gapIdx];
        const TCell card = game.Cell(from);
        int score = MoveScore(Board_, from, gap, card);
        if (restarts) {
            // One number is drawn for each move that passes rule (a), even if rule (b) drops it
            // later; another number of draws would change every later start of the same seed.
            score += static_cast<int>(Rng_() % 300);
            if (Learning_) score += Order_[static_cast<std::size_t>(CodeOf(card, from, gap))];
        }
        frame.Moves[n] = static_cast<std::uint16_t>(TagOf(from) * 8 + gapIdx);
        scores[n] = score;
        growsRun[n] = Board_.Run(gap.Row) == gap.Col;
        anyGrowsRun = anyGrowsRun || growsRun[n];
        ++n;
    });
    if (Rules_ && anyGrowsRun) {  // rule (b)
        int kept = 0;
        for (int i = 0; i < n; ++i)
            if (growsRun[i]) {
                frame.Moves[kept] = frame.Moves[i];
                scores[kept] = scores[i];
                ++kept;
            }
        n = kept;
    }
    // Insertion sort, highest score first; equal scores keep the order in which the moves were
    // generated.
    for (int i = 1; i < n; ++i) {
        const std::uint16_t move = frame.Moves[i];
        const int score = scores[i];
        int j = i - 1;
        for (; j >= 0 && scores[j] < score; --j) {
            frame.Moves[j + 1] = frame.Moves[j];
            scores[j + 1] = scores[j];
        }
        frame.Moves[j + 1] = move;
        scores[j + 1] = score;
    }
    frame.Count = static_cast<std::uint8_t>(n);
    frame.Next = 0;
}

bool TLearnSearch::Step() {
    if (Stack_.empty()) {
        if (PartWay_) {  // its part of the space searched: not the whole narrowed space
            Restart();
            return true;
        }
        // A start without the rules that runs empty falls through to the end: it left out only
        // repeated tables and those whose bound could not beat Best_, so no exhaustive phase is
        // needed.
        if (Phase_ == TSearchPhase::Restarts && Rules_) {
            StartExhaustive();
            return Status_ == TSearchStatus::Running;
        }
        if (Phase_ == TSearchPhase::Verdict) {
            Lost_ = true;
            StartProof();
            return Status_ == TSearchStatus::Running;
        }
        Lost_ = true;
        Status_ = TSearchStatus::Exhausted;
        return false;
    }
    TFrame& frame = Stack_.back();
    if (frame.Next == frame.Count) {
        Stack_.pop_back();
        if (!Stack_.empty()) {
            const TFrame& parent = Stack_.back();
            Board_.Undo(parent.Target, parent.Moves[parent.Next - 1] & 7);
        }
        return true;
    }
    const std::uint16_t move = frame.Moves[frame.Next++];
    const int gapIdx = move & 7;
    const TPlace from = PlaceOfTag(move >> 3);
    // The code must be taken before the move, while the card is still at from and the gap is still
    // open.
    if (Options_.HistoryStep > 0)
        frame.Code = static_cast<std::uint16_t>(
            CodeOf(Board_.Game().Cell(from), from, Board_.Game().Gaps[gapIdx]));
    frame.Target = Board_.Move(from, gapIdx);
    ++States_;
    switch (Enter(Key())) {
        case TTransTable::TInsert::Seen:
            Board_.Undo(frame.Target, gapIdx);
            return true;
        case TTransTable::TInsert::Full:
            Board_.Undo(frame.Target, gapIdx);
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
    if (Learning_ && Phase_ == TSearchPhase::Restarts && Board_.Points() > RestartBest_)
        RecordRestartBest();
    // Checked only after the points are recorded, so a table that raises the best counts even if
    // nothing better follows from it. A bound equal to the points to beat is dropped too.
    if (Bounded() && PointsBound(Board_.Game()) <= BestToBeat()) {
        Board_.Undo(frame.Target, gapIdx);
        return true;
    }
    // Seen and dropped tables do not count towards the limit, though States_ counts them.
    if (Phase_ == TSearchPhase::Restarts && ++RestartStates_ >= RestartLimit_) {
        Restart();
        return true;
    }
    if (Stack_.size() >= MaxDepth_) {
        Board_.Undo(frame.Target, gapIdx);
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

TSearchStatus TLearnSearch::Run(std::uint64_t moves) {
    // A step may also be a mere pop, so this bounds the steps and not the moves made. The search
    // can be resumed by another call; Status_ is tested too because a root can end it, even in the
    // constructor.
    for (std::uint64_t i = 0; i < moves && Status_ == TSearchStatus::Running; ++i)
        if (!Step()) break;
    return Status_;
}

}  // namespace velmora

namespace velmora {

TChoiceRun RunLearnChoice(const TGame& position, double seconds, std::size_t bytes,
                          const TLearnOptions& options) {
    // The clock starts before the tables are allocated, so setting them up counts as search time.
    const double begin = ThreadSeconds();
    TTransTable table(bytes / 2);
    // No other search shares this value, so the proof has only this search's own best to beat.
    std::atomic<int> best{0};
    TLearnSearch search(position, table, SaltOf(0, 0, 0), TSearchMemory{bytes / 4, bytes / 4},
                        options.Seed, best, options);
    return RunChoice(position, search, begin, seconds);
}

}  // namespace velmora
