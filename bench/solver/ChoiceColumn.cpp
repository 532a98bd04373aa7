/*
 * Runs the tool's search against a thread processor-time budget, and confirms a win by replaying
 * its moves on a copy of the position.
 */
#include "bench/solver/ChoiceColumn.h"

#include <time.h>

#include "engine/Rules.h"

namespace velmora {

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

bool WinReplays(TGame game, const std::vector<TMove>& moves) {
    for (const TMove& m : moves) {
        const int gapIdx = FindTarget(game, m.From, m.To);
        // A negative index means no gap takes the card, so it must not reach MoveCardInModel.
        if (gapIdx < 0) return false;
        MoveCardInModel(game, m.From, gapIdx);
    }
    return Points(game) == 100;
}

TChoiceRun RunToolChoice(const TGame& position, double seconds, std::size_t bytes) {
    // Read before the table is built, so that its construction counts too.
    const double begin = ThreadSeconds();
    TTransTable table(bytes / 2);
    std::atomic<int> best{0};
    TChoiceSearch search(position, table, SaltOf(0, 0, 0), TSearchMemory{bytes / 4, bytes / 4}, 1,
                         best);
    TChoiceRun r = RunChoice(position, search, begin, seconds);
    // RunChoice is not given the table, so the count is filled in here.
    r.Slots = table.Count();
    return r;
}

}  // namespace velmora
