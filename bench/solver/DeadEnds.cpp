// Dead ends learned during the search (DeadEnds.h).
//
// Why a clause is sound. Let S be the places of a clause and let every fact hold. A card
// moves only into an empty place: a Two into column 0 of a row of its suit, any other card
// into the place right of a copy of its predecessor. For each card of S the clause names
// the places of both copies of its predecessor (a card has two copies, so these are all of
// them) and the places right of them, or, for a Two, column 0 of both rows of its suit; all
// of these are places of S, and each holds a card. Take the first move of any play from the
// table that moves a card of S: until then every card of S lies where it lay, so the place
// it goes to is one of those named places, which still holds its card, and no card moves
// onto a card. So no card of S ever moves. One of them lies out of place (in column 12, or
// in a place whose row and column want another card), so no play from the table is won.
#include "bench/solver/DeadEnds.h"

#include <algorithm>
#include <ctime>

#include "engine/Rules.h"
#include "solver/Bound.h"

namespace velmora {

namespace {

constexpr std::uint64_t RestartBase = 1000;

int CardCode(TCell c) {
    return c.Rank * 4 + c.Suit;
}

bool OutOfPlace(const TGame& game, TPlace p) {
    const TCell c = game.Cell(p);
    return p.Col == ColCount - 1 || c.Rank != p.Col || c.Suit != game.AceSuits[p.Row];
}

// The places a card must see held for it to stay: the predecessor's copies and the places
// right of them, or column 0 of the rows of a Two's suit. False when they cannot be named
// (a row with no suit yet).
template <typename F>
bool ForEachHolder(const TGame& game, TCell card, F&& visit) {
    if (card.Rank == 0) {
        int rows = 0;
        for (int r = 0; r < RowCount; ++r)
            if (game.AceSuits[r] == card.Suit) {
                visit(TPlace::At(0, r));
                ++rows;
            }
        return rows == 2;
    }
    for (int copy = 0; copy < 2; ++copy) {
        const TPlace q = game.CardPlaces[card.Rank - 1][card.Suit][copy];
        if (q.Col < 0) return false;
        visit(q);
        if (q.Col + 1 < ColCount) visit(TPlace::At(q.Col + 1, q.Row));
    }
    return true;
}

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

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

bool WinReplays(TGame game, const std::vector<TMove>& moves) {
    for (const TMove& m : moves) {
        const int gapIdx = FindTarget(game, m.From, m.To);
        if (gapIdx < 0) return false;
        MoveCardInModel(game, m.From, gapIdx);
    }
    return Points(game) == 100;
}

}  // namespace

std::array<bool, CardCount> FrozenPlaces(const TGame& game) {
    std::array<bool, CardCount> frozen{};
    for (int tag = 0; tag < CardCount; ++tag) {
        const TCell c = game.Cell(PlaceOfTag(tag));
        frozen[tag] = !c.IsEmpty() && c.Rank >= 0;
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (int tag = 0; tag < CardCount; ++tag) {
            if (!frozen[tag]) continue;
            bool stays = true;
            stays = ForEachHolder(game, game.Cell(PlaceOfTag(tag)),
                                  [&](TPlace p) { stays = stays && frozen[TagOf(p)]; }) &&
                    stays;
            if (!stays) {
                frozen[tag] = false;
                changed = true;
            }
        }
    }
    return frozen;
}

std::vector<TFact> DeadEndClause(const TGame& game, std::size_t maxFacts) {
    const std::array<bool, CardCount> frozen = FrozenPlaces(game);
    std::vector<TFact> best;
    for (int tag = 0; tag < CardCount; ++tag) {
        if (!frozen[tag] || !OutOfPlace(game, PlaceOfTag(tag))) continue;
        std::array<bool, CardCount> in{};
        std::vector<int> places{tag};
        in[tag] = true;
        const std::size_t cap = best.empty() ? maxFacts : best.size() - 1;
        for (std::size_t i = 0; i < places.size() && places.size() <= cap; ++i)
            ForEachHolder(game, game.Cell(PlaceOfTag(places[i])), [&](TPlace p) {
                if (!in[TagOf(p)]) {
                    in[TagOf(p)] = true;
                    places.push_back(TagOf(p));
                }
            });
        if (places.size() > cap) continue;
        best.clear();
        for (int p : places)
            best.push_back(TFact{static_cast<std::uint8_t>(p),
                                 static_cast<std::uint8_t>(CardCode(game.Cell(PlaceOfTag(p))))});
    }
    return best;
}

bool ClauseHolds(const TGame& game, const std::vector<TFact>& clause) {
    for (const TFact& f : clause) {
        const TCell c = game.Cell(PlaceOfTag(f.Tag));
        if (c.IsEmpty() || c.Rank < 0 || CardCode(c) != f.Card) return false;
    }
    return true;
}

TDeadEndStore::TDeadEndStore(std::size_t maxClauses, std::size_t maxFacts)
    : MaxClauses_(maxClauses), MaxFacts_(maxFacts), Watch_(CardCount * 48) {}

bool TDeadEndStore::Learn(const TGame& game, TPlace last) {
    if (Clauses_.size() >= MaxClauses_) return false;
    std::vector<TFact> clause = DeadEndClause(game, MaxFacts_);
    if (clause.empty()) return false;
    std::sort(clause.begin(), clause.end(),
              [](const TFact& a, const TFact& b) { return a.Tag < b.Tag; });
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const TFact& f : clause) hash = (hash ^ (f.Tag * 64u + f.Card)) * 0x100000001b3ull;
    if (std::find(Hashes_.begin(), Hashes_.end(), hash) != Hashes_.end()) return false;
    Hashes_.push_back(hash);
    // One fact is watched: the clause can come to hold only by a move that makes the watched
    // fact true, as long as that fact is false. The table holds the clause now; the card the
    // last move put down, where the clause names it, is the first to be taken back.
    std::size_t watched = 0;
    if (last.Col >= 0)
        for (std::size_t i = 0; i < clause.size(); ++i)
            if (clause[i].Tag == TagOf(last)) watched = i;
    std::swap(clause[0], clause[watched]);
    const auto id = static_cast<std::uint32_t>(Clauses_.size());
    if (WatchAll)
        for (const TFact& f : clause) Watch_[f.Tag * 48u + f.Card].push_back(id);
    else
        Watch_[clause[0].Tag * 48u + clause[0].Card].push_back(id);
    Clauses_.push_back(std::move(clause));
    return true;
}

