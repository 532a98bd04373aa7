// The search of one ace choice with the verdict over classes (ClassSearch.h).
//
// The restarts and the search for the most points are those of solver/Search.cpp, copied.
// The verdict differs. A move is taken straight back when, after it, the place the card left
// takes it again; the move back leads to the very table the move came from, so the relation
// is symmetric, and the tables it joins (a class) reach one another. Hence:
//   - a class holds a win when any member does, and none when any member's points bound is
//     below 100 (that member, reachable from every other, would be won too);
//   - a class is searched once: its key is its least member's key (the phase's keys, the two
//     copies as one and the rows' exchange where the tool uses it; the exchange maps classes
//     onto classes, so two tables of one key have classes of one key);
//   - what the class reaches beyond itself is reached by the moves from its members that are
//     not taken straight back.
// Reaching a table by a move that is not taken straight back, the search walks its class
// (breadth first over the moves taken straight back, never into an avoided table) up to the
// cap; a class that goes over it is not joined: each of its tables is keyed by itself, which
// is consistent since the walk from any member finds the same class and goes over the cap.
// Such a table's moves are all expanded, and one taken straight back leads to a table of the
// same class, not walked again. A win found in a walk is reached by the walk's parent links,
// so the moves given are real.
#include "bench/solver/ClassSearch.h"

#include <algorithm>

#include "engine/Rules.h"
#include "solver/Bound.h"

