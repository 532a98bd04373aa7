// The hint search (its threads in HintRun.cpp) and the line of a win it found.
#include "solver/Hint.h"

#include <algorithm>
#include <memory>

#include "engine/Rules.h"
#include "solver/HintRun.h"
#include "solver/Position.h"

namespace velmora {

namespace {

// The key by which a line knows its tables: the very table and its ace column, the two
// copies of a card taken for one (the line's moves go by places, which either copy fits).
bool SameUpToCopies(const TGame& a, TKey aKey, const TGame& b, TKey bKey) {
    return aKey == bKey && a.AceSuits == b.AceSuits;
}

}  // namespace

THintResult FindHint(const TGame& table, const THintBudget& budget, const std::atomic<bool>* cancel,
                     const TKeySet& passed) {
    THintResult hint;
    {
        THintRun run(table, budget.Bytes, passed);
        hint = run.Search(budget.Seconds, budget.MaxStates, budget.Threads, cancel);
    }  // its memory goes back before the search without the tables passed takes its own
    if (!passed.empty() && hint.Verdict == TVerdict::NotWinnable) {
        // No win avoids the tables passed: the verdict and the most points are those of every
        // table that can be reached (a single move beside them keeps off them still).
        const THintResult avoiding = hint;
        THintRun run(table, budget.Bytes, TKeySet{}, passed);
        hint = run.Search(std::max(0.0, budget.Seconds - avoiding.Seconds),
                          budget.MaxStates - std::min(budget.MaxStates, avoiding.States),
                          budget.Threads, cancel);
        hint.States += avoiding.States;
        hint.Seconds += avoiding.Seconds;
    }
    return hint;
}

THintLine::THintLine(const TGame& table, const THintResult& found)
    : Aces_(found.Aces),
      Moves_(found.Moves),
      Verdict_(found.Verdict),
      Points_(found.Verdict == TVerdict::Winnable ? 100 : found.Points),
      PointsProven_(found.PointsProven) {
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
        if (SameUpToCopies(Tables_[i], Keys_[i], table, key)) return static_cast<int>(i);
    return -1;
}

std::optional<THintResult> THintLine::HintAt(const TGame& table, const TKeySet& passed) const {
    const int k = IndexOf(table);
    if (k < 0) return std::nullopt;
    if (Verdict_ != TVerdict::Winnable && static_cast<std::size_t>(k) + 1 == Tables_.size())
        return std::nullopt;
    for (std::size_t j = static_cast<std::size_t>(k) + 1; j < Keys_.size(); ++j)
        if (passed.count(Keys_[j]) > 0) return std::nullopt;
    const std::size_t aces = Aces_.size();
    const std::size_t at = static_cast<std::size_t>(k);
    THintResult hint;
    hint.Verdict = Verdict_;
    hint.Points = Points_;
    hint.PointsProven = PointsProven_;
    hint.Aces.assign(Aces_.begin() + static_cast<std::ptrdiff_t>(std::min(at, aces)), Aces_.end());
    hint.Moves.assign(Moves_.begin() + static_cast<std::ptrdiff_t>(at > aces ? at - aces : 0),
                      Moves_.end());
    return hint;
}

void THintLine::TakenBack(const TGame& before, TMove move, const TGame& after) {
    const int k = IndexOf(after);
    // The cast keeps the comparison signed, so -1 (after is not on the line) returns here too, as
    // does a table whose ace column is incomplete. When before is on the line, HintAt can already
    // answer from it.
    if (k < static_cast<int>(Aces_.size()) || IndexOf(before) >= 0) return;
    const auto from = static_cast<std::ptrdiff_t>(k);
    const auto movesFrom = from - static_cast<std::ptrdiff_t>(Aces_.size());
    // Everything ahead of after goes, then before and move take its place. With 2 aces, 10 moves
    // and k = 5, the 13 tables become 8 and then 9, the moves 7 and then 8.
    Tables_.erase(Tables_.begin(), Tables_.begin() + from);
    Keys_.erase(Keys_.begin(), Keys_.begin() + from);
    Moves_.erase(Moves_.begin(), Moves_.begin() + movesFrom);
    Tables_.insert(Tables_.begin(), before);
    Keys_.insert(Keys_.begin(), TableKey(before));
    Moves_.insert(Moves_.begin(), move);
    // The aces now lie behind the first table; keeping them would shift every index HintAt works
    // out from the table's position.
    Aces_.clear();
}

}  // namespace velmora
