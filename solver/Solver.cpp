// The run over many games: worker threads take turns on the searches of the games being
// searched, a slice of moves at a time, so that the eight ace choices of a game advance
// side by side even on two cores, and a game ends as soon as one of them is won.
#include "solver/Solver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/Rules.h"
#include "solver/Search.h"
#include "solver/TransTable.h"

namespace velmora {

namespace {

using TClock = std::chrono::steady_clock;

double SecondsSince(TClock::time_point t) {
    return std::chrono::duration<double>(TClock::now() - t).count();
}

// One game being searched: its eight ace choices with their searches.
struct TActiveGame {
    std::int32_t Game = 0;
    std::optional<TBoard> DealtTable;  // of a random game's position
    std::uint64_t Order = 0;           // position in the run
    bool FromPosition = false;
    std::size_t MovesBefore = 0;
    std::vector<TAceChoice> Choices;
    std::vector<std::pair<TPlace, TPlace>> AcePlaces;  // of each choice, to click
    std::vector<TGame> Starts;
    // The tables of the position's own moves, which the answer must not go back to; emptied
    // when no win avoids them, and the searches begin again without them.
    TKeySet Avoid;
    std::size_t TableBytes = 0;
    TSearchMemory Memory;
    std::uint64_t StatesBefore = 0;  // of the searches that avoided them
    std::unique_ptr<TTransTable> Table;
    std::atomic<int> Best{0};
    std::vector<std::uint64_t> Seeds;
    std::vector<std::unique_ptr<TChoiceSearch>> Searches;
    std::vector<TSearchStatus> Status;
    std::vector<char> Lost;  // of each search, as Status: no win left in it
    std::vector<std::uint64_t> States;
    std::vector<char> Busy;
    int Running = 0;
    std::size_t NextChoice = 0;
    TClock::time_point Start;
    TClock::time_point Deadline;
    std::uint64_t WinStates = UINT64_MAX;  // the fewest states a won search took
    std::uint64_t ExhaustiveStates = 0;    // of the slices run wholly in an exhaustive phase
    double ExhaustiveSeconds = 0;
    double LostAt = -1;  // seconds from Start to when every search was lost
    bool Done = false;
    bool TimeUp = false;

    // Every search avoids the position's own tables and none of them can win: the verdict
    // is not theirs to give, and they are to begin again without the tables.
    bool AvoidingLost() const {
        return !Avoid.empty() && WinStates == UINT64_MAX &&
               std::all_of(Lost.begin(), Lost.end(), [](char l) { return l != 0; });
    }

