// Keys of tables: 128-bit Zobrist keys, to recognise a table seen before (the solver's
// transposition table, the tests' visited sets). Kept per row so that a move updates them in
// a few operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>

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

// For hashed sets of keys: the key is already well mixed.
struct TKeyHash {
    std::size_t operator()(const TKey& k) const { return static_cast<std::size_t>(k.Lo); }
};

// A set of tables by their keys (TableKey of the very table): tables a game has passed through.
using TKeySet = std::unordered_set<TKey, TKeyHash>;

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

// TableKey in parts, for a key kept up to date move by move: the part of the pair of rows
// pair and pair + 4 depends on those two rows alone; FinishTableKey of the four parts added
// up (each half on its own, modulo 2^64) and the salt is TableKey.
TKey TableKeyPart(const TKey (&rows)[RowCount], int pair, bool symmetric);
TKey FinishTableKey(TKey sum, TKey salt);

inline TKey AddKeys(TKey a, TKey b) {
    return {a.Lo + b.Lo, a.Hi + b.Hi};
}

// The key of the very table (no symmetry, no salt): equal only for tables with the same
// card, or the same empty place, at every place (either copy of a card).
TKey TableKey(const TGame& game);

// A salt from a few numbers (game, ace choice, phase of the search).
TKey SaltOf(std::uint64_t a, std::uint64_t b, std::uint64_t c);

}  // namespace velmora
