// velmora-solve when its output cannot be written: to /dev/full (as a full disk), and into a
// pipe whose reader has gone while SIGPIPE is ignored. The answers are lost, so it must stop
// with one line on the standard error and status 1, not report success or go on solving.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TRun {
    int Status = -1;
    std::string Err;
};

// Runs the program with its standard output on outFd and its standard error in a file.
TRun RunWithOutput(const std::vector<std::string>& args, int outFd, bool ignorePipeSignal) {
    const std::string err =
        ::testing::TempDir() + "velmora-solve-output-" + std::to_string(::getpid()) + ".err";
    const pid_t child = ::fork();
    if (child == 0) {
        if (ignorePipeSignal) std::signal(SIGPIPE, SIG_IGN);  // kept across exec
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (errFd < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0) ::_exit(127);
        std::vector<char*> argv;
        std::string program = VELMORA_SOLVE_PROGRAM;
        argv.push_back(program.data());
        std::vector<std::string> copies = args;
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    TRun run;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.Status = WEXITSTATUS(status);
    std::ifstream in(err);
    std::ostringstream text;
    text << in.rdbuf();
    run.Err = text.str();
    std::remove(err.c_str());
    return run;
}

void ExpectOneLineAndStatusOne(const TRun& run, const std::string& what) {
    EXPECT_EQ(run.Status, 1) << what;
    EXPECT_EQ(run.Err.rfind("velmora-solve: cannot write the output", 0), 0u)
        << what << ": " << run.Err;
    EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << what << ": " << run.Err;
}

TEST(VelmoraSolveOutput, AFullDeviceEndsItWithStatusOne) {
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    const std::vector<std::vector<std::string>> commands = {
        {"1-20"}, {"--markdown", "1-3"}, {"--show", "3"}, {"--help"}, {"--version"}};
    for (const auto& args : commands)
        ExpectOneLineAndStatusOne(RunWithOutput(args, full, false), args[0]);
    ::close(full);
}

// A million games: without the check it would go on solving them for hours.
TEST(VelmoraSolveOutput, AReaderThatWentAwayEndsIt) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    ExpectOneLineAndStatusOne(RunWithOutput({"1-1000000"}, fds[1], true), "closed pipe");
    ::close(fds[1]);
}

}  // namespace
