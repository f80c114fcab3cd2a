// Display-pallet layouts rebuilt: a unit load of pattern kind 4 places its pallet
// base and bins, the last bin holding the layers and packs.
#include "importfixture.h"

#include "palletimport/importslot.h"
#include "palletimport/rebuild.h"

#include "planner/inputdatafile.h"
#include "planner/palletimport.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

using importkit::PalletFile;
using namespace palletimport;

namespace {

// One test builds a unit load from a base and a bin, opens it in the import slot, runs the rebuild
// and checks the new outers by key and position. The base and bin both come back as numbered bins,
// and the content bin must hold the pack and the layer in their source order. Opening has to come
// first, because the rebuild reads and extends the slot's load.
class RebuildBinsTest : public ImportTest {};

GkHandle itemAt(GkHandle outer, int16_t sequence)
{
    const GkHandle inner = GkOuterGetInnerBySequence(outer, sequence);
    return inner > 0 ? GkInnerGetOuter(inner) : 0;
}

std::string key(GkHandle outer)
{
    return common::GetStringProp(outer, common::PropKey);
}

TEST_F(RebuildBinsTest, KindFourPlacesItsBaseBinAndContentBin)
{
    PalletFile f(1);
    const GkHandle u = f.outer("nqUnitLoadSP1", 400);
    GkSetWord(u, common::PropPatternKind, 4);
    // Inners count from 0: the base placed first is 0 and the bin placed second is 1, so this word
    // names the bin as the content holder. Swapping the two placements would make it point at the
    // base.
    GkSetWord(u, common::PropContentInner, 1);
    GkSetDouble(u, common::PropPatternLength, 1200);
    const GkHandle base = f.outer("nqBase", 50);
    GkOuterNewInner(base, 0, 0, 0, 0, f.outer("board"));
    const GkHandle bin = f.outer("nqBin");
    const GkHandle pack = f.outer("nqSecondaryPackSP1", 300);
    const GkHandle pattern = f.outer("nqPatternP1", 350);
    GkSetString(pattern, common::PropName, "P1");
    GkOuterNewInner(pattern, 0, 0, 0, 0, pack);
    const GkHandle layer = f.outer("nqLayer", 375);
    // The same name as the pattern, which is how the layer finds the packs it is made of.
    GkSetString(layer, common::PropName, "P1");
    // A loose pack and a layer go into the same bin, so the test covers both kinds of content and
    // their order.
    GkOuterNewInner(bin, 0, 0, 0, 0, pack);
    GkOuterNewInner(bin, 0, 0, 100, 0, layer);
    GkOuterNewInner(u, 0, 0, 0, 0, base);
    GkOuterNewInner(u, 0, 0, 150, 0, bin);
    useFile(f);
    ASSERT_TRUE(OpenImportCopy(true, false));
    const GkHandle unitLoad =
        GkLoadFindOuterByString(planner::importFileHandles().CurrentLoad, "nqUnitLoadSP1", common::PropKey);

    BuildPalletLoadObjects(unitLoad);

    const GkHandle build =
        GkLoadFindOuterByString(planner::importFileHandles().CurrentLoad, "nqBuild1", common::PropKey);
    ASSERT_GT(build, 0);
    ASSERT_EQ(GkOuterGetNumInners(build), 2);
    // The base takes number 0 and the content bin number 1, matching their positions in the unit
    // load.
    EXPECT_EQ(key(itemAt(build, 0)), "plPalletBaseBin0Inner");
    EXPECT_EQ(common::GetWordProp(itemAt(build, 0), common::PropPatternKind), 4);
    EXPECT_EQ(common::GetWordProp(build, common::PropContentInner), 1);
    EXPECT_EQ(common::GetWordProp(build, common::PropPatternKind), 4);
    EXPECT_EQ(common::GetStringProp(build, common::PropLinkKey), "plPalletBaseBin0Inner");
    EXPECT_DOUBLE_EQ(common::GetDoubleProp(build, common::PropPatternLength), 1200);
    // Fetched the way the planner does it, so the content word copied to the build outer must lead
    // to the right bin.
    const GkHandle content = planner::GetPatternContentOuter(build);
    EXPECT_EQ(key(content), "plPalletBaseBin1Inner");
    ASSERT_EQ(GkOuterGetNumInners(content), 2);
    EXPECT_EQ(key(itemAt(content, 0)), "nqBuild1SP1");
    EXPECT_EQ(key(itemAt(content, 1)), "nqBuild1Layer1");
    EXPECT_EQ(GkOuterGetNumInners(bin), 2) << "the source bin keeps its inners";
}

} // namespace
