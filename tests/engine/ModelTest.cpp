// Card encoding and the checked arrays of the model.
#include <gtest/gtest.h>

#include <utility>

#include "engine/Model.h"

namespace velmora {
namespace {

TEST(CardOfNumber, DecodesRankAndSuit) {
    struct Case {
        int number, rank, suit;
    };
    const Case cases[] = {{0, -1, 0},  {12, 11, 0}, {13, -1, 0}, {25, 11, 0},
                          {26, -1, 1}, {66, 0, 2},  {103, 11, 3}};
    for (const Case& c : cases) {
        const TCell cell = CardOfNumber(c.number);
        EXPECT_EQ(cell.Rank, c.rank) << c.number;
        EXPECT_EQ(cell.Suit, c.suit) << c.number;
        EXPECT_EQ(cell.State, StateDealt) << c.number;
    }
    EXPECT_THROW(CardOfNumber(104), ERangeError);
    EXPECT_THROW(CardOfNumber(-1), ERangeError);
}

TEST(RangeArray, RaisesOutsideItsBounds) {
    TGame game;
    EXPECT_NO_THROW(game.CardPlaces[-1][3][1]);
    EXPECT_THROW(game.CardPlaces[-2][0][0], ERangeError);  // an Ace has no predecessor
    EXPECT_THROW(game.CardPlaces[0][-1][0], ERangeError);  // a row without an ace
    EXPECT_THROW(game.Board[13][0], ERangeError);
    EXPECT_THROW(game.Board[0][8], ERangeError);
    EXPECT_THROW(game.Gaps[8], ERangeError);
}

TEST(Model, EmptyPlaceIsToldBySuitNotRank) {
    const TCell ace{AceRank, 2, StateDealt};
    const TCell empty{-1, NoSuit, StateDealt};
    EXPECT_FALSE(ace.IsEmpty());
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(PartnerSuit(0), 1);
    EXPECT_EQ(PartnerSuit(1), 0);
    EXPECT_EQ(PartnerSuit(2), 3);
    EXPECT_EQ(PartnerSuit(3), 2);
}

TEST(EmptyCell, IsAnEmptyPlaceThatKeepsTheState) {
    for (std::int8_t state : {StateDealt, StateFavourable, StateDangerous}) {
        const TCell cell = EmptyCell(state);
        EXPECT_EQ(cell, (TCell{-1, -1, state}));
        EXPECT_TRUE(cell.IsEmpty());
    }
}

TEST(Tag, IsRowTimesThirteenPlusColumnAndBack) {
    struct Case {
        int col, row, tag;
    };
    const Case cases[] = {{0, 0, 0}, {12, 0, 12}, {0, 1, 13}, {3, 2, 29}, {1, 7, 92}, {12, 7, 103}};
    for (const Case& c : cases) {
        EXPECT_EQ(TagOf(TPlace::At(c.col, c.row)), c.tag) << c.col << "," << c.row;
        EXPECT_EQ(PlaceOfTag(c.tag), TPlace::At(c.col, c.row)) << c.tag;
    }
    for (int tag = 0; tag < CardCount; ++tag) EXPECT_EQ(TagOf(PlaceOfTag(tag)), tag);
    // No card panel carries these; a Tag off the table fails the bound check.
    for (int tag : {-1, 104, 1000}) EXPECT_THROW(PlaceOfTag(tag), ERangeError) << tag;
}

TEST(SameTable, ComparesTheCardsTheGapsAndTheAceColumnNotTheDeal) {
    TGame a;
    a.Board[3][2] = TCell{5, 1, StateDealt};
    a.Board[7][6] = TCell{9, 2, StateDealt};
    a.Gaps[0] = TPlace::At(1, 1);
    a.Gaps[1] = TPlace::At(2, 2);
    a.AceSuits[0] = 1;
    EXPECT_TRUE(SameTable(a, a));
    TGame dealt = a;
    dealt.DealtBoard[0][0] = TCell{4, 3, StateDealt};
    EXPECT_TRUE(SameTable(a, dealt));
    TGame swapped = a;
    std::swap(swapped.Board[3][2], swapped.Board[7][6]);
    EXPECT_FALSE(SameTable(a, swapped));
    TGame marked = a;
    marked.Board[3][2].State = StateDangerous;
    EXPECT_FALSE(SameTable(a, marked));
    TGame gaps = a;
    std::swap(gaps.Gaps[0], gaps.Gaps[1]);
    EXPECT_FALSE(SameTable(a, gaps));
    TGame aces = a;
    aces.AceSuits[4] = 1;
    EXPECT_FALSE(SameTable(a, aces));
}

TEST(CheckedAdd, RaisesOnOverflow) {
    EXPECT_EQ(CheckedAdd(1, 14456793), 14456794);
    EXPECT_THROW(CheckedAdd(INT32_MAX, 1), EIntOverflow);
}

}  // namespace
}  // namespace velmora