bool TDeadEndStore::CutAfterMove(const TGame& game, TPlace target) {
    std::vector<std::uint32_t>& list = Watch_[TagOf(target) * 48u + CardCode(game.Cell(target))];
    if (WatchAll) {
        for (std::uint32_t id : list) {
            ++Tests_;
            if (ClauseHolds(game, Clauses_[id])) {
                ++Cuts_;
                return true;
            }
        }
        return false;
    }
    for (std::size_t k = 0; k < list.size();) {
        ++Tests_;
        std::vector<TFact>& clause = Clauses_[list[k]];
        std::size_t falseAt = 0;
        for (std::size_t i = 1; i < clause.size() && falseAt == 0; ++i) {
            const TCell c = game.Cell(PlaceOfTag(clause[i].Tag));
            if (c.IsEmpty() || c.Rank < 0 || CardCode(c) != clause[i].Card) falseAt = i;
        }
        if (falseAt == 0) {
            ++Cuts_;
            return true;
        }
        // Watch the fact found false instead.
        std::swap(clause[0], clause[falseAt]);
        Watch_[clause[0].Tag * 48u + clause[0].Card].push_back(list[k]);
        list[k] = list.back();
        list.pop_back();
    }
    return false;
}

bool TDeadEndStore::CutAny(const TGame& game) const {
    for (const auto& clause : Clauses_) {
        ++Tests_;
        if (ClauseHolds(game, clause)) {
            ++Cuts_;
            return true;
        }
    }
    return false;
}

TDeadEndSearch::TDeadEndSearch(const TGame& start, TTransTable& shared, TKey salt,
                               const TSearchMemory& memory, std::uint64_t seed,
                               std::atomic<int>& sharedBest, TDeadEndStore* store)
    : Start_(start),
      Board_(start),
      Phase_(TSearchPhase::Restarts),
      Shared_(shared),
      Local_(memory.LocalTableBytes),
      Salt_(salt),
      ProofSalt_(salt ^ SaltOf(0, 0, 1)),
      SharedBest_(sharedBest),
      Rng_(seed),
      Store_(store),
      MaxDepth_(std::max<std::size_t>(memory.StackBytes / sizeof(TFrame), 64)) {
    Rules_ = true;
    RestartLimit_ = RestartBase;
    Local_.Reset(RestartLimit_ + 1);
    Stack_.reserve(MaxDepth_);
    Lost_ = PointsBound(start) < 100;
    PushRoot();
}

TTransTable::TInsert TDeadEndSearch::Enter(TKey key) {
    return Phase_ == TSearchPhase::Restarts ? Local_.InsertLocal(key) : Shared_.Insert(key);
}

TKey TDeadEndSearch::Key() const {
    return Board_.Key(true, Phase_ == TSearchPhase::Proof ? ProofSalt_ : Salt_);
}

void TDeadEndSearch::RecordBest() {
    Best_ = Board_.Points();
    BestMoves_.clear();
    for (const TFrame& f : Stack_)
        BestMoves_.push_back(TMove{PlaceOfTag(f.Moves[f.Next - 1] >> 3), f.Target});
    int seen = SharedBest_.load(std::memory_order_relaxed);
    while (seen < Best_ && !SharedBest_.compare_exchange_weak(seen, Best_)) {
    }
}

