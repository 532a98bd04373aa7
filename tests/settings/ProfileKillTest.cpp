// The settings file when the game is killed while it writes: a child process writes results
// in a loop and tells through a pipe each one it has finished; it is killed with SIGKILL at
// a moment of a fixed random sequence. The file must then be whole, with every finished
// result in it, and the next child carries on from there.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "ScratchFolder.h"
#include "profile/ProfileFile.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// What game k's result is, so that a value can be checked as well as a key.
std::int32_t Result(int k) {
    return 4 + k % 97;
}

std::string Section(int k) {
    return "g" + std::to_string(k);
}

constexpr const char* Start = "; results of the kill test\n[Options]\nLarge=1\n";

// The file as it is after the results 1..count: each a new section at the end.
std::string Expected(int count) {
    std::string text = Start;
    for (int k = 1; k <= count; ++k)
        text += "[" + Section(k) + "]\nmax=" + std::to_string(Result(k)) + "\n";
    return text;
}

std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Writes results from first on until killed; after each write has returned, its number goes
// down the pipe.
[[noreturn]] void WriteResults(const std::string& path, int first, int pipeFd) {
    const TProfileFile file(path);
    for (int k = first; k < first + 100000; ++k) {
        try {
            file.WriteInteger(Section(k), "max", Result(k));
        } catch (...) {
            ::_exit(1);
        }
        const std::int32_t done = k;
        if (::write(pipeFd, &done, sizeof done) != sizeof done) ::_exit(2);
    }
    ::_exit(0);
}

TEST(ProfileFileKill, SigkillWhileWritingLeavesAWholeFileWithEveryFinishedResult) {
    const test::TScratchFolder scratch;
    ASSERT_FALSE(scratch.Path().empty());
    const fs::path& dir = scratch.Path();
    const std::string path = (dir / "Velmora.ini").string();
    {
        std::ofstream out(path, std::ios::binary);
        out << Start;
    }

    constexpr int Rounds = 40;
    std::mt19937 rng(20240607);
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    int finished = 0;           // every result up to here was reported done
    int killedAfterWrite = 0;   // rounds whose unreported write had reached the file
    int killedBeforeFirst = 0;  // rounds killed before their first write returned
    for (int round = 0; round < Rounds; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            WriteResults(path, finished + 1, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;

        const int before = finished;
        std::int32_t done = 0;
        while (::read(fds[0], &done, sizeof done) == sizeof done) {
            ASSERT_EQ(done, finished + 1) << "results are reported in order";
            finished = done;
        }
        ::close(fds[0]);
        if (finished == before) ++killedBeforeFirst;

        // Whole: exactly the finished results, or one more when the write under way had
        // already replaced the file when the kill came.
        const std::string text = Get(path);
        if (text == Expected(finished + 1)) {
            ++killedAfterWrite;
        } else {
            ASSERT_EQ(text, Expected(finished)) << "round " << round;
        }
        const TProfileFile file(path);
        for (int k = 1; k <= finished; ++k)
            ASSERT_EQ(file.ReadInteger(Section(k), "max", 0), Result(k)) << "result " << k;
        ASSERT_TRUE(file.ReadBool("Options", "Large", false));
    }
    EXPECT_GT(finished, 0);
    int strayFiles = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name != "Velmora.ini" && name != ".Velmora.ini.lock") ++strayFiles;
    }
    RecordProperty("rounds", Rounds);
    RecordProperty("results_finished", finished);
    RecordProperty("killed_after_unreported_write", killedAfterWrite);
    RecordProperty("killed_before_first_write", killedBeforeFirst);
    RecordProperty("temporary_files_left", strayFiles);
    // Each write clears what a killed one left, so at most the last kill's file is there,
    // and the next write takes it away.
    EXPECT_LE(strayFiles, 1);
    TProfileFile(path).WriteBool("Options", "Large", true);
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "Velmora.ini" || name == ".Velmora.ini.lock") << name;
    }
}

}  // namespace
}  // namespace velmora
