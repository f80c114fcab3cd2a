// The load-file viewer driven as a user would, on files of the test kit: what
// each mode shows, stepping through order lines with their include boxes, the
// question on closing, and a first import that fails.
#include "importfixture.h"

#include "palletimport/frmaddplf.h"
#include "palletimport/frmviewloadfile.h"
#include "palletimport/loadfileviewerimport.h"
#include "palletimport/objectfileproduct.h"

#include "productdb/productdatabase.h"
#include "products/palletloadchooser.h"

#include "planner/frmzqtab.h"
#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/palletimport.h"
#include "planner/zqmdi.h"

#include "common/filedialog.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/screenmode.h"

#include "platform/db/database.h"
#include "platform/text.h"
#include "platform/screenshot.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

using importkit::PalletFile;
using namespace palletimport;

namespace {

// Each test writes an NLF file with the kit, builds a frmViewLoadFile for one ViewerMode, lets
// Form_Load import the file and then clicks the viewer's own buttons. The file has to be in place
// before Form_Load, which reads it through planner::ImportSource(). Results are checked in the
// widgets, in the recorded messages, in the saved object files and in the planner's product
// records. Exports, file dialogs and the import source are state shared outside the viewer, so
// tests install what they need and put it back.
class ViewerTest : public ImportTest {
protected:
    void TearDown() override
    {
        // The export table outlives the viewer, and an entry may hold a lambda that refers to a
        // test's local variables. It is emptied before the base class tears down the rest.
        viewerExports() = {};
        ImportTest::TearDown();
    }
    // Writes a file of load type 2 with one pack. The product code on "nqInput" is what the viewer
    // appends to the file name in its label.
    void usePalletLoad(const std::string& name = "Pal1.nlf")
    {
        PalletFile f(2);
        f.viewerData("nqUnitLoadSP1");
        f.unitLoad("nqUnitLoadSP1");
        GkSetString(f.outer("nqInput"), common::PropProductCode, "CODE-1");
        useFile(f, name);
    }
    // Every order line is told the total as well as its own number, so a file of 3 lines holds 1
    // of 3, 2 of 3 and 3 of 3.
    void useOrderFile(int lines, const std::string& name = "Order1.nlf")
    {
        PalletFile f(12);
        f.viewerData("");
        for (int n = 1; n <= lines; ++n)
            f.orderLine(n, static_cast<int16_t>(lines));
        useFile(f, name);
    }
    // Samples every second pixel in both directions and stops at the first that is not white. A
    // label without a picture gives an image of height 0, so the loops do not run and the answer
    // is false.
    static bool drewSomething(const QLabel& picture)
    {
        const QImage image = picture.pixmap().toImage();
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    }
};

} // namespace

TEST_F(ViewerTest, PalletLoadShowsItsPictureIdentificationAndPacks)
{
    usePalletLoad();
    frmViewLoadFile viewer(ViewerMode::PalletLoad);

    // Form_Load does the import and reports whether there is something to show. Showing the window
    // is a separate step, and the visibility checks below need it.
    ASSERT_TRUE(viewer.Form_Load());
    viewer.show();

    EXPECT_EQ(viewer.windowTitle().toStdString(), "View Load File");
    EXPECT_EQ(viewer.lblcLoadID->text().toStdString(), "Pal1.nlf CODE-1"); // the code of the file's "nqInput"
    EXPECT_EQ(viewer.sprdPalletLoads->rowCount(), 1);
    EXPECT_EQ(viewer.sprdPalletLoads->item(0, 0)->text().toStdString(), "1");
    EXPECT_TRUE(drewSomething(*viewer.picPLoad));
    // A single pallet load has nothing to step through and nothing to leave out, so the stepping
    // button and the include box stay hidden.
    EXPECT_FALSE(viewer.cmdNext->isVisible());
    EXPECT_FALSE(viewer.chkIncludePalletLoad->isVisible());
    EXPECT_TRUE(viewer.cmdInfo->isVisible());
    EXPECT_FALSE(viewer.cmdExport->isEnabled()); // no export installed
    EXPECT_EQ(viewer.fileItems[0]->text().toStdString(), common::GetPhrase(4291));
    platform::ui::saveScreenshot(viewer, "viewer-pallet-load");

    viewer.CloseClicked();

    EXPECT_TRUE(messages().empty()); // nothing to export, nothing to ask
    EXPECT_FALSE(viewer.isVisible());
}

