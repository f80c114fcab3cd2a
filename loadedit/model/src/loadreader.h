#pragma once
// The reader shared by a load of its own and its child loads: chain holds the
// files being read, so a child cannot name one of them again.

#include "loadedit/archiveerror.h"

#include <cstdint>
#include <memory>
#include <span>

namespace loadedit {

class CInnerType;
class CLoadModel;
struct ChildChain;

ArchiveError readLoadBytes(CLoadModel& load, std::span<const uint8_t> bytes, ChildChain& chain);
// A fresh child load of the parent: the child flag set, the top-level load the
// parent's own.
std::unique_ptr<CLoadModel> MakeChildLoad(CLoadModel& parent);
// The carrier product's length and width from its read child: a vehicle load's
// space with its margins, else the larger of base and inside sizes (when set).
void SizeFromChild(CInnerType& type, const CLoadModel& child);

} // namespace loadedit
