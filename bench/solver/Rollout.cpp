// Nested rollouts over steps beside the restarts.
#include "bench/solver/Rollout.h"

#include <time.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <numeric>
#include <random>
#include <unordered_map>

#include "engine/Rules.h"
#include "engine/TableKey.h"
#include "solver/Bound.h"
#include "solver/Search.h"
#include "solver/TransTable.h"

namespace velmora {

namespace {

// A step has at most this many moves, and the search for one makes at most StepMoves.
constexpr int StepDepth = 12;
constexpr std::uint64_t StepMoves = 20'000;
// Of the steps from a table, the best so many are offered to the policy.
constexpr std::size_t StepsKept = 12;
// The tables whose steps are kept for the next rollouts that reach them.
constexpr std::size_t CachedTables = 200'000;
// How far one adaptation moves a weight, which is the exponent of a step's odds.
constexpr double Alpha = 1.0;

// The difference of two readings means something only when both are taken on the same thread, so
// the whole solve, search turns included, stays on its caller's thread.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Folds v into h so that order counts: the same moves made in another order give another code.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xBF58476D1CE4E5B9ull;
}

struct TStep {
    std::vector<TMove> Moves;
    std::uint64_t Code = 0;  // the cards moved and where they went, whatever the table
    int Points = 0;
};

using TPolicy = std::unordered_map<std::uint64_t, double>;

// One step of a rollout: the codes offered and the one taken.
struct TChoice {
    std::vector<std::uint64_t> Codes;
    std::size_t Taken = 0;
};

// Score starts below what a played rollout can score, so the first result replaces an empty best.
struct TRollout {
    int Score = -1;
    std::vector<TChoice> Choices;
};

class TNrpa {
public:
    // slice is called after every SliceMoves moves of the rollouts; it returns false to stop.
    TNrpa(const TGame& start, std::function<bool()> slice)
        : Start_(start), Slice_(std::move(slice)) {}

    // One search of the given level from a fresh policy; false once stopped or won.
    bool Run(int level, int iterations, std::uint64_t seed) {
        Rng_.seed(seed);
        Iterations_ = iterations;
        TPolicy policy;
        Search(level, policy);
        return !Stopped_;
    }

    bool Won() const { return !Win_.empty(); }
    const std::vector<TMove>& Win() const { return Win_; }
    std::uint64_t Moves() const { return Moves_; }
    int Best() const { return Best_; }
    std::uint64_t Rollouts() const { return Rollouts_; }

private:
    // Charges moves to the current turn and hands control to Slice_ when the turn is used up.
    // NextSlice_ starts at 0, so the first call already triggers one; a large charge may trigger
    // several. Slice_ runs in the middle of a rollout, so it must not touch this object.
    void Count(std::uint64_t moves) {
        Moves_ += moves;
        while (!Stopped_ && Moves_ >= NextSlice_) {
            NextSlice_ += SliceMoves;
            if (!Slice_()) Stopped_ = true;
        }
    }

    // Level 0 is one rollout; a level above runs Iterations_ searches of the level below, so level
    // 2 with 24 iterations plays up to 24 * 24 = 576 rollouts.
    TRollout Search(int level, TPolicy& policy) {
        if (level == 0) return Rollout(policy);
        TRollout best;
        for (int i = 0; i < Iterations_ && !Stopped_; ++i) {
            // The lower level adapts its own copy; this level's policy moves only through Adapt
            // below.
            TPolicy inner = policy;
            TRollout r = Search(level - 1, inner);
            // On equal scores the newer sequence wins, so the policy is not tied to the first one
            // found.
            if (r.Score >= best.Score) best = std::move(r);
            Adapt(policy, best);
        }
        return best;
    }

    // Raises the codes taken in best and lowers those offered beside them by their probability.
    // The probabilities come from the old policy while next collects the changes, so the choices
    // do not influence each other's step. With two codes of weight 0 and the first taken, z is 2:
    // the first gains 1 - 0.5 = 0.5 and the other loses 0.5.
    static void Adapt(TPolicy& policy, const TRollout& best) {
        TPolicy next = policy;
        for (const TChoice& c : best.Choices) {
            next[c.Codes[c.Taken]] += Alpha;
            double z = 0;
            for (std::uint64_t code : c.Codes) z += std::exp(Weight(policy, code));
            for (std::uint64_t code : c.Codes)
                next[code] -= Alpha * std::exp(Weight(policy, code)) / z;
        }
        policy = std::move(next);
    }

    // A code not yet in the policy weighs 0, so its factor in the draw is exp(0) = 1.
    static double Weight(const TPolicy& policy, std::uint64_t code) {
        const auto it = policy.find(code);
        return it == policy.end() ? 0.0 : it->second;
    }

