// The hint search on several threads, replayed in the order of one.
//
// Each ace choice has a row of turns: first its starts (start k keeps the rules or not, has
// its limit and draws its random order by k alone; a start without the rules begins from
// the best points of the starts before it, so it waits for them), then, once a start has
// searched its whole narrowed space, slices of that start's exhaustive search, one after
// the other. A turn's outcome depends on nothing that runs beside it: the threads run turns
// ahead of time, and the replay takes the finished turns in the order one thread would run
// them, checking the budget of tables before each. The first win the replay meets is the
// answer; a turn that order would never reach is dropped. The memory of the starts (their
// own tables and paths) is shared out so that those running at once never take more than
// one start alone could on one thread.
#include "solver/HintRun.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine/Rules.h"
#include "solver/Bound.h"
#include "solver/Position.h"
#include "solver/Search.h"
#include "solver/Solver.h"
#include "solver/TransTable.h"

namespace velmora {

namespace {

using TClock = std::chrono::steady_clock;

// Between two looks at the clock and the stop flags: well under a millisecond.
constexpr std::uint64_t ChunkMoves = 1 << 12;

struct TStart {
    TGame Table;
    std::vector<TPlace> Aces;
};

std::vector<TStart> StartsOf(const TGame& table) {
    std::vector<TStart> starts;
    for (TOpenChoice& c : OpenAceChoices(table))
        starts.push_back({std::move(c.Start), std::move(c.Aces)});
    return starts;
}

// What a finished turn gave.
struct TTurn {
    std::uint64_t States = 0;
    int Best = -1;  // the best points of the turn's search when it ended, and their moves
    std::vector<TMove> BestMoves;
    bool Won = false;
    bool ToExhaustive = false;  // a start that searched its whole narrowed space
    bool Ended = false;         // nothing more to search: a proof ended, or the memory ran out
    bool Proven = false;        // with Ended: the most points are exact
    bool Lost = false;          // no win is left in the choice
    std::vector<TMove> WinMoves;
};

// A search with the best points its proof goes by: its own, so that what runs beside it
// changes nothing; a start going over into its exhaustive search takes the best of the
// starts before it first, as on one thread.
struct TOwnedSearch {
    std::atomic<int> Best{0};
    std::unique_ptr<TChoiceSearch> Search;
};

struct TJob {
    std::size_t Choice = 0;
    std::uint64_t Turn = 0;
    bool Start = true;                     // a start; else a slice of the exhaustive search
    std::shared_ptr<TOwnedSearch> Owned;   // shared with the choice for a slice
    std::uint64_t MovesLeft = UINT64_MAX;  // of a slice
    std::uint64_t StatesBefore = 0;
    std::size_t Bytes = 0;  // of the starts' memory
    bool Running = false;
    std::atomic<bool> Drop{false};  // its turn will never count
};

struct TChoice {
    TStart Start;
    std::map<std::uint64_t, TTurn> Done;      // finished turns the replay has not taken yet
    std::uint64_t Prefix = 0;                 // turns 0 .. Prefix - 1 have all finished
    std::map<std::uint64_t, int> StartBests;  // of the starts that have finished
    std::uint64_t NextTurn = 0;               // the first turn not yet given a job (but Waiting)
    std::set<std::uint64_t> Waiting;          // starts without the rules before NextTurn, not made
    std::shared_ptr<TOwnedSearch> Exhaustive;
    std::uint64_t ExhaustiveFrom = UINT64_MAX;  // the start it came from
    std::size_t ExhaustiveBytes = 0;
    // The replay: the turns taken in the order of one thread.
    std::uint64_t Replayed = 0;
    std::uint64_t States = 0;
    bool Lost = false, Ended = false, Proven = false, Won = false;
    std::vector<TMove> WinMoves;
    int Best = -1;  // the best points of the turns replayed, and their moves
    std::vector<TMove> BestMoves;

