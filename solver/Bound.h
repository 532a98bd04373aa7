// An upper bound on the points of every table that can still be reached.
#pragma once

#include "engine/Model.h"

namespace velmora {

// No table reachable from game (by any moves at all, in-place cards moved out included)
// scores more than this. Equal to Points() when no move is left.
int PointsBound(const TGame& game);

// The same bound by full passes over the table until it stops growing, as it was first
// worked out: several times slower, for solver_bench and the tests to measure and check
// PointsBound against.
int PointsBoundByPasses(const TGame& game);

}  // namespace velmora