    TRollout Rollout(const TPolicy& policy) {
        TRollout r;
        TSearchBoard board(Start_);
        std::vector<TMove> way;
        for (;;) {
            // Tested before Stopped_, so a win completed by the very moves whose Count ended the
            // budget is still recorded.
            if (board.Points() == 100) {
                Win_ = way;
                Stopped_ = true;
                break;
            }
            const std::vector<TStep>& steps = StepsOf(board);
            if (steps.empty() || Stopped_) break;
            TChoice choice;
            std::vector<double> weights;
            double sum = 0;
            for (const TStep& s : steps) {
                choice.Codes.push_back(s.Code);
                weights.push_back(std::exp(Weight(policy, s.Code)));
                sum += weights.back();
            }
            double draw = std::uniform_real_distribution<double>(0, sum)(Rng_);
            // Walks the weights until the draw falls inside one. For weights 1, 2, 1 and a draw of
            // 2.5, the first is subtracted, 1.5 is below 2, and k is 1. The bound on k keeps the
            // last step as the choice if rounding leaves a remainder.
            std::size_t k = 0;
            while (k + 1 < weights.size() && draw >= weights[k]) draw -= weights[k++];
            choice.Taken = k;
            const std::vector<TMove> moves = steps[k].Moves;  // the cache may change below
            for (const TMove& m : moves) {
                // A step stores places, while Move wants a gap's index, which is looked up on the
                // board as it stands at this move.
                board.Move(m.From, FindTarget(board.Game(), m.From, m.To));
                way.push_back(m);
            }
            Count(moves.size());
            r.Choices.push_back(std::move(choice));
        }
        r.Score = board.Points();
        Best_ = std::max(Best_, r.Score);
        ++Rollouts_;
        return r;
    }

    // Returns the steps from a table, best first, from the cache or by deepening one move at a
    // time until a depth finds some. The reference lives in Cache_ and holds only until the next
    // call, which may clear the cache. An empty list ends the rollout and is cached too.
    const std::vector<TStep>& StepsOf(const TSearchBoard& board) {
        const TKey key = board.Key(false, TKey{});
        if (auto it = Cache_.find(key); it != Cache_.end()) return it->second;
        if (Cache_.size() >= CachedTables) Cache_.clear();
        std::vector<TStep>& steps = Cache_[key];
        if (PointsBound(board.Game()) < 100) return steps;  // no win under it
        Found_.clear();
        FoundKeys_.clear();
        // One allowance for all depths together; when it runs out, the steps found so far are kept
        // as the table's answer.
        ProbeLeft_ = StepMoves;
        TSearchBoard probe = board;
        for (int depth = 1; depth <= StepDepth && Found_.empty(); ++depth) {
            Met_.clear();
            Probing_.clear();
            Codes_.clear();
            if (!Probe(probe, depth, board.Points())) break;
        }
        // Probing is charged like played moves, so a turn measures real work; a table found in the
        // cache costs nothing here.
        Count(StepMoves - ProbeLeft_);
        std::stable_sort(Found_.begin(), Found_.end(), [](const TStep& a, const TStep& b) {
            if (a.Points != b.Points) return a.Points > b.Points;
            return a.Moves.size() < b.Moves.size();
        });
        if (Found_.size() > StepsKept) Found_.resize(StepsKept);
        steps = std::move(Found_);
        Found_ = {};
        return steps;
    }

    // Depth-first search of at most left moves for tables with more than points points. Returns
    // false once the allowance is spent. Each move is undone on the way out, also when stopping,
    // so the caller gets its board back unchanged.
    bool Probe(TSearchBoard& board, int left, int points) {
        bool goOn = true;
        ForEachLegalMove(board.Game(), [&](TPlace from, int gapIdx) {
            // ForEachLegalMove is not told to stop, so after goOn turns false the remaining calls
            // return here.
            if (!goOn || board.Run(from.Row) > from.Col) return;  // a run's cards stay
            if (ProbeLeft_ == 0) {
                goOn = false;
                return;
            }
            --ProbeLeft_;
            const TCell card = board.Game().Cell(from);
            const TPlace to = board.Move(from, gapIdx);
            Probing_.push_back(TMove{from, to});
            // Each entry extends the code before it, so the last one stands for the whole path. A
            // card of Rank 3 and Suit 2 going to Col 4, Row 1 adds 14 << 8 | 33 = 3617.
            Codes_.push_back(Mix(Codes_.empty() ? 0 : Codes_.back(),
                                 static_cast<std::uint64_t>(card.Rank * 4 + card.Suit) << 8 |
                                     static_cast<std::uint64_t>(to.Col * 8 + to.Row)));
            if (board.Points() > points) {
                // Paths that end in the same table count as one step, under the first path found.
                if (FoundKeys_.insert(board.Key(false, TKey{})).second)
                    Found_.push_back(TStep{Probing_, Codes_.back(), board.Points()});
            } else if (left > 1) {
                // A table met before with as many moves left or more holds nothing new.
                auto [it, fresh] = Met_.try_emplace(board.Key(false, TKey{}), left - 1);
                if (fresh || it->second < left - 1) {
                    // Written before the recursion, whose insertions may invalidate the iterator;
                    // it also stops paths that come back to this table.
                    it->second = left - 1;
                    goOn = Probe(board, left - 1, points);
                }
            }
            Probing_.pop_back();
            Codes_.pop_back();
            board.Undo(to, gapIdx);
        });
        return goOn;
    }

