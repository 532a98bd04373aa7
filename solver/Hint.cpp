// The hint search: the searches of the open ace choices take turns a slice at a time, so
// that a win in any of them is found about as soon as it would be alone, and the clock and
// the stop flag are looked at between slices.
#include "solver/Hint.h"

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

THintResult FindHint(const TGame& table, const THintBudget& budget,
                     const std::atomic<bool>* cancel) {
    const TClock::time_point deadline =
        TClock::now() +
        std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(budget.Seconds));
    const std::vector<TStart> starts = StartsOf(table);
    const std::size_t n = starts.size();
    TTransTable shared(budget.Bytes / 2);
    const TSearchMemory memory{budget.Bytes / (4 * n), budget.Bytes / (4 * n)};
    std::atomic<int> best{0};
    std::vector<std::unique_ptr<TChoiceSearch>> searches;
    for (std::size_t i = 0; i < n; ++i)
        searches.push_back(std::make_unique<TChoiceSearch>(
            starts[i].Table, TSearchKind::Solver, shared, SaltOf(0, i, 0), memory, i + 1, best));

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
            bool running = false;
            for (std::size_t i = 0; i < n; ++i) {
                TChoiceSearch& search = *searches[i];
                if (search.Status() != TSearchStatus::Running) continue;
                running = true;
                if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
                    hint.Cancelled = true;
                    return -1;
                }
                if (TClock::now() >= deadline || states() >= budget.MaxStates) return -1;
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

}  // namespace velmora