void TDeadEndSearch::PushRoot() {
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
    // The proof of the most points searches every table that may beat the best, lost or not.
    if (Store_ != nullptr && Phase_ != TSearchPhase::Proof && Store_->CutAny(Board_.Game())) return;
    Stack_.emplace_back();
    Generate(Stack_.back());
}

void TDeadEndSearch::Restart() {
    ++Restarts_;
    Rules_ = !RulesFreeStart(Restarts_);
    RestartLimit_ = StartLimit(Restarts_, Local_.MaxLimit());
    RestartStates_ = 0;
    Local_.Reset(RestartLimit_ + 1);
    PushRoot();
}

void TDeadEndSearch::StartExhaustive() {
    if (Lost_) {
        StartProof();
        return;
    }
    Phase_ = TSearchPhase::Verdict;
    Rules_ = false;
    PushRoot();
}

void TDeadEndSearch::StartProof() {
    Phase_ = TSearchPhase::Proof;
    Rules_ = false;
    PushRoot();
}

void TDeadEndSearch::Generate(TFrame& frame) {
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
    // A table with no move left is a dead end: learn why, where a card stays out of place.
    if (n == 0) LearnAt(game, Stack_.size() >= 2 ? Stack_[Stack_.size() - 2].Target : TPlace{});
}

void TDeadEndSearch::LearnAt(const TGame& game, TPlace last) {
    // Working a clause out costs some hundred moves: only some dead ends are asked.
    if (Store_ == nullptr || (++DeadEnds_ > 16 && DeadEnds_ % Store_->LearnEvery != 0)) return;
    Store_->Learn(game, last);
}

bool TDeadEndSearch::Step() {
    if (Stack_.empty()) {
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
    frame.Target = Board_.Move(PlaceOfTag(move >> 3), gapIdx);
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
    if (Bounded() && PointsBound(Board_.Game()) <= BestToBeat()) {
        if (Phase_ != TSearchPhase::Proof) LearnAt(Board_.Game(), frame.Target);
        Board_.Undo(frame.Target, gapIdx);
        return true;
    }
    // A table that holds a clause is lost: nothing under it is won. (Not in the proof of
    // the most points, which searches lost tables too.)
    if (Store_ != nullptr && Phase_ != TSearchPhase::Proof &&
        Store_->CutAfterMove(Board_.Game(), frame.Target)) {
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

TSearchStatus TDeadEndSearch::Run(std::uint64_t moves) {
    for (std::uint64_t i = 0; i < moves && Status_ == TSearchStatus::Running; ++i)
        if (!Step()) break;
    return Status_;
}

namespace {

template <typename TSearch>
TDeadEndResult RunSearch(TSearch& search, const TGame& position, const TDeadEndOptions& options,
                         double begin) {
    TDeadEndResult r;
    std::vector<TMove> moves;
    for (;;) {
        if (search.Status() == TSearchStatus::Won) {
            r.Verdict = TVerdict::Winnable;
            moves = search.BestMoves();
            break;
        }
        if (search.Lost()) {
            r.Verdict = TVerdict::NotWinnable;
            break;
        }
        if (search.Status() != TSearchStatus::Running ||
            ThreadSeconds() - begin >= options.Seconds ||
            (options.MaxStates != 0 && search.States() >= options.MaxStates))
            break;
        std::uint64_t moves = SliceMoves;
        if (options.MaxStates != 0)
            moves = std::min<std::uint64_t>(moves, options.MaxStates - search.States());
        search.Run(moves);
    }
    r.Seconds = ThreadSeconds() - begin;
    if (r.Verdict == TVerdict::Winnable) r.Checked = WinReplays(position, moves);
    r.Points = r.Verdict == TVerdict::Winnable ? 100 : search.Best();
    r.States = search.States();
    return r;
}

}  // namespace

TDeadEndResult SolveWithDeadEnds(const TGame& position, const TDeadEndOptions& options) {
    const double begin = ThreadSeconds();
    TTransTable table(options.Bytes / 2);
    std::atomic<int> best{0};
    const TSearchMemory memory{options.Bytes / 4, options.Bytes / 4};
    if (!options.Learn) {
        TChoiceSearch search(position, table, SaltOf(0, 0, 0), memory, options.Seed, best);
        return RunSearch(search, position, options, begin);
    }
    TDeadEndStore store(4096, options.MaxFacts);
    store.LearnEvery = options.LearnEvery;
    store.WatchAll = options.WatchAll;
    TDeadEndSearch search(position, table, SaltOf(0, 0, 0), memory, options.Seed, best, &store);
    TDeadEndResult r = RunSearch(search, position, options, begin);
    r.Clauses = store.Count();
    r.Cuts = store.Cuts();
    return r;
}

}  // namespace velmora
