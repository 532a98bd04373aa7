// The record of a random game: "game 0" followed by the table as dealt, 8 rows of 13 cards.
// Written, read back and replayed to the same table; a numbered record reads as it always
// has; a table that is no deal of two packs is refused on the line that shows it.
#include <gtest/gtest.h>

#include <random>

#include "EngineSupport.h"
#include "engine/Deal.h"
#include "engine/Notation.h"
#include "engine/PlayRecord.h"

namespace velmora {
namespace {

using namespace velmora::test;

// A random deal (seeded), its first ace choice played and some moves made on it.
TPlayRecord PlayedRandomGame(std::uint32_t seed, int moves, TGame& table) {
    std::mt19937 rng(seed);
    DealBoard(table, 0, rng);
    IndexBoard(table);
    TPlayRecord record;
    record.Table = table.DealtBoard;
    const TPlace first = table.CardPlaces[AceRank][Hearts][0];
    const TPlace second = table.CardPlaces[AceRank][Spades][1];
    record.Aces = {{Hearts, first}, {Spades, second}};
    PlaceAces(table, 0, Hearts);
    PlaceAces(table, 1, Spades);
    PlayRandomMoves(record, table, rng, moves);
    return record;
}

TEST(DealtTableRecord, IsWrittenReadBackAndReplayedToTheSameTable) {
    for (const std::uint32_t seed : {1u, 2u, 3u, 40u}) {
        TGame table;
        const TPlayRecord record = PlayedRandomGame(seed, 20, table);
        const std::string text = PlayRecordText(record);
        // The game line, the table as velmora-solve --show writes its rows, the aces.
        std::mt19937 rng(seed);
        TGame dealt;
        DealBoard(dealt, 0, rng);
        std::string rows;
        for (int row = 0; row < RowCount; ++row) rows += "  " + RowText(dealt, row) + "\n";
        EXPECT_EQ(text.rfind("game 0\n" + rows + "  aces: AH ", 0), 0u) << text;
        const auto read = ReadPlayRecord(text);
        ASSERT_TRUE(std::holds_alternative<TPlayRecord>(read)) << std::get<std::string>(read);
        const TPlayRecord& back = std::get<TPlayRecord>(read);
        EXPECT_EQ(back.Game, 0);
        ASSERT_TRUE(back.Table.has_value());
        EXPECT_TRUE(*back.Table == *record.Table);
        EXPECT_EQ(back.Moves, record.Moves);
        EXPECT_EQ(back.Cards, record.Cards);
        EXPECT_EQ(PlayRecordText(back), text);
        const auto replayed = ReplayRecord(back);
        ASSERT_TRUE(std::holds_alternative<TGame>(replayed)) << std::get<std::string>(replayed);
        ExpectSameTable(std::get<TGame>(replayed), table, "the record replayed");
        EXPECT_TRUE(std::get<TGame>(replayed).DealtBoard == dealt.Board);
    }
}

TEST(DealtTableRecord, ANumberedRecordReadsAsBefore) {
    const auto read = ReadPlayRecord("game 17\n  aces: AD 7,4\n");
    ASSERT_TRUE(std::holds_alternative<TPlayRecord>(read));
    EXPECT_EQ(std::get<TPlayRecord>(read).Game, 17);
    EXPECT_FALSE(std::get<TPlayRecord>(read).Table.has_value());
    EXPECT_EQ(PlayRecordText(std::get<TPlayRecord>(read)), "game 17\n  aces: AD 7,4\n");
    EXPECT_TRUE(DealtTableOf(std::get<TPlayRecord>(read)).Board == DealtGame(17).DealtBoard);
}

TEST(DealtTableRecord, NamesTheFirstLineThatIsNoDealOfTwoPacks) {
    TGame table;
    const TPlayRecord record = PlayedRandomGame(5, 3, table);
    const std::string good = PlayRecordText(record);
    // The text with line i (counted from 1) put in place of what it held.
    const auto withLine = [&good](int i, const std::string& line) {
        std::string text;
        std::size_t start = 0;
        for (int n = 1; start < good.size(); ++n) {
            const std::size_t end = good.find('\n', start);
            text += (n == i ? line : good.substr(start, end - start)) + "\n";
            start = end + 1;
        }
        return text;
    };
    const TGame dealt = DealtTableOf(record);
    const auto row = [&dealt](int r) { return RowText(dealt, r); };
    struct Case {
        std::string text;
        std::string expected;  // in the message
    };
    const Case cases[] = {
        {"game 0\n", "line 2: the dealt table ends after 0 rows"},
        {"game 0\n  aces: AH 0,0\n", "line 2: expected row 0 of the dealt table"},
        {"game 0\n  " + row(0) + "\n", "line 3: the dealt table ends after 1 row:"},
        // A row left out: the aces line comes where the last row should be.
        {withLine(6, ""), "line 10: expected row 7 of the dealt table"},
        {withLine(2, "  " + row(0).substr(0, 35)),
         "line 2: row 0 of the dealt table holds 12 "
         "cards, not 13"},
        {withLine(3, "  " + row(1) + " " + row(1)),
         "line 3: row 1 of the dealt table holds 26 "
         "cards"},
        {withLine(4, "  XX" + row(2).substr(2)),
         "line 4: row 2 of the dealt table, column 0: not "
         "a card: 'XX'"},
        {withLine(4, "  -- " + row(2).substr(3)),
         "line 4: row 2 of the dealt table, column 0: a "
         "dealt table has no empty place"},
        {withLine(9, "  " + row(7).substr(0, 36) + "1C"),
         "line 9: row 7 of the dealt table, "
         "column 12: not a card: '1C'"},
        {withLine(9, "  " + row(7) + "\x1B[2J"),
         "line 9: row 7 of the dealt table, column 12: "
         "not a card: '" +
             row(7).substr(36) + "\\x1B[2J'"},
        // An over-long line is quoted short.
        {withLine(5, "  " + row(3).substr(0, 36) + std::string(5000, 'x')),
         "line 5: row 3 of the dealt table, column 12: not a card: '" + std::string(60, 'x') +
             "...'"},
        {withLine(5, "  " + row(3) + std::string(5000, ' ') + "2C"),
         "line 5: row 3 of the dealt "
         "table holds 14 cards"},
        // A numbered game brings no table of its own.
        {"game 4\n  " + row(2) + "\n", "line 2: a numbered game is dealt by its number"},
        {"game 0: winnable, 100 points in 1 moves (1 states, 0.0 s)\n  aces: AH 0,0\n",
         "line 2: expected row 0"},
    };
    for (const Case& c : cases) {
        const auto r = ReadPlayRecord(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.text;
        const std::string& message = std::get<std::string>(r);
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.text << " -> " << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_EQ(message.find('\x1B'), std::string::npos) << message;
        EXPECT_LT(message.size(), 300u) << message;
    }
    // A card three times: the card at 0,0 put once more in row 7, in a column where no copy
    // of it lies. The message names the place where the third copy is read.
    const TCell card = dealt.Board[0][0];
    int col = 12;
    while (dealt.Board[col][7] == card) --col;
    TBoard thrice = dealt.Board;
    thrice[col][7] = card;
    int seen = 0;
    TPlace third;
    for (int r = 0; r < RowCount && seen < 3; ++r)
        for (int c = 0; c < ColCount && seen < 3; ++c)
            if (thrice[c][r] == card && ++seen == 3) third = TPlace::At(c, r);
    TPlayRecord bad = record;
    bad.Table = thrice;
    const auto r = ReadPlayRecord(PlayRecordText(bad));
    ASSERT_TRUE(std::holds_alternative<std::string>(r));
    EXPECT_EQ(std::get<std::string>(r),
              "line " + std::to_string(third.Row + 2) + ": row " + std::to_string(third.Row) +
                  " of the dealt table, column " + std::to_string(third.Col) + ": a third " +
                  CardText(card) + " (two packs hold each card twice)");
}

TEST(DealtTableRecord, AMoveThatCannotBeMadeIsNamedWithItsLine) {
    TGame table;
    TPlayRecord record = PlayedRandomGame(9, 4, table);
    std::string text = PlayRecordText(record);
    // The fourth move's card taken from a place that holds another card: line 11 holds the
    // aces, line 12 the moves.
    const auto read = ReadPlayRecord(text);
    ASSERT_TRUE(std::holds_alternative<TPlayRecord>(read));
    TPlayRecord bad = std::get<TPlayRecord>(read);
    bad.Cards[3] = TCell{KingRank, static_cast<std::int8_t>((bad.Cards[3].Suit + 1) % 4), 1};
    const auto replayed = ReplayRecord(bad);
    ASSERT_TRUE(std::holds_alternative<std::string>(replayed));
    EXPECT_EQ(std::get<std::string>(replayed).rfind("line 11: move 4 (", 0), 0u)
        << std::get<std::string>(replayed);
    // A record made in play (no lines) names the move alone, as before.
    bad.Lines.clear();
    EXPECT_EQ(std::get<std::string>(ReplayRecord(bad)).rfind("move 4 (", 0), 0u);
}

}  // namespace
}  // namespace velmora
