// Registering a player name in Velmora.ini: the count of names and the name under its number
// go into the file as one change, so that two copies of the game confirming new names at the
// same moment, or a copy killed while it writes, never lose a name or count one that is not
// there.
#pragma once

#include <cstdint>
#include <string>

#include "profile/ProfileFile.h"

namespace velmora {

// Writes the name as "Last" of section "Names"; a new name is registered first: "num" is
// read afresh, raised by one, and the name stored under "Name" and that count. Returns the
// count of registered names as the file now has it (the one read, for a listed name). A
// refused write raises EIniWriteError and leaves the file as it was.
std::int32_t RegisterName(const TProfileFile& file, const std::string& name, bool isNew);

}  // namespace velmora