TEST_F(ViewerTest, AScreenModeThatFillsTheScreenPutsTheViewerBesideTheTaskbar)
{
    usePalletLoad();
    // The screen layout is shared by the whole program, so a copy is kept to put back.
    const common::ScreenLayout kept = common::screenLayout();
    common::screenLayout().ScreenMode = 7; // the whole screen
    common::screenLayout().LayoutHeight = 480;
    frmViewLoadFile viewer(ViewerMode::PalletLoad);

    ASSERT_TRUE(viewer.Form_Load());

    // The expected corner is worked out while the changed layout still applies. The old layout is
    // restored before the assertion, because a failing ASSERT leaves the test at once and would
    // otherwise leave mode 7 behind for later tests.
    const auto origin = common::OriginClearOfTaskbar(common::screenLayout(), common::currentScreenFacts());
    common::screenLayout() = kept;
    ASSERT_TRUE(origin);
    EXPECT_EQ(viewer.pos(), QPoint(origin->left, origin->top)); // not centred
}

TEST_F(ViewerTest, FirstImportThatFailsKeepsTheViewerClosed)
{
    // The content is the same as in the other pallet-load tests; the extension is what makes this
    // import fail.
    usePalletLoad("Pal1.TXT");
    frmViewLoadFile viewer(ViewerMode::PalletLoad);

    EXPECT_FALSE(viewer.Form_Load());
}

TEST_F(ViewerTest, SecondaryPackHidesTheDescriptionButton)
{
    PalletFile f(12);
    f.viewerData("");
    // Two packs in the file make the two grid rows expected below.
    f.orderPacks(2);
    useFile(f, "Order1.nlf");
    frmViewLoadFile viewer(ViewerMode::SecondaryPack);

    ASSERT_TRUE(viewer.Form_Load());
    viewer.show();

    EXPECT_EQ(viewer.windowTitle().toStdString(), "View Secondary Pack");
    EXPECT_FALSE(viewer.cmdInfo->isVisible());
    EXPECT_EQ(viewer.fileItems[4]->text().toStdString(), common::GetPhrase(6479));
    EXPECT_EQ(viewer.sprdPalletLoads->columnCount(), 16);
    EXPECT_EQ(viewer.sprdPalletLoads->rowCount(), 2);
    EXPECT_TRUE(drewSomething(*viewer.picPLoad));
    platform::ui::saveScreenshot(viewer, "viewer-secondary-pack");
}

TEST_F(ViewerTest, OrderLinesAreSteppedWithTheirOwnIncludeBoxes)
{
    PalletFile f(12);
    f.viewerData("");
    f.orderLineOfPack(2, f.orderPacks(2)[2]);
    useFile(f, "Order1.nlf");
    frmViewLoadFile viewer(ViewerMode::OrderFulfilment);
    ASSERT_TRUE(viewer.Form_Load());
    viewer.show();
    // The counter reads "1", a translated word and "2", so the word is taken from the phrase table
    // instead of being written out.
    const std::string of = " " + common::GetPhrase(1024) + " ";
    EXPECT_EQ(viewer.lblUnitloadNo->text().toStdString(), "1" + of + "2");
    EXPECT_TRUE(viewer.chkIncludePalletLoad->isChecked());
    EXPECT_TRUE(drewSomething(*viewer.picPLoad));
    ASSERT_EQ(viewer.sprdPalletLoads->rowCount(), 2);
    EXPECT_EQ(viewer.sprdPalletLoads->item(1, 1)->text().toStdString(), "Pack 2");
    EXPECT_EQ(viewer.sprdPalletLoads->item(1, 4)->text().toStdString(), "1") << "line 1 places pack 2 once";
    EXPECT_EQ(viewer.sprdPalletLoads->item(1, 2)->text().toStdString(), "2");
    // The cell that holds the pack's number also carries its colour.
    EXPECT_EQ(viewer.sprdPalletLoads->item(1, 2)->background().color(), QColor(0x80, 0xC0, 0xFF));
    EXPECT_EQ(viewer.cmdInfo->font().pointSizeF(), viewer.font().pointSizeF()) << "its caption fits unshrunk";
    platform::ui::saveScreenshot(viewer, "viewer-order-lines");

    viewer.cmdNext->click();
    EXPECT_EQ(viewer.lblUnitloadNo->text().toStdString(), "2" + of + "2");
    EXPECT_EQ(viewer.sprdPalletLoads->item(1, 4)->text().toStdString(), "4") << "line 2 places pack 2 four times";
    EXPECT_FALSE(viewer.cmdNext->isEnabled());
    EXPECT_TRUE(viewer.cmdPrev->isEnabled());
    viewer.chkIncludePalletLoad->click();
    EXPECT_FALSE(viewer.stepper().included(2));

    viewer.cmdPrev->click();
    EXPECT_TRUE(viewer.chkIncludePalletLoad->isChecked());
    EXPECT_FALSE(viewer.cmdPrev->isEnabled());
    viewer.cmdNext->click();
    EXPECT_FALSE(viewer.chkIncludePalletLoad->isChecked());
    EXPECT_TRUE(viewer.stepper().included(1));
}

