// Registering player names from several real processes at once, and from one killed with
// SIGKILL while it registers: every confirmed name is stored exactly once, and "num" counts
// exactly the names stored under Name1 .. Name-num.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "CopiesAtOnce.h"
#include "ScratchFolder.h"
#include "profile/NameRegistry.h"
#include "profile/ProfileFile.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class NameRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(Scratch_.Path().empty());
        Dir_ = Scratch_.Path();
        Path_ = (Dir_ / "Velmora.ini").string();
    }

    // The names stored under Name1 .. Name-num, and how many of those keys are missing.
    struct TStored {
        std::int32_t Num = 0;
        int Holes = 0;
        std::map<std::string, int> Count;  // how often each name is stored
    };
    TStored Stored() const {
        const TProfileEdit file = TProfileFile(Path_).Snapshot();
        TStored stored;
        stored.Num = file.ReadInteger("Names", "num", 0);
        for (int k = 1; k <= stored.Num; ++k) {
            const std::string name = file.ReadString("Names", "Name" + std::to_string(k), "\x01");
            if (name == "\x01") {
                ++stored.Holes;
            } else {
                ++stored.Count[name];
            }
        }
        // A name stored beyond the count never shows in the name list: lost as well.
        for (int k = stored.Num + 1; k <= stored.Num + 50; ++k)
            if (file.ReadString("Names", "Name" + std::to_string(k), "\x01") != "\x01")
                ++stored.Count["beyond the count"];
        return stored;
    }

    test::TScratchFolder Scratch_;
    fs::path Dir_;
    std::string Path_;
};

std::string NameOf(int copy, int i) {
    return "Copy" + std::to_string(copy) + "-" + std::to_string(i);
}

TEST_F(NameRegistryTest, CopiesConfirmingNewNamesAtOnceLoseNone) {
    constexpr int Copies = 3;
    constexpr int NamesEach = 100;
    test::RunCopiesAtOnce(Copies, [&](int c) {
        const TProfileFile file(Path_);
        for (int i = 0; i < NamesEach; ++i) RegisterName(file, NameOf(c, i), true);
    });
    const TStored stored = Stored();
    int kept = 0;
    for (int c = 0; c < Copies; ++c) {
        for (int i = 0; i < NamesEach; ++i) {
            const auto found = stored.Count.find(NameOf(c, i));
            const int times = found == stored.Count.end() ? 0 : found->second;
            EXPECT_LE(times, 1) << NameOf(c, i) << " is stored twice";
            if (times > 0) ++kept;
        }
    }
    RecordProperty("names_confirmed", Copies * NamesEach);
    RecordProperty("names_kept", kept);
    EXPECT_EQ(kept, Copies * NamesEach) << "names lost";
    EXPECT_EQ(stored.Num, Copies * NamesEach);
    EXPECT_EQ(stored.Holes, 0);
    EXPECT_EQ(stored.Count.count("beyond the count"), 0u);
    EXPECT_EQ(TProfileFile(Path_).ReadString("Names", "Last", "").rfind("Copy", 0), 0u);
}

// A child registers names in a loop and tells through a pipe each one whose registration has
// returned; it is killed at a moment of a fixed random sequence, and the next child carries
// on. After every kill the count matches the names stored, with no hole.
TEST_F(NameRegistryTest, AKilledRegistrationLeavesNoHole) {
    constexpr int Rounds = 100;
    std::mt19937 rng(20261218);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    std::vector<std::string> finished;  // every name whose registration returned
    int holes = 0;                      // new holes, each left by a kill
    std::int32_t num = 0;
    for (int round = 0; round < Rounds; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            const TProfileFile file(Path_);
            for (std::int32_t i = 0;; ++i) {
                try {
                    RegisterName(file, NameOf(round, i), true);
                } catch (...) {
                    ::_exit(1);
                }
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(2);
            }
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
        std::int32_t done = 0;
        int reported = 0;
        while (::read(fds[0], &done, sizeof done) == sizeof done) {
            finished.push_back(NameOf(round, done));
            ++reported;
        }
        ::close(fds[0]);

        const TStored stored = Stored();
        EXPECT_EQ(stored.Holes, holes) << "round " << round << ": num=" << stored.Num;
        holes = stored.Holes;
        // Every finished registration is there once, and at most the one under way besides.
        for (const std::string& name : finished)
            ASSERT_EQ(stored.Count.count(name), 1u) << name << ", round " << round;
        EXPECT_GE(stored.Num - num, reported);
        EXPECT_LE(stored.Num - num, reported + 1);
        num = stored.Num;
    }
    RecordProperty("kills", Rounds);
    RecordProperty("holes", holes);
    EXPECT_EQ(holes, 0);
    EXPECT_FALSE(finished.empty());
}

TEST_F(NameRegistryTest, TheNamesAreReadInTheirOrderUpToTheCountAndTheMost) {
    struct Case {
        const char* what;
        const char* file;
        std::int32_t most;
        std::int32_t count;
        std::vector<std::string> names;
        const char* last;
    };
    const Case cases[] = {
        {"no file", nullptr, 10, 0, {}, ""},
        {"in order",
         "[Names]\nnum=3\nName2=Bob\nName1=Anna\nName3=Zo\nLast=Bob\n",
         10,
         3,
         {"Anna", "Bob", "Zo"},
         "Bob"},
        {"no more than the most",
         "[Names]\nnum=3\nName1=Anna\nName2=Bob\nName3=Zo\n",
         2,
         3,
         {"Anna", "Bob"},
         ""},
        {"none beyond the count",
         "[Names]\nnum=1\nName1=Anna\nName2=Bob\nLast=Bob\n",
         10,
         1,
         {"Anna"},
         "Bob"},
        {"a hole reads as empty", "[Names]\nnum=2\nName2=Bob\n", 10, 2, {"", "Bob"}, ""},
        {"a negative count means none",
         "[Names]\nnum=-4\nName1=Anna\nLast=Anna\n",
         10,
         0,
         {},
         "Anna"},
    };
    for (const Case& c : cases) {
        fs::remove(Path_);
        if (c.file) {
            std::FILE* out = std::fopen(Path_.c_str(), "wb");
            ASSERT_NE(out, nullptr) << c.what;
            std::fputs(c.file, out);
            std::fclose(out);
        }
        const TRegisteredNames read = ReadRegisteredNames(TProfileFile(Path_).Snapshot(), c.most);
        EXPECT_EQ(read.Count, c.count) << c.what;
        EXPECT_EQ(read.Names, c.names) << c.what;
        EXPECT_EQ(read.Last, c.last) << c.what;
    }
}

}  // namespace
}  // namespace velmora