namespace velmora {

namespace {

constexpr std::uint64_t RestartBase = 1000;

int MoveScore(const TSearchBoard& board, TPlace from, TPlace gap, TCell card) {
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

std::uint64_t StartLimit(std::uint64_t index, std::size_t tableLimit) {
    return std::min<std::uint64_t>(RestartBase * Luby(index + 1), tableLimit);
}

bool KeyLess(const TKey& a, const TKey& b) {
    return a.Hi != b.Hi ? a.Hi < b.Hi : a.Lo < b.Lo;
}

// The legal moves of the table with their scores, best first.
int SortedMoves(const TSearchBoard& board, std::uint16_t (&moves)[16]) {
    const TGame& game = board.Game();
    int scores[16];
    int n = 0;
    ForEachLegalMove(game, [&](TPlace from, int gapIdx) {
        const int score = MoveScore(board, from, game.Gaps[gapIdx], game.Cell(from));
        int j = n - 1;
        for (; j >= 0 && scores[j] < score; --j) {
            moves[j + 1] = moves[j];
            scores[j + 1] = scores[j];
        }
        moves[j + 1] = static_cast<std::uint16_t>(TagOf(from) * 8 + gapIdx);
        scores[j + 1] = score;
        ++n;
    });
    return n;
}

}  // namespace

bool TakenStraightBack(const TGame& game, TPlace to, TPlace from) {
    return FindTarget(game, to, from) >= 0;
}

TClassSearch::TClassSearch(const TGame& start, TTransTable& shared, TKey salt,
                           const TSearchMemory& memory, std::uint64_t seed,
                           std::atomic<int>& sharedBest, const TKeySet* avoid,
                           const TClassOptions& options)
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
      MaxDepth_(std::max<std::size_t>(memory.StackBytes / sizeof(TFrame), 64)),
      Cap_(std::max<std::size_t>(options.Cap, 1)),
      BoundInWalk_(options.BoundInWalk),
      MaxEntries_(std::max<std::size_t>(memory.StackBytes / sizeof(TMember), 4096)) {
    std::size_t slots = 16;
    while (slots < 4 * Cap_) slots *= 2;
    WalkKeys_.resize(slots);
    WalkStamps_.resize(slots, 0);
    if (options.MemberCache > 0) {
        std::size_t entries = 1;
        while (entries < options.MemberCache) entries *= 2;
        Cache_.resize(entries);
    }
    Rules_ = true;
    RestartLimit_ = RestartBase;
    Local_.Reset(RestartLimit_ + 1);
    MarkAvoided();
    Stack_.reserve(MaxDepth_);
    Lost_ = PointsBound(start) < 100;
    PushRoot();
    if (!options.Restarts && Status_ == TSearchStatus::Running) StartExhaustive();
}

void TClassSearch::MarkAvoided() {
    if (Avoid_ == nullptr) return;
    for (const TKey& key : *Avoid_)
        AvoidBits_[(key.Hi >> 6) % AvoidBits_.size()] |= 1ull << (key.Hi & 63);
}

bool TClassSearch::Avoided(TKey key) const {
    if ((AvoidBits_[(key.Hi >> 6) % AvoidBits_.size()] & (1ull << (key.Hi & 63))) == 0)
        return false;
    return Avoid_->count(key) > 0;
}

bool TClassSearch::WalkInsert(TKey key) {
    const std::size_t mask = WalkKeys_.size() - 1;
    for (std::size_t i = key.Lo & mask;; i = (i + 1) & mask) {
        if (WalkStamps_[i] != WalkStamp_) {
            WalkStamps_[i] = WalkStamp_;
            WalkKeys_[i] = key;
            return true;
        }
        if (WalkKeys_[i] == key) return false;
    }
}

void TClassSearch::Remember(std::uint8_t kind) {
    if (Cache_.empty()) return;
    for (const TKey& key : Found_) Cache_[key.Lo & (Cache_.size() - 1)] = (key.Hi & ~3ull) | kind;
}

std::uint8_t TClassSearch::Cached(TKey key) const {
    if (Cache_.empty()) return CacheNone;
    const std::uint64_t c = Cache_[key.Lo & (Cache_.size() - 1)];
    return (c & ~3ull) == (key.Hi & ~3ull) ? static_cast<std::uint8_t>(c & 3)
                                           : static_cast<std::uint8_t>(CacheNone);
}

TTransTable::TInsert TClassSearch::Enter(TKey key) {
    return Phase_ == TSearchPhase::Restarts ? Local_.InsertLocal(key) : Shared_.Insert(key);
}

TKey TClassSearch::Key() const {
    return Board_.Key(Symmetric_, Phase_ == TSearchPhase::Proof ? ProofSalt_ : Salt_);
}

void TClassSearch::RaiseSharedBest(int points) {
    int seen = SharedBest_.load(std::memory_order_relaxed);
    while (seen < points && !SharedBest_.compare_exchange_weak(seen, points)) {
    }
}

void TClassSearch::RecordBest() {
    Best_ = Board_.Points();
    BestMoves_.clear();
    for (const TFrame& f : Stack_)
        BestMoves_.push_back(TMove{PlaceOfTag(f.Moves[f.Next - 1] >> 3), f.Target});
    RaiseSharedBest(Best_);
}

void TClassSearch::PushRoot() {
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
        return;
    Stack_.emplace_back();
    Generate(Stack_.back());
}

void TClassSearch::Restart() {
    ++Restarts_;
    Rules_ = !RulesFreeStart(Restarts_);
    RestartLimit_ = StartLimit(Restarts_, Local_.MaxLimit());
    RestartStates_ = 0;
    Local_.Reset(RestartLimit_ + 1);
    PushRoot();
}

void TClassSearch::StartExhaustive() {
    if (Lost_) {
        StartProof();
        return;
    }
    Phase_ = TSearchPhase::Verdict;
    Rules_ = false;
    Stack_.clear();
    Board_ = Start_;
    Path_.clear();
    Members_.clear();
    Exits_.clear();
    switch (Reach(false)) {
        case TReach::Won:
            Status_ = TSearchStatus::Won;
            break;
        case TReach::Full:
            Status_ = TSearchStatus::OutOfMemory;
            break;
        case TReach::Pushed:
        case TReach::Nothing:
            break;
    }
}

void TClassSearch::StartProof() {
    Phase_ = TSearchPhase::Proof;
    Rules_ = false;
    PushRoot();
}

void TClassSearch::Generate(TFrame& frame) {
    const TGame& game = Board_.Game();
    int scores[16];
    bool growsRun[16];
    int n = 0;
    bool anyGrowsRun = false;
    ForEachLegalMove(game, [&](TPlace from, int gapIdx) {
        if (Rules_ && Board_.Run(from.Row) > from.Col) return;
        const TPlace gap = game.Gaps[gapIdx];
        int score = MoveScore(Board_, from, gap, game.Cell(from));
        if (Phase_ == TSearchPhase::Restarts) score += static_cast<int>(Rng_() % 300);
        frame.Moves[n] = static_cast<std::uint16_t>(TagOf(from) * 8 + gapIdx);
        scores[n] = score;
        growsRun[n] = Board_.Run(gap.Row) == gap.Col;
        anyGrowsRun = anyGrowsRun || growsRun[n];
        ++n;
    });
    if (Rules_ && anyGrowsRun) {
        int kept = 0;
        for (int i = 0; i < n; ++i)
            if (growsRun[i]) {
                frame.Moves[kept] = frame.Moves[i];
                scores[kept] = scores[i];
                ++kept;
            }
        n = kept;
    }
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

void TClassSearch::GoTo(std::uint32_t& here, std::uint32_t to) {
    Down_.clear();
    std::uint32_t a = here;
    std::uint32_t b = to;
    while (a != b) {
        if (Members_[a].Depth >= Members_[b].Depth) {
            const TMember& m = Members_[a];
            Board_.Undo(PlaceOfTag(m.Target), m.Move & 7);
            a = m.Parent;
        } else {
            Down_.push_back(b);
            b = Members_[b].Parent;
        }
    }
    for (auto it = Down_.rbegin(); it != Down_.rend(); ++it) {
        const TMember& m = Members_[*it];
        Board_.Move(PlaceOfTag(m.Move >> 3), m.Move & 7);
    }
    here = to;
}

void TClassSearch::ClassPath(std::uint32_t begin, std::uint32_t member,
                             std::vector<TMove>& moves) const {
    const std::size_t from = moves.size();
    for (std::uint32_t m = member; m != begin; m = Members_[m].Parent)
        moves.push_back(TMove{PlaceOfTag(Members_[m].Move >> 3), PlaceOfTag(Members_[m].Target)});
    std::reverse(moves.begin() + static_cast<std::ptrdiff_t>(from), moves.end());
}

void TClassSearch::RecordClassBest(std::uint32_t begin, std::uint32_t member) {
    Best_ = Board_.Points();
    BestMoves_.clear();
    for (const TClass& c : Path_) {
        ClassPath(c.MemberBegin, c.Here, BestMoves_);
        BestMoves_.push_back(TMove{PlaceOfTag(c.LastMove >> 3), c.Target});
    }
    ClassPath(begin, member, BestMoves_);
    RaiseSharedBest(Best_);
}

// The table just reached (by the last exit of the class on top, or the start) as a class of
// its own on the path, or nothing when its class was seen before or cannot be won.
TClassSearch::TReach TClassSearch::Reach(bool single) {
    const std::uint32_t begin = static_cast<std::uint32_t>(Members_.size());
    const std::uint32_t exitBegin = static_cast<std::uint32_t>(Exits_.size());
    if (Path_.size() >= MaxDepth_ || Members_.size() + Exits_.size() + 17 * Cap_ > MaxEntries_)
        return TReach::Full;
    if (Board_.Points() > Best_) {
        RecordClassBest(begin, begin);
        if (Best_ == 100) return TReach::Won;
    }
    Members_.push_back(TMember{begin, 0, 0, 0});
    std::uint32_t here = begin;
    TKey least = Key();
    if (!single) {
        const std::uint8_t cached = Cached(least);
        if (cached == CacheEntered) {
            Members_.resize(begin);
            return TReach::Nothing;
        }
        single = cached == CacheOverCap;
    }
    const bool remember = !single && !Cache_.empty();
    if (remember) {
        Found_.clear();
        Found_.push_back(least);
    }
    const auto drop = [&](TReach why) {
        GoTo(here, begin);
        Members_.resize(begin);
        Exits_.resize(exitBegin);
        return why;
    };
    if (!single) {
        ++WalkStamp_;
        if (WalkStamp_ == 0) {
            std::fill(WalkStamps_.begin(), WalkStamps_.end(), 0);
            WalkStamp_ = 1;
        }
        WalkInsert(least);
        for (std::uint32_t i = begin; i < Members_.size() && !single; ++i) {
            GoTo(here, i);
            ++Walked_;
            if (BoundInWalk_ && PointsBound(Board_.Game()) <= BestToBeat()) {
                // The class is lost: what was found of it need not be walked again.
                if (remember) Remember(CacheEntered);
                return drop(TReach::Nothing);
            }
            std::uint16_t moves[16];
            const int n = SortedMoves(Board_, moves);
            for (int k = 0; k < n; ++k) {
                const std::uint16_t move = moves[k];
                const TPlace from = PlaceOfTag(move >> 3);
                const TPlace target = Board_.Move(from, move & 7);
                ++States_;
                if (!TakenStraightBack(Board_.Game(), target, from)) {
                    Exits_.push_back(TExit{i, move});
                } else if (Avoid_ == nullptr || !Avoided(Board_.Key(false, TKey{}))) {
                    const TKey key = Key();
                    if (!WalkInsert(key)) {
                        Board_.Undo(target, move & 7);
                        continue;
                    }
                    if (Members_.size() - begin >= Cap_) {
                        single = true;
                        Board_.Undo(target, move & 7);
                        break;
                    }
                    if (KeyLess(key, least)) least = key;
                    if (remember) Found_.push_back(key);
                    const std::uint32_t member = static_cast<std::uint32_t>(Members_.size());
                    Members_.push_back(TMember{i, move, static_cast<std::uint8_t>(TagOf(target)),
                                               static_cast<std::uint16_t>(Members_[i].Depth + 1)});
                    if (Board_.Points() > Best_) {
                        RecordClassBest(begin, member);
                        if (Best_ == 100) return TReach::Won;
                    }
                }
                Board_.Undo(target, move & 7);
            }
        }
        if (single) {  // over the cap: the table by itself
            ++OverCap_;
            if (remember) Remember(CacheOverCap);
            GoTo(here, begin);
            Members_.resize(begin + 1);
            Exits_.resize(exitBegin);
            least = Key();
        }
    }
    if (single) {
        ++Walked_;
        std::uint16_t moves[16];
        const int n = SortedMoves(Board_, moves);
        for (int k = 0; k < n; ++k) Exits_.push_back(TExit{begin, moves[k]});
    }
    const TTransTable::TInsert entered = Shared_.Insert(least);
    if (remember && entered != TTransTable::TInsert::Full && Members_.size() - begin > 1)
        Remember(CacheEntered);
    switch (entered) {
        case TTransTable::TInsert::Seen:
            return drop(TReach::Nothing);
        case TTransTable::TInsert::Full:
            return drop(TReach::Full);
        case TTransTable::TInsert::New:
            break;
    }
    ++Classes_;
    Tables_ += Members_.size() - begin;
    if (single || !BoundInWalk_)
        for (std::uint32_t i = begin; i < Members_.size(); ++i) {
            GoTo(here, i);
            if (PointsBound(Board_.Game()) <= BestToBeat()) return drop(TReach::Nothing);
        }
    TClass c;
    c.MemberBegin = begin;
    c.ExitBegin = exitBegin;
    c.ExitEnd = static_cast<std::uint32_t>(Exits_.size());
    c.NextExit = exitBegin;
    c.Here = here;
    c.Single = single;
    Path_.push_back(c);
    return TReach::Pushed;
}

bool TClassSearch::StepClass() {
    if (Path_.empty()) {  // no class that could be won is left
        Lost_ = true;
        StartProof();
        return Status_ == TSearchStatus::Running;
    }
    TClass& c = Path_.back();
    if (c.NextExit == c.ExitEnd) {
        GoTo(c.Here, c.MemberBegin);
        Members_.resize(c.MemberBegin);
        Exits_.resize(c.ExitBegin);
        Path_.pop_back();
        if (!Path_.empty()) {
            const TClass& parent = Path_.back();
            Board_.Undo(parent.Target, parent.LastMove & 7);
        }
        return true;
    }
    const TExit exit = Exits_[c.NextExit++];
    GoTo(c.Here, exit.Member);
    const TPlace from = PlaceOfTag(exit.Move >> 3);
    const int gapIdx = exit.Move & 7;
    const TPlace target = Board_.Move(from, gapIdx);
    c.Target = target;
    c.LastMove = exit.Move;
    ++States_;
    if (Avoid_ != nullptr && Avoided(Board_.Key(false, TKey{}))) {
        Board_.Undo(target, gapIdx);
        return true;
    }
    const bool single = c.Single && TakenStraightBack(Board_.Game(), target, from);
    switch (Reach(single)) {
        case TReach::Pushed:
            return true;
        case TReach::Nothing:
            Board_.Undo(target, gapIdx);
            return true;
        case TReach::Won:
            Status_ = TSearchStatus::Won;
            return false;
        case TReach::Full:
            Board_.Undo(target, gapIdx);
            Status_ = TSearchStatus::OutOfMemory;
            return false;
    }
    return true;
}

bool TClassSearch::Step() {
    if (Phase_ == TSearchPhase::Verdict) return StepClass();
    if (Stack_.empty()) {
        if (Phase_ == TSearchPhase::Restarts && Rules_) {
            StartExhaustive();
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
    frame.Target = Board_.Move(PlaceOfTag(move >> 3), gapIdx);
    ++States_;
    if (Avoid_ != nullptr && Avoided(Board_.Key(false, TKey{}))) {
        Board_.Undo(frame.Target, gapIdx);
        return true;
    }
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
    if (Bounded() && PointsBound(Board_.Game()) <= BestToBeat()) {
        Board_.Undo(frame.Target, gapIdx);
        return true;
    }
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

TSearchStatus TClassSearch::Run(std::uint64_t moves) {
    for (std::uint64_t i = 0; i < moves && Status_ == TSearchStatus::Running; ++i)
        if (!Step()) break;
    return Status_;
}

}  // namespace velmora