// Importing another file that the mode cannot show: an order fulfilment in the
// pallet-load viewer, a plain pallet load in the order viewer. The message comes,
// and the slot holds the file shown before (its build rewritten from it).
TEST_F(ViewerTest, AnotherFileTheModeCannotShowPutsThePreviousOneBack)
{
    auto dialogs = std::make_shared<common::ScriptedFileDialog>();
    const auto old = common::setFileDialogBackend(dialogs);
    struct Case {
        ViewerMode mode;
        std::string shown, refused, prompt;
        int16_t loadType;
    };
    // Each case names the file shown first, the file then refused, the message and the load type
    // that must be back afterwards: 2 for the pallet load, 12 for the order.
    for (const Case& c : {Case{ViewerMode::PalletLoad, "Pal1.nlf", "Order1.nlf", common::GetPhrase(5589), 2},
                          Case{ViewerMode::OrderFulfilment, "Order1.nlf", "Pal1.nlf",
                               common::GetPhrase(6484) + "\r\n" + common::GetPhrase(6485), 12}}) {
        SCOPED_TRACE(c.shown);
        // Both files are written in each round, since the refused one must exist too. The later
        // call leaves the import source on the order file, so the pallet-load case has to point
        // path and name back to "Pal1.nlf".
        usePalletLoad("Pal1.nlf");
        const std::string pallet = planner::ImportSource().Path;
        useOrderFile(2, "Order1.nlf");
        if (c.mode == ViewerMode::PalletLoad) {
            planner::ImportSource().Path = pallet;
            planner::ImportSource().Name = "Pal1.nlf";
        }
        frmViewLoadFile viewer(c.mode);
        ASSERT_TRUE(viewer.Form_Load());
        viewer.show();
        const QString label = viewer.lblcLoadID->text();
        // With the temporary object file deleted, finding one after the refused import proves that
        // it was written anew and is not left over from Form_Load.
        std::filesystem::remove(TempObjectFilePath());
        dialogs->answer({0, {}, (root() / "Loads" / c.refused).string(), 1});

        viewer.ImportAnother();

        EXPECT_EQ(lastPrompt(), c.prompt);
        EXPECT_EQ(planner::ImportSource().Name, c.shown);
        EXPECT_EQ(planner::ImportSource().LoadType, c.loadType);
        EXPECT_EQ(viewer.lblcLoadID->text(), label);
        EXPECT_TRUE(viewer.isEnabled());
        // The handles are loaded again from that file, so the load type checked below comes from
        // disk and not from what was still in memory.
        ReloadCleanPalletLoadFile();
        const GkHandle build = GkLoadFindOuterByString(planner::importFileHandles().CurrentLoad, "nqBuild1",
                                                       common::PropKey);
        ASSERT_GT(build, 0) << "the object file was written again from the file shown";
        EXPECT_EQ(common::GetWordProp(build, common::PropLoadType), c.loadType);
    }
    common::setFileDialogBackend(old);
}

TEST_F(ViewerTest, ClosingAsksUntilSomethingWasExported)
{
    usePalletLoad();
    int exports = 0;
    viewerExports().toFile[0] = [&](frmViewLoadFile& v) {
        ++exports;
        v.setExported();
    };
    frmViewLoadFile viewer(ViewerMode::PalletLoad);
    ASSERT_TRUE(viewer.Form_Load());
    viewer.show();
    // The two answers are used in order: Cancel keeps the viewer open, then Yes runs the export
    // and closes it.
    answerWith({common::IDCANCEL, common::IDYES});

    viewer.CloseClicked();
    EXPECT_TRUE(viewer.isVisible());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].buttons, common::MB_YESNOCANCEL);
    EXPECT_EQ(messages()[0].title, common::GetPhrase(4274));

    viewer.CloseClicked();
    EXPECT_FALSE(viewer.isVisible());
    EXPECT_EQ(exports, 1);

    viewer.show();
    // The viewer is shown a second time to close it once more. The exported mark is still set, so
    // the count of messages stays at 2.
    viewer.CloseClicked();
    EXPECT_EQ(messages().size(), 2u); // exported: no question
}

