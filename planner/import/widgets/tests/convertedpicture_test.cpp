// A pallet-program NL2 file and an M file converted, imported as the viewer does
// and kept as object files, then drawn by the object chooser's preview: the
// converted loads have a picture (SCREENSHOT_DIR keeps them).
#include "conversionfixture.h"

#include "palletimport/frmaddplf.h"
#include "palletimport/frmviewloadfile.h"
#include "palletimport/loadfileviewerimport.h"
#include "palletimport/objectfileproduct.h"
#include "palletimport/palletloadconversion.h"

#include "common/filedialog.h"

#include "platform/screenshot.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>

#include <filesystem>
#include <fstream>
#include <utility>

namespace fs = std::filesystem;
using importkit::PalletRecordFile;
using namespace palletimport;

namespace {

// Trays of six boxes under plain cases on the fallback pallet, two layers high
// (an order fulfilment: the chooser lists those without layers).
PalletRecordFile layeredLoad()
{
    PalletRecordFile f;
    f.product("TRAYS", "100030201   020", 400, 300, 150, 9);
    f.product("CASES", "000", 400, 300, 200, 6);
    f.pallet("EUR", 1200, 800, 144);
    f.load(1200, 800, 350);
    f.setLengthScale(10);
    for (int layer = 0; layer < 2; ++layer)
        for (int k = 0; k < 6; ++k)
            f.item(static_cast<int16_t>(layer + 1), (k % 3) * 4000, (k / 3) * 4000,
                   layer * 1500, k % 2 == 0 ? 1 : 2);
    return f;
}

int drawnPixels(const QImage& picture)
{
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            drawn += picture.pixel(x, y) != qRgb(255, 255, 255);
    return drawn;
}

using ConvertedPictureTest = ConversionTest;

TEST_F(ConvertedPictureTest, ConvertedLoadsAreDrawnAsObjectFiles)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* kept;
    } cases[] = {{"pal3.nl2", layeredLoad().nl2(), "PAL3.ZQP"}, {"load.M01", layeredLoad().mFile(2, true), "LOAD.ZQP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useRecords(c.bytes, c.name);
        ASSERT_TRUE(ConvertChosenSource()) << lastPrompt();
        GkHandle unitLoad = 0;
        ASSERT_TRUE(ImportPalletLoad(unitLoad)) << lastPrompt();
        fs::copy_file(TempObjectFilePath(), root() / "private" / c.kept, fs::copy_options::overwrite_existing);
        fs::remove(root() / "private" / (c.kept == std::string("PAL3.ZQP") ? "LOAD.ZQP" : "PAL3.ZQP"));

        frmAddPLF chooser(2);
        ASSERT_EQ(chooser.lstPallet->count(), 1);
        chooser.lstPallet->setCurrentRow(0);
        chooser.ShowObjectPreview();
        chooser.show();

        platform::ui::saveScreenshot(chooser, std::string("converted-") + c.name);
        const QImage preview = chooser.picPreview->pixmap().toImage();
        ASSERT_FALSE(preview.isNull());
        EXPECT_GT(drawnPixels(preview), preview.width() * preview.height() / 20) << "the load is drawn";
    }
}

} // namespace

// The viewer's import of another pallet load: an NL2 or M file chosen there is
// converted and shown in place of the NLF file shown before.
TEST_F(ConvertedPictureTest, ViewerImportsAnotherFileConvertingNl2AndMFiles)
{
    importkit::PalletFile nlf(2);
    nlf.viewerData("nqUnitLoadSP1");
    nlf.unitLoad("nqUnitLoadSP1");
    useFile(nlf, "Pal1.nlf");
    frmViewLoadFile viewer(ViewerMode::PalletLoad);
    ASSERT_TRUE(viewer.Form_Load());
    auto dialogs = std::make_shared<common::ScriptedFileDialog>();
    const auto old = common::setFileDialogBackend(dialogs);
    for (const auto& [name, bytes] : {std::pair{std::string("pal3.nl2"), layeredLoad().nl2()},
                                      std::pair{std::string("load.M01"), layeredLoad().mFile(2, true)}}) {
        SCOPED_TRACE(name);
        const std::string path = (root() / "Loads" / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        dialogs->answer({0, {}, path, 1});

        viewer.ImportAnother();

        EXPECT_EQ(lastPrompt(), "");
        EXPECT_EQ(viewer.lblcLoadID->text().toStdString().substr(0, name.size()), name);
        EXPECT_GE(viewer.sprdPalletLoads->rowCount(), 1);
    }
    common::setFileDialogBackend(old);
}
