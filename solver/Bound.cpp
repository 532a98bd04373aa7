// The points bound of the exhaustive search.
//
// Which places can ever become empty, and which cards can ever lie where? We over-estimate
// both and take as frozen every card that the over-estimate never lets move.
//
//   G, the places that may ever be empty, starts as the empty places of the table.
//   Hold(p), the cards that may ever lie at p: for p outside G only its card; for p in G its
//   card and every card that may be put there: in column 0 the Two of the row's suit,
//   elsewhere the successor of every card in Hold(left neighbour) (none after a King).
//   A card outside G joins G when it may be put on some place of G.
//   Repeat until G grows no more.
//
// On every table reachable from here, each empty place lies in G and each place p holds a
// card of Hold(p). It holds now; and a move of card K from a to the empty place g keeps it:
// g is in G; g's left neighbour holds K's predecessor (or g is in column 0 of a row of K's
// suit, K a Two), a card of Hold(left neighbour), so K is in Hold(g); and a joined G when K
// became one that may be put on g. So a card outside G never moves.
//
// A row's run can then only reach as far as the cards of its suit in Hold along the row: the
// bound is 4 and those reaches. (The bound as it was first worked out also counted the copies
// of each card, as a copy frozen anywhere but in its home column serves neither row of its
// suit. That never lowers it: the run of a row passes rank r only if its column r holds that
// very card or the card may be put there; a card that may be put somewhere has both copies in
// G, so where a copy is frozen away from home, only a row whose column r holds the other
// copy gets past r, and where both are, no row does.)
//
// G is the least set that holds the empty places and every place whose card may be put on a
// place of it, so any order of adding places reaches the same G and the same Hold. The search
// works the bound out at every table, so it goes the cheap way, with Hold never written down.
// Read the ace column as a column -1 holding the Ace of the row's suit. Unrolled, Hold(p) is
// p's card and, for every card K left of p in its row with only places of G between it and
// p, the card as many ranks above K (of K's suit) as p lies columns right of K. So a card in
// front of d places of G lets the next d cards of its suit (up to the King) be put on G, and
// that reads off a row's mask of G in a few steps per card. A card made placeable adds its
// (at most two) places to G, which changes only their rows: the rows that changed are read
// again, until no card is made placeable that was not before. The Hold of column c holds the
// row's card of rank c exactly when every column from 0 to c holds its own card or lies in G,
// so a row's reach is the length of that stretch; the bound grows with G, and once every row
// reaches its King it is as high as it can be, and the search for G stops there.
#include "solver/Bound.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace velmora {

namespace {

// Cards as bits 13 * suit + rank + 1: an Ace (the ace column's, or one on a table before the
// ace column is complete, which never moves) is the bit below its suit's Two, so that the
// cards that follow a card are the bits above it, up to the King at the top of its suit.
constexpr int BitOf(int suit, int rank) {
    return 13 * suit + rank + 1;
}
constexpr std::uint64_t SuitBits(int suit) {
    return std::uint64_t{0x1FFF} << (13 * suit);
}
constexpr unsigned AllColumns = (1u << ColCount) - 1;
constexpr unsigned ToKing = (1u << (KingRank + 1)) - 1;  // the columns of Two to King

// By card bit: the bits of its suit, its rank index in CardPlaces (Ace 0) and its suit, in
// tables, since the bound reads them for every card it looks at and a division by 13 is
// dearer than a look-up.
struct TBitTables {
    std::uint64_t Suit[52];
    std::uint8_t RankIndex[52];
    std::uint8_t SuitOf[52];
};
constexpr TBitTables MakeBitTables() {
    TBitTables t{};
    for (int bit = 0; bit < 52; ++bit) {
        t.Suit[bit] = SuitBits(bit / 13);
        t.RankIndex[bit] = static_cast<std::uint8_t>(bit % 13);
        t.SuitOf[bit] = static_cast<std::uint8_t>(bit / 13);
    }
    return t;
}
constexpr TBitTables BitTables = MakeBitTables();

// The next d cards after the card at bit, of its suit and no further than its King.
constexpr std::uint64_t Following(int bit, int d) {
    return (((std::uint64_t{1} << d) - 1) << (bit + 1)) & BitTables.Suit[bit];
}

// One row: the card bits by column, which columns hold a card, which are in G, and which hold
// their own card (the row's suit, the rank of the column).
struct TRow {
    std::uint8_t Bits[ColCount];
    int Ace;  // the bit of the Ace heading the row, -1 for none
    unsigned Cards;
    unsigned InG;
    unsigned Home;

    // The cards that may be put on the row's places of G.
    std::uint64_t Placeable() const {
        const unsigned g = InG;
        std::uint64_t cards = Ace >= 0 ? Following(Ace, std::countr_one(g)) : 0;
        for (unsigned m = (g >> 1) & Cards; m != 0; m &= m - 1) {
            const int col = std::countr_zero(m);
            cards |= Following(Bits[col], std::countr_one(g >> (col + 1)));
        }
        return cards;
    }
};

}  // namespace

int PointsBound(const TGame& game) {
    TRow rows[RowCount];
    unsigned open = 0;    // rows to read again
    unsigned headed = 0;  // rows with an ace of the ace column
    for (int row = 0; row < RowCount; ++row) {
        const int suit = game.AceSuits.Items[row];
        TRow& r = rows[row];
        r.Ace = suit >= 0 && suit < 4 ? BitOf(suit, AceRank) : -1;
        unsigned cards = 0, home = 0;
        for (int col = 0; col < ColCount; ++col) {
            const TCell& c = game.Board.Items[col].Items[row];
            if (c.IsEmpty()) continue;
            cards |= 1u << col;
            r.Bits[col] = static_cast<std::uint8_t>(BitOf(c.Suit, c.Rank));
            if (c.Suit == suit && c.Rank == col) home |= 1u << col;
        }
        r.Cards = cards;
        r.InG = ~cards & AllColumns;
        r.Home = home;
        if (r.InG != 0) open |= 1u << row;
        if (r.Ace >= 0) headed |= 1u << row;
    }
    // Whether every row with an ace reaches its King.
    const auto allReach = [&] {
        for (unsigned m = headed; m != 0; m &= m - 1) {
            const TRow& r = rows[std::countr_zero(m)];
            if (((r.Home | r.InG) & ToKing) != ToKing) return false;
        }
        return true;
    };
    // No Ace is ever placeable, so every card taken has a rank from Two to King.
    for (std::uint64_t placeable = 0, taken = 0; open != 0 && !allReach(); taken = placeable) {
        for (; open != 0; open &= open - 1) placeable |= rows[std::countr_zero(open)].Placeable();
        for (std::uint64_t m = placeable & ~taken; m != 0; m &= m - 1) {
            const int bit = std::countr_zero(m);
            const TCopies& copies =
                game.CardPlaces.Items[BitTables.RankIndex[bit]].Items[BitTables.SuitOf[bit]];
            for (const TPlace p : copies.Items) {
                if (p.Col < 0 || p.Row < 0) continue;
                const unsigned col = 1u << p.Col;
                if (rows[p.Row].InG & col) continue;
                rows[p.Row].InG |= col;
                open |= 1u << p.Row;
            }
        }
    }
    int points = 4;
    for (unsigned m = headed; m != 0; m &= m - 1) {
        const TRow& r = rows[std::countr_zero(m)];
        points += std::min(KingRank + 1, std::countr_one(r.Home | r.InG));
    }
    return points;
}

}  // namespace velmora
