// Registering a player name in Velmora.ini: the count of names and the name under its number
// go into the file as one change, so that two copies of the game confirming new names at the
// same moment, or a copy killed while it writes, never lose a name or count one that is not
// there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "profile/ProfileFile.h"

namespace velmora {

// Writes the name as "Last" of section "Names"; a new name is registered first: "num" is
// read afresh, raised by one, and the name stored under "Name" and that count. Returns the
// count of registered names as the file now has it (the one read, for a listed name). A
// refused write raises EIniWriteError and leaves the file as it was.
std::int32_t RegisterName(const TProfileFile& file, const std::string& name, bool isNew);

// The names registered, from the file as read once: the count ("num"; a negative one from a
// damaged file means none), the names under "Name1", "Name2", ... in that order (no more than
// `most` of them, and no more than the count) and the last name confirmed ("Last").
struct TRegisteredNames {
    std::int32_t Count = 0;
    std::vector<std::string> Names;
    std::string Last;
};
TRegisteredNames ReadRegisteredNames(const TProfileEdit& file, std::int32_t most);

}  // namespace velmora
