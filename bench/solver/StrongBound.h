// Stronger bounds than PointsBound, for the question "can this table still be won?": each
// answers 99 where it proves that no win is left, and PointsBound's value otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/Model.h"

namespace velmora {

// Counts where a card can ever be put: a card with one such place only (its slot) is put
// there at most once in any play, as it can never leave that place again; so at most one of
// its two copies ever moves, and a win needs the other at home already. Every copy that a win so
// keeps where it is is taken as never moving, and the over-estimate of PointsBound is worked out
// again, until nothing more is learnt.
int SlotBound(const TGame& game);

// The answers of SubgameBound's smaller games, kept by their cards' places and the places
// that may become empty; not for use by two threads at once.
class TSubgameCache {
public:
    explicit TSubgameCache(std::size_t maxEntries = std::size_t{1} << 20);
    ~TSubgameCache();
    TSubgameCache(const TSubgameCache&) = delete;
    TSubgameCache& operator=(const TSubgameCache&) = delete;

    struct TImpl;
    TImpl& Impl() { return *Impl_; }

private:
    std::unique_ptr<TImpl> Impl_;
};

// SlotBound, and then smaller games of 12 cards (both copies of each): each suit alone, and
// the Jacks, Queens and Kings of all four suits. The cards of a smaller game are followed
// exactly; every other card is free to leave any place that may ever become empty. Each is
// searched exactly (at most maxStates of its tables; beyond that it counts as one that can
// be completed). Cards that cannot all be put home there cannot be in play.
enum : int { SuitSubgames = 1, TopSubgames = 2 };
int SubgameBound(const TGame& game, TSubgameCache& cache, int which,
                 std::uint32_t maxStates = 20000);

}  // namespace velmora