TEST_F(ViewerTest, ExportSavesThePalletLoadAsAnObjectFileAndAsksForANewNameWhenTaken)
{
    // This fills the export table and comes before Form_Load, so that the viewer finds its exports
    // when it sets up its buttons.
    InstallViewerFileExports();
    auto dialogs = std::make_shared<common::ScriptedFileDialog>();
    const auto old = common::setFileDialogBackend(dialogs);
    usePalletLoad();
    frmViewLoadFile viewer(ViewerMode::PalletLoad);
    ASSERT_TRUE(viewer.Form_Load());
    viewer.show();
    // The spaces around the text are there to be trimmed: the saved description is checked without
    // them.
    viewer.txtDescInfo->setPlainText("  Shipped on Monday ");
    // The folder ends in a separator, since file names are appended to it directly.
    const std::string folder = common::pathTable().PalletLoadsFolder;

    // "Pal1.ZQP" is still free here, so the export saves at once and needs no answer from the file
    // dialog.
    viewer.cmdExport->click();

    ASSERT_TRUE(std::filesystem::exists(folder + "Pal1.ZQP"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(3550));
    EXPECT_TRUE(viewer.exported());
    // The saved file is read into a kernel file of its own, apart from the viewer's handles, and
    // deleted once checked.
    const GkHandle back = GkNewFile();
    EXPECT_EQ(GkFileLoad(back, (folder + "Pal1.ZQP").c_str()), 0);
    const GkHandle saved = GkLoadFindOuterByString(GkFileGetLoad(back, 0), "nqBuild1", common::PropKey);
    EXPECT_EQ(common::GetStringProp(saved, common::PropLoadDescription), "Shipped on Monday");
    // The link names the object file just saved and not the NLF file it was made from.
    EXPECT_EQ(common::GetStringProp(saved, common::PropLinkFile), "Pal1.ZQP");
    GkDeleteFile(back);

    // The first export has taken "Pal1.ZQP", so the second one reports that and asks for a name.
    // The answer must be queued before the menu item is triggered.
    dialogs->answer({0, {}, folder + "Other.ZQP", 1});
    viewer.fileItems[4]->trigger();

    EXPECT_EQ(messages()[1].prompt, common::GetPhrase(3549));
    EXPECT_TRUE(std::filesystem::exists(folder + "Other.ZQP"));
    viewer.CloseClicked();
    // One message came from the first export and two from the second; a question on closing would
    // make it four.
    EXPECT_EQ(messages().size(), 3u); // exported: closes without asking
    common::setFileDialogBackend(old);
}

TEST_F(ViewerTest, CancelledNewNameSavesNothingAndClosingStillAsks)
{
    InstallViewerFileExports();
    auto dialogs = std::make_shared<common::ScriptedFileDialog>(); // answers nothing: cancels
    const auto old = common::setFileDialogBackend(dialogs);
    usePalletLoad();
    const std::string folder = common::pathTable().PalletLoadsFolder;
    std::filesystem::create_directories(folder);
    // Four bytes stand in for an older file. Its size is compared after the cancelled export, so
    // any overwriting would show.
    std::ofstream(folder + "Pal1.ZQP") << "kept";
    frmViewLoadFile viewer(ViewerMode::PalletLoad);
    ASSERT_TRUE(viewer.Form_Load());
    viewer.show();

    viewer.cmdExport->click(); // the name is taken; the dialog for another one cancelled

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(3549));
    EXPECT_FALSE(viewer.exported());
    EXPECT_EQ(std::filesystem::file_size(folder + "Pal1.ZQP"), 4u);
    // Cancel answers the closing question, so the viewer must still be visible afterwards.
    answerWith({common::IDCANCEL});
    viewer.CloseClicked();
    EXPECT_EQ(messages().size(), 1u) << "nothing saved: closing asks";
    EXPECT_TRUE(viewer.isVisible());
    common::setFileDialogBackend(old);
}

TEST_F(ViewerTest, PackExportAddsAProductRowToTheChosenDatabase)
{
    InstallViewerFileExports();
    auto dialogs = std::make_shared<common::ScriptedFileDialog>();
    const auto old = common::setFileDialogBackend(dialogs);
    productdb::ReloadPasswordSetting();
    const std::string database = (root() / "private" / "Packs.mdb").string();
    // The call returns an error, so false means that the database was created. Opening it and
    // running the query below work the same way.
    ASSERT_FALSE(productdb::CreateProductDatabase(database));
    usePalletLoad();
    frmViewLoadFile viewer(ViewerMode::SecondaryPack);
    ASSERT_TRUE(viewer.Form_Load());
    viewer.show();
    ASSERT_TRUE(viewer.cmdExport->isEnabled());
    // Opens the database anew on each call, so it counts the rows that really reached the file.
    // The connection is gone again before the next export.
    auto products = [&] {
        platform::db::Database db;
        EXPECT_FALSE(platform::db::Database::open(database, platform::db::Key::Password, db));
        std::vector<std::vector<platform::db::Value>> rows;
        EXPECT_FALSE(db.execute("SELECT Name FROM Products", {}, &rows));
        return rows.size();
    };

    // No answer is queued yet, and the scripted dialog treats that as a cancel. The viewer must be
    // enabled again afterwards, as it must after an export that succeeds.
    viewer.cmdExport->click(); // the database choice cancelled

    EXPECT_EQ(products(), 0u);
    EXPECT_FALSE(viewer.exported());
    EXPECT_TRUE(viewer.isEnabled());

    dialogs->answer({0, {}, database, 1});
    // The menu item leads to the same export as the button, now with a database chosen.
    viewer.fileItems[4]->trigger();

    EXPECT_EQ(products(), 1u);
    EXPECT_TRUE(viewer.exported());
    EXPECT_TRUE(viewer.isEnabled());
    viewer.CloseClicked();
    EXPECT_TRUE(messages().empty()); // exported: closes without asking
    common::setFileDialogBackend(old);
}