    TGame Start_;
    std::function<bool()> Slice_;
    std::mt19937_64 Rng_;
    int Iterations_ = 1;
    // Not reset by Run: once set, by a win or by Slice_, it ends the search for good.
    bool Stopped_ = false;
    int Best_ = 0;
    std::uint64_t Rollouts_ = 0;
    std::uint64_t Moves_ = 0;
    std::uint64_t NextSlice_ = 0;
    std::vector<TMove> Win_;
    // Kept from one Run to the next, since the steps depend on the table and not on the policy or
    // the seed.
    std::unordered_map<TKey, std::vector<TStep>, TKeyHash> Cache_;

    std::vector<TMove> Probing_;
    std::vector<std::uint64_t> Codes_;
    std::unordered_map<TKey, int, TKeyHash> Met_;
    std::vector<TStep> Found_;
    TKeySet FoundKeys_;
    std::uint64_t ProbeLeft_ = 0;
};

// Plays the moves on its own copy of the game, apart from the search boards; a move without a
// matching gap fails the check.
bool WinReplays(TGame game, const std::vector<TMove>& moves) {
    for (const TMove& m : moves) {
        const int gapIdx = FindTarget(game, m.From, m.To);
        if (gapIdx < 0) return false;
        MoveCardInModel(game, m.From, gapIdx);
    }
    return Points(game) == 100;
}

}  // namespace

TRolloutResult SolveWithRollouts(const TGame& position, const TRolloutOptions& options) {
    const double begin = ThreadSeconds();
    // Half of the memory goes to the table and a quarter to each part of TSearchMemory: 128, 64
    // and 64 MiB for the default 256.
    TTransTable table(options.Bytes / 2);
    std::atomic<int> best{0};
    TChoiceSearch search(position, table, SaltOf(0, 0, 0),
                         TSearchMemory{options.Bytes / 4, options.Bytes / 4}, 1, best);
    TRolloutResult r;
    bool over = false;
    const auto decided = [&] {
        if (search.Status() == TSearchStatus::Won) {
            r.Verdict = TVerdict::Winnable;
            r.Moves = search.BestMoves();
        } else if (search.Lost()) {
            r.Verdict = TVerdict::NotWinnable;
        }
        return r.Verdict != TVerdict::Unknown;
    };
    // One turn of the search (or the turns before a turn of rollouts); false once decided
    // or out of budget.
    int rolloutTurns = 0;
    // With RolloutTurnsPerSearch 3, two calls return at once and the third runs the search.
    const auto turn = [&] {
        if (ThreadSeconds() - begin >= options.Seconds) over = true;
        if (over) return false;
        if (++rolloutTurns < options.RolloutTurnsPerSearch) return true;
        rolloutTurns = 0;
        for (int k = 0; k < std::max(1, options.SearchTurnsPerRollout) && !over; ++k) {
            // Asked before the first Run as well, since the search may already be finished.
            if (decided() || search.Status() != TSearchStatus::Running ||
                ThreadSeconds() - begin >= options.Seconds) {
                over = true;
                break;
            }
            search.Run(SliceMoves);
            if (decided()) over = true;
        }
        return !over;
    };
    if (!options.Rollouts) {
        while (turn()) {
        }
    } else {
        // The closure is copied, but it captures by reference, so both copies share rolloutTurns,
        // over and r.
        TNrpa nrpa(position, turn);
        // Calling turn between runs keeps the clock checked and the search going even when a run
        // makes no moves.
        for (std::uint64_t seed = 1; turn() && nrpa.Run(options.Level, options.Iterations, seed);
             ++seed) {
        }
        // A verdict from the search takes precedence over a win found by the rollouts.
        if (nrpa.Won() && r.Verdict == TVerdict::Unknown) {
            r.Verdict = TVerdict::Winnable;
            r.ByRollout = true;
            r.Moves = nrpa.Win();
        }
        r.RolloutStates = nrpa.Moves();
        r.RolloutBest = nrpa.Best();
        r.Rollouts = nrpa.Rollouts();
    }
    r.Seconds = ThreadSeconds() - begin;
    if (r.Verdict == TVerdict::Winnable) r.Checked = WinReplays(position, r.Moves);
    // Without a win these are the search's best points; the rollouts' best is reported apart, in
    // RolloutBest.
    r.Points = r.Verdict == TVerdict::Winnable ? 100 : search.Best();
    r.States = search.States();
    return r;
}

}  // namespace velmora