    void NoteLost() {
        if (LostAt < 0 && std::all_of(Lost.begin(), Lost.end(), [](char l) { return l != 0; }))
            LostAt = SecondsSince(Start);
    }
};

// What the searches of a finished game found, taken out before their memory goes back;
// start is the table the moves begin from.
TGameResult Collect(const TActiveGame& g, TGame& start) {
    TGameResult r;
    r.Game = g.Game;
    r.Table = g.DealtTable;
    r.FromPosition = g.FromPosition;
    r.MovesBefore = g.MovesBefore;
    r.Seconds = SecondsSince(g.Start);
    r.States = g.StatesBefore;
    for (std::uint64_t s : g.States) r.States += s;
    int pick = -1;
    bool allExhausted = true;
    bool allLost = true;
    for (std::size_t i = 0; i < g.Searches.size(); ++i) {
        if (g.Status[i] == TSearchStatus::Won && g.States[i] == g.WinStates && pick < 0)
            pick = static_cast<int>(i);
        if (g.Status[i] != TSearchStatus::Exhausted) allExhausted = false;
        // Lost while avoiding the position's own tables is no verdict (the time ran out
        // before the searches could begin again without them).
        if (!g.Lost[i] || !g.Avoid.empty()) allLost = false;
        if (g.Status[i] == TSearchStatus::OutOfMemory) r.OutOfMemory = true;
    }
    if (pick < 0) {
        for (std::size_t i = 0; i < g.Searches.size(); ++i)
            if (pick < 0 || g.Searches[i]->Best() > g.Searches[pick]->Best())
                pick = static_cast<int>(i);
    }
    const TChoiceSearch& s = *g.Searches[pick];
    r.Verdict = s.Status() == TSearchStatus::Won ? TVerdict::Winnable
                : allLost                        ? TVerdict::NotWinnable
                                                 : TVerdict::Unknown;
    r.PointsProven = r.Verdict == TVerdict::NotWinnable && allExhausted;
    r.DecidedSeconds = r.Verdict == TVerdict::NotWinnable ? g.LostAt : r.Seconds;
    r.ExhaustiveStates = g.ExhaustiveStates;
    r.ExhaustiveSeconds = g.ExhaustiveSeconds;
    if (r.Verdict == TVerdict::Winnable || r.PointsProven || g.TimeUp) r.OutOfMemory = false;
    r.Points = s.Best();
    r.Aces = g.Choices[pick];
    r.FirstAce = g.AcePlaces[static_cast<std::size_t>(pick)].first;
    r.SecondAce = g.AcePlaces[static_cast<std::size_t>(pick)].second;
    start = g.Starts[static_cast<std::size_t>(pick)];
    r.Moves = s.BestMoves();
    return r;
}

// The tool's own check of an answer, once shortened: the moves, made by the engine from the
// table the search began at, must reach the points claimed.
void Check(TGameResult& r, const TGame& start) {
    r.Moves = ShortenMoves(start, r.Moves);
    const TReplay replay = ReplayMoves(start, r.Moves);
    if (!replay.Legal)
        r.Error = "the answer does not replay: " + replay.Error;
    else if (replay.Points != r.Points)
        r.Error = "the answer reaches " + std::to_string(replay.Points) + " points, not " +
                  std::to_string(r.Points);
    r.Cards = replay.Cards;
}

class TRun {
public:
    explicit TRun(const TSolveOptions& options) : Options_(options) {
        Threads_ = ThreadCount(options.Threads);
        // Enough games at once to keep every thread busy with eight choices each.
        ActiveMax_ = std::max<std::size_t>(1, (Threads_ + AceChoiceCount - 1) / AceChoiceCount);
        if (!options.Positions.empty()) {
            Total_ = options.Positions.size();
        } else {
            for (const TGameRange& range : options.Games)
                if (range.To >= range.From)
                    Total_ += static_cast<std::uint64_t>(range.To - range.From) + 1;
        }
    }