TEST_F(ViewerTest, OrderExportSavesEachIncludedLineUnderItsOwnName)
{
    InstallViewerFileExports();
    useOrderFile(3);
    frmViewLoadFile viewer(ViewerMode::OrderFulfilment);
    ASSERT_TRUE(viewer.Form_Load());
    viewer.show();
    viewer.cmdNext->click();
    viewer.chkIncludePalletLoad->click(); // line 2 left out
    const std::string folder = common::pathTable().PalletLoadsFolder;

    viewer.cmdExport->click();

    EXPECT_TRUE(std::filesystem::exists(folder + "Order1.ZQP"));
    EXPECT_TRUE(std::filesystem::exists(folder + "Order1_(1).ZQP"));
    EXPECT_FALSE(std::filesystem::exists(folder + "Order1_(2).ZQP"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(3550));
    // The export goes through the lines but leaves the viewer on the one the user was looking at.
    EXPECT_EQ(viewer.stepper().current(), 2);
}

// An analysis of count products, the first of them entered (none for 0).
static void analysisOf(int count)
{
    planner::NewInputData();
    // There is at least one record even for a count of 0; it stays blank and stands for an empty
    // analysis. The first export then fills it instead of adding another, so the count goes from 0
    // entered products to 1.
    planner::SetProductCount(std::max(count, 1));
    planner::productRecord(0) = {};
    planner::CurrentProductIndex() = 0;
    if (count == 0)
        return;
    planner::SetMetricSize(planner::productRecord(0), {100, 100, 100, 1});
    // The last product becomes the current one: for a count of 199 that is index 198.
    planner::CurrentProductIndex() = static_cast<int16_t>(count - 1);
}

TEST_F(ViewerTest, PalletLoadGoesToTheAnalysisUnderTheFirstFreeName)
{
    InstallViewerFileExports();
    analysisOf(0);
    usePalletLoad("load1.nlf");
    const std::string folder = common::pathTable().PalletLoadsFolder;
    std::filesystem::create_directories(folder);
    // The names leave a gap at 2. The search tries the plain name, then 1, then 2 and stops there,
    // so the taken 3 does not matter.
    for (const char* taken : {"load1.ZQP", "load1_(1).ZQP", "load1_(3).ZQP"})
        std::ofstream(folder + taken) << "x";
    frmViewLoadFile viewer(ViewerMode::PalletLoad);
    ASSERT_TRUE(viewer.Form_Load());
    viewer.show();
    ASSERT_TRUE(viewer.cmdAnalysis->isEnabled());

    viewer.cmdAnalysis->click();

    EXPECT_TRUE(std::filesystem::exists(folder + "load1_(2).ZQP"));
    EXPECT_EQ(planner::ProductCount(), 1);
    const auto& record = planner::productRecord(0);
    // The name in the record may be padded with spaces, so it is trimmed before comparing.
    EXPECT_EQ(platform::text::trim(record.name()), "load1_(2)");
    EXPECT_EQ(record.styleCode().substr(0, 3), "400");
    EXPECT_EQ(planner::shapeRecord(0).ProductType, 9);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(4799));
    EXPECT_TRUE(viewer.analysisChanged());
    EXPECT_FALSE(viewer.isVisible());
}

