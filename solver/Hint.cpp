// The hint search: the searches of the open ace choices take turns a slice at a time, so
// that a win in any of them is found about as soon as it would be alone, and the clock and
// the stop flag are looked at between slices.
#include "solver/Hint.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/Rules.h"
#include "solver/Position.h"
#include "solver/TransTable.h"

namespace velmora {

namespace {

using TClock = std::chrono::steady_clock;

// Small enough that a stop request is seen within a millisecond or so.
constexpr std::uint64_t HintSliceMoves = 1 << 12;

struct TStart {
    TGame Table;
    std::vector<TPlace> Aces;
};

std::vector<TStart> StartsOf(const TGame& table) {
    std::vector<TStart> starts;
    switch (AceStageOf(table)) {
        case TAceStage::Complete:
            starts.push_back({table, {}});
            break;
        case TAceStage::FirstAce: {
            const int first = table.AceSuits[0];
            const int other = IsRedSuit(first) ? 2 : 0;
            for (int second : {other, other + 1}) {
                TStart s{table, {table.CardPlaces[AceRank][second][0]}};
                PlaceAces(s.Table, 1, second);
                starts.push_back(std::move(s));
            }
            break;
        }
        case TAceStage::NoAce:
            for (int c = 0; c < AceChoiceCount; ++c) {
                const TAceChoice choice = AceChoiceOf(c);
                TStart s{table,
                         {table.CardPlaces[AceRank][choice.First][0],
                          table.CardPlaces[AceRank][choice.Second][0]}};
                PlaceAces(s.Table, 0, choice.First);
                PlaceAces(s.Table, 1, choice.Second);
                starts.push_back(std::move(s));
            }
            break;
    }
    return starts;
}

// One search of the starts; with avoid, a search for a win that meets none of its tables.
// statesBefore counts against the budget's states already.
THintResult SearchStarts(const std::vector<TStart>& starts, const THintBudget& budget,
                         TClock::time_point deadline, std::uint64_t statesBefore,
                         const std::atomic<bool>* cancel, const TKeySet& avoid) {
    const std::size_t n = starts.size();
    TTransTable shared(budget.Bytes / 2);
    const TSearchMemory memory{budget.Bytes / (4 * n), budget.Bytes / (4 * n)};
    std::atomic<int> best{0};
    std::vector<std::unique_ptr<TChoiceSearch>> searches;
    for (std::size_t i = 0; i < n; ++i)
        searches.push_back(std::make_unique<TChoiceSearch>(starts[i].Table, TSearchKind::Solver,
                                                           shared, SaltOf(0, i, 0), memory, i + 1,
                                                           best, &avoid));

    THintResult hint;
    const auto states = [&] {
        std::uint64_t sum = 0;
        for (const auto& search : searches) sum += search->States();
        return sum;
    };
    // The index of the search that won, or -1 when none has (yet).
    const auto run = [&]() -> int {
        for (std::size_t i = 0; i < n; ++i)  // a table won already
            if (searches[i]->Status() == TSearchStatus::Won) return static_cast<int>(i);
        for (;;) {
            // Avoiding tables, a lost verdict is all that is asked: the most points are those
            // of the search without them that follows.
            if (!avoid.empty() && std::all_of(searches.begin(), searches.end(),
                                              [](const auto& s) { return s->Lost(); }))
                return -1;
            bool running = false;
            for (std::size_t i = 0; i < n; ++i) {
                TChoiceSearch& search = *searches[i];
                if (search.Status() != TSearchStatus::Running) continue;
                running = true;
                if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
                    hint.Cancelled = true;
                    return -1;
                }
                if (TClock::now() >= deadline || statesBefore + states() >= budget.MaxStates)
                    return -1;
                if (search.Run(HintSliceMoves) == TSearchStatus::Won) return static_cast<int>(i);
            }
            if (!running) return -1;
        }
    };
    const int won = run();
    hint.States = states();

