// Zobrist keys: fixed pseudo-random numbers, the same in every run.
#include "engine/TableKey.h"

namespace velmora {

namespace {

// Advances the caller's state and returns a scrambled copy of it, so successive calls on one state
// give successive numbers of a fixed sequence.
constexpr std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

using tablekey::Mix;
using tablekey::TKeys;

constexpr TKeys MakeKeys() {
    TKeys keys;
    std::uint64_t state = 0x5eed0f7e1d0a11ULL;
    // The order of the draws fixes every key: cells before rows, and Lo before Hi, since a braced
    // list is evaluated left to right.
    for (auto& col : keys.Cells)
        for (TKey& k : col) k = {SplitMix(state), SplitMix(state)};
    for (auto& row : keys.Rows)
        for (std::uint64_t& k : row) k = SplitMix(state);
    return keys;
}

}  // namespace

// Worked out by the compiler: the table is in the program as it is, before anything runs.
constinit const tablekey::TKeys tablekey::Keys = MakeKeys();

TKey RowKeyOf(const TGame& game, int row) {
    TKey key;
    // Xor undoes itself, so xoring a cell's old key and its new one into the row key replaces that
    // cell without this loop.
    for (int col = 0; col < ColCount; ++col) key = key ^ CellKey(col, game.Board[col][row]);
    return key;
}

TKey TableKey(const TKey (&rows)[RowCount], bool symmetric, TKey salt) {
    TKey sum;
    for (int pair = 0; pair < RowCount / 2; ++pair)
        sum = AddKeys(sum, TableKeyPart(rows, pair, symmetric));
    return FinishTableKey(sum, salt);
}

TKey TableKey(const TGame& game) {
    TKey rows[RowCount];
    for (int row = 0; row < RowCount; ++row) rows[row] = RowKeyOf(game, row);
    return TableKey(rows, false, TKey{});
}

TKey SaltOf(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    // The multiplication makes a and b count differently, so swapping them changes the sum. Mix(0)
    // is 0; the added constant keeps c = 0 from contributing nothing.
    std::uint64_t state = Mix(a * 0x9e3779b97f4a7c15ULL + b) ^ Mix(c + 0x632be59bd9b4e019ULL);
    const std::uint64_t lo = SplitMix(state);
    return {lo, SplitMix(state)};
}

}  // namespace velmora