// One pack, or the two numbered packs of an order fulfilment, go in one by one:
// at 199 products the first fills the analysis, the second is left out and the
// limit is told; at 200 none goes in.
TEST_F(ViewerTest, PacksGoToTheAnalysisUntilTheProductLimit)
{
    InstallViewerFileExports();
    struct Case {
        bool orderPacks;
        int before, after, phrase;
    };
    // The fields are the kind of file, the products before, the products after and the phrase of
    // the one message. With two packs at 199 the count stops at 200 and the limit message replaces
    // the one for success.
    for (const Case& c : {Case{false, 199, 200, 5590}, {false, 200, 200, 1990}, {false, 0, 1, 5590},
                          {true, 199, 200, 1990}, {true, 0, 2, 5590}}) {
        // Adding 1000 keeps the traces apart: 199 is the single pack and 1199 the two order packs.
        SCOPED_TRACE(c.before + (c.orderPacks ? 1000 : 0));
        if (c.orderPacks) {
            PalletFile f(12);
            f.viewerData("");
            f.orderPacks(2);
            useFile(f, "Order1.nlf");
        } else {
            usePalletLoad();
        }
        // The messages of earlier rounds are still in the list, so each round counts from here.
        const std::size_t seen = messages().size();
        analysisOf(c.before);
        frmViewLoadFile viewer(ViewerMode::SecondaryPack);
        ASSERT_TRUE(viewer.Form_Load());
        viewer.show();
        ASSERT_EQ(viewer.sprdPalletLoads->rowCount(), c.orderPacks ? 2 : 1);

        viewer.cmdAnalysis->click();

        EXPECT_EQ(planner::ProductCount(), c.after);
        ASSERT_EQ(messages().size(), seen + 1);
        EXPECT_EQ(messages().back().prompt, common::GetPhrase(c.phrase));
        EXPECT_EQ(viewer.analysisChanged(), c.before != c.after);
        // Nothing was added in this case, so there is no new record to look at.
        if (c.before == c.after)
            continue;
        // The last record carries its own position as number, for example 200 at index 199.
        EXPECT_EQ(planner::productRecord(c.after - 1).integer(loadrecords::ProductRecord::kNumber), c.after);
        EXPECT_EQ(planner::productRecord(c.after - 1).styleCode().substr(0, 3), "000");
        if (c.orderPacks) {
            // From an empty analysis both packs go in and the last record is the second. From 199
            // there is room for one, so the last record is the first pack.
            EXPECT_EQ(platform::text::trim(planner::productRecord(c.after - 1).name()),
                      c.before == 0 ? "Pack 2" : "Pack 1");
        }
    }
}

// A tray (object type 300 with a wall) of wall 50 and height 200 in a metric
// analysis: its wall in the metric slot, 25 % in its style code.
TEST_F(ViewerTest, ATrayPackTakesItsWallIntoTheAnalysis)
{
    InstallViewerFileExports();
    PalletFile f(12);
    f.viewerData("");
    const GkHandle tray = f.orderPacks(1)[1];
    // The pack is changed before useFile, because the viewer works from the file written there and
    // not from these handles.
    GkSetShort(tray, common::PropObjectType, 300);
    GkSetDouble(tray, common::PropWallHeight, 50);
    useFile(f, "Order1.nlf");
    analysisOf(0);
    frmViewLoadFile viewer(ViewerMode::SecondaryPack);
    ASSERT_TRUE(viewer.Form_Load());

    viewer.cmdAnalysis->click();

    ASSERT_EQ(planner::ProductCount(), 1);
    // The wall share is 50 / 200 = 25 %. The analysis is metric, so the wall goes to the metric
    // field and the English one stays 0.
    EXPECT_EQ(planner::productRecord(0).styleCode(), "00001010100002500010");
    EXPECT_EQ(planner::shapeRecord(0).ProductType, 100);
    EXPECT_EQ(planner::shapeRecord(0).TrayWallMetric, 50);
    EXPECT_EQ(planner::shapeRecord(0).TrayWallEnglish, 0);
}

// Order line 2 has no pack: the count of packs is 2, and packs 1 and 3 are what
// the grid shows and the analysis gets (no empty product, pack 3 not lost).
TEST_F(ViewerTest, APackMissingFromAnOrderLineLeavesTheLinesBehindIt)
{
    InstallViewerFileExports();
    PalletFile f(12);
    f.viewerData("");
    // The last argument lists the packs to leave out, here number 2 of 3.
    f.orderPacks(3, {}, {2});
    useFile(f, "Order1.nlf");
    analysisOf(0);
    frmViewLoadFile viewer(ViewerMode::SecondaryPack);
    ASSERT_TRUE(viewer.Form_Load());
    viewer.show();
    ASSERT_EQ(viewer.sprdPalletLoads->rowCount(), 2);
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        // Rows are packed without a gap while the numbers are kept: row 0 shows 1 and row 1 shows
        // 3.
        const std::string line = row == 0 ? "1" : "3";
        EXPECT_EQ(viewer.sprdPalletLoads->item(row, 0)->text().toStdString(), line);
        EXPECT_EQ(viewer.sprdPalletLoads->item(row, 1)->text().toStdString(), "Pack " + line);
    }

    viewer.cmdAnalysis->click();

    ASSERT_EQ(planner::ProductCount(), 2);
    EXPECT_EQ(platform::text::trim(planner::productRecord(0).name()), "Pack 1");
    EXPECT_EQ(platform::text::trim(planner::productRecord(1).name()), "Pack 3");
    // The length belongs to pack 3, so the second product took that pack's size along with its
    // name.
    EXPECT_EQ(planner::MetricSize(planner::productRecord(1)).Length, 403);
    EXPECT_EQ(messages().back().prompt, common::GetPhrase(5590));

    // Line 1's pallet load, which places packs 1 and 3, goes in with both.
    analysisOf(0);
    frmViewLoadFile lines(ViewerMode::OrderFulfilment);
    ASSERT_TRUE(lines.Form_Load());
    lines.show();
    ASSERT_EQ(lines.sprdPalletLoads->rowCount(), 2);

    lines.cmdAnalysis->click();

    ASSERT_EQ(planner::ProductCount(), 1);
    // Both packs hang under product 1 and keep the numbers they had in the file, so the second is
    // SP3 and not SP2.
    EXPECT_GT(outer("nqBuild1SP1"), 0);
    EXPECT_GT(outer("nqBuild1SP3"), 0) << "the pack behind the line without one";
}

