// How the solver writes cards, places and moves: "2C", "4,0" and "2C 4,0 -> 0,3".
#pragma once

#include <string>

#include "engine/Model.h"

namespace velmora {

// One move of a solution: the card at From goes to the empty place To.
struct TMove {
    TPlace From;
    TPlace To;
    bool operator==(const TMove&) const = default;
};

// Rank letter and suit letter: "AD", "9H", "TC", "KS". An empty place is "--".
std::string CardText(TCell card);

// Column and row, both counted from 0: "12,7".
std::string PlaceText(TPlace place);

// The move as "2C 4,0 -> 0,3", with the card that lies at From before the move.
std::string MoveText(TCell card, TMove move);

}  // namespace velmora
