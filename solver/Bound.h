// An upper bound on the points of every table that can still be reached.
#pragma once

#include "engine/Model.h"

namespace velmora {

// No table reachable from game (by any moves at all, in-place cards moved out included)
// scores more than this. Equal to Points() when no move is left.
int PointsBound(const TGame& game);

}  // namespace velmora