    void Go(const std::function<void(const TGameResult&)>& onResult,
            const std::function<void(const TProgress&)>& onProgress) {
        Begin_ = TClock::now();
        {
            std::lock_guard lock(Mutex_);
            Activate();
        }
        std::vector<std::thread> workers;
        for (unsigned i = 0; i < Threads_; ++i) workers.emplace_back([this] { Work(); });
        auto lastProgress = TClock::now();
        std::unique_lock lock(Mutex_);
        while (Reported_ < Total_ && Failure_.empty()) {
            Changed_.wait_for(lock, std::chrono::milliseconds(200));
            while (!Ready_.empty() && Ready_.begin()->first == Reported_) {
                TGameResult r = std::move(Ready_.begin()->second);
                Ready_.erase(Ready_.begin());
                ++Reported_;
                lock.unlock();
                try {
                    onResult(r);
                } catch (const std::exception& e) {
                    // The answer could not be handed on (its output is lost): stop here.
                    lock.lock();
                    Failure_ = e.what();
                    break;
                }
                lock.lock();
            }
            if (onProgress && SecondsSince(lastProgress) >= 1.0 && Reported_ < Total_) {
                lastProgress = TClock::now();
                TProgress p = ProgressNow();
                lock.unlock();
                onProgress(p);
                lock.lock();
            }
        }
        Stop_ = true;
        Changed_.notify_all();
        lock.unlock();
        for (std::thread& t : workers) t.join();
        if (!Failure_.empty()) throw std::runtime_error(Failure_);
    }

private:
    // Takes the next game numbers into the search while there is room.
    void Activate() {
        while (Active_.size() < ActiveMax_ && Started_ < Total_) {
            auto g = std::make_unique<TActiveGame>();
            const TPlayRecord record = NextProblem();
            g->Game = record.Game;
            g->DealtTable = record.Table;
            g->Order = Started_++;
            g->FromPosition = !Options_.Positions.empty();
            g->MovesBefore = record.Moves.size();
            const auto played = ReplayRecord(record);
            if (const auto* error = std::get_if<std::string>(&played))
                throw std::invalid_argument(*error);
            const TGame& table = std::get<TGame>(played);
            const TGame dealt = DealtTableOf(record);
            g->Avoid = PositionTables(record);
            const std::size_t perGame = Options_.Budget.Bytes / ActiveMax_;
            g->TableBytes = perGame / 2;
            g->Table = std::make_unique<TTransTable>(g->TableBytes);
            g->Memory =
                TSearchMemory{perGame / (4 * AceChoiceCount), perGame / (4 * AceChoiceCount)};
            const TSearchMemory& memory = g->Memory;
            // The choices the position leaves open, each from the table it gives.
            for (const TOpenChoice& open : OpenAceChoices(table)) {
                const int c = open.Index;
                const TAceChoice choice = AceChoiceOf(c);
                std::pair<TPlace, TPlace> places{AcePlace(dealt, choice.First),
                                                 AcePlace(dealt, choice.Second)};
                if (!record.Aces.empty()) places.first = record.Aces[0].Place;
                if (record.Aces.size() > 1) places.second = record.Aces[1].Place;
                const TGame& start = open.Start;
                g->Choices.push_back(choice);
                g->AcePlaces.push_back(places);
                g->Starts.push_back(start);
                const std::uint64_t seed = static_cast<std::uint64_t>(g->Game) * 8 + c;
                g->Seeds.push_back(seed);
                g->Searches.push_back(std::make_unique<TChoiceSearch>(
                    g->Starts.back(), *g->Table, SaltOf(static_cast<std::uint64_t>(g->Game), c, 0),
                    memory, seed, g->Best, &g->Avoid));
                g->Status.push_back(g->Searches.back()->Status());
                g->Lost.push_back(g->Searches.back()->Lost());
                g->States.push_back(0);
                g->Busy.push_back(0);
            }
            if (g->Searches.empty()) throw std::invalid_argument("no ace choice is left open");
            g->Start = TClock::now();
            g->NoteLost();
            g->Deadline = g->Start + std::chrono::duration_cast<TClock::duration>(
                                         std::chrono::duration<double>(Options_.Budget.Seconds));
            Active_.push_back(std::move(g));
        }
    }

    // The next game number (as a record with no ace played yet) or the next position.
    TPlayRecord NextProblem() {
        if (!Options_.Positions.empty()) return Options_.Positions[NextInRange_++];
        for (;;) {
            const TGameRange& range = Options_.Games[RangeIndex_];
            if (range.To >= range.From &&
                NextInRange_ <= static_cast<std::uint64_t>(range.To - range.From)) {
                TPlayRecord record;
                record.Game = static_cast<std::int32_t>(range.From +
                                                        static_cast<std::int64_t>(NextInRange_++));
                return record;
            }
            ++RangeIndex_;
            NextInRange_ = 0;
        }
    }

