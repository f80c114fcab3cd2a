// The rebuild of a sister-program unit load or pack in the import slot, checked on
// the slot's outers by key and on what the writer and the addition then carry.
#include "importfixture.h"

#include "palletimport/importslot.h"
#include "palletimport/objectfileproduct.h"
#include "palletimport/objectfilewriter.h"
#include "palletimport/rebuild.h"

#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/palletimport.h"
#include "planner/productkeys.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <filesystem>

namespace fs = std::filesystem;
using importkit::PalletFile;
using namespace palletimport;

namespace {

using common::GetStringProp;

// Each test builds a small load file, opens it in the import slot, runs BuildPalletLoadObjects on
// one unit load and looks up by key what the rebuild left in the slot's current load. Inners are
// then followed by position, which checks their order and whether several of them share one outer.
// Two tests go on to write the slot to an object file, one adding it as a product and the other
// loading it into a second kernel file. The file has to be opened before any lookup, since find
// reads the slot's current load.
class RebuildTest : public ImportTest {
protected:
    // The file opened in the slot; the unit load of that key handed back.
    GkHandle open(const PalletFile& f, const std::string& unitLoadKey)
    {
        useFile(f);
        // EXPECT and not ASSERT, because the ASSERT macros need a function that returns void.
        EXPECT_TRUE(OpenImportCopy(true, false));
        // Looked up in the slot's load, which the rebuild works on, and not taken from the file
        // object that was used to build it.
        return find(unitLoadKey);
    }
    static GkHandle find(const std::string& key)
    {
        const GkHandle outer =
            GkLoadFindOuterByString(planner::importFileHandles().CurrentLoad, key.c_str(), common::PropKey);
        // Any result that isn't positive becomes 0, so tests can check for absence by comparing
        // with 0.
        return outer > 0 ? outer : 0;
    }
    // Positions count from 0. The result is the outer that the inner refers to, so two inners
    // placing the same outer give equal handles.
    static GkHandle itemAt(GkHandle outer, int16_t sequence)
    {
        const GkHandle inner = GkOuterGetInnerBySequence(outer, sequence);
        return inner > 0 ? GkInnerGetOuter(inner) : 0;
    }
    static std::string key(GkHandle outer) { return GetStringProp(outer, common::PropKey); }
    static GkHandle place(GkHandle in, GkHandle item, int32_t x = 0, int16_t orientation = 0)
    {
        return GkOuterNewInner(in, x, 0, 0, orientation, item);
    }
    // A pack of modelled length 400 for a stated 400 mm: a pack scale of 1.
    static GkHandle pack(PalletFile& f, const std::string& k)
    {
        const GkHandle p = f.outer(k, 300);
        GkSetDouble(p, common::PropLength, 400);
        GkSetDouble(p, common::PropNominalLength, 400);
        return p;
    }
};

TEST_F(RebuildTest, PlainUnitLoadOnItsBuildOuter)
{
    PalletFile f(1);
    const GkHandle u = f.outer("nqUnitLoadSP1", 400);
    const GkHandle base = f.outer("nqBase", 50);
    GkSetString(base, common::PropName, "EURO");
    const GkHandle top = f.outer("topBoard"), runner = f.outer("runner"), block = f.outer("block");
    place(base, top, 0, 0);
    place(base, runner, 0, 1);
    place(base, block, 0, 12);
    // A second top board in an orientation already used, so the rebuilt pallet must place the
    // first clone again and not make another.
    place(base, top, 500, 0);
    const GkHandle sp = pack(f, "nqSecondaryPackSP1");
    const GkHandle pattern = f.outer("nqPattern1", 350);
    GkSetString(pattern, common::PropName, "P1");
    // The pattern holds two packs while each layer below holds one. A rebuilt layer with a pack at
    // position 1 can therefore only have been filled from the pattern.
    place(pattern, sp, 0);
    place(pattern, sp, 400);
    place(u, base);
    for (int c = 0; c < 3; ++c) {
        const GkHandle layer = f.outer("nqLayer", 375);
        // The shared name P1 ties the layer to the pattern; the three layers have the same key, so
        // the key can't tell them apart.
        GkSetString(layer, common::PropName, "P1");
        place(layer, sp);
        place(u, layer);
    }
    place(u, f.outer("stray"));
    const GkHandle unitLoad = open(f, "nqUnitLoadSP1");

    BuildPalletLoadObjects(unitLoad);

    const GkHandle build = find("nqBuild1");
    ASSERT_GT(build, 0);
    // Five inners go in (base, three layers, stray) and four come out, with the base first and the
    // layers in their placed order.
    ASSERT_EQ(GkOuterGetNumInners(build), 4) << "the stray item is left out";
    EXPECT_EQ(key(itemAt(build, 0)), "nqBuild1Pb");
    for (int16_t c = 1; c <= 3; ++c)
        EXPECT_EQ(key(itemAt(build, c)), "nqBuild1Layer" + std::to_string(c));
    EXPECT_EQ(common::GetWordProp(build, common::PropShowFaces), 0) << "a pallet at inner 0: no face flags";
    EXPECT_EQ(common::GetWordProp(build, common::PropShowFaceA + 3), 0);
    EXPECT_GT(GkLoadFindOuterByNameLevel(planner::importFileHandles().CurrentLoad, "B1P1", 350), 0)
        << "one pattern build outer for the three layers";
    EXPECT_EQ(key(itemAt(itemAt(build, 1), 1)), "nqBuild1SP1") << "layers filled from the pattern build outer";

    // Boards placed in orientations 0, 1 and 12 use clones A, B and C; the others are gone.
    const GkHandle pallet = itemAt(build, 0);
    EXPECT_EQ(key(itemAt(pallet, 0)), "PalletInner1A");
    EXPECT_EQ(key(itemAt(pallet, 1)), "PalletInner2B");
    EXPECT_EQ(key(itemAt(pallet, 2)), "PalletInner3C");
    EXPECT_EQ(itemAt(pallet, 3), itemAt(pallet, 0));
    for (const char* unused : {"PalletInner1B", "PalletInner1C", "PalletInner2A", "PalletInner2C", "PalletInner3A"})
        EXPECT_EQ(find(unused), 0) << unused;
    EXPECT_EQ(GetStringProp(pallet, common::PropName), "EURO");

    // Written and added, the product carries the layers and the pallet.
    ASSERT_TRUE(WritePalletLoadObjectFile());
    // The addition takes the path without its extension, so the written file is copied under a
    // name ending in .ZQP and passed on as built.
    fs::copy_file(TempObjectFilePath(), root() / "private" / "built.ZQP");
    // The product count and current index are set before the addition, which is given only a path.
    setProductCount(1);
    planner::CurrentProductIndex() = 0;
    ASSERT_TRUE(AddObjectFileProduct((root() / "private" / "built").string()));
    // Read through the fixture's outer and not find, which would return the slot's nqBuild1 and
    // prove nothing about the added product.
    const GkHandle added = outer("nqBuild1");
    ASSERT_EQ(GkOuterGetNumInners(added), 4);
    EXPECT_EQ(key(itemAt(added, 3)), "nqBuild1Layer3");
    // The board's key PalletInner2B has a 1 appended once it is in the product.
    EXPECT_EQ(key(itemAt(itemAt(added, 0), 1)), "PalletInner2B1");
}

TEST_F(RebuildTest, OrderLinesBehindAGapAreBuiltAndWritten)
{
    PalletFile f(12);
    GkSetWord(f.outer("nqInput"), common::PropProductCount, 3);
    const GkHandle u = f.outer("nqUnitLoadMP1", 400);
    place(u, f.outer("nqBase", 50));
    for (int i : {1, 3}) {
        const GkHandle p = pack(f, "nqSecondaryPackMP" + std::to_string(i));
        place(u, p, i * 400);
    }
    const GkHandle unitLoad = open(f, "nqUnitLoadMP1");

    BuildPalletLoadObjects(unitLoad);

    EXPECT_GT(find("nqBuild1SP1"), 0);
    EXPECT_GT(find("nqBuild1SP3"), 0);
    EXPECT_EQ(find("nqBuild1SP2"), 0);
    EXPECT_EQ(planner::ImportSource().Count, 2);
    const GkHandle build = find("nqBuild1");
    ASSERT_EQ(GkOuterGetNumInners(build), 3);
    // The base is at position 0 and pack 1 at position 1, so the pack numbered 3 moves up to
    // position 2 but keeps its number in the key.
    EXPECT_EQ(itemAt(build, 2), find("nqBuild1SP3"));

    ASSERT_TRUE(WritePalletLoadObjectFile());
    const GkHandle file = GkNewFile();
    // The status is in the low 16 bits of the result, and zero there means the file was loaded.
    ASSERT_EQ(GkFileLoad(file, TempObjectFilePath().c_str()) & 0xFFFF, 0);
    const GkHandle written = GkFileGetLoad(file, 0);
    EXPECT_GT(GkLoadFindOuterByString(written, "nqBuild1SP3", common::PropKey), 0) << "the pack behind the gap";
    // This kernel file was created by the test, apart from the one in the slot, so the test
    // deletes it itself.
    GkDeleteFile(file);
}

TEST_F(RebuildTest, RecessedCylinderPackTakesTheClonesPlace)
{
    // The same pack runs with and without a recess. Both must give nqBuild1SP1, but only the
    // recess of 15 leaves a surplus outer and a cylinder stack.
    for (double recess : {0.0, 15.0}) {
        SCOPED_TRACE(recess);
        PalletFile f(14);
        const GkHandle u = f.outer("nqUnitLoadSP1", 400);
        const GkHandle p = pack(f, "nqSecondaryPackSP1");
        GkSetDouble(p, common::PropRecess, recess);
        place(p, f.outer("nqCylinder"));
        place(u, p);
        const GkHandle unitLoad = open(f, "nqUnitLoadSP1");

        BuildPalletLoadObjects(unitLoad);

        const GkHandle built = find("nqBuild1SP1");
        ASSERT_GT(built, 0);
        if (recess > 0) {
            EXPECT_GT(find("Surplus to requirements"), 0);
            EXPECT_EQ(key(itemAt(built, 0)), "nqBuild1CylinderStackSP1");
        } else {
            EXPECT_EQ(find("Surplus to requirements"), 0);
            EXPECT_EQ(find("nqBuild1CylinderStackSP1"), 0);
            EXPECT_GT(find("nqSecondaryPackSP1"), 0) << "the source pack stays as it was";
        }
    }
}

TEST_F(RebuildTest, ArrangementsOfArrangeTypes)
{
    struct Case {
        const char* name;
        int16_t recess, packKind, singleItem;
        std::vector<std::string> keys; // present afterwards
    };
    // Each row changes the arguments of typeTwoUnitLoad that decide its case: recess 5 with pack
    // kind 101 makes the nested stack, a single-item word of 1 the third case, and all zeros the
    // ordinary one.
    const Case cases[] = {
        {"ordinary", 0, 0, 0, {"nqBuild1A1", "nqBuild1PP1", "nqBuild1Div11", "nqPPinner0"}},
        {"nested stack", 5, 101, 0, {"nqBuild1A1", "nqBuild1PP1"}},
        {"single item", 0, 0, 1, {"nqBuild1A1", "nqBuild1PP1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PalletFile f(2);
        f.typeTwoUnitLoad(c.recess, c.packKind, c.singleItem);
        const GkHandle unitLoad = open(f, "nqUnitLoadSP1");

        BuildPalletLoadObjects(unitLoad);

        for (const auto& k : c.keys)
            EXPECT_GT(find(k), 0) << k;
        const GkHandle built = find("nqBuild1A1");
        // The extra checks are chosen by the row's name, so renaming a row without changing these
        // strings would silently skip them.
        if (std::string(c.name) == "nested stack") {
            ASSERT_EQ(GkOuterGetNumInners(built), 1);
            // The nested stack puts one placeholder in the arrangement where the packs would
            // otherwise be.
            EXPECT_EQ(GetStringProp(itemAt(built, 0), common::PropDescription), "PlaceHolderPP");
        } else if (std::string(c.name) == "single item") {
            ASSERT_EQ(GkOuterGetNumInners(built), 3) << "every inner holds the single item";
            EXPECT_EQ(itemAt(built, 2), find("nqBuild1PP1"));
        }
    }
}

} // namespace
