// Zobrist keys: fixed pseudo-random numbers, the same in every run.
#include "engine/TableKey.h"

#include <array>
#include <utility>

namespace velmora {

namespace {

// Draws a fixed set of pseudo-random numbers at compile time and builds table keys from them.
// CellKey picks a cell's number, RowKeyOf joins a row's cells by xor, TableKeyPart adds in which
// row slots a pair of rows fills, and FinishTableKey mixes the sum of the parts with the salt.
// SplitMix advances the state it is given, so the order of the draws decides every key.
constexpr std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// A strong 64-bit mixer (the MurmurHash3 finaliser).
constexpr std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// 53 values per cell: the 52 cards (4 suits of Ace .. King) and the empty place.
constexpr int CellValues = 53;

struct TKeys {
    std::array<std::array<TKey, CellValues>, ColCount> Cells{};
    std::array<std::array<std::uint64_t, 4>, RowCount> Rows{};  // per row slot and half
};

constexpr TKeys MakeKeys() {
    TKeys keys;
    std::uint64_t state = 0x5eed0f7e1d0a11ULL;
    for (auto& col : keys.Cells)
        for (TKey& k : col) k = {SplitMix(state), SplitMix(state)};
    for (auto& row : keys.Rows)
        for (std::uint64_t& k : row) k = SplitMix(state);
    return keys;
}

constexpr TKeys Keys = MakeKeys();

// Suits take 13 values each, Ace first: a Two of suit 1 gives 13 + 0 + 1 = 14, a King of suit 3
// gives 51, and 52 is left for the empty place. The cell's State does not enter the key.
int ValueOf(TCell cell) {
    if (cell.IsEmpty()) return CellValues - 1;
    return cell.Suit * 13 + cell.Rank + 1;
}

}  // namespace

TKey CellKey(int col, TCell cell) {
    return Keys.Cells[static_cast<std::size_t>(col)][static_cast<std::size_t>(ValueOf(cell))];
}

// Since xor undoes itself, a changed cell needs only its old key xored out and its new one in.
TKey RowKeyOf(const TGame& game, int row) {
    TKey key;
    for (int col = 0; col < ColCount; ++col) key = key ^ CellKey(col, game.Board[col][row]);
    return key;
}

TKey TableKeyPart(const TKey (&rows)[RowCount], int pair, bool symmetric) {
    TKey a = rows[pair];
    TKey b = rows[pair + RowCount / 2];
    // The pair of rows enters as an ordered pair, sorted when the two may be exchanged.
    if (symmetric && (a.Lo > b.Lo || (a.Lo == b.Lo && a.Hi > b.Hi))) std::swap(a, b);
    const auto& k = Keys.Rows[static_cast<std::size_t>(pair)];
    const auto& l = Keys.Rows[static_cast<std::size_t>(pair + RowCount / 2)];
    // Each row is mixed before the addition; with xor alone, exchanging two cards of one column
    // between rows would cancel out and leave the key unchanged.
    return {Mix(a.Lo ^ k[0]) + Mix(b.Lo ^ l[0]), Mix(a.Hi ^ k[1]) + Mix(b.Hi ^ l[1])};
}

TKey FinishTableKey(TKey sum, TKey salt) {
    const TKey key = AddKeys(salt, sum);
    return {Mix(key.Lo), Mix(key.Hi ^ 0x2545f4914f6cdd1dULL)};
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
    // Multiplying a before b is added keeps their order: a plain sum would give (1, 2) and (2, 1)
    // the same salt.
    std::uint64_t state = Mix(a * 0x9e3779b97f4a7c15ULL + b) ^ Mix(c + 0x632be59bd9b4e019ULL);
    const std::uint64_t lo = SplitMix(state);
    return {lo, SplitMix(state)};
}

}  // namespace velmora