TEST_F(ViewerTest, OrderLinesGoToTheAnalysisAfterTheQuestion)
{
    InstallViewerFileExports();
    useOrderFile(3);
    frmViewLoadFile none(ViewerMode::OrderFulfilment);
    ASSERT_TRUE(none.Form_Load());
    none.show();
    for (int line = 1; line <= 3; ++line) {
        if (line > 1)
            none.cmdNext->click();
        none.chkIncludePalletLoad->click();
    }
    none.cmdAnalysis->click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(6480));
    EXPECT_FALSE(none.analysisChanged());

    for (const bool clear : {true, false}) {
        SCOPED_TRACE(clear);
        analysisOf(2);
        // Yes clears the analysis before the lines go in, No adds them behind the two products
        // already there.
        answerWith({clear ? common::IDYES : common::IDNO});
        const std::size_t seen = messages().size();
        frmViewLoadFile viewer(ViewerMode::OrderFulfilment);
        ASSERT_TRUE(viewer.Form_Load());
        viewer.show();
        viewer.cmdNext->click();
        viewer.chkIncludePalletLoad->click(); // line 2 left out

        viewer.cmdAnalysis->click();

        // At least two messages are expected, the question first and the result last; others may
        // come between them.
        ASSERT_GE(messages().size(), seen + 2);
        EXPECT_EQ(messages()[seen].prompt, common::GetPhrase(6481));
        EXPECT_EQ(messages().back().prompt, common::GetPhrase(6483));
        // The kit's order lines carry no sizes, so after a clearing each new line
        // takes the place of the one before (an analysis of no entered product).
        EXPECT_EQ(planner::ProductCount(), clear ? 1 : 4);
        // The length 100 marks the product entered by analysisOf. It must be there after No and
        // gone after Yes, and comparing two truth values checks both rounds in one line.
        EXPECT_EQ(planner::MetricSize(planner::productRecord(0)).Length == 100, !clear);
        const int last = planner::ProductCount() - 1;
        EXPECT_EQ(planner::productRecord(last).integer(loadrecords::ProductRecord::kQuantity), 1);
        if (!clear) {
            // Indexes 2 and 3 are the two lines added after No (2 + 2 = 4 products), and each
            // needs a name of its own.
            EXPECT_NE(planner::productRecord(2).name(), planner::productRecord(3).name());
        }
    }
}

// A taken object-file name of more than eleven characters is cut to eight before
// the free numbered name is formed; the taken file is left as it was.
TEST_F(ViewerTest, OrderLineOfALongTakenNameGoesToTheAnalysisUnderItsShortName)
{
    InstallViewerFileExports();
    analysisOf(0);
    useOrderFile(1, "OrderLines12.nlf");
    const std::string folder = common::pathTable().PalletLoadsFolder;
    std::filesystem::create_directories(folder);
    // "OrderLines12" has twelve characters, one more than is kept whole, so it is cut to
    // "OrderLin" and gets "_(1)". The single byte shows later that this file was not overwritten.
    std::ofstream(folder + "OrderLines12.ZQP") << "x";
    frmViewLoadFile viewer(ViewerMode::OrderFulfilment);
    ASSERT_TRUE(viewer.Form_Load());
    viewer.show();

    viewer.cmdAnalysis->click();

    EXPECT_TRUE(std::filesystem::exists(folder + "OrderLin_(1).ZQP"));
    EXPECT_EQ(std::filesystem::file_size(folder + "OrderLines12.ZQP"), 1u);
    ASSERT_EQ(planner::ProductCount(), 1);
    EXPECT_EQ(platform::text::trim(planner::productRecord(0).name()), "OrderLin_(1)");
}