    bool allExhausted = true;
    bool allLost = true;
    std::size_t pick = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (searches[i]->Status() != TSearchStatus::Exhausted) allExhausted = false;
        if (!searches[i]->Lost()) allLost = false;
        if (searches[i]->Best() > searches[pick]->Best()) pick = i;
    }
    if (won >= 0) pick = static_cast<std::size_t>(won);
    const TChoiceSearch& s = *searches[pick];
    const TStart& start = starts[pick];
    hint.Verdict = won >= 0  ? TVerdict::Winnable
                   : allLost ? TVerdict::NotWinnable
                             : TVerdict::Unknown;
    hint.PointsProven = hint.Verdict == TVerdict::NotWinnable && allExhausted;
    hint.Points = s.Best();
    hint.Aces = start.Aces;
    // Shortening only leaves tables out of the path, so the answer still meets none of avoid.
    hint.Moves = ShortenMoves(start.Table, s.BestMoves());
    const TReplay replay = ReplayMoves(start.Table, hint.Moves);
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

// The key by which a line knows its tables: the very table and its ace column.
bool SameTable(const TGame& a, TKey aKey, const TGame& b, TKey bKey) {
    return aKey == bKey && a.AceSuits == b.AceSuits;
}

}  // namespace

TAceStage AceStageOf(const TGame& table) {
    switch (PhaseOf(table)) {
        case TPhase::FirstAce:
            return TAceStage::NoAce;
        case TPhase::SecondAce:
            return TAceStage::FirstAce;
        case TPhase::Play:
            break;
    }
    return TAceStage::Complete;
}

THintResult FindHint(const TGame& table, const THintBudget& budget, const std::atomic<bool>* cancel,
                     const TKeySet& passed) {
    const TClock::time_point deadline =
        TClock::now() +
        std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(budget.Seconds));
    const std::vector<TStart> starts = StartsOf(table);
    THintResult hint = SearchStarts(starts, budget, deadline, 0, cancel, passed);
    if (!passed.empty() && hint.Verdict == TVerdict::NotWinnable) {
        // No win avoids the tables passed: the verdict and the most points are those of every
        // table that can be reached.
        const std::uint64_t before = hint.States;
        hint = SearchStarts(starts, budget, deadline, before, cancel, TKeySet{});
        hint.States += before;
    }
    return hint;
}

THintLine::THintLine(const TGame& table, const THintResult& win)
    : Aces_(win.Aces), Moves_(win.Moves) {
    TGame game = table;
    Tables_.push_back(game);
    const int firstHalf = 2 - static_cast<int>(Aces_.size());
    for (std::size_t i = 0; i < Aces_.size(); ++i) {
        PlaceAces(game, firstHalf + static_cast<int>(i), game.Cell(Aces_[i]).Suit);
        Tables_.push_back(game);
    }
    for (const TMove& m : Moves_) {
        MoveCardInModel(game, m.From, FindTarget(game, m.From, m.To));
        Tables_.push_back(game);
    }
    for (const TGame& t : Tables_) Keys_.push_back(TableKey(t));
}

int THintLine::IndexOf(const TGame& table) const {
    const TKey key = TableKey(table);
    for (std::size_t i = 0; i < Tables_.size(); ++i)
        if (SameTable(Tables_[i], Keys_[i], table, key)) return static_cast<int>(i);
    return -1;
}

std::optional<THintResult> THintLine::HintAt(const TGame& table, const TKeySet& passed) const {
    const int k = IndexOf(table);
    if (k < 0) return std::nullopt;
    for (std::size_t j = static_cast<std::size_t>(k) + 1; j < Keys_.size(); ++j)
        if (passed.count(Keys_[j]) > 0) return std::nullopt;
    const std::size_t aces = Aces_.size();
    const std::size_t at = static_cast<std::size_t>(k);
    THintResult hint;
    hint.Verdict = TVerdict::Winnable;
    hint.Points = 100;
    hint.Aces.assign(Aces_.begin() + static_cast<std::ptrdiff_t>(std::min(at, aces)), Aces_.end());
    hint.Moves.assign(Moves_.begin() + static_cast<std::ptrdiff_t>(at > aces ? at - aces : 0),
                      Moves_.end());
    return hint;
}

void THintLine::TakenBack(const TGame& before, TMove move, const TGame& after) {
    const int k = IndexOf(after);
    if (k < static_cast<int>(Aces_.size()) || IndexOf(before) >= 0) return;
    const auto from = static_cast<std::ptrdiff_t>(k);
    const auto movesFrom = from - static_cast<std::ptrdiff_t>(Aces_.size());
    Tables_.erase(Tables_.begin(), Tables_.begin() + from);
    Keys_.erase(Keys_.begin(), Keys_.begin() + from);
    Moves_.erase(Moves_.begin(), Moves_.begin() + movesFrom);
    Tables_.insert(Tables_.begin(), before);
    Keys_.insert(Keys_.begin(), TableKey(before));
    Moves_.insert(Moves_.begin(), move);
    Aces_.clear();
}

}  // namespace velmora
