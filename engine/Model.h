// The game state of one Velmora table: cards, places, the board, the card index, the empty
// places and the suits heading the rows. Plain data with bounds-checked arrays.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace velmora {

// A violated array bound. The window shows the text in an error box and the event ends.
class ERangeError : public std::out_of_range {
public:
    ERangeError() : std::out_of_range("Range check error") {}
};

// An integer operation on game values that left the 32-bit range.
class EIntOverflow : public std::overflow_error {
public:
    EIntOverflow() : std::overflow_error("Integer overflow") {}
};

// A fixed array indexed Lo..Hi; every index outside raises ERangeError.
template <typename T, int Lo, int Hi>
struct TRangeArray {
    static_assert(Lo <= Hi);
    std::array<T, Hi - Lo + 1> Items{};

    static constexpr int Low = Lo;
    static constexpr int High = Hi;

    T& operator[](int i) {
        if (i < Lo || i > Hi) throw ERangeError();
        return Items[static_cast<std::size_t>(i - Lo)];
    }
    const T& operator[](int i) const {
        if (i < Lo || i > Hi) throw ERangeError();
        return Items[static_cast<std::size_t>(i - Lo)];
    }
    bool operator==(const TRangeArray&) const = default;
};

inline constexpr int ColCount = 13;
inline constexpr int RowCount = 8;
inline constexpr int CardCount = 104;

// Suits: 0 diamonds, 1 hearts (red), 2 clubs, 3 spades (black); -1 marks an empty place.
inline constexpr int NoSuit = -1;
// Ranks: -1 Ace, 0 Two .. 8 Ten, 9 Jack, 10 Queen, 11 King. 12 is only ever the successor
// of a King, the card that no place right of a King can get.
inline constexpr int AceRank = -1;
inline constexpr int KingRank = 11;

// The other suit of the same colour: diamonds and hearts, clubs and spades.
constexpr int PartnerSuit(int suit) {
    return 4 * (suit / 2) + 1 - suit;
}
constexpr bool IsRedSuit(int suit) {
    return suit < 2;
}

// A place on the table; (-1, -1) is no place.
struct TPlace {
    std::int8_t Col = -1;
    std::int8_t Row = -1;

    static TPlace At(int col, int row);  // raises ERangeError outside -1..12 x -1..7
    bool operator==(const TPlace&) const = default;
};

// True when both bytes of the two places are equal.
inline bool SamePlace(TPlace a, TPlace b) {
    return a.Col == b.Col && a.Row == b.Row;
}

// Every card panel of the table and both of its labels carry this Tag, row x 13 + col; a
// click tells its place by it.
constexpr int TagOf(TPlace p) {
    return p.Row * ColCount + p.Col;
}
// The place of a Tag: col = tag mod 13, row = tag div 13. Raises ERangeError for a Tag that
// names no place of the table.
inline TPlace PlaceOfTag(int tag) {
    if (tag < 0 || tag >= CardCount) throw ERangeError();
    return TPlace::At(tag % ColCount, tag / ColCount);
}

// Hint classification of a cell; no rule of play reads it.
enum : std::int8_t { StateDealt = 1, StateFavourable = 2, StateDangerous = 3 };

// One cell of the table. An empty place has Suit -1 (and Rank -1): since an Ace also has
// Rank -1, emptiness is always told by the suit.
struct TCell {
    std::int8_t Rank = 0;
    std::int8_t Suit = 0;
    std::int8_t State = 0;

    bool IsEmpty() const { return Suit == NoSuit; }
    bool operator==(const TCell&) const = default;
};

// An empty place that keeps the State the cell had: turning a cell into an empty place and
// moving a card away leave the hint classification where it was.
constexpr TCell EmptyCell(std::int8_t state) {
    return TCell{AceRank, NoSuit, state};
}

// The card with deal number c (0..103): two copies of each suit s are 26s..26s+12 and
// 26s+13..26s+25.
TCell CardOfNumber(int cardNumber);

using TColumn = TRangeArray<TCell, 0, RowCount - 1>;
using TBoard = TRangeArray<TColumn, 0, ColCount - 1>;  // Board[col][row], column-major
using TCopies = TRangeArray<TPlace, 0, 1>;
using TCardPlaces = TRangeArray<TRangeArray<TCopies, 0, 3>, AceRank, KingRank>;
using TGaps = TRangeArray<TPlace, 0, 7>;
using TAceSuits = TRangeArray<std::int32_t, 0, RowCount - 1>;

// Everything one game is made of. Zero-filled at start, like the program's other state.
struct TGame {
    TBoard Board;
    TCardPlaces CardPlaces;
    TGaps Gaps;
    TAceSuits AceSuits;
    // The board as it was dealt, kept so that a restart after the aces have left the table
    // can lay the same game out again.
    TBoard DealtBoard;

    TCell& Cell(TPlace p) { return Board[p.Col][p.Row]; }
    const TCell& Cell(TPlace p) const { return Board[p.Col][p.Row]; }
};

// Whether two games show the same table: the same card, with the same hint mark, in every
// place, the same gaps in the same order and the same ace column (the dealt board and where
// the index says each card lies do not count).
inline bool SameTable(const TGame& a, const TGame& b) {
    return a.Board == b.Board && a.Gaps == b.Gaps && a.AceSuits == b.AceSuits;
}

// 32-bit signed addition that raises EIntOverflow instead of wrapping.
std::int32_t CheckedAdd(std::int32_t a, std::int32_t b);

}  // namespace velmora
