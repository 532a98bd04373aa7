// Keys of tables for the transposition table: 128-bit Zobrist keys, kept per row so that a
// move updates them in a few operations.
#pragma once

#include <cstdint>

#include "engine/Model.h"

namespace velmora {

struct TKey {
    std::uint64_t Lo = 0;
    std::uint64_t Hi = 0;
    bool operator==(const TKey&) const = default;
};

inline TKey operator^(TKey a, TKey b) {
    return {a.Lo ^ b.Lo, a.Hi ^ b.Hi};
}

// The key of a card (or an empty place) in a column. A row's key is the xor over its cells;
// it depends on what lies in the row, not on which row it is, and not on which copy of a
// card lies where: the two copies of a card have one key.
TKey CellKey(int col, TCell cell);

// The key of one row of the table.
TKey RowKeyOf(const TGame& game, int row);

// The key of a whole table from its eight row keys, mixed with salt (which tells searches
// apart that share one table). Symmetric: rows r and r + 4 head the same suit, so exchanging
// the whole of the two rows gives a table that plays the same; such tables get one key.
TKey TableKey(const TKey (&rows)[RowCount], bool symmetric, TKey salt);

// A salt from a few numbers (game, ace choice, phase of the search).
TKey SaltOf(std::uint64_t a, std::uint64_t b, std::uint64_t c);

}  // namespace velmora
