// Ace choices, the start tables, the replay and the shortening of solutions.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Support.h"
#include "engine/Notation.h"
#include "engine/Rules.h"
#include "solver/Position.h"

namespace velmora {
namespace {

TEST(AceChoiceOf, FirstSuitThenEachSuitOfTheOtherColour) {
    const TAceChoice expected[AceChoiceCount] = {{0, 2}, {0, 3}, {1, 2}, {1, 3},
                                                 {2, 0}, {2, 1}, {3, 0}, {3, 1}};
    for (int i = 0; i < AceChoiceCount; ++i) {
        EXPECT_EQ(AceChoiceOf(i).First, expected[i].First) << i;
        EXPECT_EQ(AceChoiceOf(i).Second, expected[i].Second) << i;
    }
    EXPECT_THROW(AceChoiceOf(8), ERangeError);
    EXPECT_THROW(AceChoiceOf(-1), ERangeError);
}

TEST(WithAces, PlaysBothHalvesAsTheAceClicksDo) {
    // Game 1: aces of diamonds at (7,4) and (4,6), hearts (8,1) and (10,7), clubs (8,4) and
    // (9,6), spades (0,1) and (3,1); copy 0 is the one met first row by row.
    const TGame dealt = DealNumberedGame(1);
    const TGame game = WithAces(dealt, TAceChoice{0, 2});  // diamonds, then clubs
    const int suits[RowCount] = {0, 2, 1, 3, 0, 2, 1, 3};
    for (int row = 0; row < RowCount; ++row) EXPECT_EQ(game.AceSuits[row], suits[row]) << row;
    const TPlace gaps[8] = {TPlace::At(7, 4), TPlace::At(4, 6), TPlace::At(8, 1), TPlace::At(10, 7),
                            TPlace::At(8, 4), TPlace::At(9, 6), TPlace::At(0, 1), TPlace::At(3, 1)};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(game.Gaps[i], gaps[i]) << i;
        EXPECT_TRUE(game.Cell(gaps[i]).IsEmpty()) << i;
    }
    EXPECT_EQ(CheckInvariants(game, true), "");
    EXPECT_EQ(AcePlace(dealt, 0), TPlace::At(7, 4));
    EXPECT_EQ(AcePlace(dealt, 2), TPlace::At(8, 4));
}

TEST(WithAces, RefusesTwoAcesOfOneColour) {
    const TGame dealt = DealNumberedGame(1);
    EXPECT_THROW(WithAces(dealt, TAceChoice{0, 1}), std::invalid_argument);
    EXPECT_THROW(WithAces(dealt, TAceChoice{3, 2}), std::invalid_argument);
    EXPECT_THROW(WithAces(dealt, TAceChoice{4, 0}), std::invalid_argument);
}

TEST(OpenAceChoices, AllEightThenTheTwoOfTheOtherColourThenThePlayedOne) {
    const TGame dealt = DealNumberedGame(1);
    const std::vector<TOpenChoice> none = OpenAceChoices(dealt);
    ASSERT_EQ(none.size(), 8u);
    for (int c = 0; c < AceChoiceCount; ++c) {
        const TAceChoice choice = AceChoiceOf(c);
        EXPECT_EQ(none[c].Index, c);
        EXPECT_TRUE(SameTable(none[c].Start, WithAces(dealt, choice))) << c;
        EXPECT_EQ(none[c].Aces, (std::vector<TPlace>{AcePlace(dealt, choice.First),
                                                     AcePlace(dealt, choice.Second)}))
            << c;
    }
    // The clubs clicked first: choices 4 and 5, diamonds or hearts second.
    TGame first = dealt;
    PlaceAces(first, 0, 2);
    const std::vector<TOpenChoice> two = OpenAceChoices(first);
    ASSERT_EQ(two.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(two[k].Index, 4 + k);
        EXPECT_TRUE(SameTable(two[k].Start, WithAces(dealt, AceChoiceOf(4 + k)))) << k;
        EXPECT_EQ(two[k].Aces, std::vector<TPlace>{AcePlace(dealt, k)}) << k;
    }
    // Both out: the choice played, from the table as it stands.
    const TGame both = WithAces(dealt, AceChoiceOf(5));
    const std::vector<TOpenChoice> one = OpenAceChoices(both);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].Index, 5);
    EXPECT_TRUE(SameTable(one[0].Start, both));
    EXPECT_TRUE(one[0].Aces.empty());
}

// Every row complete but row 0, which waits for a King of diamonds at (11,0); one King of
// diamonds stands in place at (11,4), the other at (12,0).
TGame KingWanted() {
    const std::string suits = test::RowSuits(0, 2);
    std::vector<std::string> rows = test::SolvedRows(suits);
    rows[0] = "2D 3D 4D 5D 6D 7D 8D 9D TD JD QD -- KD";
    return TableOfRows(rows, suits);
}

TMove MoveOf(int fromCol, int fromRow, int toCol, int toRow) {
    return TMove{TPlace::At(fromCol, fromRow), TPlace::At(toCol, toRow)};
}

TEST(ReplayMoves, ReachesThePointsOrNamesTheFirstRefusedMove) {
    const TGame start = KingWanted();
    const TReplay none = ReplayMoves(start, {});
    EXPECT_TRUE(none.Legal);
    EXPECT_EQ(none.Points, 99);

    const TReplay won = ReplayMoves(start, {MoveOf(12, 0, 11, 0)});
    EXPECT_TRUE(won.Legal) << won.Error;
    EXPECT_EQ(won.Points, 100);
    ASSERT_EQ(won.Cards.size(), 1u);
    EXPECT_EQ(CardText(won.Cards[0]), "KD");

    // The King cannot follow a King, nor a card come from an empty place.
    for (const TMove bad : {MoveOf(11, 1, 11, 0), MoveOf(12, 3, 11, 0), MoveOf(12, 0, 12, 1)}) {
        const TReplay r = ReplayMoves(start, {MoveOf(12, 0, 11, 0), bad});
        EXPECT_FALSE(r.Legal);
        EXPECT_EQ(r.MovesDone, 1u);
        EXPECT_NE(r.Error.find("move 2"), std::string::npos) << r.Error;
    }
    // A place off the table is refused, not looked up.
    const TReplay off = ReplayMoves(start, {TMove{TPlace{13, 0}, TPlace::At(11, 0)}});
    EXPECT_FALSE(off.Legal);
}

TEST(ShortenMoves, LeavesOutDetoursAndKeepsTheEndTable) {
    const TGame start = KingWanted();
    // The King in place goes over to row 0 and back: no move at all is needed for that.
    EXPECT_TRUE(ShortenMoves(start, {MoveOf(11, 4, 11, 0), MoveOf(11, 0, 11, 4)}).empty());
    const std::vector<TMove> longWay = {MoveOf(11, 4, 11, 0), MoveOf(11, 0, 11, 4),
                                        MoveOf(12, 0, 11, 0)};
    const std::vector<TMove> shortWay = ShortenMoves(start, longWay);
    EXPECT_EQ(shortWay, std::vector<TMove>{MoveOf(12, 0, 11, 0)});
    EXPECT_EQ(ReplayMoves(start, shortWay).Points, 100);
    // A path with a refused move is handed back as it came, for the replay to report.
    const std::vector<TMove> broken = {MoveOf(11, 1, 11, 0)};
    EXPECT_EQ(ShortenMoves(start, broken), broken);
}

}  // namespace
}  // namespace velmora
