// Dealing a table and indexing where each card lies.
#include "engine/Deal.h"

#include <vector>

namespace velmora {

void DealBoard(TGame& game, std::int32_t n, std::mt19937& rng) {
    if (n < 0) throw ERangeError();
    const std::int32_t seed = n > 0 ? CheckedAdd(n, DealOffset) : 0;
    std::vector<int> deck(CardCount);
    for (int c = 0; c < CardCount; ++c) deck[static_cast<std::size_t>(c)] = c;
    for (int row = 0; row < RowCount; ++row) {
        for (int col = 0; col < ColCount; ++col) {
            const int m = static_cast<int>(deck.size());  // cards left: 104 - row*13 - col
            int index;
            if (n == 0) {
                index = std::uniform_int_distribution<int>(0, m - 1)(rng);
            } else {
                index = seed % m;
            }
            const int c = deck.at(static_cast<std::size_t>(index));
            deck.erase(deck.begin() + index);
            game.Board[col][row] = CardOfNumber(c);
        }
    }
    game.DealtBoard = game.Board;
}

void ClearCardIndex(TGame& game) {
    for (int r = AceRank; r <= KingRank; ++r)
        for (int s = 0; s < 4; ++s)
            for (int j = 0; j < 2; ++j) game.CardPlaces[r][s][j] = TPlace{};
    for (int row = 0; row < RowCount; ++row) game.AceSuits[row] = -1;
}

void IndexCard(TGame& game, TPlace p) {
    const TCell cell = game.Cell(p);
    TCopies& copies = game.CardPlaces[cell.Rank][cell.Suit];
    // Only the Col byte of copy 0 decides which entry is free.
    if (copies[0].Col == -1) {
        copies[0] = p;
    } else {
        copies[1] = p;
    }
}

void IndexBoard(TGame& game) {
    // Every cell is checked before the index is cleared: a table that is not a full deal
    // (the aces gone, places empty) raises the bound error and keeps its index and ace column.
    for (int col = 0; col < ColCount; ++col)
        for (int row = 0; row < RowCount; ++row) {
            const TCell& cell = game.Board[col][row];
            if (cell.Suit < 0 || cell.Suit > 3 || cell.Rank < AceRank || cell.Rank > KingRank)
                throw ERangeError();
        }
    ClearCardIndex(game);
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColCount; ++col) IndexCard(game, TPlace::At(col, row));
}

}  // namespace velmora