    void Work() {
        std::unique_lock lock(Mutex_);
        while (!Stop_) {
            // A game can be decided with none of its searches running (at its deadline, or
            // when a search ends as it is made): finish it here.
            const auto idle = std::find_if(Active_.begin(), Active_.end(), [this](const auto& g) {
                if (g->Running > 0) return false;
                Judge(*g);
                return g->Done;
            });
            if (idle != Active_.end()) {
                Finish(lock, idle->get());
                continue;
            }
            TActiveGame* game = nullptr;
            std::size_t choice = 0;
            // Round robin over the games, and over the ace choices within each.
            for (std::size_t k = 0; k < Active_.size() && game == nullptr; ++k) {
                TActiveGame& g = *Active_[(NextGame_ + k) % Active_.size()];
                if (g.Done) continue;
                for (std::size_t j = 0; j < g.Searches.size(); ++j) {
                    const std::size_t c = (g.NextChoice + j) % g.Searches.size();
                    if (!g.Busy[c] && g.Status[c] == TSearchStatus::Running &&
                        g.States[c] < g.WinStates && !g.AvoidingLost()) {
                        game = &g;
                        choice = c;
                        g.NextChoice = c + 1;
                        NextGame_ = (NextGame_ + k + 1) % Active_.size();
                        break;
                    }
                }
            }
            if (game == nullptr) {
                Changed_.wait(lock);
                continue;
            }
            game->Busy[choice] = 1;
            ++game->Running;
            TChoiceSearch& search = *game->Searches[choice];
            lock.unlock();
            const bool exhaustive = search.Exhaustive();
            const std::uint64_t statesBefore = search.States();
            const TClock::time_point sliceStart = TClock::now();
            TSearchStatus status;
            try {
                status = search.Run(SliceMoves);
            } catch (const std::exception& e) {
                lock.lock();
                Failure_ = std::string("search failed: ") + e.what();
                --game->Running;
                Changed_.notify_all();
                return;
            }
            const double sliceSeconds = SecondsSince(sliceStart);
            lock.lock();
            game->Busy[choice] = 0;
            --game->Running;
            game->Status[choice] = status;
            game->Lost[choice] = search.Lost();
            game->NoteLost();
            game->States[choice] = search.States();
            if (exhaustive) {
                game->ExhaustiveStates += search.States() - statesBefore;
                game->ExhaustiveSeconds += sliceSeconds;
            }
            Judge(*game);
            if (game->Done && game->Running == 0) Finish(lock, game);
            Changed_.notify_all();
        }
    }

    // A game is done when every search has ended, at its deadline, or once an ace choice is
    // won and no other can still win in fewer states (a search that is lost cannot, though it
    // goes on for the most points). The answer is then the win found in the
    // fewest states (the first choice of those): each search goes the same way in every run,
    // so the answer does not depend on the number of threads or on which thread was quicker
    // (an exhaustive phase, which leaves out tables by the best points of all choices, is the
    // exception).
    void Judge(TActiveGame& g) const {
        bool running = false;
        for (std::size_t i = 0; i < g.Status.size(); ++i) {
            if (g.Status[i] == TSearchStatus::Won) g.WinStates = std::min(g.WinStates, g.States[i]);
            if (g.Status[i] == TSearchStatus::Running) running = true;
        }
        bool couldWinSooner = false;
        for (std::size_t i = 0; i < g.Status.size(); ++i)
            if (g.Status[i] == TSearchStatus::Running && !g.Lost[i] && g.States[i] < g.WinStates)
                couldWinSooner = true;
        // No win avoids the position's own tables: once no slice of the game runs (none is
        // started meanwhile), its searches begin again without them.
        if (!g.Done && g.AvoidingLost()) {
            if (g.Running == 0) SearchAgainWithoutAvoid(g);
            running = true;
            couldWinSooner = true;
        }
        // Without a win, searches that are lost go on for the most points while time lasts.
        if (!running || (g.WinStates != UINT64_MAX && !couldWinSooner)) g.Done = true;
        if (!g.Done && TClock::now() >= g.Deadline) {
            g.Done = true;
            g.TimeUp = true;
        }
    }

    // No win avoids the position's own tables: the searches begin again from the same starts
    // without them, in the time left, for the verdict and the most points of every table.
    // Called with no search of the game running.
    static void SearchAgainWithoutAvoid(TActiveGame& g) {
        g.Avoid.clear();
        for (std::uint64_t s : g.States) g.StatesBefore += s;
        g.Searches.clear();
        g.Table.reset();  // its memory goes back before the new table takes its own
        g.Table = std::make_unique<TTransTable>(g.TableBytes);
        g.Best = 0;
        for (std::size_t i = 0; i < g.Starts.size(); ++i) {
            g.Searches.push_back(std::make_unique<TChoiceSearch>(
                g.Starts[i], *g.Table, SaltOf(static_cast<std::uint64_t>(g.Game), i, 1), g.Memory,
                g.Seeds[i], g.Best));
            g.Status[i] = g.Searches.back()->Status();
            g.Lost[i] = g.Searches.back()->Lost();
            g.States[i] = 0;
        }
        g.LostAt = -1;
        g.NoteLost();
    }