    // The best points of the starts before turn (all of them finished).
    int BestBefore(std::uint64_t turn) const {
        int best = -1;
        for (auto it = StartBests.begin(); it != StartBests.end() && it->first < turn; ++it)
            best = std::max(best, it->second);
        return best;
    }
};

}  // namespace

struct THintRun::TImpl {
    TImpl(const TGame& table, std::size_t bytes, const TKeySet& avoid, const TKeySet& keepOff)
        : Avoid(avoid), KeepOff(keepOff), Shared(bytes / 2) {
        for (TStart& s : StartsOf(table)) {
            TChoice c;
            c.Start = std::move(s);
            c.Lost = PointsBound(c.Start.Table) < 100;
            Choices.push_back(std::move(c));
        }
        const std::size_t n = Choices.size();
        Memory = TSearchMemory{bytes / (4 * n), bytes / (4 * n)};
        Free = static_cast<std::int64_t>(bytes / 2);
        Share = Memory.LocalTableBytes + Memory.StackBytes;
    }

    const TKeySet Avoid;
    const TKeySet KeepOff;
    TTransTable Shared;
    TSearchMemory Memory;
    std::int64_t Free = 0;  // of the starts' memory
    std::size_t Share = 0;  // what one exhaustive search holds
    std::vector<TChoice> Choices;
    std::list<TJob> Jobs;
    std::uint64_t States = 0;  // replayed, all choices
    double Seconds = 0;
    int Winner = -1;
    bool OutOfStates = false;

    std::mutex CallMutex;  // one Search at a time
    std::mutex Mutex;
    std::condition_variable Changed;
    // Of the call running.
    std::uint64_t MaxStates = 0;
    std::uint64_t Lookahead = 32;
    std::atomic<bool> Stop{false};

    bool AllLost() const {
        return std::all_of(Choices.begin(), Choices.end(), [](const TChoice& c) { return c.Lost; });
    }
    bool Finished() const {
        if (Winner >= 0) return true;
        if (std::all_of(Choices.begin(), Choices.end(), [](const TChoice& c) { return c.Ended; }))
            return true;
        // Avoiding tables, a lost verdict is all that is asked: the most points are those of
        // the search without them that follows.
        return !Avoid.empty() && AllLost();
    }

    // The choice whose turn it is in the order of one thread, or -1.
    int NextChoice() const {
        int pick = -1;
        for (std::size_t i = 0; i < Choices.size(); ++i) {
            const TChoice& c = Choices[i];
            if (c.Ended) continue;
            if (pick < 0 || c.States < Choices[static_cast<std::size_t>(pick)].States)
                pick = static_cast<int>(i);
        }
        return pick;
    }

    // Takes the finished turns in the order of one thread, as far as they go.
    void Replay() {
        while (!Finished() && !OutOfStates) {
            const int i = NextChoice();
            if (i < 0) return;
            TChoice& c = Choices[static_cast<std::size_t>(i)];
            const auto it = c.Done.find(c.Replayed);
            if (it == c.Done.end()) return;
            if (States >= MaxStates) {  // one thread would not begin this turn
                OutOfStates = true;
                return;
            }
            const TTurn turn = std::move(it->second);
            c.Done.erase(it);
            ++c.Replayed;
            c.States += turn.States;
            States += turn.States;
            if (turn.Best > c.Best && !turn.Won) {
                c.Best = turn.Best;
                c.BestMoves = turn.BestMoves;
            }
            if (turn.Lost) c.Lost = true;
            if (turn.Ended) {
                c.Ended = true;
                c.Proven = turn.Proven;
            }
            if (turn.Won) {
                c.Won = true;
                c.WinMoves = turn.WinMoves;
                Winner = i;
            }
        }
    }

    void DropJob(TJob& job) {
        job.Drop = true;
        if (job.Running) return;  // its thread lets go of it
        if (job.Start) Free += static_cast<std::int64_t>(job.Bytes);
        Jobs.remove_if([&](const TJob& j) { return &j == &job; });
    }

    // The start turn of c went over into the exhaustive search: from there on, c's turns are
    // its slices, unless an earlier start does the same.
    void ToExhaustive(TChoice& c, const std::shared_ptr<TOwnedSearch>& search, std::uint64_t turn,
                      std::size_t bytes) {
        if (turn > c.ExhaustiveFrom) {
            Free += static_cast<std::int64_t>(bytes);
            return;
        }
        if (c.Exhaustive) Free += static_cast<std::int64_t>(c.ExhaustiveBytes);
        c.Exhaustive = search;
        c.ExhaustiveFrom = turn;
        // It holds the whole of a choice's memory from now on, as on one thread.
        Free += static_cast<std::int64_t>(bytes);
        Free -= static_cast<std::int64_t>(Share);
        c.ExhaustiveBytes = Share;
        c.NextTurn = turn + 1;
        for (auto d = c.Done.begin(); d != c.Done.end();)
            d = d->first > turn ? c.Done.erase(d) : std::next(d);
        c.Waiting.erase(c.Waiting.upper_bound(turn), c.Waiting.end());
        const std::size_t index = static_cast<std::size_t>(&c - Choices.data());
        std::vector<TJob*> later;
        for (TJob& j : Jobs)
            if (j.Choice == index && j.Turn > turn) later.push_back(&j);
        for (TJob* j : later) DropJob(*j);
    }

