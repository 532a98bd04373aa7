// Keys of tables: 128-bit Zobrist keys, to recognise a table seen before (the solver's
// transposition table, the tests' visited sets). Kept per row so that a move updates them in
// a few operations.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <utility>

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

// The fixed pseudo-random numbers the keys are made of, the same in every run. They and the
// functions that read them are here, inline, because the search makes millions of keys a
// second and a call for each cell and each pair of rows costs it a tenth of its time.
namespace tablekey {

// 53 values per cell: the 52 cards (4 suits of Ace .. King) and the empty place.
inline constexpr int CellValues = 53;

struct TKeys {
    std::array<std::array<TKey, CellValues>, ColCount> Cells{};
    std::array<std::array<std::uint64_t, 4>, RowCount> Rows{};  // per row slot and half
};
extern const TKeys Keys;

// A strong 64-bit mixer (the MurmurHash3 finaliser).
constexpr std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// The number of a cell among the CellValues: 13 * suit + rank + 1, the empty place last.
inline int ValueOf(TCell cell) {
    return cell.IsEmpty() ? CellValues - 1 : cell.Suit * 13 + cell.Rank + 1;
}

}  // namespace tablekey

// The key of a card (or an empty place) in a column. A row's key is the xor over its cells;
// it depends on what lies in the row, not on which row it is, and not on which copy of a
// card lies where: the two copies of a card have one key.
inline TKey CellKey(int col, TCell cell) {
    return tablekey::Keys
        .Cells[static_cast<std::size_t>(col)][static_cast<std::size_t>(tablekey::ValueOf(cell))];
}

// The key of one row of the table.
TKey RowKeyOf(const TGame& game, int row);

// The key of a whole table from its eight row keys, mixed with salt (which tells searches
// apart that share one table). Symmetric: rows r and r + 4 head the same suit, so exchanging
// the whole of the two rows gives a table that plays the same; such tables get one key.
TKey TableKey(const TKey (&rows)[RowCount], bool symmetric, TKey salt);

// TableKey in parts, for a key kept up to date move by move: the part of the pair of rows
// pair and pair + 4 depends on those two rows alone; FinishTableKey of the four parts added
// up (each half on its own, modulo 2^64) and the salt is TableKey.
inline TKey AddKeys(TKey a, TKey b) {
    return {a.Lo + b.Lo, a.Hi + b.Hi};
}

inline TKey TableKeyPart(const TKey (&rows)[RowCount], int pair, bool symmetric) {
    using tablekey::Mix;
    TKey a = rows[pair];
    TKey b = rows[pair + RowCount / 2];
    // The pair of rows enters as an ordered pair, sorted when the two may be exchanged.
    if (symmetric && (a.Lo > b.Lo || (a.Lo == b.Lo && a.Hi > b.Hi))) std::swap(a, b);
    const auto& k = tablekey::Keys.Rows[static_cast<std::size_t>(pair)];
    const auto& l = tablekey::Keys.Rows[static_cast<std::size_t>(pair + RowCount / 2)];
    return {Mix(a.Lo ^ k[0]) + Mix(b.Lo ^ l[0]), Mix(a.Hi ^ k[1]) + Mix(b.Hi ^ l[1])};
}

inline TKey FinishTableKey(TKey sum, TKey salt) {
    const TKey key = AddKeys(salt, sum);
    return {tablekey::Mix(key.Lo), tablekey::Mix(key.Hi ^ 0x2545f4914f6cdd1dULL)};
}

// The key of the very table (no symmetry, no salt): equal only for tables with the same
// card, or the same empty place, at every place (either copy of a card).
TKey TableKey(const TGame& game);

// A salt from a few numbers (game, ace choice, phase of the search).
TKey SaltOf(std::uint64_t a, std::uint64_t b, std::uint64_t c);

}  // namespace velmora
