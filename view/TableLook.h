// What the table shows beside the cards: the colours of every place and whether it takes
// clicks, as the history of moves keeps them with each table.
#pragma once

#include <array>
#include <cstdint>

#include "engine/Model.h"

namespace velmora {

// What the window shows on one place beside the card: the panel's colour and font colour,
// the colour of the card's texts (0xRRGGBB) and whether the place takes clicks. No rule reads
// it; the history keeps it as given, because a panel's colour is not always what the rules
// would paint (the player's own marks, a colour handed on from the left neighbour).
struct TPlaceLook {
    std::uint32_t Color = 0;
    std::uint32_t FontColor = 0;
    std::uint32_t TextColor = 0;
    bool Enabled = true;
    bool operator==(const TPlaceLook&) const = default;
};

// The looks of the 104 places, indexed by each place's Tag (TagOf).
using TTableLook = std::array<TPlaceLook, CardCount>;

}  // namespace velmora
