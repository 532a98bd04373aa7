// The search by steps that each make a run longer.
#include "solver/Planner.h"

#include <algorithm>
#include <numeric>

#include "engine/Rules.h"
#include "solver/Bound.h"

namespace velmora {

namespace {

// A step has at most this many moves, and the search for one makes at most StepMoves.
constexpr int StepDepth = 12;
constexpr std::uint64_t StepMoves = 200'000;
// Of the steps from a table, the best so many are tried.
constexpr std::size_t StepsKept = 8;
// The search starts again from the start, with the steps of equal worth in another order,
// after so many moves times the start's Luby number.
constexpr std::uint64_t RestartMoves = 200'000;

}  // namespace

TPlanner::TPlanner(const TGame& start, const TKeySet* avoid)
    : Avoid_(avoid != nullptr && !avoid->empty() ? avoid : nullptr), Start_(start) {
    RestartAt_ = RestartMoves;
    const TSearchBoard board(start);
    Best_ = board.Points();
    if (Best_ == 100) {
        Status_ = TSearchStatus::Won;
        return;
    }
    Push(board, 0);
    if (Stack_.empty()) Status_ = TSearchStatus::Exhausted;
}

bool TPlanner::Avoided(const TSearchBoard& board) const {
    return Avoid_ != nullptr && Avoid_->count(board.Key(false, TKey{})) > 0;
}

void TPlanner::Push(const TSearchBoard& board, std::size_t wayLength) {
    if (!Seen_.insert(board.Key(false, TKey{})).second) return;
    if (board.Points() > Best_) {
        Best_ = board.Points();
        BestMoves_.assign(Way_.begin(), Way_.begin() + static_cast<std::ptrdiff_t>(wayLength));
        if (Best_ == 100) {
            Status_ = TSearchStatus::Won;
            return;
        }
    }
    if (PointsBound(board.Game()) < 100) return;  // no win under it
    Stack_.push_back(TNode{board, {}, 0, wayLength});
    FindSteps(Stack_.back());
}

bool TPlanner::Probe(TSearchBoard& board, int left, int points) {
    bool goOn = true;
    ForEachLegalMove(board.Game(), [&](TPlace from, int gapIdx) {
        if (!goOn || board.Run(from.Row) > from.Col) return;  // a run's cards stay
        if (ProbeLeft_ == 0) {
            goOn = false;
            return;
        }
        --ProbeLeft_;
        ++States_;
        const TPlace to = board.Move(from, gapIdx);
        if (!Avoided(board)) {
            Probing_.push_back(TMove{from, to});
            if (board.Points() > points) {
                if (FoundKeys_.insert(board.Key(false, TKey{})).second) {
                    Found_.push_back(Probing_);
                    FoundPoints_.push_back(board.Points());
                }
            } else if (left > 1) {
                // A table met before with as many moves left or more holds nothing new.
                auto [it, fresh] = Met_.try_emplace(board.Key(false, TKey{}), left - 1);
                if (fresh || it->second < left - 1) {
                    it->second = left - 1;
                    goOn = Probe(board, left - 1, points);
                }
            }
            Probing_.pop_back();
        }
        board.Undo(to, gapIdx);
    });
    return goOn;
}

void TPlanner::FindSteps(TNode& node) {
    Found_.clear();
    FoundPoints_.clear();
    FoundKeys_.clear();
    ProbeLeft_ = StepMoves;
    TSearchBoard board = node.Board;
    for (int depth = 1; depth <= StepDepth && Found_.empty(); ++depth) {
        Met_.clear();
        Probing_.clear();
        if (!Probe(board, depth, node.Board.Points())) break;
    }
    // The steps that gain the most points first, then the shortest, then as found.
    std::vector<std::size_t> order(Found_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::vector<std::uint64_t> draw(Found_.size());
    for (std::uint64_t& d : draw) d = Restarts_ == 0 ? 0 : Rng_();
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (FoundPoints_[a] != FoundPoints_[b]) return FoundPoints_[a] > FoundPoints_[b];
        if (Found_[a].size() != Found_[b].size()) return Found_[a].size() < Found_[b].size();
        return draw[a] < draw[b];
    });
    if (order.size() > StepsKept) {
        order.resize(StepsKept);
        Cut_ = true;
    }
    for (std::size_t i : order) node.Steps.push_back(std::move(Found_[i]));
}

TSearchStatus TPlanner::Run(std::uint64_t moves) {
    const std::uint64_t until = States_ + moves;
    while (Status_ == TSearchStatus::Running && States_ < until) {
        if (States_ >= RestartAt_) {
            ++Restarts_;
            RestartAt_ = States_ + RestartMoves * Luby(Restarts_ + 1);
            Rng_.seed(0x9E3779B97F4A7C15ull * Restarts_);
            Stack_.clear();
            Seen_.clear();
            Cut_ = false;
            Way_.clear();
            Push(TSearchBoard(Start_), 0);
            continue;
        }
        if (Stack_.empty()) {
            // Nothing left under this start. Another order changes only which steps are
            // kept where more were found than are kept.
            if (!Cut_) {
                Status_ = TSearchStatus::Exhausted;
                break;
            }
            RestartAt_ = States_;
            continue;
        }
        TNode& node = Stack_.back();
        if (node.Next == node.Steps.size()) {
            Stack_.pop_back();
            continue;
        }
        const std::vector<TMove>& step = node.Steps[node.Next++];
        TSearchBoard board = node.Board;
        Way_.resize(node.WayLength);
        for (const TMove& m : step) {
            board.Move(m.From, FindTarget(board.Game(), m.From, m.To));
            Way_.push_back(m);
        }
        Push(board, Way_.size());
    }
    return Status_;
}

}  // namespace velmora
