#pragma once
// The reader shared by a load of its own and its child loads: chain holds the
// files being read, so a child cannot name one of them again.

#include "loadedit/archiveerror.h"

#include <cstdint>
#include <span>

namespace loadedit {

class CLoadModel;
struct ChildChain;

ArchiveError readLoadBytes(CLoadModel& load, std::span<const uint8_t> bytes, ChildChain& chain);

} // namespace loadedit