    // A job's turn has ended; called with the lock held.
    void Finish(TJob& job) {
        TChoice& c = Choices[job.Choice];
        TChoiceSearch& s = *job.Owned->Search;
        TTurn turn;
        turn.States = s.States() - job.StatesBefore;
        turn.Best = s.Best();
        turn.Won = s.Status() == TSearchStatus::Won;
        turn.Lost = s.Lost();
        turn.Ended =
            s.Status() == TSearchStatus::Exhausted || s.Status() == TSearchStatus::OutOfMemory;
        turn.Proven = s.Status() == TSearchStatus::Exhausted;
        if (turn.Won) {
            turn.WinMoves = s.BestMoves();
        } else {
            turn.BestMoves = s.BestMoves();
        }
        const std::uint64_t at = job.Turn;
        std::shared_ptr<TOwnedSearch> search = job.Owned;
        const std::size_t bytes = job.Bytes;
        const bool start = job.Start;
        Jobs.remove_if([&](const TJob& j) { return &j == &job; });
        if (start && s.Exhaustive() && s.Status() == TSearchStatus::Running) {
            turn.ToExhaustive = true;
            ToExhaustive(c, search, at, bytes);
            if (at > c.ExhaustiveFrom) return;
        } else if (start) {
            Free += static_cast<std::int64_t>(bytes);
        }
        if (start && at > c.ExhaustiveFrom) return;  // a start that will never count
        if (start) c.StartBests[at] = turn.Best;
        c.Done[at] = std::move(turn);
        // Every turn reaches Done before the replay can take it, and the replay takes them in
        // order: the prefix is counted on here, before any of it is taken.
        while (c.Done.count(c.Prefix) > 0) ++c.Prefix;
        Replay();
    }

    // A new job for c's next turn, when one can be made; called with the lock held.
    TJob* MakeJob(std::size_t index) {
        TChoice& c = Choices[index];
        if (c.Ended || c.Won) return nullptr;
        const auto make = [&](std::uint64_t turn, bool start) -> TJob& {
            TJob& job = Jobs.emplace_back();
            job.Choice = index;
            job.Turn = turn;
            job.Start = start;
            return job;
        };
        if (c.ExhaustiveFrom != UINT64_MAX) {
            // One slice after the other, each when the last has ended, the first once every
            // start before has ended.
            if (c.Done.count(c.NextTurn - 1) == 0 && c.Replayed < c.NextTurn) return nullptr;
            if (c.Prefix <= c.ExhaustiveFrom) return nullptr;
            TChoiceSearch& search = *c.Exhaustive->Search;
            if (search.Status() != TSearchStatus::Running) return nullptr;
            if (c.NextTurn == c.ExhaustiveFrom + 1)
                c.Exhaustive->Best =
                    std::max(c.Exhaustive->Best.load(), c.BestBefore(c.ExhaustiveFrom));
            TJob& job = make(c.NextTurn++, false);
            job.Owned = c.Exhaustive;
            job.MovesLeft = SliceMoves;
            job.StatesBefore = search.States();
            return &job;
        }
        // A start without the rules waits for every start before it.
        std::uint64_t turn = UINT64_MAX;
        if (!c.Waiting.empty() && *c.Waiting.begin() == c.Prefix) {
            turn = c.Prefix;
        } else {
            while (RulesFreeStart(c.NextTurn) && c.Prefix < c.NextTurn)
                c.Waiting.insert(c.NextTurn++);
            if (c.NextTurn > c.Replayed + Lookahead) return nullptr;
            turn = c.NextTurn;
        }
        const std::size_t bytes = TChoiceSearch::OneStartBytes(turn, Memory);
        // The turn one thread would run next always goes; others only in the memory left.
        const bool needed = turn == c.Replayed;
        if (!needed && static_cast<std::int64_t>(bytes) > Free) return nullptr;
        if (needed && static_cast<std::int64_t>(bytes) > Free &&
            std::any_of(Jobs.begin(), Jobs.end(), [](const TJob& j) { return j.Start; }))
            return nullptr;  // wait until the starts running give their memory back
        if (turn == c.NextTurn) {
            ++c.NextTurn;
        } else {
            c.Waiting.erase(turn);
        }
        const TOneStart one{turn, RulesFreeStart(turn) ? c.BestBefore(turn) : -1};
        TJob& job = make(turn, true);
        job.Bytes = bytes;
        Free -= static_cast<std::int64_t>(bytes);
        job.Owned = std::make_shared<TOwnedSearch>();
        job.Owned->Search = std::make_unique<TChoiceSearch>(
            c.Start.Table, Shared, SaltOf(0, index, 0), Memory, index + 1, job.Owned->Best,
            Avoid.empty() ? nullptr : &Avoid, &one);
        return &job;
    }

