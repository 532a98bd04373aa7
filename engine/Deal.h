// The deal: numbered games by a fixed arithmetic rule, so that game n lays out the same
// table on every machine, and random games.
#pragma once

#include <cstdint>
#include <random>

#include "engine/Model.h"

namespace velmora {

inline constexpr std::int32_t DealOffset = 14456793;
// The largest n for which n + DealOffset stays inside 32 bits.
inline constexpr std::int32_t MaxDealNumber = INT32_MAX - DealOffset;

// True for 0 (a random game) and for every number the deal rule can compute.
constexpr bool CanDeal(std::int64_t n) {
    return n >= 0 && n <= MaxDealNumber;
}

// Deals game n > 0, or a random game for n == 0 (drawing from rng), into game.Board, every
// cell with State 1, and keeps a copy as game.DealtBoard. Raises EIntOverflow for numbers
// the rule cannot compute and ERangeError for negative ones.
void DealBoard(TGame& game, std::int32_t n, std::mt19937& rng);

// Sets every CardPlaces entry to (-1, -1) and every AceSuits entry to -1.
void ClearCardIndex(TGame& game);

// Enters the card at place p into CardPlaces: copy 0 when its Col byte is still -1, else
// copy 1. Called row by row after a deal, so copy 0 is the copy nearer the top left.
void IndexCard(TGame& game, TPlace p);

// The whole index rebuilt from the board, as the deal leaves it; also clears AceSuits.
// Raises ERangeError, with nothing changed, unless every cell holds a card.
void IndexBoard(TGame& game);

}  // namespace velmora
