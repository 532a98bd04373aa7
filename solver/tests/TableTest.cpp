// The transposition table and the keys it stores.
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "solver/Position.h"
#include "solver/StateKey.h"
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

// Rows 0..7 of a table as their keys.
void RowsOf(const TGame& game, TKey (&rows)[RowCount]) {
    for (int r = 0; r < RowCount; ++r) rows[r] = RowKeyOf(game, r);
}

TEST(TableKey, OneKeyForTheTwoRowsOfASuitExchanged) {
    const TGame game = WithAces(DealNumberedGame(1), AceChoiceOf(5));
    TGame exchanged = game;
    for (int col = 0; col < ColCount; ++col)
        std::swap(exchanged.Board[col][1], exchanged.Board[col][5]);
    TGame otherSuits = game;  // rows 1 and 2 head different suits
    for (int col = 0; col < ColCount; ++col)
        std::swap(otherSuits.Board[col][1], otherSuits.Board[col][2]);
    TKey a[RowCount], b[RowCount], c[RowCount];
    RowsOf(game, a);
    RowsOf(exchanged, b);
    RowsOf(otherSuits, c);
    EXPECT_EQ(TableKey(a, true, TKey{}), TableKey(b, true, TKey{}));
    EXPECT_NE(TableKey(a, false, TKey{}), TableKey(b, false, TKey{}));
    EXPECT_NE(TableKey(a, true, TKey{}), TableKey(c, true, TKey{}));
    EXPECT_NE(TableKey(a, true, TKey{}), TableKey(a, true, SaltOf(1, 0, 0)));
}

TEST(TableKey, TellsApartTablesThatDifferInOneCard) {
    const TGame game = WithAces(DealNumberedGame(2), AceChoiceOf(0));
    TKey base[RowCount];
    RowsOf(game, base);
    std::set<std::pair<std::uint64_t, std::uint64_t>> keys{
        {TableKey(base, true, TKey{}).Lo, TableKey(base, true, TKey{}).Hi}};
    // Every card put in place of the card at (3,3): all different keys.
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank <= KingRank; ++rank) {
            TGame changed = game;
            const TCell card{static_cast<std::int8_t>(rank), static_cast<std::int8_t>(suit), 1};
            if (changed.Board[3][3].Rank == card.Rank && changed.Board[3][3].Suit == card.Suit)
                continue;
            changed.Board[3][3] = card;
            TKey rows[RowCount];
            RowsOf(changed, rows);
            const TKey k = TableKey(rows, true, TKey{});
            EXPECT_TRUE(keys.insert({k.Lo, k.Hi}).second);
        }
}

}  // namespace
}  // namespace velmora