    // The next job for a thread: the turn one thread would run next first, then turns
    // ahead, the choices with the fewest tables first. Called with the lock held.
    TJob* Pick() {
        const int next = NextChoice();
        if (next >= 0) {
            const TChoice& c = Choices[static_cast<std::size_t>(next)];
            for (TJob& j : Jobs)
                if (j.Choice == static_cast<std::size_t>(next) && j.Turn == c.Replayed &&
                    !j.Running)
                    return &j;
            if (c.NextTurn == c.Replayed ||
                (!c.Waiting.empty() && *c.Waiting.begin() == c.Replayed))
                if (TJob* job = MakeJob(static_cast<std::size_t>(next))) return job;
        }
        std::vector<std::size_t> order(Choices.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return Choices[a].States < Choices[b].States;
        });
        for (std::size_t i : order) {
            TJob* paused = nullptr;
            for (TJob& j : Jobs)
                if (j.Choice == i && !j.Running && (paused == nullptr || j.Turn < paused->Turn))
                    paused = &j;
            if (paused != nullptr) return paused;
            if (TJob* job = MakeJob(i)) return job;
        }
        return nullptr;
    }

    void Work(TClock::time_point deadline, const std::atomic<bool>* cancel) {
        std::unique_lock lock(Mutex);
        const auto stopped = [&] {
            return Stop || (cancel != nullptr && cancel->load(std::memory_order_relaxed)) ||
                   TClock::now() >= deadline;
        };
        while (!Stop) {
            Replay();
            if (Finished() || OutOfStates || stopped()) break;
            TJob* job = Pick();
            if (job == nullptr) {
                Changed.wait_for(lock, std::chrono::milliseconds(2));
                continue;
            }
            job->Running = true;
            lock.unlock();
            TChoiceSearch& s = *job->Owned->Search;
            bool ended = false;
            while (!ended && !job->Drop.load(std::memory_order_relaxed) && !stopped()) {
                const std::uint64_t moves = std::min(ChunkMoves, job->MovesLeft);
                const TSearchStatus status = s.Run(moves);
                if (!job->Start) job->MovesLeft -= moves;
                ended = status != TSearchStatus::Running ||
                        (job->Start ? s.StartEnded() || s.Exhaustive() : job->MovesLeft == 0);
            }
            lock.lock();
            job->Running = false;
            if (ended && !job->Drop) {
                Finish(*job);
            } else if (job->Drop) {
                DropJob(*job);
            }
            Changed.notify_all();
        }
        Stop = true;
        Changed.notify_all();
    }

    // An answer whose best line is empty (no table found beats the start): the move of the
    // start whose table has the most points, one the tables avoided (and kept off) do not
    // hold first, so that the hint still has a move to show while one is open. A lost
    // answer takes it only when it keeps the points the answer gives: the line then still
    // reaches them. There is always such a move while one is open: the card an empty place
    // takes cannot have both copies in place (in the first column both rows of its suit
    // would hold it there, and this place is empty; further on both copies of the card
    // before it would be in place with no empty place after either), and moving a card that
    // is not in place loses no points.
    void FirstMove(const TGame& start, THintResult& hint) const {
        int best = -1;
        bool bestAvoided = true;
        TMove pick{};
        for (const TMove& m : LegalMoves(start)) {
            TGame after = start;
            MoveCardInModel(after, m.From, FindTarget(after, m.From, m.To));
            const TKey key = TableKey(after);
            const bool avoided = Avoid.count(key) > 0 || KeepOff.count(key) > 0;
            const int points = Points(after);
            if (hint.Verdict == TVerdict::NotWinnable && points < hint.Points) continue;
            if (best < 0 || (bestAvoided && !avoided) ||
                (avoided == bestAvoided && points > best)) {
                best = points;
                bestAvoided = avoided;
                pick = m;
            }
        }
        if (best < 0) return;
        hint.Moves = {pick};
        hint.Points = best;
    }

