// The points bound worked out as it first was: full passes over the 104 places until the
// places that may ever be empty stop growing. The same value as PointsBound (Bound.cpp, which
// says what the bound is), several times slower; kept for solver_bench to measure the two
// side by side and for the tests to hold the quick one against.
#include "bench/solver/BoundPasses.h"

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

int PointsBoundByPasses(const TGame& game) {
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
