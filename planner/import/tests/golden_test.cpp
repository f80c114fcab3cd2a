// The object file written after a rebuild, dumped with the kernel's dump tool and
// compared with a golden text that was checked against the object file's key and
// class table. CV_UPDATE_GOLDEN=1 writes the texts anew (then read them again).
#include "importfixture.h"

#include "palletimport/importslot.h"
#include "palletimport/objectfileproduct.h"
#include "palletimport/objectfilewriter.h"
#include "palletimport/rebuild.h"

#include "planner/inputdatafile.h"
#include "planner/palletimport.h"

#include "common/propertyids.h"

#include "platform/files.h"

#include <QProcess>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using importkit::PalletFile;
using namespace palletimport;

namespace {

std::string dump(const std::string& file)
{
    QProcess process;
    process.start(QStringLiteral(CV_GKDUMP), {QString::fromStdString(file)});
    process.waitForFinished(10000);
    return process.readAllStandardOutput().toStdString();
}

class ObjectFileGoldenTest : public ImportTest {
protected:
    void rebuildAndCompare(const PalletFile& f, const std::string& unitLoadKey, const std::string& golden)
    {
        useFile(f);
        ASSERT_TRUE(OpenImportCopy(true, false));
        const GkHandle unitLoad =
            GkLoadFindOuterByString(planner::importFileHandles().CurrentLoad, unitLoadKey.c_str(), common::PropKey);
        ASSERT_GT(unitLoad, 0);
        BuildPalletLoadObjects(unitLoad);
        ASSERT_TRUE(WritePalletLoadObjectFile());
        compareWithGolden(dump(TempObjectFilePath()), golden);
    }
    void compareWithGolden(const std::string& text, const std::string& golden)
    {
        const fs::path path = sourceDir() / "planner/import/tests/golden" / golden;
        if (const char* update = std::getenv("CV_UPDATE_GOLDEN"); update && *update == '1') {
            ASSERT_TRUE(platform::files::writeAtomic(path, text));
        }
        EXPECT_EQ(text, platform::files::readText(path).value_or("(no golden text)"));
    }
    static GkHandle place(GkHandle in, GkHandle item, int32_t x = 0, int16_t orientation = 0)
    {
        return GkOuterNewInner(in, x, 0, 0, orientation, item);
    }
    // A pack of modelled length 400 for a stated 400 mm: a pack scale of 1.
    static GkHandle pack(PalletFile& f, const std::string& key)
    {
        const GkHandle p = f.outer(key, 300);
        GkSetDouble(p, common::PropNominalLength, 400);
        GkSetDouble(p, common::PropLength, 400);
        return p;
    }
};

// A pallet whose boards stand in orientations 0, 1 and 12; three layers over two
// patterns; a custom arrangement of a primary pack and two dividers.
TEST_F(ObjectFileGoldenTest, PalletLoadOfACustomArrangement)
{
    PalletFile f(1);
    const GkHandle u = f.outer("nqUnitLoadSP1", 400);
    GkSetString(u, common::PropLoadDescription, "Three layers");
    const GkHandle base = f.outer("nqBase", 50);
    GkSetString(base, common::PropName, "EURO");
    const GkHandle deck = f.outer("deck"), runner = f.outer("runner"), block = f.outer("block");
    place(base, deck, 0, 0);
    place(base, runner, 0, 1);
    place(base, block, 0, 12);
    const GkHandle pack = f.outer("nqSecondaryPackSP1", 300);
    GkSetDouble(pack, common::PropNominalLength, 100);
    GkSetShort(pack, common::PropObjectType, 5);
    const GkHandle arrangement = f.outer("nqCustomArrange", 200); // any level ends the pack's sections
    const GkHandle primary = f.outer("nqPrimaryPack", 100);
    place(primary, f.outer(""));
    place(arrangement, primary);
    place(arrangement, f.outer("nqDividerCA1"), 50);
    place(arrangement, f.outer("nqDividerCA2"), 60);
    place(pack, arrangement);
    for (const char* name : {"P1", "P2"}) {
        const GkHandle pattern = f.outer(std::string("nqPattern") + name, 350);
        GkSetString(pattern, common::PropName, name);
        place(pattern, pack);
        place(pattern, pack, 100);
    }
    place(u, base);
    for (const char* name : {"P1", "P2", "P1"}) {
        const GkHandle layer = f.outer("nqLayer", 375);
        GkSetString(layer, common::PropName, name);
        place(layer, pack);
        place(u, layer);
    }
    rebuildAndCompare(f, "nqUnitLoadSP1", "custom-arrangement.txt");
}

// Order lines 1 to 3, line 2 without its pack: packs 1 and 3 reach the file.
TEST_F(ObjectFileGoldenTest, OrderFulfilmentWithAMissingLine)
{
    PalletFile f(12);
    GkSetWord(f.outer("nqInput"), common::PropProductCount, 3);
    const GkHandle u = f.outer("nqUnitLoadMP1", 400);
    place(u, f.outer("nqBase", 50));
    for (int i : {1, 3}) {
        const GkHandle p = f.outer("nqSecondaryPackMP" + std::to_string(i), 300);
        const GkHandle arrangement = f.outer("nqADP" + std::to_string(i), 200);
        place(arrangement, f.outer("nqPPDP" + std::to_string(i), 100));
        place(p, arrangement);
        place(u, p, i * 100);
    }
    rebuildAndCompare(f, "nqUnitLoadMP1", "order-lines.txt");
}

// A recessed pack of load type 14 (a cylinder stack) and 15 (a trapezoid stack),
// and the same packs without a recess, used as cloned.
TEST_F(ObjectFileGoldenTest, RecessedAndPlainStackPacks)
{
    struct Case {
        const char* golden;
        int16_t loadType;
        double recess;
    } cases[] = {{"type14-recessed.txt", 14, 15}, {"type14-plain.txt", 14, 0}, {"type15-recessed.txt", 15, 15},
                 {"type15-plain.txt", 15, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        PalletFile f(c.loadType);
        const GkHandle u = f.outer("nqUnitLoadSP1", 400);
        const GkHandle p = pack(f, "nqSecondaryPackSP1");
        GkSetDouble(p, common::PropRecess, c.recess);
        GkSetDouble(p, common::PropTopDiameter, 80);
        GkSetDouble(p, common::PropBottomDiameter, 80);
        place(p, f.outer(c.loadType == 14 ? "nqCylinder" : "nqTrap"));
        place(u, p);
        rebuildAndCompare(f, "nqUnitLoadSP1", c.golden);
    }
}

// Load type 2: an ordinary arrangement with a divider, a nested stack (the
// placeholder primary pack) and a single item in every place.
TEST_F(ObjectFileGoldenTest, ArrangementsOfLoadType2)
{
    struct Case {
        const char* golden;
        int16_t recess, packKind, singleItem;
    } cases[] = {{"type2-ordinary.txt", 0, 0, 0}, {"type2-nested.txt", 5, 101, 0}, {"type2-single.txt", 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        PalletFile f(2);
        f.typeTwoUnitLoad(c.recess, c.packKind, c.singleItem);
        rebuildAndCompare(f, "nqUnitLoadSP1", c.golden);
    }
}

// Load type 27: the pack's one arrangement with its primary pack, and an
// arrangement that places none (the file then has no "nqBuild100PP1").
TEST_F(ObjectFileGoldenTest, SingleArrangementOfLoadType27)
{
    for (bool withPrimary : {true, false}) {
        SCOPED_TRACE(withPrimary);
        PalletFile f(27);
        const GkHandle u = f.outer("nqUnitLoadSP1", 400);
        const GkHandle p = pack(f, "nqSecondaryPackSP1");
        const GkHandle arrangement = f.outer("nqArrangement", 200);
        if (withPrimary) {
            const GkHandle primary = f.outer("nqPrimary", 100);
            place(arrangement, primary);
            place(arrangement, primary, 100);
        }
        place(p, arrangement);
        place(u, p);
        rebuildAndCompare(f, "nqUnitLoadSP1", withPrimary ? "type27-arrangement.txt" : "type27-empty.txt");
    }
}

// Pattern kind 3: bins placed by the unit load, the content in bin 5418; kind 4:
// the pallet base as "plPalletBaseBin0Inner" and 5418 = 1.
TEST_F(ObjectFileGoldenTest, BinsOfPatternKinds3And4)
{
    for (int16_t kind : {3, 4}) {
        SCOPED_TRACE(kind);
        PalletFile f(1);
        const GkHandle u = f.outer("nqUnitLoadSP1", 400);
        GkSetWord(u, common::PropPatternKind, static_cast<uint16_t>(kind));
        GkSetWord(u, common::PropContentInner, 1);
        const GkHandle first = kind == 4 ? f.outer("nqBase", 50) : f.outer("nqFiller");
        place(first, f.outer("board"));
        const GkHandle bin = f.outer("nqBin");
        const GkHandle p = pack(f, "nqSecondaryPackSP1");
        const GkHandle pattern = f.outer("nqPatternP1", 350);
        GkSetString(pattern, common::PropName, "P1");
        place(pattern, p);
        const GkHandle layer = f.outer("nqLayer", 375);
        GkSetString(layer, common::PropName, "P1");
        place(layer, p);
        place(bin, layer);
        place(u, first);
        GkOuterNewInner(u, 0, 0, 150, 0, bin);
        rebuildAndCompare(f, "nqUnitLoadSP1", kind == 3 ? "kind3-bins.txt" : "kind4-base-bin.txt");
    }
}

// A pack object file of load type 12: one pack per order line found, each with
// its arrangement and primary pack.
TEST_F(ObjectFileGoldenTest, PackFileOfAnOrderFulfilment)
{
    PalletFile f(12);
    GkSetWord(f.outer("nqInput"), common::PropProductCount, 3);
    const GkHandle u = f.outer("nqUnitLoadMP1", 400);
    for (int i : {1, 3}) {
        const GkHandle p = pack(f, "nqSecondaryPackMP" + std::to_string(i));
        GkSetString(p, common::PropProductCode, ("CODE" + std::to_string(i)).c_str());
        const GkHandle arrangement = f.outer("nqADP" + std::to_string(i), 200);
        place(arrangement, f.outer("nqPPDP" + std::to_string(i), 100));
        place(p, arrangement);
        place(u, p, i * 100);
    }
    useFile(f);
    ASSERT_TRUE(OpenImportCopy(true, false));
    BuildSecondaryPackObjects(
        GkLoadFindOuterByString(planner::importFileHandles().CurrentLoad, "nqUnitLoadMP1", common::PropKey));
    ASSERT_TRUE(WritePackObjectFile());
    compareWithGolden(dump(TempObjectFilePath()), "pack-order-lines.txt");
}

} // namespace