    THintResult Result(bool cancelled) const {
        THintResult hint;
        hint.Cancelled = cancelled && Winner < 0 && !Finished();
        hint.States = States;
        hint.Seconds = Seconds;
        const bool allLost = AllLost();
        // A choice none of whose turns has been taken (lost as it stands, while avoiding
        // tables) has reached its own table, by no move.
        const auto best = [](const TChoice& x) {
            return x.Best >= 0 ? x.Best : Points(x.Start.Table);
        };
        std::size_t pick = 0;
        for (std::size_t i = 0; i < Choices.size(); ++i)
            if (best(Choices[i]) > best(Choices[pick])) pick = i;
        if (Winner >= 0) pick = static_cast<std::size_t>(Winner);
        const TChoice& c = Choices[pick];
        hint.Verdict = Winner >= 0 ? TVerdict::Winnable
                       : allLost   ? TVerdict::NotWinnable
                                   : TVerdict::Unknown;
        hint.PointsProven =
            hint.Verdict == TVerdict::NotWinnable &&
            std::all_of(Choices.begin(), Choices.end(), [](const TChoice& x) { return x.Proven; });
        hint.Points = Winner >= 0 ? 100 : best(c);
        hint.Aces = c.Start.Aces;
        // Shortening only leaves tables out of the path, so the answer still meets none of
        // the tables avoided.
        hint.Moves = ShortenMoves(c.Start.Table, Winner >= 0 ? c.WinMoves : c.BestMoves);
        if (hint.Verdict != TVerdict::Winnable && hint.Moves.empty())
            FirstMove(c.Start.Table, hint);
        const TReplay replay = ReplayMoves(c.Start.Table, hint.Moves);
        if (!replay.Legal || replay.Points != hint.Points) {
            hint.Error = replay.Legal ? "the answer reaches " + std::to_string(replay.Points) +
                                            " points, not " + std::to_string(hint.Points)
                                      : "the answer does not replay: " + replay.Error;
            hint.Verdict = TVerdict::Unknown;
            hint.PointsProven = false;
            hint.Moves.clear();
        }
        return hint;
    }
};

THintRun::THintRun(const TGame& table, std::size_t bytes, const TKeySet& avoid,
                   const TKeySet& keepOff)
    : Impl_(std::make_unique<TImpl>(table, bytes, avoid, keepOff)) {}

THintRun::~THintRun() = default;

bool THintRun::Decided() const {
    std::lock_guard lock(Impl_->Mutex);
    return Impl_->Finished();
}

THintResult THintRun::Search(double seconds, std::uint64_t maxStates, unsigned threads,
                             const std::atomic<bool>* cancel) {
    TImpl& m = *Impl_;
    std::lock_guard call(m.CallMutex);
    const TClock::time_point begin = TClock::now();
    const TClock::time_point deadline = begin + std::chrono::duration_cast<TClock::duration>(
                                                    std::chrono::duration<double>(seconds));
    const unsigned n = ThreadCount(threads);
    {
        std::lock_guard lock(m.Mutex);
        m.Stop = false;
        m.MaxStates = maxStates;
        m.OutOfStates = false;
        m.Lookahead = std::max<std::uint64_t>(32, 4 * n);
    }
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < n; ++i) helpers.emplace_back([&] { m.Work(deadline, cancel); });
    m.Work(deadline, cancel);
    for (std::thread& t : helpers) t.join();
    std::lock_guard lock(m.Mutex);
    m.Replay();
    m.Seconds += std::chrono::duration<double>(TClock::now() - begin).count();
    return m.Result(cancel != nullptr && cancel->load());
}

}  // namespace velmora
