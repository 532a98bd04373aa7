// The deals played as the settings file keeps them: counted per player and for all players,
// overall and per game, read sound from a hand-edited file, counted by two copies at once,
// cleared for one player.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CopiesAtOnce.h"
#include "ScratchFolder.h"
#include "profile/ProfileFile.h"
#include "profile/Statistics.h"

namespace velmora {
namespace {

class StatisticsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(Scratch_.Path().empty()); }

    std::string Path() const { return (Scratch_.Path() / "Velmora.ini").string(); }
    void Put(const std::string& text) const { std::ofstream(Path(), std::ios::binary) << text; }
    std::string Contents() const {
        std::ifstream in(Path(), std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    TProfileFile File() const { return TProfileFile(Path()); }
    TDealFigures Figures(const std::string& player, std::int32_t game = AllGames) const {
        return ReadDealFigures(File().Snapshot(), StatisticsSection(player), game);
    }

private:
    test::TScratchFolder Scratch_;
};

// One event of a deal: its first move (played), its end with the points, or left unfinished.
struct TEvent {
    const char* Player;
    char Kind;  // 'P' first move, 'E' end shown, 'L' left unfinished
    std::int32_t Game;
    std::int32_t Points;
};

void Apply(const TProfileFile& file, const std::vector<TEvent>& events) {
    // The points at the first move of the deal each player has in play.
    std::int32_t start = 0;
    for (const TEvent& e : events) {
        file.Update([&](TProfileEdit& edit) {
            if (e.Kind == 'P') {
                start = e.Points;
                CountDealPlayed(edit, e.Player, e.Game, e.Points);
            } else {
                CountDealEnded(edit, e.Player, e.Game, start, e.Points,
                               e.Kind == 'E' && e.Points == 100);
            }
        });
    }
}

TEST_F(StatisticsTest, SequencesGiveTheirCountsAndRuns) {
    struct Case {
        const char* what;
        std::vector<TEvent> events;
        TDealFigures anna, all;  // Played, Won, Run, LongestRun, Points, Best
        std::int32_t game = AllGames;
    };
    const Case cases[] = {
        {"nothing played", {}, {}, {}},
        {"a win",
         {{"Anna", 'P', 3, 10}, {"Anna", 'E', 3, 100}},
         {1, 1, 1, 1, 100, 100},
         {1, 1, 1, 1, 100, 100}},
        {"a loss",
         {{"Anna", 'P', 3, 10}, {"Anna", 'E', 3, 40}},
         {1, 0, 0, 0, 40, 40},
         {1, 0, 0, 0, 40, 40}},
        {"a deal in play counts as played with the points of its first move",
         {{"Anna", 'P', 3, 12}},
         {1, 0, 0, 0, 12, 0},
         {1, 0, 0, 0, 12, 0}},
        // Left at 100 points cannot happen (100 ends the game), but left is never won.
        {"left unfinished",
         {{"Anna", 'P', 3, 10}, {"Anna", 'L', 3, 30}},
         {1, 0, 0, 0, 30, 30},
         {1, 0, 0, 0, 30, 30}},
        {"a loss ends the run, the longest stays",
         {{"Anna", 'P', 1, 9},
          {"Anna", 'E', 1, 100},
          {"Anna", 'P', 2, 9},
          {"Anna", 'E', 2, 100},
          {"Anna", 'P', 1, 9},
          {"Anna", 'L', 1, 20},
          {"Anna", 'P', 0, 9},
          {"Anna", 'E', 0, 100}},
         {4, 3, 1, 2, 320, 100},
         {4, 3, 1, 2, 320, 100}},
        {"per game: game 1 only",
         {{"Anna", 'P', 1, 9},
          {"Anna", 'E', 1, 100},
          {"Anna", 'P', 2, 9},
          {"Anna", 'E', 2, 50},
          {"Anna", 'P', 1, 9},
          {"Anna", 'E', 1, 100}},
         {2, 2, 2, 2, 200, 100},
         {2, 2, 2, 2, 200, 100},
         1},
        {"per game: random deals",
         {{"Anna", 'P', 0, 9}, {"Anna", 'E', 0, 60}, {"Anna", 'P', 5, 9}, {"Anna", 'E', 5, 100}},
         {1, 0, 0, 0, 60, 60},
         {1, 0, 0, 0, 60, 60},
         0},
        // Bob's loss ends the run of all players, not Anna's own.
        {"two players",
         {{"Anna", 'P', 1, 9},
          {"Anna", 'E', 1, 100},
          {"Bob", 'P', 1, 9},
          {"Bob", 'E', 1, 30},
          {"Anna", 'P', 1, 9},
          {"Anna", 'E', 1, 100}},
         {2, 2, 2, 2, 200, 100},
         {3, 2, 1, 1, 230, 100}},
        {"a nameless player counts among all players only",
         {{"", 'P', 1, 9}, {"", 'E', 1, 100}},
         {},
         {1, 1, 1, 1, 100, 100}},
    };
    for (const Case& c : cases) {
        Put("");
        Apply(File(), c.events);
        EXPECT_EQ(Figures("Anna", c.game), c.anna) << c.what;
        EXPECT_EQ(Figures("", c.game), c.all) << c.what;
    }
}

TEST_F(StatisticsTest, TheRateAndTheAverageAreRounded) {
    const TDealFigures none;
    EXPECT_EQ(none.WinRate(), 0);
    EXPECT_EQ(none.AveragePoints(), 0);
    const TDealFigures some{3, 2, 0, 1, 200, 100};
    EXPECT_EQ(some.WinRate(), 67);
    EXPECT_EQ(some.AveragePoints(), 67);
    const TDealFigures huge{2147483647, 2147483647, 0, 0, 2147483647, 100};
    EXPECT_EQ(huge.WinRate(), 100);
    EXPECT_EQ(huge.AveragePoints(), 1);
}

TEST_F(StatisticsTest, AFileWithoutThemReadsAsNothingPlayedAndKeepsItsOwnKeys) {
    const std::string before =
        "[Options]\nLang=0\n[Names]\nnum=1\nName1=Anna\n[Last]\nAnna=12\n[12]\nmax=57\n"
        "author=Anna\n[Anna12]\nmax=57\n";
    Put(before);
    EXPECT_EQ(Figures("Anna"), TDealFigures{});
    EXPECT_EQ(Figures(""), TDealFigures{});
    EXPECT_EQ(Figures("Anna", 12), TDealFigures{});
    EXPECT_EQ(Contents(), before);
    Apply(File(), {{"Anna", 'P', 12, 9}, {"Anna", 'E', 12, 60}});
    // The file's own lines stand as they stood; the figures follow in sections of their own.
    EXPECT_EQ(Contents().substr(0, before.size()), before);
    const TProfileFile file = File();
    EXPECT_EQ(file.ReadInteger("12", "max", 0), 57);
    EXPECT_EQ(file.ReadInteger("Anna12", "max", 0), 57);
    EXPECT_EQ(file.ReadString("12", "author", ""), "Anna");
    EXPECT_EQ(file.ReadInteger("Last", "Anna", 0), 12);
    EXPECT_EQ(file.ReadInteger("Statistics (Anna)", "Played12", 0), 1);
    EXPECT_EQ(file.ReadInteger("Statistics", "Played", 0), 1);
}

TEST_F(StatisticsTest, TheirSectionsAreNoGameNorPlayerSection) {
    // A game's section and a player's own best end in a digit; these never do, whatever
    // the name (the player "Statistics (Anna" with game 1 gives "Statistics (Anna1").
    for (const std::string player : {"Anna", "Anna1", "12", "Statistics", "Statistics (Anna", ""}) {
        const std::string section = StatisticsSection(player);
        EXPECT_TRUE(section.back() < '0' || section.back() > '9') << player;
    }
    EXPECT_EQ(StatisticsSection("Anna1"), "Statistics (Anna1)");
    EXPECT_EQ(StatisticsSection(""), "Statistics");
}

// A hand-edited file: each figure read sound, and counting goes on from there.
TEST_F(StatisticsTest, AHostileFileIsReadSoundAndCountedOn) {
    struct Case {
        const char* what;
        const char* keys;  // of [Statistics (Anna)]
        TDealFigures read;
        TDealFigures afterAWin;
    };
    const Case cases[] = {
        {"negative",
         "Played=-5\nWon=-1\nRun=-3\nLongestRun=-2\nPoints=-100\nBest=-4\n",
         {},
         {1, 1, 1, 1, 100, 100}},
        {"garbage",
         "Played=lots\nWon=\nRun=1x\nLongestRun=$\nPoints=0x\nBest=;\n",
         {},
         {1, 1, 1, 1, 100, 100}},
        {"more won than played",
         "Played=2\nWon=9\nRun=9\nLongestRun=9\nPoints=150\nBest=100\n",
         {2, 2, 2, 2, 150, 100},
         {3, 3, 3, 3, 250, 100}},
        {"a run longer than the longest",
         "Played=5\nWon=3\nRun=3\nLongestRun=1\nPoints=100\nBest=50\n",
         {5, 3, 1, 1, 100, 50},
         {6, 4, 2, 2, 200, 100}},
        {"points beyond 100 a deal, a best beyond 100",
         "Played=2\nPoints=999999\nBest=2147483647\n",
         {2, 0, 0, 0, 200, 100},
         {3, 1, 1, 1, 300, 100}},
        {"a best without a deal played", "Best=80\nPoints=80\n", {}, {1, 1, 1, 1, 100, 100}},
        {"huge",
         "Played=2147483647\nWon=2147483647\nRun=2147483647\nLongestRun=2147483647\n"
         "Points=2147483647\nBest=100\n",
         {2147483647, 2147483647, 2147483647, 2147483647, 2147483647, 100},
         {2147483647, 2147483647, 2147483647, 2147483647, 2147483647, 100}},
        {"beyond 32 bits", "Played=99999999999\nWon=4294967297\n", {}, {1, 1, 1, 1, 100, 100}},
        {"hexadecimal and twice",
         "Played=0x10\nPlayed=1\nWon=$8\nPoints=0X40\n",
         {16, 8, 0, 0, 64, 0},
         {17, 9, 1, 1, 164, 100}},
    };
    for (const Case& c : cases) {
        Put(std::string("[Statistics (Anna)]\n") + c.keys + "[Statistics]\n" + c.keys);
        EXPECT_EQ(Figures("Anna"), c.read) << c.what;
        EXPECT_EQ(Figures(""), c.read) << c.what;
        const TDealFigures read = Figures("Anna");
        EXPECT_GE(read.WinRate(), 0) << c.what;
        EXPECT_LE(read.WinRate(), 100) << c.what;
        EXPECT_LE(read.AveragePoints(), 100) << c.what;
        Apply(File(), {{"Anna", 'P', AllGames + 1, 0}, {"Anna", 'E', AllGames + 1, 100}});
        EXPECT_EQ(Figures("Anna"), c.afterAWin) << c.what;
    }
}

TEST_F(StatisticsTest, TwoCopiesFinishingAtOnceBothCount) {
    constexpr int DealsEach = 150;
    Put("[Options]\nLarge=1\n");
    test::RunCopiesAtOnce(2, [&](int p) {
        const TProfileFile file(Path());
        const char* player = p == 0 ? "Anna" : "Bob";
        for (int i = 0; i < DealsEach; ++i)
            Apply(file, {{player, 'P', 7, 10}, {player, 'E', 7, 100}});
    });
    const TDealFigures each{DealsEach, DealsEach, DealsEach, DealsEach, DealsEach * 100, 100};
    EXPECT_EQ(Figures("Anna"), each);
    EXPECT_EQ(Figures("Bob", 7), each);
    const TDealFigures both{2 * DealsEach, 2 * DealsEach,       2 * DealsEach,
                            2 * DealsEach, 2 * DealsEach * 100, 100};
    EXPECT_EQ(Figures(""), both);
    EXPECT_EQ(Figures("", 7), both);
    EXPECT_TRUE(File().ReadBool("Options", "Large", false));
}

TEST_F(StatisticsTest, ClearingEndsThePlayersOwnFiguresOnly) {
    Put("[Statistics (Anna)]\nPlayed=hostile\n");
    Apply(File(),
          {{"Anna", 'P', 4, 9}, {"Anna", 'E', 4, 100}, {"Bob", 'P', 4, 9}, {"Bob", 'E', 4, 50}});
    File().Update([](TProfileEdit& edit) { ClearDealFigures(edit, "Anna"); });
    EXPECT_EQ(Figures("Anna"), TDealFigures{});
    EXPECT_EQ(Figures("Anna", 4), TDealFigures{});
    EXPECT_EQ(Figures("Bob"), (TDealFigures{1, 0, 0, 0, 50, 50}));
    EXPECT_EQ(Figures(""), (TDealFigures{2, 1, 0, 1, 150, 100}));
    EXPECT_EQ(File().ReadString("Statistics (Anna)", "Played", "?"), "0");
    // Nothing to clear writes nothing; a nameless player has no figures to clear.
    const std::string cleared = Contents();
    File().Update([](TProfileEdit& edit) { ClearDealFigures(edit, "Anna"); });
    File().Update([](TProfileEdit& edit) { ClearDealFigures(edit, ""); });
    EXPECT_EQ(Contents(), cleared);
}

// Every game counted is cleared: the random deals, the first and the last numbered game, and
// a number beyond them that a hand-edited last game dealt, whatever the letter case of its
// keys; each stays counted among all players.
TEST_F(StatisticsTest, ClearingEndsEveryGameCounted) {
    Put("[Statistics (Anna)]\nplayed777=2\nWON777=1\n");
    const std::int32_t games[] = {0, 1, 100, 101, 5000};
    for (const std::int32_t game : games)
        Apply(File(), {{"Anna", 'P', game, 9}, {"Anna", 'E', game, 100}});
    for (const std::int32_t game : games) ASSERT_EQ(Figures("Anna", game).Played, 1) << game;
    File().Update([](TProfileEdit& edit) {
        EXPECT_EQ(CountedGames(edit, StatisticsSection("Anna")),
                  (std::vector<std::int32_t>{0, 1, 100, 101, 777, 5000}));
    });
    File().Update([](TProfileEdit& edit) { ClearDealFigures(edit, "Anna"); });
    for (const std::int32_t game : {0, 1, 100, 101, 777, 5000}) {
        EXPECT_EQ(Figures("Anna", game), TDealFigures{}) << game;
        if (game != 777) EXPECT_EQ(Figures("", game).Won, 1) << game;
    }
    EXPECT_EQ(Figures("Anna"), TDealFigures{});
}

}  // namespace
}  // namespace velmora