// Items 7 to 9 and 11 of the Database menu, each route to its window: a pallet
// load and an order fulfilment by item 7 (Yes to the question shows the order
// lines), by item 8 (a normal pallet load after its question: No shows nothing,
// Yes the pallet load), a product by item 9, the object chooser by item 11; an
// export to the analysis from the viewer is listed in the main window.
TEST_F(ViewerTest, DatabaseItemsOpenTheChosenFileInTheViewer)
{
    InstallLoadFileViewer();
    InstallViewerFileExports();
    InstallObjectChooser();
    // The user settings are kept inside the test's own folder.
    common::pathTable().UserSettingsPath = (root() / "private/nzqabc.ini").string();
    std::vector<std::string> shown;
    bool exportToAnalysis = false;
    // Runs in place of each modal dialog and notes its title. The flag is read at the time a
    // dialog opens, so setting it later changes what the same runner does.
    common::setModalRunner([&](QDialog& dialog) {
        shown.push_back(dialog.windowTitle().toStdString());
        if (auto* viewer = dynamic_cast<frmViewLoadFile*>(&dialog); viewer && exportToAnalysis)
            viewer->cmdAnalysis->click();
        else
            dialog.done(QDialog::Rejected); // closed without the viewer's closing question
    });
    planner::ZQMDI frame;
    frame.MDIForm_Load();
    planner::frmZQtab& window = frame.mainWindow();
    window.Form_Load();
    auto dialogs = std::make_shared<common::ScriptedFileDialog>();
    const auto old = common::setFileDialogBackend(dialogs);
    useOrderFile(2, "Order1.nlf");
    // The paths are kept because each call of useFile moves the import source to its own file,
    // while the menu items below need to choose either one.
    const std::string order = planner::ImportSource().Path;
    usePalletLoad();
    const std::string path = planner::ImportSource().Path;
    // Finds a menu item by its translated text and triggers it, with the file to choose queued
    // first. A phrase that matches no item triggers nothing, and the missing title would show in
    // the list below.
    auto run = [&](int phrase, const std::string& file) {
        dialogs->answer({0, {}, file, 1});
        for (QAction* bar : window.menuBar()->actions())
            if (bar->menu())
                for (QAction* a : bar->menu()->actions())
                    if (a->text().toStdString() == common::GetPhrase(phrase))
                        a->trigger();
    };
    const std::string orderViewer = "View order fulfilment Display Pallet Loads";

    // Three of the runs ask a question: item 7 with the order file, then item 8 twice with the
    // pallet load. The order file opened by item 8 asks nothing.
    answerWith({common::IDYES, common::IDNO, common::IDYES});
    run(3447, path);
    run(3447, order);
    run(5586, order);
    run(5586, path); // a normal pallet load: "still proceed?" No shows nothing
    run(5586, path); // Yes shows the pallet load
    run(4780, path);
    run(3448, path);

    // Seven runs give six titles, because the No to the first normal pallet load opens no window.
    EXPECT_EQ(shown, (std::vector<std::string>{"View Load File", orderViewer, orderViewer, "View Load File",
                                               "View Secondary Pack", frmAddPLF(2).windowTitle().toStdString()}));
    ASSERT_EQ(messages().size(), 3u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(5587));
    for (int k : {1, 2}) {
        EXPECT_EQ(messages()[k].prompt, "Do you still want to proceed\r\nThis NLF contains a normal Pallet Load solution");
        EXPECT_EQ(messages()[k].title, "Import Order Fulfillment");
    }
    EXPECT_TRUE(window.isEnabled());
    // The blank record of an empty analysis takes a row of its own in the list.
    EXPECT_EQ(window.productList().rowCount(), 1) << "an empty analysis";

    analysisOf(0);
    // From here the runner clicks the viewer's analysis button instead of dismissing the dialog.
    exportToAnalysis = true;
    run(3447, path);

    EXPECT_EQ(planner::ProductCount(), 1);
    ASSERT_EQ(window.productList().rowCount(), 1);
    const QTableWidgetItem* name = window.productList().item(0, 1);
    // Stops the test here if the cell has no item, since the next check reads through the pointer.
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text().toStdString(), "pal1") << "the main window lists the new product (names in lower case)";
    EXPECT_TRUE(window.isEnabled());
    common::setFileDialogBackend(old);
    // The menu commands and the chooser were installed for the whole program, so both are removed
    // for the tests that follow.
    planner::setPalletImportCommands({});
    products::setPalletLoadChooser(nullptr);
}
