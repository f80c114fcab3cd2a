// A converted M file dumped with the kernel's dump tool and compared with a
// golden text that was checked by hand against the conversion's rules: a tray of
// six boxes, a tray of cans from a bottle script, a plain case, a style-file
// pallet scaled to the file's pallet, the unit load and its viewer data.
// CV_UPDATE_GOLDEN=1 writes the text anew (then read it again).
#include "conversionfixture.h"

#include "palletimport/palletloadconversion.h"

#include "planner/inputrecords.h"

#include "platform/files.h"

#include <QProcess>

#include <cstdlib>

namespace {

using importkit::PalletRecordFile;

std::string dump(const std::string& file)
{
    QProcess process;
    process.start(QStringLiteral(CV_GKDUMP), {QString::fromStdString(file)});
    process.waitForFinished(10000);
    return process.readAllStandardOutput().toStdString();
}

TEST_F(ConversionTest, AConvertedMFileDumpsToItsGoldenText)
{
    ASSERT_TRUE(importkit::writePalletStyleFile(root() / "palbase/EURO.PA4", 1000, 800, 22));
    ASSERT_TRUE(importkit::writeBottleScript(root() / "bottles/CAN.NSF", {{100, 100, 20, "255"}, {80, 100, 80, ""}}));
    PalletRecordFile f;
    f.product("BOXES", "100020301   030", 400, 300, 100, 8);
    f.product("CANS", "101020101", 160, 80, 120, 6);
    f.product("CASE", "000", 300, 200, 150, 4);
    f.records.products[2].setDate("01.02.2024");
    f.pallet("EURO", 1200, 800, 144);
    f.palletValue(14, 1200);
    f.palletValue(15, 800);
    f.load(1250, 850, 600);
    f.setLengthScale(10);
    f.item(1, 0, 0, 0, 1);
    f.item(2, 4000, 0, 0, 2);
    f.item(3, 12345, 3000, 1000, 5);
    useRecords(f.mFile(3), "GOLD.M03");
    planner::problemTexts().Date = "01/02/2025";

    ASSERT_TRUE(palletimport::ConvertMFile()) << lastPrompt();

    std::string text = dump(tempFile("GOLD.M03"));
    for (std::size_t at; (at = text.find(root().string())) != std::string::npos;)
        text.replace(at, root().string().size(), "<site>");
    const auto path = sourceDir() / "planner/import/tests/golden/converted-mfile.txt";
    if (const char* update = std::getenv("CV_UPDATE_GOLDEN"); update && *update == '1') {
        ASSERT_TRUE(platform::files::writeAtomic(path, text));
    }
    EXPECT_EQ(text, platform::files::readText(path).value_or("(no golden text)"));
}

} // namespace
