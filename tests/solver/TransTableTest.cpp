// The transposition table.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/TableKey.h"
#include "solver/TransTable.h"

namespace velmora {
namespace {

TKey KeyOf(std::uint64_t i) {
    return SaltOf(i, 7, 9);
}

TEST(TTransTable, TellsNewFromSeenUntilFull) {
    TTransTable table(std::size_t{1} << 16);  // 8192 slots
    EXPECT_LE(table.Bytes(), std::size_t{1} << 16);
    const std::size_t limit = table.Limit();
    EXPECT_EQ(limit, 8192u / 4 * 3);
    for (std::uint64_t i = 0; i < limit; ++i)
        ASSERT_EQ(table.Insert(KeyOf(i)), TTransTable::TInsert::New);
    for (std::uint64_t i = 0; i < limit; ++i)
        ASSERT_EQ(table.Insert(KeyOf(i)), TTransTable::TInsert::Seen);
    EXPECT_EQ(table.Insert(KeyOf(limit)), TTransTable::TInsert::Full);
    EXPECT_EQ(table.Insert(KeyOf(0)), TTransTable::TInsert::Seen);  // full, still answers
    EXPECT_EQ(table.Count(), limit);
}

TEST(TTransTable, ResetEmptiesAndSizesToWhatIsWanted) {
    TTransTable table(std::size_t{1} << 20);
    for (std::uint64_t i = 0; i < 5000; ++i) table.InsertLocal(KeyOf(i));
    table.Reset(100);
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_GE(table.Limit(), 100u);
    EXPECT_LT(table.Limit(), 5000u);
    EXPECT_EQ(table.InsertLocal(KeyOf(1)), TTransTable::TInsert::New);
    table.Reset(1'000'000'000);  // more than fits: the whole table
    EXPECT_EQ(table.Limit(), table.MaxLimit());
    EXPECT_EQ(table.InsertLocal(KeyOf(1)), TTransTable::TInsert::New);
}

TEST(TTransTable, EachKeyIsNewOnceAcrossThreads) {
    TTransTable table(std::size_t{1} << 22);
    constexpr int Threads = 4;
    constexpr std::uint64_t Keys = 100000;
    std::vector<int> fresh(Threads, 0);
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t)
        workers.emplace_back([&, t] {
            for (std::uint64_t i = 0; i < Keys; ++i)
                if (table.Insert(KeyOf(i)) == TTransTable::TInsert::New) ++fresh[t];
        });
    for (std::thread& w : workers) w.join();
    int total = 0;
    for (int n : fresh) total += n;
    EXPECT_EQ(total, static_cast<int>(Keys));
    EXPECT_EQ(table.Count(), Keys);
}

}  // namespace
}  // namespace velmora
