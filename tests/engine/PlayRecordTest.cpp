// The record of a game in play: written, read back, cut after any move, replayed through the
// engine, and every mistake named in one line.
#include <gtest/gtest.h>

#include <random>

#include "EngineSupport.h"
#include "engine/Notation.h"
#include "engine/PlayRecord.h"

namespace velmora {
namespace {

using namespace velmora::test;

// Game 1 with the aces of diamonds (7,4) and clubs (8,4) played, then moves random moves.
TPlayRecord PlayedGameOne(int moves, TGame& table) {
    TPlayRecord record;
    record.Game = 1;
    record.Aces = {{Diamonds, TPlace::At(7, 4)}, {Clubs, TPlace::At(8, 4)}};
    table = DealtGame(1, Diamonds, Clubs);
    std::mt19937 rng(7);
    PlayRandomMoves(record, table, rng, moves);
    return record;
}

void ExpectSameRecord(const TPlayRecord& a, const TPlayRecord& b) {
    EXPECT_EQ(a.Game, b.Game);
    ASSERT_EQ(a.Aces.size(), b.Aces.size());
    for (std::size_t i = 0; i < a.Aces.size(); ++i) {
        EXPECT_EQ(a.Aces[i].Suit, b.Aces[i].Suit);
        EXPECT_EQ(a.Aces[i].Place, b.Aces[i].Place);
    }
    EXPECT_EQ(a.Moves, b.Moves);
    EXPECT_EQ(a.Cards, b.Cards);
}

TEST(PlayRecord, IsWrittenReadBackAndReplayedToTheSameTable) {
    TGame table;
    const TPlayRecord record = PlayedGameOne(30, table);
    ASSERT_EQ(record.Moves.size(), 30u);
    const std::string text = PlayRecordText(record);
    EXPECT_EQ(text.rfind("game 1\n  aces: AD 7,4 then AC 8,4\n     1  ", 0), 0u) << text;
    EXPECT_NE(text.find("\n    29  "), std::string::npos) << text;
    const auto read = ReadPlayRecord(text);
    ASSERT_TRUE(std::holds_alternative<TPlayRecord>(read)) << std::get<std::string>(read);
    ExpectSameRecord(std::get<TPlayRecord>(read), record);
    const auto replayed = ReplayRecord(record);
    ASSERT_TRUE(std::holds_alternative<TGame>(replayed)) << std::get<std::string>(replayed);
    ExpectSameTable(std::get<TGame>(replayed), table, "the record replayed");
}

TEST(PlayRecord, AnAnswerCutAfterAnyMoveIsARecordOfTheMovesBefore) {
    TGame table;
    const TPlayRecord record = PlayedGameOne(9, table);
    // As the solver prints an answer: its head line, the aces, the moves four to a line.
    const std::string answer = "game 1: winnable, 100 points in 9 moves (812 states, 0.0 s)\n" +
                               std::string("  aces: AD 7,4 then AC 8,4\n") +
                               MoveLines(record.Cards, record.Moves, 1, "  ");
    for (std::size_t k = 0; k <= record.Moves.size(); ++k) {
        // Cut just after move k: behind the end of its text on its line.
        std::size_t cut = answer.find("aces:");
        cut = answer.find('\n', cut);
        for (std::size_t i = 0; i < k; ++i) cut = answer.find(" -> ", cut + 1);
        if (k > 0) cut = answer.find_first_of(" \n", answer.find(',', cut + 4));
        const auto read = ReadPlayRecord(answer.substr(0, cut));
        ASSERT_TRUE(std::holds_alternative<TPlayRecord>(read))
            << k << ": " << std::get<std::string>(read);
        const TPlayRecord& r = std::get<TPlayRecord>(read);
        EXPECT_EQ(r.Moves.size(), k);
        EXPECT_TRUE(std::equal(r.Moves.begin(), r.Moves.end(), record.Moves.begin())) << k;
    }
}

TEST(PlayRecord, ReadsLinesEndedByCarriageReturnsAsByLineFeeds) {
    TGame table;
    const TPlayRecord record = PlayedGameOne(12, table);
    const std::string text = "game 1: winnable, 100 points in 12 moves (1 states, 0.0 s)\n" +
                             PlayRecordText(record).substr(std::string("game 1\n").size());
    for (const std::string end : {"\r", "\r\n", "\n"}) {
        std::string ended;
        for (const char c : text) ended += c == '\n' ? end : std::string(1, c);
        const auto read = ReadPlayRecord(ended);
        ASSERT_TRUE(std::holds_alternative<TPlayRecord>(read)) << std::get<std::string>(read);
        ExpectSameRecord(std::get<TPlayRecord>(read), record);
    }
    // The verdicts an answer's head line may carry, each read as the game line.
    for (const char* head : {"game 1:", "game 1: not winnable (every reachable table searched)",
                             "game 1: unknown (the time ran out)", "game 1: winnable"}) {
        const auto read = ReadPlayRecord(std::string(head) + "\r  aces: AD 7,4\r");
        ASSERT_TRUE(std::holds_alternative<TPlayRecord>(read)) << head;
        EXPECT_EQ(std::get<TPlayRecord>(read).Aces.size(), 1u) << head;
    }
}

TEST(PlayRecord, ReadsTheGameAloneAndTheFirstAceAlone) {
    const auto game = ReadPlayRecord("\n  game 17  \n\n");
    ASSERT_TRUE(std::holds_alternative<TPlayRecord>(game));
    EXPECT_EQ(std::get<TPlayRecord>(game).Game, 17);
    EXPECT_TRUE(std::get<TPlayRecord>(game).Aces.empty());
    const auto one = ReadPlayRecord("game 1\naces: AS 3,1\n");
    ASSERT_TRUE(std::holds_alternative<TPlayRecord>(one));
    ASSERT_EQ(std::get<TPlayRecord>(one).Aces.size(), 1u);
    const auto table = ReplayRecord(std::get<TPlayRecord>(one));
    ASSERT_TRUE(std::holds_alternative<TGame>(table)) << std::get<std::string>(table);
    // The four black aces are out, the red ones still on the table.
    EXPECT_TRUE(std::get<TGame>(table).Cell(TPlace::At(0, 1)).IsEmpty());
    EXPECT_EQ(std::get<TGame>(table).Cell(TPlace::At(7, 4)).Rank, AceRank);
    EXPECT_EQ(std::get<TGame>(table).AceSuits[0], Spades);
}

TEST(PlayRecord, NamesTheFirstLineItCannotRead) {
    const std::string head = "game 1\n  aces: AD 7,4 then AC 8,4\n";
    struct Case {
        std::string text;
        std::string expected;  // in the message
    };
    const Case cases[] = {
        {"", "no position"},
        {"17\n", "line 1: expected the game line"},
        {"game 0\n", "line 2: the dealt table ends after 0 rows"},
        {"game 2133026855\n", "line 1: expected the game line"},
        {"game 17 18\n", "line 1: expected the game line"},
        {"game 17 after 4 moves: winnable\n", "line 1: an answer from a position"},
        {"game 1\ngame 2\n", "line 2: one position only"},
        {"game 1\naces: AD\n", "line 2: expected the aces line"},
        {"game 1\naces: AD 7,4 and AC 8,4\n", "line 2: expected the aces line"},
        {"game 1\naces: 2D 7,4\n", "line 2: not an ace: '2D'"},
        {"game 1\naces: AD 7;4\n", "line 2: not a place: '7;4'"},
        {head + "aces: AD 7,4\n", "line 3: a second aces line"},
        {"game 1\n   1  2C 0,0 -> 7,4\n", "line 2: moves come after the aces line"},
        {head + "   2  2C 0,0 -> 7,4\n", "line 3: the moves run on from 1 here, not from 2"},
        {head + "   1  2C 0,0 ->\n", "line 3: a move is written as"},
        {head + "   1  2C 0,0 => 7,4\n", "line 3: move 1: not a move: '2C 0,0 => 7,4'"},
        {head + "   x  2C 0,0 -> 7,4\n", "line 3: expected a line of moves led by its number"},
        // After the head line's colon only an answer's verdict may follow: anything else
        // would drop the position that follows it on the same line.
        {"game 17: aces: AD 7,4 then AC 8,4", "line 1: after 'game 17:' comes an answer's verdict"},
        {"game 17: winnablex\n", "line 1: after 'game 17:' comes an answer's verdict"},
        {"game \x11: junk\n", "line 1: after 'game \\x11:' comes"},
        // CRLF is one line end, so the lines are counted as a person sees them.
        {"game 1\r\ngame 2\r\n", "line 2: one position only"},
        {"game 1\rgame 2\r", "line 2: one position only"},
        // Encodings an editor may have chosen.
        {"\xEF\xBB\xBFgame 1\n", "byte-order mark (UTF-8 with a mark)"},
        {std::string("\xFF\xFEg\0a\0m\0e\0", 10), "UTF-16 (it begins with a byte-order mark)"},
        {std::string("\xFE\xFF\0g\0a", 7), "UTF-16 (it begins with a byte-order mark)"},
        // The mark as a paste through the clipboard hands it on: each of its bytes a
        // replacement character (read as UTF-8) or a letter (read as Latin-1).
        {std::string("\xEF\xBF\xBD\xEF\xBF\xBDg\0a\0m\0e\0", 14),
         "UTF-16 (it begins with a byte-order mark)"},
        {std::string("\xEF\xBF\xBD\xEF\xBF\xBD\0g\0a", 11),
         "UTF-16 (it begins with a byte-order mark)"},
        {std::string("\xC3\xBF\xC3\xBEg\0a\0", 8), "UTF-16 (it begins with a byte-order mark)"},
        {std::string("\xC3\xBE\xC3\xBF\0g\0a", 8), "UTF-16 (it begins with a byte-order mark)"},
        {std::string("g\0a\0m\0e\0 \0001\0", 12), "zero bytes, as UTF-16 without a mark"},
        // What cannot be read is quoted short and with its raw bytes escaped.
        {head + "   1  2C 0,0 -> \x01\xFF\xC3\xA9\n", "not a move: '2C 0,0 -> \\x01\\xFF\xC3\xA9'"},
        {head + std::string(100, 'x') + "\n", "not '" + std::string(60, 'x') + "...'"},
    };
    for (const Case& c : cases) {
        const auto r = ReadPlayRecord(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.text;
        const std::string& message = std::get<std::string>(r);
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.text << " -> " << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

TEST(PlayRecord, NamesTheFirstAceOrMoveThatCannotBeMade) {
    // Game 1, diamonds then clubs: a legal move, a card that fits where it goes nowhere.
    const TGame table = DealtGame(1, Diamonds, Clubs);
    const std::vector<TMove> legal = LegalMoves(table);
    ASSERT_FALSE(legal.empty());
    const TMove good = legal.front();
    const TCell goodCard = table.Cell(good.From);
    TPlace cardPlace = TPlace::At(0, 0);  // a card that fits none of the empty places
    while (table.Cell(cardPlace).IsEmpty() || FindTarget(table, cardPlace, good.To) >= 0)
        cardPlace = TPlace::At(cardPlace.Col + 1, 0);
    const TCell otherCard = table.Cell(cardPlace);
    TPlace blocked{};  // an empty place right of an empty place or a King, if there is one
    for (int i = 0; i < 8; ++i) {
        const TNeeded need = NeededCard(table, table.Gaps[i].Col, table.Gaps[i].Row);
        if (need.Suit == NoSuit || need.Rank > KingRank) blocked = table.Gaps[i];
    }
    const auto record = [&](std::vector<TPlayedAce> aces, std::vector<TMove> moves,
                            std::vector<TCell> cards) {
        TPlayRecord r;
        r.Game = 1;
        r.Aces = std::move(aces);
        r.Moves = std::move(moves);
        r.Cards = std::move(cards);
        return r;
    };
    const std::vector<TPlayedAce> aces = {{Diamonds, TPlace::At(7, 4)}, {Clubs, TPlace::At(8, 4)}};
    struct Case {
        TPlayRecord record;
        std::string expected;
    };
    std::vector<Case> cases = {
        {record({{Diamonds, TPlace::At(8, 4)}}, {}, {}), "the aces: AD 8,4: 8,4 holds AC"},
        {record({{Diamonds, TPlace::At(4, 6)}, {Hearts, TPlace::At(8, 1)}}, {}, {}),
         "the aces: AH 8,1: the second ace must be of the other colour"},
        {record(aces, {good, good}, {goodCard, goodCard}),
         "move 2 (" + MoveText(goodCard, good) + "): " + PlaceText(good.From) + " holds --"},
        {record(aces, {good}, {otherCard}), "move 1 (" + MoveText(otherCard, good) +
                                                "): " + PlaceText(good.From) + " holds " +
                                                CardText(goodCard)},
        {record(aces, {TMove{cardPlace, good.To}}, {otherCard}),
         "move 1 (" + MoveText(otherCard, TMove{cardPlace, good.To}) + "): " + PlaceText(good.To) +
             " takes " + CardText(goodCard) + " only"},
        {record(aces, {TMove{good.From, cardPlace}}, {goodCard}),
         PlaceText(cardPlace) + " is not empty: it holds " + CardText(otherCard)},
    };
    if (blocked.Col >= 0)
        cases.push_back({record(aces, {TMove{cardPlace, blocked}}, {otherCard}),
                         "nothing may go to " + PlaceText(blocked)});
    for (const Case& c : cases) {
        const auto r = ReplayRecord(c.record);
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.expected;
        EXPECT_NE(std::get<std::string>(r).find(c.expected), std::string::npos)
            << c.expected << " -> " << std::get<std::string>(r);
    }
    // The same moves as they should be are accepted.
    EXPECT_TRUE(std::holds_alternative<TGame>(ReplayRecord(record(aces, {good}, {goodCard}))));
}

TEST(PlayRecord, HoldsAtMostTheBoundOfMovesInEveryReader) {
    // Read, not made: the moves need only be written as moves, four to a line as the game
    // writes them.
    const auto text = [](std::size_t moves) {
        std::vector<TMove> m(moves, TMove{TPlace::At(0, 0), TPlace::At(0, 1)});
        std::vector<TCell> cards(moves, TCell{0, Clubs, 0});
        return "game 1\n  aces: AD 7,4 then AC 8,4\n" + MoveLines(cards, m, 1, "  ");
    };
    const auto atBound = ReadPlayRecord(text(MaxRecordMoves));
    ASSERT_TRUE(std::holds_alternative<TPlayRecord>(atBound)) << std::get<std::string>(atBound);
    EXPECT_EQ(std::get<TPlayRecord>(atBound).Moves.size(), MaxRecordMoves);
    const auto beyond = ReadPlayRecord(text(MaxRecordMoves + 1));
    ASSERT_TRUE(std::holds_alternative<std::string>(beyond));
    // The move beyond stands on the line after the 2500 lines of four.
    EXPECT_EQ(std::get<std::string>(beyond),
              "line " + std::to_string(3 + MaxRecordMoves / 4) + ": " + TooManyMovesText +
                  ": a position holds at most " + std::to_string(MaxRecordMoves));
    // A record made otherwise is refused by the replay before any move is made.
    TPlayRecord made = std::get<TPlayRecord>(atBound);
    made.Lines.clear();
    made.Moves.push_back(made.Moves.back());
    made.Cards.push_back(made.Cards.back());
    const auto replayed = ReplayRecord(made);
    ASSERT_TRUE(std::holds_alternative<std::string>(replayed));
    EXPECT_EQ(std::get<std::string>(replayed).rfind(TooManyMovesText, 0), 0u);
}

}  // namespace
}  // namespace velmora
