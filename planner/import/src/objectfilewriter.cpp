/*
 * Copies the build held in the import slot into a new kernel file, either as the whole pallet load
 * or as its packs alone. Both entry points make a file with one load in it, look up slot objects
 * by their "nqBuild1" keys, copy them into that load and hand the file to save, which ends its
 * life. Outers are copied before the inners that place them. The slot is read throughout, but
 * writing the pallet load also takes corner posts and caps off the slot's own load.
 */
#include "palletimport/objectfilewriter.h"

#include "palletimport/importkeys.h"
#include "palletimport/objectcopy.h"
#include "palletimport/objectfileproduct.h"

#include "slotaccess.h"

#include "planner/inputdatafile.h"
#include "planner/palletimport.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include "platform/text.h"

#include <algorithm>

namespace palletimport {
namespace {

using common::GetStringProp;

constexpr int16_t kOrderFulfilment = 12;
constexpr int kPrimaryPackBuild = 100;

// The order lines to walk: "nqInput"'s count, else the build's, else the source's.
// Lines without a pack are skipped, so none behind a gap is lost.
int orderLineCount(GkHandle build)
{
    if (const GkHandle input = slot::FindIn(slot::Load(), "nqInput"); input && NumberProp(input, common::PropProductCount) > 0)
        return static_cast<int>(NumberProp(input, common::PropProductCount));
    if (build && NumberProp(build, common::PropProductCount) > 0)
        return static_cast<int>(NumberProp(build, common::PropProductCount));
    return std::max<int>(planner::ImportSource().Count, 1);
}

// The pack of order line i (1 for other load types), copied with its properties;
// 0 when the slot has none.
GkHandle copyPack(int i, GkHandle to)
{
    const GkHandle pack = slot::FindIn(slot::Load(), Key("nqBuild1SP", i));
    if (pack == 0)
        return 0;
    const GkHandle copy = NewOuterOfSameShape(pack, to);
    CopyAllProperties(pack, copy);
    return copy;
}

// The copied pack's arrangement and stack items, then the pack's inners, placed
// once after what they hold is there.
void finishPack(int i, GkHandle copy, GkHandle to, bool stackItems)
{
    if (const GkHandle arrangement = slot::FindIn(slot::Load(), Key("nqBuild1A", i))) {
        const GkHandle arrangementCopy = GkLoadNewBoxOuter(to);
        CopyAllProperties(arrangement, arrangementCopy);
        CopyArrangementItems(arrangement, ObjectFileArrangementKeys(kPrimaryPackBuild, i), to);
        RecreateInners(to, arrangementCopy, ListInners(arrangement));
    }
    if (stackItems) {
        // These two keys end in 1 whatever i is, so callers ask for them only when there is a
        // single pack. Asked for per order line, the same stack item would be copied again for
        // each.
        if (const GkHandle cylinder = slot::FindIn(slot::Load(), "nqBuild1CylinderStackSP1"))
            CopyAllProperties(cylinder, GkLoadNewConeOuter(to));
        if (const GkHandle trap = slot::FindIn(slot::Load(), "nqBuild1TrapStackSP1"))
            CopyAllProperties(trap, GkLoadNewTrapOuter(to));
    }
    if (GkOuterGetNumInners(copy) <= 0)
        RecreateInners(to, copy, ListInners(slot::FindIn(slot::Load(), Key("nqBuild1SP", i))));
}

GkHandle writePack(int i, GkHandle to, bool stackItems)
{
    const GkHandle copy = copyPack(i, to);
    if (copy)
        finishPack(i, copy, to, stackItems);
    return copy;
}

bool save(GkHandle file)
{
    // The kernel reports success as 0. The file is deleted whether or not it was saved, so no
    // handle into it may be used afterwards.
    const bool saved = GkFileSave(file, TempObjectFilePath().c_str()) == 0;
    GkDeleteFile(file);
    return saved;
}

} // namespace

bool WritePalletLoadObjectFile()
{
    const GkHandle file = GkNewFile();
    const GkHandle to = GkFileNewLoad(file);
    const GkHandle build = slot::FindIn(slot::Load(), "nqBuild1");
    const GkHandle content = build ? planner::GetPatternContentOuter(build) : 0;
    // This works on the slot's load and has to come before the content's inners are listed further
    // down, so that the list is taken from what is left.
    if (content) {
        GkLoadRemoveCornerPosts(slot::Load(), content);
        GkLoadDeleteCaps(slot::Load(), content);
    }
    if (build) {
        const bool orders = planner::ImportSource().LoadType == kOrderFulfilment;
        const GkHandle copy = GkLoadNewBoxOuter(to);
        CopyAllProperties(build, copy);
        // A pallet in the slot decides first; the pattern kinds are asked only without one. Kind 4
        // has both a base, found through the key stored on the build, and bins.
        if (const GkHandle base = slot::FindIn(slot::Load(), "nqBuild1Pb")) {
            CopyPallet(base, to);
        } else if (planner::IsPatternKind3(build)) {
            CopyBins(build, copy, to);
        } else if (planner::IsPatternKind4(build)) {
            if (const GkHandle base = slot::FindIn(slot::Load(), platform::text::trim(GetStringProp(build, common::PropLinkKey))))
                CopyPallet(base, to);
            CopyBins(build, copy, to);
        }
        if (orders) {
            for (int i = 1, lines = orderLineCount(build); i <= lines; ++i)
                writePack(i, to, false);
        } else if (const GkHandle pack = copyPack(1, to)) {
            // Layers and patterns go in between the pack and its inners. Without a pack 1 in the
            // slot they are not copied either.
            CopyLayersAndPatterns(content, 1, to);
            finishPack(1, pack, to, true);
        }
        if (content && GkOuterGetNumInners(content) > 0)
            RecreateInners(to, planner::GetPatternContentOuter(copy), ListInners(content));
        if (!orders)
            planner::SetupPalletExtras(planner::GetPatternContentOuter(copy), to, true);
    }
    // Also reached without a build: an empty load is then saved, and the result tells only whether
    // saving worked.
    return save(file);
}

bool WritePackObjectFile()
{
    const GkHandle file = GkNewFile();
    const GkHandle to = GkFileNewLoad(file);
    const bool orders = planner::ImportSource().LoadType == kOrderFulfilment;
    GkHandle last = 0, lastCopy = 0;
    for (int i = 1, lines = orders ? orderLineCount(slot::FindIn(slot::Load(), "nqBuild1")) : 1; i <= lines; ++i) {
        if (const GkHandle copy = writePack(i, to, !orders)) {
            last = slot::FindIn(slot::Load(), Key("nqBuild1SP", i));
            lastCopy = copy;
        }
    }
    if (lastCopy) {
        for (uint16_t id : {common::PropProductCode, common::PropProductName, common::PropDate, common::PropLoadDescription})
            GkSetString(lastCopy, id, GetStringProp(last, id).c_str());
    }
    return save(file);
}

} // namespace palletimport
