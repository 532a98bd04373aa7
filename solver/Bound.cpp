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
#include "solver/Bound.h"

#include <algorithm>
#include <cstdint>

namespace velmora {

namespace {

// Cards as bits 12 * suit + rank (no Aces: they never lie on a table in play).
constexpr std::uint64_t Bit(int suit, int rank) {
    return std::uint64_t{1} << (12 * suit + rank);
}
constexpr std::uint64_t KingBits = Bit(0, 11) | Bit(1, 11) | Bit(2, 11) | Bit(3, 11);
constexpr std::uint64_t Successors(std::uint64_t cards) {
    return (cards & ~KingBits) << 1;
}

}  // namespace

int PointsBound(const TGame& game) {
    bool inG[RowCount][ColCount];
    std::uint64_t card[RowCount][ColCount];
    std::uint64_t hold[RowCount][ColCount];
    std::uint64_t aceSuccessor[RowCount][ColCount];
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColCount; ++col) {
            const TCell& c = game.Board[col][row];
            inG[row][col] = c.IsEmpty();
            // An Ace (only ever on a table before the ace column is complete) never moves.
            card[row][col] = c.IsEmpty() || c.Rank == AceRank ? 0 : Bit(c.Suit, c.Rank);
            aceSuccessor[row][col] = !c.IsEmpty() && c.Rank == AceRank ? Bit(c.Suit, 0) : 0;
        }
    for (bool grown = true; grown;) {
        std::uint64_t placeable = 0;
        for (int row = 0; row < RowCount; ++row) {
            const int suit = game.AceSuits[row];
            for (int col = 0; col < ColCount; ++col) {
                if (!inG[row][col]) {
                    hold[row][col] = card[row][col];
                    continue;
                }
                const std::uint64_t arriving =
                    col == 0 ? (suit >= 0 && suit < 4 ? Bit(suit, 0) : 0)
                             : Successors(hold[row][col - 1]) | aceSuccessor[row][col - 1];
                placeable |= arriving;
                hold[row][col] = arriving | card[row][col];
            }
        }
        grown = false;
        for (int row = 0; row < RowCount; ++row)
            for (int col = 0; col < ColCount; ++col)
                if (!inG[row][col] && (card[row][col] & placeable)) {
                    inG[row][col] = true;
                    grown = true;
                }
    }

    int points = 4;
    for (int first = 0; first < RowCount / 2; ++first) {
        const int rows[2] = {first, first + 4};
        const int suit = game.AceSuits[first];
        if (suit < 0 || suit > 3 || game.AceSuits[first + 4] != suit) {
            // Not an ace column of the game: bound each row on its own.
            for (int row : rows) {
                const int s = game.AceSuits[row];
                int run = 0;
                while (s >= 0 && s < 4 && run < 12 && (hold[row][run] & Bit(s, run))) ++run;
                points += run;
            }
            continue;
        }
        int reach[2];
        for (int i = 0; i < 2; ++i) {
            int run = 0;
            while (run < 12 && (hold[rows[i]][run] & Bit(suit, run))) ++run;
            reach[i] = run;
        }
        // The first rank with no usable copy, and the first with fewer than two.
        int noCopy = 12;
        int oneCopy = 12;
        for (int rank = 11; rank >= 0; --rank) {
            int usable = 2;
            for (int copy = 0; copy < 2; ++copy) {
                const TPlace p = game.CardPlaces[rank][suit][copy];
                if (p.Col < 0 || p.Row < 0) continue;
                const bool home = p.Col == rank && game.AceSuits[p.Row] == suit;
                if (!inG[p.Row][p.Col] && !home) --usable;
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
