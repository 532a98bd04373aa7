// The points bound by full passes over the table until it stops growing, as it was first
// worked out.
#pragma once

#include "engine/Model.h"

namespace velmora {

// The same value as PointsBound, several times slower: for bound_bench to measure the two
// side by side and for the tests to hold the quick one against.
int PointsBoundByPasses(const TGame& game);

}  // namespace velmora