    void Finish(std::unique_lock<std::mutex>& lock, TActiveGame* game) {
        const auto it = std::find_if(Active_.begin(), Active_.end(),
                                     [game](const auto& a) { return a.get() == game; });
        TGame start;
        TGameResult r = Collect(**it, start);
        const std::uint64_t order = (*it)->Order;
        Active_.erase(it);  // its memory goes back before the next game takes its own
        NextGame_ = 0;
        try {
            Activate();
        } catch (const std::exception& e) {
            Failure_ = std::string("a game could not be set up: ") + e.what();
        }
        Changed_.notify_all();
        lock.unlock();
        std::string failure;
        try {
            Check(r, start);
        } catch (const std::exception& e) {
            failure = std::string("checking the answer failed: ") + e.what();
        }
        lock.lock();
        if (!failure.empty() && Failure_.empty()) Failure_ = failure;
        Ready_.emplace(order, std::move(r));
    }

    TProgress ProgressNow() const {
        TProgress p;
        p.GamesDone = Reported_ + Ready_.size();
        p.GamesTotal = Total_;
        p.Seconds = SecondsSince(Begin_);
        for (const auto& g : Active_) {
            p.Searching.push_back(g->Game);
            for (std::size_t i = 0; i < g->Status.size(); ++i) {
                p.States += g->States[i];
                if (g->Status[i] == TSearchStatus::Running) ++p.OpenChoices;
            }
        }
        return p;
    }

    const TSolveOptions& Options_;
    unsigned Threads_ = 1;
    std::size_t ActiveMax_ = 1;
    std::uint64_t Total_ = 0;
    std::uint64_t Started_ = 0;
    std::uint64_t Reported_ = 0;
    std::size_t RangeIndex_ = 0;
    std::uint64_t NextInRange_ = 0;
    std::size_t NextGame_ = 0;
    TClock::time_point Begin_;

    std::mutex Mutex_;
    std::condition_variable Changed_;
    std::vector<std::unique_ptr<TActiveGame>> Active_;
    std::map<std::uint64_t, TGameResult> Ready_;
    std::string Failure_;
    bool Stop_ = false;
};

}  // namespace

unsigned ThreadCount(unsigned threads) {
    if (threads > 0) return threads;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? cores : 1;
}

void SolveGames(const TSolveOptions& options,
                const std::function<void(const TGameResult&)>& onResult,
                const std::function<void(const TProgress&)>& onProgress) {
    TRun run(options);
    run.Go(onResult, onProgress);
}

TPositionResult SolvePosition(const TGame& position, std::size_t bytes, std::uint64_t maxStates) {
    TTransTable table(bytes / 2);
    std::atomic<int> best{0};
    TChoiceSearch search(position, table, SaltOf(0, 0, 0), TSearchMemory{bytes / 4, bytes / 4}, 1,
                         best);
    // Never a slice past maxStates: a small budget stops the search where it says.
    while (search.Status() == TSearchStatus::Running && search.States() < maxStates)
        search.Run(std::min<std::uint64_t>(SliceMoves, maxStates - search.States()));
    TPositionResult r;
    r.Verdict = search.Status() == TSearchStatus::Won ? TVerdict::Winnable
                : search.Lost()                       ? TVerdict::NotWinnable
                                                      : TVerdict::Unknown;
    r.PointsProven = search.Status() == TSearchStatus::Exhausted;
    r.Points = search.Best();
    r.Moves = search.BestMoves();
    r.States = search.States();
    return r;
}

}  // namespace velmora
