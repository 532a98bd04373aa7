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
// A row's run can then only reach as far as the cards of its suit in Hold along the row.
// Each run of a suit needs one copy of each of its cards and the two rows of a suit need
// both copies up to the shorter run: a copy frozen anywhere but in its home column of a row
// of its suit serves neither. Counting what is left gives the bound.
//
// G is the least set that holds the empty places and every place whose card may be put on a
// place of it, so any order of adding places reaches the same G and the same Hold. The search
// works the bound out at every table, so it goes the cheap way: one pass over the table for
// the empty places, then a list of the cards that have become placeable. A card taken from it
// adds its (at most two) places to G, and a place that joins G changes only the Hold of the
// places in G right of it in its row, as far as they grow; what arrives there may make more
// cards placeable. Each card is taken once, as cards never leave the list.
#include "solver/Bound.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace velmora {

namespace {

// Cards as bits 13 * suit + rank + 1: an Ace (only ever on a table before the ace column is
// complete, and never moving) is the bit below its suit's Two, so that the cards that may
// follow a set of cards are the set one bit up, less what would follow a King.
constexpr std::uint64_t Bit(int suit, int rank) {
    return std::uint64_t{1} << (13 * suit + rank + 1);
}
constexpr std::uint64_t KingBits =
    Bit(0, KingRank) | Bit(1, KingRank) | Bit(2, KingRank) | Bit(3, KingRank);
constexpr std::uint64_t Successors(std::uint64_t cards) {
    return (cards & ~KingBits) << 1;
}

// G as a mask of columns per row, Hold, and the cards that may be put on some place of G.
struct TReach {
    std::uint64_t Hold[RowCount][ColCount];
    std::uint64_t First[RowCount];  // what column 0 may take: the Two of the row's suit
    unsigned InG[RowCount];
    std::uint64_t Placeable = 0;

    bool InGAt(int row, int col) const { return (InG[row] >> col & 1) != 0; }

    // The place joins G: the Hold of the places from it rightwards grows as far as it does.
    void Join(int row, int col) {
        InG[row] |= 1u << col;
        for (int c = col;;) {
            const std::uint64_t arriving = c == 0 ? First[row] : Successors(Hold[row][c - 1]);
            Placeable |= arriving;
            const std::uint64_t grown = Hold[row][c] | arriving;
            if (grown == Hold[row][c]) return;
            Hold[row][c] = grown;
            if (++c == ColCount || !InGAt(row, c)) return;
        }
    }
};

}  // namespace

int PointsBound(const TGame& game) {
    TReach r;
    int suits[RowCount];
    for (int row = 0; row < RowCount; ++row) {
        const int suit = game.AceSuits.Items[row];
        suits[row] = suit;
        r.First[row] = suit >= 0 && suit < 4 ? Bit(suit, 0) : 0;
        unsigned inG = 0;
        std::uint64_t left = 0;
        for (int col = 0; col < ColCount; ++col) {
            const TCell& c = game.Board.Items[col].Items[row];
            std::uint64_t hold;
            if (c.IsEmpty()) {
                inG |= 1u << col;
                hold = col == 0 ? r.First[row] : Successors(left);
                r.Placeable |= hold;
            } else {
                hold = Bit(c.Suit, c.Rank);
            }
            r.Hold[row][col] = hold;
            left = hold;
        }
        r.InG[row] = inG;
    }
    // No Ace is ever placeable, so every card taken here has a rank from Two to King.
    for (std::uint64_t taken = 0, open; (open = r.Placeable & ~taken) != 0;) {
        const int bit = std::countr_zero(open);
        taken |= std::uint64_t{1} << bit;
        const TCopies& copies = game.CardPlaces.Items[bit % 13].Items[bit / 13];
        for (const TPlace p : copies.Items)
            if (p.Col >= 0 && p.Row >= 0 && !r.InGAt(p.Row, p.Col)) r.Join(p.Row, p.Col);
    }

    const auto runOf = [&](int row, int suit) {
        int run = 0;
        while (run < 12 && (r.Hold[row][run] & Bit(suit, run))) ++run;
        return run;
    };
    int points = 4;
    for (int first = 0; first < RowCount / 2; ++first) {
        const int rows[2] = {first, first + 4};
        const int suit = suits[first];
        if (suit < 0 || suit > 3 || suits[first + 4] != suit) {
            // Not an ace column of the game: bound each row on its own.
            for (int row : rows)
                if (suits[row] >= 0 && suits[row] < 4) points += runOf(row, suits[row]);
            continue;
        }
        const int reach[2] = {runOf(rows[0], suit), runOf(rows[1], suit)};
        // The first rank with no usable copy, and the first with fewer than two.
        int noCopy = 12;
        int oneCopy = 12;
        for (int rank = 11; rank >= 0; --rank) {
            int usable = 2;
            for (const TPlace p : game.CardPlaces.Items[rank + 1].Items[suit].Items) {
                if (p.Col < 0 || p.Row < 0) continue;
                const bool home = p.Col == rank && suits[p.Row] == suit;
                if (!r.InGAt(p.Row, p.Col) && !home) --usable;
            }
            if (usable == 0) noCopy = rank;
            if (usable <= 1) oneCopy = rank;
        }
        points += std::max(std::min(reach[0], noCopy) + std::min(reach[1], oneCopy),
                           std::min(reach[0], oneCopy) + std::min(reach[1], noCopy));
    }
    return points;
}

}  // namespace velmora
