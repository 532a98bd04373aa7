// The head line of an answer: which verdict it gives, and whether its points are the most
// that can be reached or only the best found.
#include <gtest/gtest.h>

#include "engine/PlayRecord.h"
#include "solver/Report.h"

namespace velmora {
namespace {

TEST(ResultText, SaysWhatANotWinnableLineReports) {
    struct Case {
        TVerdict verdict;
        bool pointsProven;
        bool outOfMemory;
        const char* head;
    };
    const Case cases[] = {
        {TVerdict::NotWinnable, true, false,
         "game 3: not winnable (every reachable table searched), at most 88 points, reached in 0 "
         "moves"},
        {TVerdict::NotWinnable, false, false,
         "game 3: not winnable (every table that could be won searched; the time budget ran out "
         "before the most points were worked out), at least 88 points, reached in 0 moves"},
        {TVerdict::NotWinnable, false, true,
         "game 3: not winnable (every table that could be won searched; the memory budget ran "
         "out before the most points were worked out), at least 88 points, reached in 0 moves"},
        {TVerdict::Unknown, false, false,
         "game 3: unknown (the time budget ran out), best found 88 points in 0 moves"},
    };
    for (const Case& c : cases) {
        TGameResult r;
        r.Game = 3;
        r.Verdict = c.verdict;
        r.PointsProven = c.pointsProven;
        r.OutOfMemory = c.outOfMemory;
        r.Points = 88;
        const std::string text = ResultText(r);
        EXPECT_EQ(text.substr(0, text.find(" (0 states")), c.head);
        // Read back as a position, the line is still a game line.
        const auto read = ReadPlayRecord(text.substr(0, text.find('\n')) + "\n");
        EXPECT_TRUE(std::holds_alternative<TPlayRecord>(read)) << c.head;
    }
}

}  // namespace
}  // namespace velmora
