// The command line: what is accepted, and one line for each mistake; then the program itself.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/Deal.h"
#include "engine/PlayRecord.h"
#include "engine/Rules.h"
#include "solver/SolveOptions.h"

namespace velmora {
namespace {

// ParseGames gives back either a TGameRange or a string that tells the mistake, and a single
// number becomes a range with two equal ends: "7" is read as 7 to 7.
TEST(ParseGames, ReadsNumbersAndRanges) {
    struct Case {
        const char* text;
        std::int32_t from, to;
    };
    // The last entry is the highest game number accepted; one more, 2133026855, is among the
    // refused texts below. Both still fit a signed 32-bit integer, so the limit has to be checked
    // by value and does not come from overflow.
    const Case good[] = {
        {"7", 7, 7}, {"1-100", 1, 100}, {"5-5", 5, 5}, {"2133026854", 2133026854, 2133026854}};
    for (const Case& c : good) {
        const auto r = ParseGames(c.text);
        ASSERT_TRUE(std::holds_alternative<TGameRange>(r)) << c.text;
        EXPECT_EQ(std::get<TGameRange>(r).From, c.from) << c.text;
        EXPECT_EQ(std::get<TGameRange>(r).To, c.to) << c.text;
    }
    // The refused texts fall into kinds: numbers outside the range, a range that runs backwards
    // ("5-2") or lacks an end, and forms that strtol would let through, such as " 5" and "+5". The
    // twenty nines are more than 64 bits hold, so an overflow must end as a mistake and not wrap
    // round to some valid game.
    for (const char* bad : {"0", "", "5-2", "1-", "-", "-3", "abc", "2133026855", "1e3", " 5", "+5",
                            "99999999999999999999", "1-2-3", "0-4"})
        EXPECT_TRUE(std::holds_alternative<std::string>(ParseGames(bad))) << bad;
}

TEST(ParseBudget, ReadsTimeAndMemoryInEitherOrder) {
    struct Case {
        const char* text;
        double seconds;
        std::size_t mib;
    };
    // A number without a unit counts as seconds, M and MiB mean the same, and G is 1024 MiB, so
    // "2G" is 2048. The part a text leaves out is expected as 60 seconds or 1024 MiB, with a
    // TBudget{} passed in as the starting point.
    const Case good[] = {{"60s", 60, 1024},    {"512M", 60, 512},   {"30s,2G", 30, 2048},
                         {"2G,30s", 30, 2048}, {"2.5", 2.5, 1024},  {"10min", 600, 1024},
                         {"100MiB", 60, 100},  {"1GiB,1s", 1, 1024}};
    for (const Case& c : good) {
        const auto r = ParseBudget(c.text, TBudget{});
        ASSERT_TRUE(std::holds_alternative<TBudget>(r)) << c.text;
        EXPECT_DOUBLE_EQ(std::get<TBudget>(r).Seconds, c.seconds) << c.text;
        // The shift turns MiB into bytes, 512 into 536870912. The field is a std::size_t because
        // 2048 << 20 is 2 to the power 31, one more than a 32-bit int can hold.
        EXPECT_EQ(std::get<TBudget>(r).Bytes, c.mib << 20) << c.text;
    }
    // Some of these are well formed and refused for their size alone: "8M" is too little and
    // "99999999999s" too long. The same kind given twice ("1G,2G", "5s,6s") is a mistake too, and
    // the later one does not simply win.
    for (const char* bad : {"", "0", "0s", "-1s", "60x", "1G,2G", "5s,6s", "8M", "1.2.3s", ".5s",
                            "60s,", ",", "1T", "99999999999s"})
        EXPECT_TRUE(std::holds_alternative<std::string>(ParseBudget(bad, TBudget{}))) << bad;
}

std::variant<TCommand, std::string> Parse(std::vector<std::string> args) {
    return ParseCommand(args);
}

// Options and games may be mixed in any order, and an option's value may follow as the next
// argument ("--threads", "2") or after an equals sign ("--budget=5s").
TEST(ParseCommand, ReadsTheOptions) {
    const auto solve =
        Parse({"--markdown", "--quiet", "3", "10-12", "--threads", "2", "--budget=5s"});
    ASSERT_TRUE(std::holds_alternative<TCommand>(solve));
    const TCommand& c = std::get<TCommand>(solve);
    EXPECT_EQ(c.Mode, TCommand::TMode::Solve);
    EXPECT_TRUE(c.Markdown);
    EXPECT_TRUE(c.Quiet);
    // "3" and "10-12" stay two ranges in the order given; they are not spread out into four games.
    // The size is asserted first because the next line reads the second element.
    ASSERT_EQ(c.Solve.Games.size(), 2u);
    EXPECT_EQ(c.Solve.Games[1].From, 10);
    EXPECT_EQ(c.Solve.Threads, 2u);
    EXPECT_DOUBLE_EQ(c.Solve.Budget.Seconds, 5);

    const auto show = Parse({"--show", "42"});
    ASSERT_TRUE(std::holds_alternative<TCommand>(show));
    EXPECT_EQ(std::get<TCommand>(show).Mode, TCommand::TMode::Show);
    EXPECT_EQ(std::get<TCommand>(show).ShowGame, 42);

    // After --from a lone "-" is kept as the file name, although the same "-" without --from is
    // among the mistakes further down. A position takes the place of game numbers, so Games stays
    // empty.
    const auto from = Parse({"--from", "-", "--budget", "2s"});
    ASSERT_TRUE(std::holds_alternative<TCommand>(from));
    EXPECT_EQ(std::get<TCommand>(from).Mode, TCommand::TMode::Solve);
    EXPECT_EQ(std::get<TCommand>(from).FromFile, "-");
    EXPECT_TRUE(std::get<TCommand>(from).Solve.Games.empty());
    const auto fromFile = Parse({"--from=position.txt"});
    ASSERT_TRUE(std::holds_alternative<TCommand>(fromFile));
    EXPECT_EQ(std::get<TCommand>(fromFile).FromFile, "position.txt");
    // A game saved by the window, named alone, is read as --from reads it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"game.vlm"}, {"--quiet", "saved/game.vlm", "--budget", "2s"}}) {
        const auto saved = Parse(args);
        // The message may ask for the string because googletest evaluates what is streamed only
        // when the assertion fails, and then the variant does hold the string.
        ASSERT_TRUE(std::holds_alternative<TCommand>(saved)) << std::get<std::string>(saved);
        EXPECT_EQ(std::get<TCommand>(saved).Mode, TCommand::TMode::Solve);
        // The name stands first in the list of one argument and second in the longer list, after
        // --quiet.
        EXPECT_EQ(std::get<TCommand>(saved).FromFile, args[args.size() == 1 ? 0 : 1]);
        EXPECT_TRUE(std::get<TCommand>(saved).Solve.Games.empty());
    }

