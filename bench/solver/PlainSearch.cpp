// The plain search: a depth-first search over the engine's legal moves with a visited set.
#include "bench/solver/PlainSearch.h"

#include <algorithm>
#include <thread>
#include <variant>
#include <vector>

#include "engine/Rules.h"
#include "solver/Position.h"
#include "solver/Search.h"
#include "solver/TransTable.h"

namespace velmora {

namespace {

using TClock = std::chrono::steady_clock;

struct TFrame {
    // A move with tag 19 and gap 2 is stored as 19 * 8 + 2 = 154; 154 & 7 gives back the gap and
    // 154 >> 3 the tag.
    std::uint16_t Moves[16];  // place index * 8 + gap index, in the engine's order
    std::uint8_t Count = 0;
    std::uint8_t Next = 0;
    TPlace Target;  // where the move last taken from this table put its card
};

void Generate(const TGame& game, TFrame& frame) {
    frame.Count = 0;
    frame.Next = 0;
    ForEachLegalMove(game, [&](TPlace from, int gapIdx) {
        frame.Moves[frame.Count++] = static_cast<std::uint16_t>(TagOf(from) * 8 + gapIdx);
    });
}

}  // namespace

// Goes through every reachable table once, with no bound and no move ordering, until it wins, runs
// out of moves or meets a limit. Half of bytes goes to the visited set and half to the stack,
// which has room for at least 64 frames.
TPositionResult PlainSearch(const TGame& table, std::size_t bytes, std::uint64_t maxStates,
                            TClock::time_point deadline, const std::atomic<bool>* stop) {
    TTransTable visited(bytes / 2);
    const std::size_t maxDepth = std::max<std::size_t>(bytes / 2 / sizeof(TFrame), 64);
    TSearchBoard board(table);
    std::vector<TFrame> stack;
    TPositionResult r;
    r.Points = board.Points();
    // Reads the path from the move last taken in each frame, so it must run before the new table's
    // frame is pushed.
    const auto recordBest = [&] {
        r.Points = board.Points();
        r.Moves.clear();
        for (const TFrame& f : stack)
            r.Moves.push_back(TMove{PlaceOfTag(f.Moves[f.Next - 1] >> 3), f.Target});
    };
    bool outOfMemory = visited.Insert(board.Key(false, TKey{})) == TTransTable::TInsert::Full;
    if (!outOfMemory && r.Points < 100) {
        stack.emplace_back();
        Generate(board.Game(), stack.back());
    }
    while (!stack.empty() && r.Points < 100 && !outOfMemory && r.States < maxStates) {
        // The clock and the stop flag are read only when the state count is a multiple of 4096,
        // beginning at 0, to keep their cost out of most steps.
        if ((r.States & 4095) == 0 &&
            (TClock::now() >= deadline || (stop != nullptr && stop->load())))
            break;
        TFrame& frame = stack.back();
        if (frame.Next == frame.Count) {
            stack.pop_back();
            if (!stack.empty()) {
                // The table just left was reached by the parent's last move, so that is the one to
                // take back; the root has no parent and nothing to undo.
                const TFrame& parent = stack.back();
                board.Undo(parent.Target, parent.Moves[parent.Next - 1] & 7);
            }
            continue;
        }
        const std::uint16_t move = frame.Moves[frame.Next++];
        const int gapIdx = move & 7;
        frame.Target = board.Move(PlaceOfTag(move >> 3), gapIdx);
        ++r.States;
        const TTransTable::TInsert entered = visited.Insert(board.Key(false, TKey{}));
        // A seen table is just skipped, but a full set or a stack at its limit ends the search,
        // because tables left out would make a lost verdict unfounded.
        if (entered != TTransTable::TInsert::New || stack.size() >= maxDepth) {
            board.Undo(frame.Target, gapIdx);
            outOfMemory = entered == TTransTable::TInsert::Full || stack.size() >= maxDepth;
            continue;
        }
        if (board.Points() > r.Points) recordBest();
        if (r.Points == 100) break;
        stack.emplace_back();
        Generate(board.Game(), stack.back());
    }
    // An empty stack proves a loss, and the best points with it, only if memory never ran out. A
    // search stopped by time, by the flag or by maxStates gets no verdict here.
    if (r.Points == 100) {
        r.Verdict = TVerdict::Winnable;
    } else if (stack.empty() && !outOfMemory) {
        r.Verdict = TVerdict::NotWinnable;
        r.PointsProven = true;
    }
    return r;
}

// Solves each open ace choice as a separate job and joins the results. One deadline holds for all
// jobs, and the memory is split by choices, not threads, so a choice gets the same share however
// many run at once.
TGameResult PlainSolve(const TPlayRecord& record, const TBudget& budget, unsigned threads) {
    const auto begin = TClock::now();
    const auto deadline = begin + std::chrono::duration_cast<TClock::duration>(
                                      std::chrono::duration<double>(budget.Seconds));
    TGameResult g;
    g.Game = record.Game;
    g.Table = record.Table;
    const auto played = ReplayRecord(record);
    if (const auto* error = std::get_if<std::string>(&played)) {
        g.Error = *error;
        return g;
    }
    const std::vector<TOpenChoice> open = OpenAceChoices(std::get<TGame>(played));
    std::vector<TPositionResult> results(open.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> won{false};
    const std::size_t bytes = budget.Bytes / std::max<std::size_t>(open.size(), 1);
    const auto work = [&] {
        // The atomic counter hands out each index once, so each result has a single writer and
        // needs no lock; a win makes the other searches stop at their next check.
        for (std::size_t i; (i = next++) < open.size();) {
            results[i] = PlainSearch(open[i].Start, bytes, UINT64_MAX, deadline, &won);
            if (results[i].Verdict == TVerdict::Winnable) won = true;
        }
    };
    std::vector<std::thread> pool;
    // With 8 threads and 6 choices 6 are started; with 0 threads or no choices there is still one,
    // which then finds its work or ends at once.
    for (unsigned t = 0; t < std::max(1u, std::min<unsigned>(threads, open.size())); ++t)
        pool.emplace_back(work);
    for (std::thread& t : pool) t.join();
    std::size_t best = 0;
    bool allLost = !results.empty();
    for (std::size_t i = 0; i < results.size(); ++i) {
        g.States += results[i].States;
        // Equal points keep the earlier choice.
        if (results[i].Points > results[best].Points) best = i;
        allLost = allLost && results[i].Verdict == TVerdict::NotWinnable;
    }
    g.Seconds = g.DecidedSeconds = std::chrono::duration<double>(TClock::now() - begin).count();
    if (results.empty()) return g;
    const TPositionResult& r = results[best];
    // A win has 100 points and so is the best result. Without one, the game is lost only if every
    // choice was searched to its end; a single undecided choice leaves it unknown.
    g.Verdict = r.Points == 100 ? TVerdict::Winnable
                : allLost       ? TVerdict::NotWinnable
                                : TVerdict::Unknown;
    g.PointsProven = allLost;
    g.Points = r.Points;
    g.Aces = AceChoiceOf(open[best].Index);
    g.Moves = r.Moves;
    // Replays the moves through the engine from the chosen start, so that a path which is illegal
    // or gives other points is reported as an error.
    const TReplay replay = ReplayMoves(open[best].Start, r.Moves);
    if (!replay.Legal || replay.Points != r.Points) g.Error = "the plain search's moves fail";
    return g;
}

}  // namespace velmora
