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
        const std::string text = dump(TempObjectFilePath());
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
};

// A pallet whose boards stand in orientations 0, 1 and 12; three layers over two
// patterns; a custom arrangement of a primary pack and two dividers.
TEST_F(ObjectFileGoldenTest, PalletLoadOfACustomArrangement)
{
    PalletFile f(1);
    const GkHandle u = f.outer("nqUnitLoadSP1", 400);
    GkSetString(u, 5101, "Three layers");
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

} // namespace