    // Help is given even though an unknown option comes before it: --help overrides both the game
    // and the mistake.
    const auto help = Parse({"7", "--bogus", "--help"});
    ASSERT_TRUE(std::holds_alternative<TCommand>(help));
    EXPECT_EQ(std::get<TCommand>(help).Mode, TCommand::TMode::Help);

    const auto version = Parse({"7", "--version"});
    ASSERT_TRUE(std::holds_alternative<TCommand>(version));
    EXPECT_EQ(std::get<TCommand>(version).Mode, TCommand::TMode::Version);
}

// Neither value is wrong by itself: 16M passes with 256 threads, and 1024 is the top of the range
// that the --threads message names. Only the two together are refused, with a game number as well
// as with --from.
TEST(ParseCommand, RefusesMoreThreadsThanTheMemoryBudgetFeeds) {
    // 16M feeds 256 threads of 64K, whichever of the two options comes first.
    for (const std::vector<std::string>& fed :
         {std::vector<std::string>{"--threads", "256", "--budget", "16M", "1"},
          {"--budget", "16M", "--from", "-", "--threads", "256"}})
        EXPECT_TRUE(std::holds_alternative<TCommand>(Parse(fed))) << fed[1];
    // 16M is 16384K, and shared by 1024 threads that leaves 16K each. The message offers both ways
    // out: 16384K / 64K = 256 threads, or 1024 x 64K = 64M.
    const auto tooMany = Parse({"--threads", "1024", "--budget", "16M", "1"});
    ASSERT_TRUE(std::holds_alternative<std::string>(tooMany));
    EXPECT_EQ(std::get<std::string>(tooMany),
              "--budget 16M is too little memory for 1024 threads: 16K a thread, and each needs "
              "at least 64K (give at most 256 threads, or at least 64M)");
    // One thread above the limit: 16384K / 257 is 63.75K, told as 63K. It must be rounded down,
    // since "64K a thread" would contradict the least amount the message asks for.
    const auto oneMore = Parse({"--budget", "16M", "--from", "-", "--threads", "257"});
    ASSERT_TRUE(std::holds_alternative<std::string>(oneMore));
    EXPECT_NE(std::get<std::string>(oneMore).find("257 threads: 63K a thread"), std::string::npos)
        << std::get<std::string>(oneMore);
}

TEST(ParseCommand, AnswersEachMistakeWithOneLine) {
    // Besides bad values, these are combinations that must not pass silently: no game at all,
    // --show with anything but one number, and --from or a saved file together with games,
    // --markdown, --show or a second file. ".vlm" is an ending without a name, and "-7" after a
    // game is not taken as part of a range.
    const std::vector<std::vector<std::string>> mistakes = {
        {},
        {"--quiet"},
        {"0"},
        {"--show"},
        {"--show", "0"},
        {"--show", "1", "2"},
        {"--show", "1", "--show", "2"},
        {"--show", "1", "--markdown"},
        {"--threads", "0", "1"},
        {"--threads", "x", "1"},
        {"--threads"},
        {"--budget", "1"},
        {"--budget", "fast", "1"},
        {"--bogus", "1"},
        {"-x", "1"},
        {"--markdown=yes", "1"},
        {"1", "-7"},
        {"--from"},
        {"--from="},
        {"--from", "a", "--from", "b"},
        {"--from", "a", "3"},
        {"--from", "a", "--markdown"},
        {"--show", "1", "--from", "a"},
        {"a.vlm", "b.vlm"},
        {"a.vlm", "3"},
        {"--from", "a", "b.vlm"},
        {".vlm"},
        {"-"},
    };
    for (const auto& args : mistakes) {
        std::string joined;
        for (const std::string& a : args) joined += a + " ";
        const auto r = ParseCommand(args);
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << joined;
        const std::string& message = std::get<std::string>(r);
        EXPECT_FALSE(message.empty()) << joined;
        // The message holds no line end of its own. The program's error output is held to exactly
        // one, at its very end, by the tests that run it.
        EXPECT_EQ(message.find('\n'), std::string::npos) << joined;
    }
}

// What one run of the program left behind. Status stays -1 when the program did not exit by
// itself, for instance when a signal ended it, and cannot be confused with an exit status, which
// runs from 0 to 255.
struct TRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// A file that cannot be opened gives an empty string, the same as an empty file, so a caller that
// needs output has to check the text itself.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// environment: assignments for env(1) put before the program, such as "LANG=C".
TRun RunProgram(const std::string& args, const std::string& environment = "") {
    // Tests may run side by side in several processes: a file name of each process's own.
    const std::string base =
        ::testing::TempDir() + "velmora-solve-test-" + std::to_string(getpid());
    // The two streams go to separate files so that a test can tell an answer from a message. The
    // names are the same for each call within a process, so two calls must not overlap there.
    const std::string out = base + ".out";
    const std::string err = base + ".err";
    // The arguments reach the shell unquoted, which lets a test write its own quotes or a
    // redirection, as in "--from - < 'file'". The program and output paths are put in single
    // quotes and so must not contain one themselves.
    const std::string command = (environment.empty() ? "" : "env " + environment + " ") + "'" +
                                VELMORA_SOLVE_PROGRAM + "' " + args + " >'" + out + "' 2>'" + err +
                                "'";
    // std::system returns a wait status and not the exit code: on Linux an exit with 2 comes back
    // as 512. The macros below unpack it.
    const int status = std::system(command.c_str());
    TRun run;
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = ReadFile(out);
    run.Err = ReadFile(err);
    std::remove(out.c_str());
    std::remove(err.c_str());
    return run;
}

TEST(VelmoraSolve, BadArgumentsGiveOneLineAndStatusTwo) {
    // Too many threads for the memory is said at once, not after the time budget.
    for (const char* args :
         {"", "0", "--budget 0 1", "1-x", "--show 101 7", "--threads 1024 --budget 16M 1"}) {
        const TRun run = RunProgram(args);
        EXPECT_EQ(run.Status, 2) << args;
        EXPECT_EQ(run.Out, "") << args;
        // rfind with position 0 can match only at the start, so a result of 0 means that the text
        // begins with this prefix.
        EXPECT_EQ(run.Err.rfind("velmora-solve: ", 0), 0u) << args << ": " << run.Err;
        // The first line end must also be the last character, which means exactly one line. On
        // empty text both sides would be npos and agree, so it is the prefix check above that
        // rules out silence.
        EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << args << ": " << run.Err;
    }
}

// The unnamed stream is closed at the end of its statement, so the whole text is on disk before
// the path is returned and a program is started on it. A name used again in the same process
// overwrites the earlier file; removing it is left to the caller.
std::string WriteTemp(const std::string& name, const std::string& text) {
    const std::string path =
        ::testing::TempDir() + "velmora-solve-" + std::to_string(getpid()) + "-" + name;
    std::ofstream(path) << text;
    return path;
}

TEST(VelmoraSolve, SolvesAPositionCutFromAnAnswerAndGoesOnFromIt) {
    const TRun game = RunProgram("3 --threads 2 --quiet");
    ASSERT_EQ(game.Status, 0) << game.Err;
    // The answer cut after its sixth move, in the middle of the second line of moves.
    std::size_t cut = game.Out.find("\n     5 ");
    ASSERT_NE(cut, std::string::npos) << game.Out;
    // The search starts at the line that opens with move 5, so the first arrow found belongs to
    // move 5 and the second to move 6.
    for (int i = 0; i < 2; ++i) cut = game.Out.find(" -> ", cut + 1);
    // Adding 4 steps over the arrow with its spaces. The next comma lies inside the target of move
    // 6, and the blank or line end after it closes that target: for "-> 11,0" the cut falls just
    // behind the 0.
    cut = game.Out.find_first_of(" \n", game.Out.find(',', cut + 4));
    // The text keeps the answer's own first line with its verdict, so this also shows that an
    // answer can be read back as a position.
    const std::string position = game.Out.substr(0, cut) + "\n";
    const std::string file = WriteTemp("position", position);
    // The same position with carriage returns alone as line ends, as an old Mac saves it.
    std::string crPosition = position;
    std::replace(crPosition.begin(), crPosition.end(), '\n', '\r');
    const std::string crFile = WriteTemp("position-cr", crPosition);
    // The same position as the window saves it, named alone.
    const std::string saved = WriteTemp("position.vlm", position);
    // Four ways to hand over one position: by path, through standard input, with other line ends,
    // and by a .vlm name without --from. Each must give the same result.
    for (const std::string& args : {"--from '" + file + "'", "--from - < '" + file + "'",
                                    "--from '" + crFile + "'", "'" + saved + "'"}) {
        const TRun run = RunProgram(args + " --threads 1 --quiet");
        EXPECT_EQ(run.Status, 0) << args << ": " << run.Err;
        EXPECT_EQ(run.Out.rfind("game 3 after 6 moves: winnable, 100 points in ", 0), 0u)
            << run.Out;
        EXPECT_NE(run.Out.find("\n     7  "), std::string::npos) << run.Out;  // runs on from 7
        EXPECT_EQ(run.Out.find("\n     1  "), std::string::npos) << run.Out;
        // The position followed by the answer's moves is a whole game, won.
        const std::string moves = run.Out.substr(run.Out.find("\n     7  ") + 1);
        // The cut position ends in a half-filled line of moves and the answer starts a new line at
        // 7. The reader has to accept that uneven layout as one record with its numbering
        // unbroken.
        const auto record = ReadPlayRecord(position + moves);
        ASSERT_TRUE(std::holds_alternative<TPlayRecord>(record)) << std::get<std::string>(record);
        const auto table = ReplayRecord(std::get<TPlayRecord>(record));
        ASSERT_TRUE(std::holds_alternative<TGame>(table)) << std::get<std::string>(table);
        EXPECT_EQ(Points(std::get<TGame>(table)), 100);
    }
    std::remove(file.c_str());
    std::remove(crFile.c_str());
    std::remove(saved.c_str());
}

TEST(VelmoraSolve, SolvesARandomGamesRecordWithItsDealtTable) {
    // A random deal with its aces played, as the game copies it: the answer repeats the
    // table, so that the answer is itself a position of the same game, and wins it.
    std::mt19937 rng(6);
    TGame table;
    DealBoard(table, 0, rng);
    IndexBoard(table);
    TPlayRecord record;
    record.Table = table.DealtBoard;
    // The places are looked up by rank, suit and copy. Suits 0 and 3 are of different colours, as
    // the rules ask of the two aces, so the position can be reached.
    record.Aces = {{0, table.CardPlaces[AceRank][0][0]}, {3, table.CardPlaces[AceRank][3][0]}};
    const std::string position = PlayRecordText(record);
    const std::string file = WriteTemp("random", position);
    const TRun run = RunProgram("--from '" + file + "' --threads 2 --quiet --budget 60s");
    std::remove(file.c_str());
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The record's Game is not set here, and the answer calls the deal game 0. ParseGames refuses
    // that number, and a "game 0" record has to bring its dealt table along, since there is no
    // number to deal it from.
    EXPECT_EQ(run.Out.rfind("game 0: winnable, 100 points in ", 0), 0u) << run.Out;
    // Skips the first line and takes the next 8 x 41 = 328 characters, the dealt table, to compare
    // them letter for letter with the same stretch of the answer.
    const std::string rows = position.substr(position.find('\n') + 1, 8 * 41);
    EXPECT_EQ(run.Out.substr(run.Out.find('\n') + 1, rows.size()), rows) << run.Out;
    const auto answer = ReadPlayRecord(run.Out);
    ASSERT_TRUE(std::holds_alternative<TPlayRecord>(answer)) << std::get<std::string>(answer);
    ASSERT_TRUE(std::get<TPlayRecord>(answer).Table.has_value());
    EXPECT_TRUE(*std::get<TPlayRecord>(answer).Table == table.DealtBoard);
    const auto won = ReplayRecord(std::get<TPlayRecord>(answer));
    ASSERT_TRUE(std::holds_alternative<TGame>(won)) << std::get<std::string>(won);
    EXPECT_EQ(Points(std::get<TGame>(won)), 100);
}

TEST(VelmoraSolve, AnUnreachablePositionGetsOneLineAndStatusTwo) {
    struct Case {
        std::string text;
        const char* expected;
    };
    // Each text goes wrong at one place, and the expected part shows how far the reader came: the
    // last case has a good deal and good aces and fails only inside the target of its first move.
    const Case cases[] = {
        {"game 1\n  aces: AD 7,4 then AC 8,4\n     1  KS 0,0 -> 4,6\n",
         "move 1 (KS 0,0 -> 4,6): 0,0 holds 2C"},
        {"game 1\n  aces: AD 7,4 then AH 8,1\n", "the second ace must be of the other colour"},
        {"game 0\n  aces: AD 7,4\n", "line 2: expected row 0 of the dealt table"},
        {"game 1\n  aces: AD 7,4 then AC 8,4\n     2  KS 0,0 -> 4,6\n", "line 3: "},
        {"gam 1\n", "line 1: "},
        {"\xEF\xBB\xBFgame 1\n", "byte-order mark"},
        {"\xFF\xFEg\0a\0m\0e\0", "UTF-16"},
        {"game 1: \x1B[2J\n", "line 1: after 'game 1:' comes an answer's verdict"},
        {"game 1\n  aces: AD 7,4 then AC 8,4\n     1  2C 0,0 -> 7,\x1B[31m\n", "\\x1B[31m'"},
    };
    for (const Case& c : cases) {
        const std::string file = WriteTemp("bad", c.text);
        const TRun run = RunProgram("--from '" + file + "' --quiet");
        EXPECT_EQ(run.Status, 2) << c.text;
        EXPECT_EQ(run.Out, "") << c.text;
        // The escape byte could steer the terminal, so it must not appear raw. The message shows
        // it as the four visible characters \x1B.
        EXPECT_EQ(run.Err.find('\x1B'), std::string::npos) << run.Err;
        EXPECT_EQ(run.Err.rfind("velmora-solve: " + file + ": ", 0), 0u) << run.Err;
        EXPECT_NE(run.Err.find(c.expected), std::string::npos) << run.Err;
        EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
        std::remove(file.c_str());
    }
    const TRun missing = RunProgram("--from /nonexistent/position --quiet");
    EXPECT_EQ(missing.Status, 2);
    EXPECT_NE(missing.Err.find("cannot be read"), std::string::npos) << missing.Err;
    // A file far larger than any position is not read to its end (nor is /dev/zero).
    const std::string huge =
        WriteTemp("huge", "game 1\n" + std::string(std::size_t{17} << 20, ' '));
    // The file holds a good first line and then 17 MiB of blanks, so what has to be reported is
    // its size and not a fault in its text.
    const TRun large = RunProgram("--from '" + huge + "' --quiet");
    EXPECT_EQ(large.Status, 2);
    EXPECT_NE(large.Err.find("too large for a position"), std::string::npos) << large.Err;
    std::remove(huge.c_str());
}

// What the player typed or a file holds is told back with every character that shows nothing
// or turns the line around (a right-to-left override, an isolate, a zero-width character)
// escaped: none of them reaches the terminal raw, whichever message quotes it.
TEST(VelmoraSolve, InvisibleAndTurningCharactersAreToldEscaped) {
    // These are the UTF-8 bytes of U+202E, U+2066 and U+200B, the numbers that the expected
    // messages show in their escapes.
    const std::string rlo = "\xE2\x80\xAE", isolate = "\xE2\x81\xA6", zwsp = "\xE2\x80\x8B";
    // Here the override stands in the file's name as well as in its text, because the message
    // quotes the name too.
    const std::string file = WriteTemp("turned" + rlo + "txt.vlm", "game 1: " + rlo + "x\n");
    const std::string bad = WriteTemp("bad", "game 1\n  aces: " + zwsp + "AD 7,4\n");
    struct Case {
        std::string args;
        std::string expected;
    };
    // Each case reaches a different message: an unknown option, a game or range, the thread count,
    // --show, the budget, a file name and a card inside a file. The doubled backslash in the
    // source is a single one in the output.
    const Case cases[] = {
        {"'--bogus" + rlo + "'", "unknown option '--bogus\\u202E'"},
        {"'1" + isolate + "'", "FROM-TO: '1\\u2066'"},
        {"'1-" + zwsp + "2'", "'1-\\u200B2'"},
        {"--threads '" + rlo + "' 1", "--threads needs a number from 1 to 1024: '\\u202E'"},
        {"--show '7" + rlo + "'", "): '7\\u202E'"},
        {"--budget '60s" + rlo + "' 1", "'60s\\u202E'"},
        {"--from '" + file + "' --quiet",
         "turned\\u202Etxt.vlm: line 1: after 'game 1:' comes an answer's verdict"},
        {"--from '" + bad + "' --quiet", "'\\u200BAD'"},
    };
    for (const Case& c : cases) {
        const TRun run = RunProgram(c.args);
        EXPECT_EQ(run.Status, 2) << c.args;
        EXPECT_NE(run.Err.find(c.expected), std::string::npos) << run.Err;
        for (const std::string& raw : {rlo, isolate, zwsp})
            EXPECT_EQ(run.Err.find(raw), std::string::npos) << run.Err;
    }
    std::remove(file.c_str());
    std::remove(bad.c_str());
}

// --help in the language the game's settings file names ([Options] Lang), otherwise in the
// desktop's: Dutch for a locale of "nl", English for any other.
TEST(VelmoraSolve, HelpSpeaksTheStoredLanguageOrTheDesktops) {
    const std::string config =
        ::testing::TempDir() + "velmora-solve-config-" + std::to_string(getpid());
    const std::string folder = config + "/velmora";
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    const std::string ini = folder + "/Velmora.ini";
    const std::string dutch = "gebruik: velmora-solve [opties] SPEL...\n";
    const std::string english = "usage: velmora-solve [options] GAME...\n";
    struct TCase {
        const char* Stored;  // nullptr: no file
        const char* Lang;
        bool Dutch;
    };
    // Three stored states against three locales. With a stored 0 or 1 the locale makes no
    // difference; without a file it decides alone.
    const TCase cases[] = {
        {"0", "nl_NL.UTF-8", false},    {"0", "en_US.UTF-8", false},     {"0", "C", false},
        {"1", "nl_NL.UTF-8", true},     {"1", "en_US.UTF-8", true},      {"1", "C", true},
        {nullptr, "nl_NL.UTF-8", true}, {nullptr, "en_US.UTF-8", false}, {nullptr, "C", false},
    };
    for (const TCase& c : cases) {
        // The file of the case before must go first, or a case without a stored language would
        // still find one.
        std::remove(ini.c_str());
        if (c.Stored) std::ofstream(ini) << "[Options]\nLang=" << c.Stored << "\n";
        const std::string what =
            std::string("Lang=") + (c.Stored ? c.Stored : "none") + ", LANG=" + c.Lang;
        // LC_ALL and LC_MESSAGES outrank LANG, and an empty value counts as not set. Emptying both
        // lets the case's LANG decide, whatever locale the tests themselves run under.
        const TRun run = RunProgram("--help", "LC_ALL= LC_MESSAGES= LANG=" + std::string(c.Lang) +
                                                  " XDG_CONFIG_HOME='" + config + "'");
        EXPECT_EQ(run.Status, 0) << what;
        EXPECT_EQ(run.Out.rfind(c.Dutch ? dutch : english, 0), 0u) << what << ": " << run.Out;
        EXPECT_NE(run.Out.find("--version"), std::string::npos) << what;
    }
    // Without XDG_CONFIG_HOME the file is in the home folder's .config.
    std::remove(ini.c_str());
    std::ofstream(ini) << "[Options]\nLang=1\n";
    const std::string home = config + "/home";
    // The link makes .config in the new home folder lead to the config folder, so that
    // .config/velmora/Velmora.ini is the file written above. With LANG=C, Dutch can come only from
    // that file.
    ASSERT_EQ(
        std::system(
            ("mkdir -p '" + home + "' && ln -s '" + config + "' '" + home + "/.config'").c_str()),
        0);
    // The text goes right behind env, so -u takes XDG_CONFIG_HOME out of the environment
    // altogether. env needs its options before the assignments.
    const TRun run =
        RunProgram("--help", "-u XDG_CONFIG_HOME LC_ALL= LC_MESSAGES= LANG=C HOME='" + home + "'");
    EXPECT_EQ(run.Out.rfind(dutch, 0), 0u) << run.Out;
    // The link points back to a folder that contains it, but rm removes a link itself and does not
    // follow it.
    std::system(("rm -rf '" + config + "'").c_str());
}

TEST(VelmoraSolve, ShowsAndSolves) {
    const TRun show = RunProgram("--show 1");
    EXPECT_EQ(show.Status, 0);
    EXPECT_NE(show.Out.find("   0  2C JD 4H 9C 8S TD 8H QD KC 5S 8C 4H 7D\n"), std::string::npos)
        << show.Out;

    const TRun version = RunProgram("--version");
    EXPECT_EQ(version.Status, 0);
    // VELMORA_VERSION has to be a macro for a string literal, since the three pieces are joined by
    // the compiler.
    EXPECT_EQ(version.Out, "velmora-solve " VELMORA_VERSION "\n");

    const TRun solve = RunProgram("3 --threads 2 --quiet");
    EXPECT_EQ(solve.Status, 0) << solve.Err;
    EXPECT_EQ(solve.Out.rfind("game 3: winnable, 100 points in ", 0), 0u) << solve.Out;
    EXPECT_NE(solve.Out.find("\n  aces: A"), std::string::npos) << solve.Out;
    EXPECT_NE(solve.Out.find("    1  "), std::string::npos) << solve.Out;
    // With --quiet a solved game leaves the error stream empty.
    EXPECT_EQ(solve.Err, "");

    const TRun page = RunProgram("--markdown --quiet 3");
    EXPECT_EQ(page.Status, 0) << page.Err;
    // The page quotes the command that makes it, with the options and games in the order they were
    // given.
    EXPECT_NE(page.Out.find("velmora-solve --markdown --quiet 3 > docs/deals.md"),
              std::string::npos);
    EXPECT_NE(page.Out.find("| [3](#game-3) | winnable | 100 |"), std::string::npos) << page.Out;
}

}  // namespace
}  // namespace velmora
