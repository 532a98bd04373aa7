// What the To and From tools show: where a card could go and which cards fit a place.
#include <gtest/gtest.h>

#include <initializer_list>

#include "EngineSupport.h"
#include "engine/Rules.h"

namespace velmora {
namespace {

using namespace velmora::test;

const TPlace Nowhere{};

// Row 0 (diamonds), row 1 (clubs) and row 3 (spades) hold the cases; rows 2 and 4..7 are
// empty. Copies are indexed row by row, so 8H copy 0 is (12,0) and copy 1 (2,1).
TGame MarkTable(const std::string& aceSuits = "DCHSDCHS") {
    return TableOfRows(
        {
            "2D 7H -- KD -- 5C 6C -- -- 9H -- -- 8H",
            "-- 9S 8H 2C -- 8D QS 2D JD TD 3D 4D 2H",
            "-- -- -- -- -- -- -- -- -- -- -- -- --",
            "-- -- -- -- -- -- -- -- -- -- 5S 5S 6S",
        },
        aceSuits);
}

TEST(FittingCards, AreBothCopiesOfTheNeededCard) {
    const TGame game = MarkTable();
    struct Case {
        int col, row;
        TPlace copy0, copy1;
        const char* what;
    };
    const Case cases[] = {
        {2, 0, TPlace::At(12, 0), TPlace::At(2, 1), "right of 7H: both 8H"},
        {0, 1, TPlace::At(3, 1), Nowhere, "column 0 of the clubs row: 2C, one copy dealt"},
        {0, 0, TPlace::At(0, 0), TPlace::At(7, 1), "a place holding its own fit: 2D"},
        {1, 0, TPlace::At(10, 1), Nowhere, "a place holding a card: right of 2D, 3D"},
        {7, 1, Nowhere, Nowhere, "right of a Queen: the Kings, none on the table"},
    };
    for (const Case& c : cases) {
        const std::optional<TCopies> fits = FittingCards(game, c.col, c.row);
        ASSERT_TRUE(fits.has_value()) << c.what;
        EXPECT_EQ((*fits)[0], c.copy0) << c.what;
        EXPECT_EQ((*fits)[1], c.copy1) << c.what;
    }
}

TEST(FittingCards, AreNoneRightOfAKingOrAnEmptyPlace) {
    const TGame game = MarkTable();
    struct Case {
        int col, row;
        const char* what;
    };
    const Case cases[] = {
        {4, 0, "right of KD"},
        {8, 0, "right of an empty place"},
        {1, 1, "right of an empty place in column 0"},
        {12, 2, "an empty row"},
    };
    for (const Case& c : cases) EXPECT_FALSE(FittingCards(game, c.col, c.row)) << c.what;
}

TEST(FittingCards, AreNoneInColumnZeroOfARowWithoutItsAce) {
    // Half of the ace column chosen: rows 1, 3, 5, 7 have no suit yet.
    const TGame game = MarkTable("D-H-D-H-");
    EXPECT_FALSE(FittingCards(game, 0, 1));
    EXPECT_TRUE(FittingCards(game, 0, 0));
}

// The card at col,row of the marked table has the targets first and second.
struct TTargetsCase {
    int col, row;
    TPlace first, second;
    const char* what;
};

void ExpectTargets(std::initializer_list<TTargetsCase> cases) {
    const TGame game = MarkTable();
    for (const TTargetsCase& c : cases) {
        const TTargets to = TargetsOf(game, c.col, c.row);
        EXPECT_EQ(to.Kind, TTargetKind::Places) << c.what;
        EXPECT_EQ(to.Places[0], c.first) << c.what;
        EXPECT_EQ(to.Places[1], c.second) << c.what;
    }
}

TEST(TargetsOf, ATwoGoesToColumnZeroOfTheRowsOfItsSuit) {
    ExpectTargets({
        {3, 1, TPlace::At(0, 1), TPlace::At(0, 5), "2C: rows 1 and 5"},
        {12, 1, TPlace::At(0, 2), TPlace::At(0, 6), "2H: rows 2 and 6"},
        {0, 0, TPlace::At(0, 0), TPlace::At(0, 4), "2D, itself one of the targets"},
    });
}

TEST(TargetsOf, ATwoWhoseSuitHeadsNoneOfTheFirstFourRowsHasNone) {
    struct Case {
        const char* aceSuits;
        const char* what;
    };
    const Case cases[] = {
        {"D-H-D-H-", "clubs not chosen yet"},
        {"DHDHCSCS", "clubs only in rows 4..7"},
    };
    for (const Case& c : cases) {
        const TGame game = MarkTable(c.aceSuits);
        EXPECT_EQ(TargetsOf(game, 3, 1).Kind, TTargetKind::NoRowOfSuit) << c.what;
    }
}

TEST(TargetsOf, AnyOtherCardGoesRightOfEachCopyOfItsPredecessor) {
    ExpectTargets({
        {9, 0, TPlace::At(12, 0), TPlace::At(3, 1), "9H: 8H in column 12 itself, right of 8H"},
        {12, 3, TPlace::At(11, 3), TPlace::At(11, 3), "6S: 5S in columns 10 and 11, one place"},
    });
}

TEST(TargetsOf, AnEmptyPlaceAndAnAceHaveNone) {
    TGame game = MarkTable();
    EXPECT_EQ(TargetsOf(game, 2, 0).Kind, TTargetKind::None);
    EXPECT_EQ(TargetsOf(game, 12, 2).Kind, TTargetKind::None);
    game.Board[4][0] = *CardOfText("AH");  // an Ace still on the table: it has no predecessor
    EXPECT_EQ(TargetsOf(game, 4, 0).Kind, TTargetKind::None);
}

}  // namespace
}  // namespace velmora
