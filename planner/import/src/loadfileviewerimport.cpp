/*
 * Takes a pallet load or secondary pack from the chosen file into the import slot and writes it
 * out as an object file. Each import first selects what to read, which yields the unit load
 * handle, then builds the objects from it, then writes; a failed selection stops it before
 * anything is built. GetNumPPperULDP works on the built slot instead, deriving primary pack counts
 * from the arrangements stored under nqBuild1.
 */
#include "palletimport/loadfileviewerimport.h"

#include "palletimport/filechoice.h"
#include "palletimport/importslot.h"
#include "palletimport/objectfileproduct.h"
#include "palletimport/objectfilewriter.h"
#include "palletimport/palletloadfile.h"
#include "palletimport/rebuild.h"
#include "slotaccess.h"

#include "planner/palletimport.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <cstdlib>

namespace palletimport {
namespace {

// An arrangement's counts along its length, width and height.
constexpr int16_t kSecondaryPackLevel = 300;

// The arrangement number a pack's key ends in: its last two characters as a
// number, or its last one when those give 0.
int ArrangementNumber(const std::string& key)
{
    // A key shorter than n gives 0. For nqBuild1SP12 the last two characters give 12; for
    // nqBuild1SP7 they are P7, which atoi reads as 0, so the last character alone gives 7.
    const auto number = [&](size_t n) {
        return key.size() < n ? 0 : std::atoi(key.substr(key.size() - n).c_str());
    };
    const int two = number(2);
    return two != 0 ? two : number(1);
}

bool IsViewerFileName(const std::string& fileName)
{
    return SourceKindOf(fileName) != SourceKind::Unknown;
}

} // namespace

bool ImportPalletLoad(GkHandle& unitLoad)
{
    // The name is tested first, so nothing is selected when the kind of file is unknown.
    if (!IsViewerFileName(planner::ImportSource().Name) || !SelectPalletLoadToImport(unitLoad))
        return false;
    BuildPalletLoadObjects(unitLoad);
    return WritePalletLoadObjectFile();
}

bool ImportSecondaryPack()
{
    GkHandle unitLoad = 0;
    if (!IsViewerFileName(planner::ImportSource().Name) || !SelectSecondaryPackToImport(unitLoad))
        return false;
    BuildSecondaryPackObjects(unitLoad);
    return WritePackObjectFile();
}

bool ImportOrderFulfillmentPalletLoad(GkHandle& unitLoad, int orderLine, int& orderLineCount)
{
    if (!OpenOrderFulfilmentLoad(unitLoad, orderLine))
        return false;
    BuildPalletLoadObjects(unitLoad);
    if (orderLine == 1)
        orderLineCount = common::GetWordProp(slot::Find("nqBuild1"), common::PropOrderQuantity);
    return WritePalletLoadObjectFile();
}

void ReloadCleanPalletLoadFile()
{
    HoldInSlot(TempObjectFilePath());
}

// Walks the placed packs, so a pack placed twice is added twice. An arrangement of 2 by 3 by 4
// stores 24 on its pack and adds 24 to the sum; a pack without an arrangement adds nothing and
// keeps its stored count.
int32_t GetNumPPperULDP(GkHandle unitLoad)
{
    int32_t sum = 0;
    const int32_t inners = GkOuterGetNumInners(unitLoad);
    for (int32_t k = 0; k < inners; ++k) {
        const GkHandle pack = slot::ItemAt(unitLoad, k);
        if (pack <= 0 || common::GetWordProp(pack, common::PropLevel) != kSecondaryPackLevel)
            continue;
        const int number = ArrangementNumber(common::GetStringProp(pack, common::PropKey));
        const GkHandle arrangement = slot::Find("nqBuild1A" + std::to_string(number));
        if (arrangement == 0)
            continue;
        const int32_t perPack = common::GetWordProp(arrangement, common::PropArrangementX) *
                                common::GetWordProp(arrangement, common::PropArrangementY) *
                                common::GetWordProp(arrangement, common::PropArrangementZ);
        GkSetShort(pack, common::PropPacksPerSecondaryPack, static_cast<int16_t>(perPack));
        sum += perPack;
    }
    common::SetLongProp(unitLoad, common::PropPrimaryPacksPerUnitLoad, sum);
    return sum;
}

} // namespace palletimport
