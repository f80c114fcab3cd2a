/*
 * Drives the main window as a user would, by menu items, row clicks, tab changes and key fields,
 * and checks what reaches the records, the settings file and the message list. The fixture
 * replaces what would wait for a person: modal dialogs are rejected, the product dialog is a
 * function that fills in the product, and the answers to message boxes are queued beforehand.
 * Tests that replace such a hook put it back before their checks where they can. Row numbers
 * passed to the window count from 1, with 0 as the heading, while record indexes and cell() count
 * from 0.
 */
#include "plannerfixture.h"

#include "planner/calculation.h"
#include "planner/entryfields.h"
#include "planner/frmzqtab.h"
#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/mainmenus.h"
#include "planner/mainprogram.h"
#include "planner/productforms.h"
#include "planner/productmodels.h"
#include "planner/recentfiles.h"
#include "planner/vehicletab.h"
#include "planner/zqmdi.h"

#include "calc/vehiclemodel.h"
#include "reports/settingswriter.h"

#include "common/filedialog.h"
#include "common/kernelaccess.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/screenmode.h"

#include "platform/ini.h"
#include "platform/mail.h"
#include "platform/mailcompose.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "testsupport/scopedenvironment.h"
#include "platform/screenshot.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>

#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>

namespace fs = std::filesystem;
using namespace planner;

namespace {

struct DialogCall {
    int uMode, iMode, index;
};

} // namespace

class MainWindowTest : public PlannerTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the next lines need its scratch folder and path
        // table.
        PlannerTest::SetUp();
        common::pathTable().UserSettingsPath = (root() / "private/nzqabc.ini").string();
        // Rejects every modal dialog by default. Without it a test that opens one would wait for
        // input.
        common::setModalRunner([](QDialog& dialog) { dialog.reject(); });
        // A product dialog that names the product after its index and confirms.
        setProductDialog([this](frmZQtab& window, int uMode, int iMode) {
            const int i = CurrentProductIndex();
            m_calls.push_back({uMode, iMode, i});
            productRecord(i).setText(loadrecords::ProductRecord::kName, 12, "Box" + std::to_string(i + 1));
            // A first length above zero is what makes the analysis count as entered, so the dialog
            // must give the product a size and not only a name.
            SetInputSize(productRecord(i), {1000, 500, 250, 12.5f});
            BuildProductModel(i);
            // Tells the window that the dialog was confirmed.
            window.UseModelData = true;
        });
        m_frame = std::make_unique<ZQMDI>();
        m_frame->MDIForm_Load();
        window().Form_Load();
    }
    void TearDown() override
    {
        // The window goes while the hooks are still in place. The product dialog captures this
        // fixture, so it must then be unset before the fixture itself is gone.
        m_frame.reset();
        setProductDialog(nullptr);
        common::setModalRunner(nullptr);
        PlannerTest::TearDown();
    }
    frmZQtab& window() { return m_frame->mainWindow(); }
    std::string setting(const char* section, const char* key)
    {
        // Gives "?" for a key that is not in the file, which tells a missing setting from one
        // written as "0" or empty.
        return platform::ini::getString(common::pathTable().UserSettingsPath, section, key, "?");
    }
    std::string cell(int row, int column) { return window().productList().item(row, column)->text().toStdString(); }

    std::unique_ptr<ZQMDI> m_frame;
    std::vector<DialogCall> m_calls;
};

TEST_F(MainWindowTest, LoadTellsTheLauncherTheProgramIsLoaded)
{
    EXPECT_EQ(setting("zqFront", "ProgramLoaded"), "0");
    EXPECT_EQ(window().productList().columnCount(), 18);
    EXPECT_EQ(window().productList().rowCount(), 1);
    EXPECT_EQ(window().windowTitle().toStdString(), common::GetPhrase(4535));
}

TEST_F(MainWindowTest, ExitAndReturnToMenuTellTheLauncherWhatToDo)
{
    struct Case {
        const char* name;
        int item;
        const char* connected;
    };
    for (const Case& c : {Case{"exit", 22, "0"}, Case{"return to menu", 2, "2"}}) {
        SCOPED_TRACE(c.name);
        common::pathTable().ResultsFlag = false;
        m_frame->show();

        window().mnuFile_Click(c.item);

        EXPECT_EQ(setting("zqFront", "Connected"), c.connected);
        EXPECT_FALSE(m_frame->isVisible());
        // The item closed the frame, so the next case needs a new one, loaded in the same order as
        // in SetUp: the frame first, then its window.
        m_frame = std::make_unique<ZQMDI>();
        m_frame->MDIForm_Load();
        window().Form_Load();
    }
}

TEST_F(MainWindowTest, EditsOfTheAnalysisSetTheChangedFlagAndCancelledDialogsDoNot)
{
    struct Edit {
        const char* name;
        std::function<void()> make;
        bool changes;
    };
    const Edit edits[] = {
        {"add a product", [this] { window().AddProduct(); }, true},
        {"delete a product",
         [this] {
             window().AddProduct();
             // Adding the product has set the flag already. Clearing it here leaves the deletion
             // as the only thing that can set it again.
             AnalysisChanged() = false;
             answerWith({common::IDYES});
             window().RowClick(1);
             window().DeleteProduct();
         },
         true},
        {"input options confirmed",
         [this] {
             common::setModalRunner([](QDialog& dialog) { dialog.accept(); });
             window().InputOptionsCommand();
         },
         true},
        {"problem name cancelled", [this] { window().ProblemNameAndCode(); }, false},
        {"loading options cancelled", [this] { window().LoadingOptions(); }, false},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        // Each case starts from a new analysis. The flag was cleared at the end of the previous
        // case, so this click asks no question that would use up an answer.
        window().mnuFile_Click(0);
        ASSERT_FALSE(AnalysisChanged());

        e.make();

        EXPECT_EQ(AnalysisChanged(), e.changes);
        // The options case swaps in a runner that accepts, so the rejecting one is put back for
        // the cases after it.
        common::setModalRunner([](QDialog& dialog) { dialog.reject(); });
        AnalysisChanged() = false;
    }
}

TEST_F(MainWindowTest, EveryWayOutAsksAboutAChangedAnalysisAndCancelKeepsIt)
{
    // Nothing is written at this path. Cancel stops the recent file item before the file would be
    // opened.
    recentFiles() = {(root() / "private/other.NLF").string(), "", "", ""};
    SaveRecentFiles();
    struct Way {
        const char* name;
        std::function<void()> take;
    };
    // Captures the index by value, since the returned function is called long after this one has
    // returned.
    const auto item = [this](int index) { return [this, index] { window().mnuFile_Click(index); }; };
    const Way ways[] = {
        {"New", item(0)},         {"Open", item(1)},        {"Return Main Menu", item(2)},
        {"Read Template", item(9)}, {"recent file", item(17)}, {"Exit", item(22)},
        {"closing the window", [this] { m_frame->close(); }},
    };
    window().AddProduct();
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        m_frame->show();
        answerWith({common::IDCANCEL});
        const std::size_t before = messages().size();

        w.take();

        // Exactly one question for each way out: a way that asked twice, or not at all, would fail
        // here.
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_EQ(messages().back().prompt, common::GetPhrase(9610) + "\r\n" + common::GetPhrase(9611));
        EXPECT_EQ(messages().back().buttons, common::MB_YESNOCANCEL);
        EXPECT_TRUE(m_frame->isVisible());
        EXPECT_TRUE(AnalysisChanged());
        // The product is still listed, so the cancelled way has not cleared the analysis either.
        EXPECT_EQ(cell(0, 1), "box1");
    }
}

TEST_F(MainWindowTest, YesSavesTheChangedAnalysisBeforeExitAndNoDropsIt)
{
    const std::string path = (root() / "private/job.NLF").string();
    // Gives the analysis a file to be saved to, so that Yes can write it there. Reopening that
    // file below shows that the product went with it.
    common::pathTable().LoadFilePath = path;
    window().AddProduct();
    m_frame->show();
    answerWith({common::IDYES});

    window().mnuFile_Click(22);

    EXPECT_FALSE(m_frame->isVisible());
    ASSERT_TRUE(fs::exists(path));
    m_frame = std::make_unique<ZQMDI>();
    m_frame->MDIForm_Load();
    window().Form_Load();
    ASSERT_TRUE(OpenInputData(path));
    EXPECT_FALSE(AnalysisChanged());
    EXPECT_EQ(platform::text::trim(productRecord(0).text(loadrecords::ProductRecord::kName, 12)), "Box1");

    window().AddProduct();
    answerWith({common::IDNO});
    window().mnuFile_Click(0);

    // After No the dropped analysis is replaced by a new one, which has one product without a size
    // and not a count of zero.
    EXPECT_EQ(ProductCount(), 1);
    EXPECT_TRUE(NoProductsEntered());
    EXPECT_FALSE(AnalysisChanged());
    const std::size_t asked = messages().size();
    window().mnuFile_Click(0); // nothing changed: nothing asked
    EXPECT_EQ(messages().size(), asked);
}

TEST_F(MainWindowTest, DesktopKeysReachTheirFileAndHelpItems)
{
    struct Row {
        const char* key;
        QAction* item;
    } rows[] = {{"Ctrl+N", window().fileItem(0)},  {"Ctrl+O", window().fileItem(1)},
                {"Ctrl+S", window().fileItem(4)},  {"Ctrl+P", window().fileItem(13)},
                {"Ctrl+Q", window().fileItem(22)},
                {"F1", window().menuBar()->actions().back()->menu()->actions().at(0)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(row.item->shortcut(), QKeySequence(QString::fromLatin1(row.key)));
    }
}

TEST_F(MainWindowTest, TheFramesTitleNamesTheOpenFile)
{
    const std::string path = (root() / "private/Depot Run.NLF").string();
    SaveInputData();
    fs::copy_file(WorkingFilePath(), path);
    recentFiles() = {path, "", "", ""};
    SaveRecentFiles();
    window().RefreshRecentFileMenu();

    window().mnuFile_Click(17);

    // The title takes the file name without its folder, followed by phrase 2643. A new analysis
    // has no name and goes back to the plain title.
    EXPECT_EQ(m_frame->windowTitle().toStdString(), "Depot Run.NLF - " + common::GetPhrase(2643));
    window().mnuFile_Click(0);
    EXPECT_EQ(m_frame->windowTitle().toStdString(), common::GetPhrase(4535));
}

TEST_F(MainWindowTest, TheFrameComesBackWhereItWasAndAsLarge)
{
    // Nothing kept yet: beside the taskbar when the screen mode fills the screen.
    if (const auto origin = common::OriginClearOfTaskbar(common::screenLayout(), common::currentScreenFacts())) {
        EXPECT_EQ(m_frame->pos(), QPoint(origin->left, origin->top));
    }
    m_frame->show();
    // Closing the frame writes its place to the settings file, and a newly loaded frame must take
    // these same four figures from there.
    m_frame->setGeometry(40, 30, 900, 700);
    m_frame->close();
    EXPECT_EQ(setting("Main-Window", "Width"), "900");

    m_frame = std::make_unique<ZQMDI>();
    m_frame->MDIForm_Load();

    EXPECT_EQ(m_frame->geometry(), QRect(40, 30, 900, 700));
    EXPECT_FALSE(m_frame->windowState() & Qt::WindowMaximized);
    // Written to the settings file directly, so the state is tested without maximizing a real
    // window.
    platform::ini::writeString(common::pathTable().UserSettingsPath, "Main-Window", "Maximized", "1");
    m_frame = std::make_unique<ZQMDI>();
    m_frame->MDIForm_Load();
    EXPECT_TRUE(m_frame->windowState() & Qt::WindowMaximized);
    platform::ini::writeString(common::pathTable().UserSettingsPath, "Main-Window", "Left", "-90000");
    m_frame = std::make_unique<ZQMDI>();
    m_frame->MDIForm_Load();
    EXPECT_NE(m_frame->geometry().x(), -90000); // off every screen: placed afresh
}

TEST_F(MainWindowTest, TheVehicleTabStaysInFrontBehindTheVehicleForm)
{
    window().tabs().setCurrentIndex(1);
    // Starts at -1, which is no tab, so the check also fails if the vehicle form was never opened.
    int behind = -1;
    common::setModalRunner([&](QDialog& dialog) {
        behind = window().tabs().currentIndex();
        dialog.reject();
    });

    window().vehicleTab().EditTruck();

    EXPECT_EQ(behind, 1);
    EXPECT_EQ(window().tabs().currentIndex(), 1);
}

TEST_F(MainWindowTest, AFieldsPromptLeavesTheStatusBarWithTheField)
{
    for (QWidget* field : {static_cast<QWidget*>(&window().vehicleChooser()),
                           static_cast<QWidget*>(&window().vehicleField(0))}) {
        // The focus events are sent to the field directly, so the test does not depend on the
        // window really having the keyboard focus.
        QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);

        QApplication::sendEvent(field, &in);
        EXPECT_FALSE(window().statusText(1).isEmpty());
        QApplication::sendEvent(field, &out);

        EXPECT_TRUE(window().statusText(1).isEmpty());
    }
}

TEST_F(MainWindowTest, PageSetupOpensThePrintingSettingsInTheMainWindowsMode)
{
    common::appFolder() = (sourceDir() / "data/site").string() + "/";
    std::string shown;
    int modeWhileShown = -1;
    common::setModalRunner([&](QDialog& dialog) {
        shown = dialog.objectName().toStdString();
        // The mode is only set while the dialog is open, so it has to be read inside the runner.
        // Afterwards it must be 0 again.
        modeWhileShown = reports::SettingsDialogMode();
        dialog.reject();
    });

    window().mnuFile_Click(12);

    EXPECT_EQ(shown, "frmSettings");
    EXPECT_EQ(modeWhileShown, 3);
    EXPECT_EQ(reports::SettingsDialogMode(), 0);
    // No waiting cursor may be left over once the dialog has closed.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, ProductListShowsEveryColumnInTheUnitsOfTheAnalysis)
{
    window().AddProduct();
    common::pathTable().Units = 0;
    window().GetLoadingObj();
    EXPECT_EQ(cell(0, 1), "box1");
    EXPECT_EQ(cell(0, 4), "1000.0000");
    EXPECT_EQ(cell(0, 7), "12.5000");
    EXPECT_EQ(cell(0, 12), "None");
    EXPECT_TRUE(window().productList().isColumnHidden(16));
    EXPECT_EQ(window().productList().horizontalHeaderItem(1)->text().toStdString(),
              common::GetPhrase(4965) + " " + common::GetPhrase(5175));

    common::pathTable().Units = 1;
    // Changing the units does not refill the list by itself in this test: SetUnits is followed by
    // GetLoadingObj, which writes the rows anew.
    window().SetUnits();
    window().GetLoadingObj();

    // The same record shown in inch units: 1000 / 25.4 = 39.3701, and 12.5 x 2.2046 = 27.5575.
    EXPECT_EQ(cell(0, 4), "39.3701");
    EXPECT_EQ(cell(0, 7), "27.5575");
    EXPECT_EQ(window().statusText(2).toStdString(), common::GetPhrase(37));
    platform::ui::saveScreenshot(window(), "main-window-products");
    window().tabs().setCurrentIndex(1);
    platform::ui::saveScreenshot(window(), "main-window-vehicle");
}

TEST_F(MainWindowTest, AddEditAndDeleteGoThroughTheProductDialog)
{
    window().AddProduct();
    window().AddProduct();
    window().AddProduct();
    // Three additions give three rows and not four, because the first one fills the empty product
    // that a new analysis starts with.
    ASSERT_EQ(window().productList().rowCount(), 3);
    EXPECT_EQ(m_calls.size(), 3u);
    EXPECT_EQ(m_calls[0].index, 0); // the empty first product is reused
    EXPECT_EQ(m_calls[2].uMode, 1);

    window().RowClick(2);
    window().EditProduct();
    EXPECT_EQ(m_calls.back().uMode, 2);
    // Row 2 of the list is the product with index 1. The dialog gets mode 2 for an edit and mode 1
    // for an addition.
    EXPECT_EQ(m_calls.back().index, 1);

    answerWith({common::IDYES});
    window().RowClick(2);
    window().DeleteProduct();
    EXPECT_TRUE(messages().back().secondIsDefault); // No, which keeps the product, is the default

    EXPECT_EQ(ProductCount(), 2);
    EXPECT_EQ(window().productList().rowCount(), 2);
    // The third product has moved up: it keeps its name, but its number becomes 2 and its model is
    // found under nqInputBox2, with nothing left under nqInputBox3.
    EXPECT_EQ(cell(1, 1), "box3");
    EXPECT_EQ(productRecord(1).integer(loadrecords::ProductRecord::kNumber), 2);
    EXPECT_GT(outer("nqInputBox2"), 0);
    EXPECT_EQ(outer("nqInputBox3"), 0);
}

TEST_F(MainWindowTest, DeletingTheOnlyProductLeavesOneClearedProduct)
{
    window().AddProduct();
    answerWith({common::IDYES});
    window().RowClick(1);

    window().DeleteProduct();

    // The count never falls to 0 here. The last product is cleared and keeps number 1, and its
    // model is removed.
    EXPECT_EQ(ProductCount(), 1);
    EXPECT_EQ(productRecord(0).integer(loadrecords::ProductRecord::kNumber), 1);
    EXPECT_EQ(MetricSize(productRecord(0)).Length, 0);
    EXPECT_EQ(outer("nqInputBox1"), 0);
}

TEST_F(MainWindowTest, TwoHundredProductsAreTheLimit)
{
    // One below the limit, and every product has a size, so an addition must append a new one and
    // cannot reuse an empty one.
    setProductCount(199);
    for (int i = 0; i < 199; ++i)
        SetInputSize(productRecord(i), {10, 10, 10, 1});

    window().AddProduct();
    EXPECT_EQ(ProductCount(), 200);
    // At 200 both the addition and the import are refused with phrase 1990, one message each.
    window().AddProduct();
    window().ImportFromDatabase();

    EXPECT_EQ(ProductCount(), 200);
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(1990));
    EXPECT_EQ(messages()[1].prompt, common::GetPhrase(1990));
}

TEST_F(MainWindowTest, DoubleClickEditsTheRowOnceTheTimerFires)
{
    window().AddProduct();
    window().AddProduct();
    m_calls.clear();

    // Row 0 is the heading, so a double click there starts nothing.
    window().RowDoubleClick(0);
    EXPECT_FALSE(window().actionTimer().isActive());
    window().RowDoubleClick(2);
    EXPECT_TRUE(window().actionTimer().isActive());
    EXPECT_TRUE(m_calls.empty());
    // Called directly in place of waiting for the timer. Until then no dialog may have opened, and
    // afterwards the timer must be stopped.
    window().RunAction();

    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls[0].index, 1);
    EXPECT_FALSE(window().actionTimer().isActive());
}

TEST_F(MainWindowTest, RecentFilesMoveToTheTop)
{
    struct Case {
        const char* name;
        const char* opened;
        RecentFiles expected;
    };
    // Four slots, the latest file first. Opening a listed file moves it up and shifts down only
    // those that stood above it, so with slot 3 opened the order becomes four, one, two, three.
    // Paths match without regard to case, and slot 0 then keeps its old spelling.
    const RecentFiles start = {"/a/one.nlf", "/a/two.nlf", "/a/three.nlf", "/a/four.nlf"};
    const Case cases[] = {
        {"slot 0 again", "/A/ONE.NLF", start},
        {"slot 1 swaps", "/a/two.nlf", {"/a/two.nlf", "/a/one.nlf", "/a/three.nlf", "/a/four.nlf"}},
        {"slot 3 to the top", "/a/four.nlf", {"/a/four.nlf", "/a/one.nlf", "/a/two.nlf", "/a/three.nlf"}},
        {"new file drops slot 3", "/b/Five.nlf", {"/b/Five.nlf", "/a/one.nlf", "/a/two.nlf", "/a/three.nlf"}},
        {"empty path", "", start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recentFiles() = start;
        PushRecentFile(c.opened);
        EXPECT_EQ(recentFiles(), c.expected);
    }
    recentFiles() = {"/b/Five.nlf", "", "", ""};
    SaveRecentFiles();
    window().RefreshRecentFileMenu();
    EXPECT_TRUE(window().fileItem(17)->isVisible());
    // Slots without a path have no visible menu item.
    EXPECT_FALSE(window().fileItem(18)->isVisible());
    // The menu shows the path in lower case, while the list itself keeps it as it was opened.
    EXPECT_EQ(window().fileItem(17)->text().toStdString(), "&1. /b/five.nlf");
}

TEST_F(MainWindowTest, OpeningARecentFileThatIsGoneKeepsTheList)
{
    recentFiles() = {(root() / "private/gone.NLF").string(), "", "", ""};
    SaveRecentFiles();

    window().mnuFile_Click(17);

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(3438));
    // Read again from where the list is saved, which shows that the failed opening did not write
    // it back without the entry.
    LoadRecentFiles();
    EXPECT_EQ(recentFiles()[0], (root() / "private/gone.NLF").string());
}

TEST_F(MainWindowTest, ARecentFileThatCannotBeCopiedInIsToldWithItsError)
{
    const std::string path = (root() / "private/held.NLF").string();
    SaveInputData();
    fs::copy_file(WorkingFilePath(), path);
    recentFiles() = {path, "", "", ""};
    SaveRecentFiles();
    // The open analysis has to release its working file before a folder can be put at that path.
    CloseInputData();
    fs::create_directories(WorkingFilePath()); // the working file's place is taken
    // A file inside keeps the folder from being empty, so it cannot be cleared away like a single
    // left-over file.
    std::ofstream(WorkingFilePath() + "/keep") << "x";

    window().mnuFile_Click(17);

    ASSERT_FALSE(messages().empty());
    // Searching backwards from position 0 tests whether the message begins with the phrase and
    // error number 75; the text after it is left open.
    EXPECT_EQ(messages().back().prompt.rfind(common::GetPhrase(3439) + " 75.", 0), 0u);
    EXPECT_EQ(messages().back().icon, common::MB_ICONCRITICAL);
    EXPECT_EQ(messages().back().title, common::GetPhrase(3440));
    // Frees the working path again before the fixture is taken down.
    fs::remove_all(WorkingFilePath());
}

TEST_F(MainWindowTest, StartModeOneSavesTheTemplateThenCalculates)
{
    struct Case {
        int16_t mode;
        bool calculates;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.mode);
        // Removed in every case, so a template found later was written in this very run.
        fs::remove(UserTemplateFile());
        std::vector<std::pair<int, bool>> ran;
        // Looks for the template at the moment the calculation is asked for. That proves the
        // order, save first and then calculate, which a check after the run could not.
        window().CalculateCommand = [&ran](int item) { ran.emplace_back(item, fs::exists(UserTemplateFile())); };
        GkHandle link = outer("nqMainMenuLink");
        // An outer() result of 0 means that the load has no link yet, so one is made and given the
        // key under which it is looked up.
        if (link <= 0) {
            link = GkLoadNewBoxOuter(common::currentLoad());
            common::SetStringProp(link, common::PropKey, "nqMainMenuLink");
        }
        common::SetWordProp(link, common::PropStartMode, c.mode);
        common::pathTable().NifMode = true;

        ApplyStartMode(window());

        // The mode is used up: it is set back to 0 in every case, so a second call would not start
        // the calculation again.
        EXPECT_EQ(common::GetWordProp(link, common::PropStartMode), 0);
        EXPECT_FALSE(common::pathTable().NifMode);
        if (c.calculates) {
            ASSERT_EQ(ran.size(), 1u);
            EXPECT_EQ(ran[0], std::make_pair(6, true));
        } else {
            EXPECT_TRUE(ran.empty());
        }
    }
}

// A 12 m vehicle in both unit sets, as a vehicle file gives it.
static void setSoundVehicle()
{
    auto& vehicle = loadrecords::loadRecords().vehicle;
    const std::pair<int, float> values[] = {{0, 12000}, {1, 2400}, {2, 2600}, {14, 12000}, {15, 2400},
                                            {9, 2500},  {3, 8000}, {10, 30000}};
    for (const auto& [k, v] : values) {
        // Each figure is entered twice, in metric at k and divided by 25.4 at 20 + k. The length
        // of 12000 at 0 thus stands as about 472.44 at 20.
        vehicle.setValue(k, v);
        vehicle.setValue(20 + k, v / 25.4f);
    }
}

TEST_F(MainWindowTest, BatchFileAsksForACalculationOnlyWithoutTheLauncherOuter)
{
    const fs::path nif = root() / "private/job.nif";
    // This field of the batch file asks for the calculation. No link outer is made in this test,
    // so the request can only come from the file.
    platform::ini::writeString(nif, "General", "Field #26", "1");
    common::pathTable().NifPath = nif.string();
    common::pathTable().NifMode = true;
    setSoundVehicle();
    int runs = 0;
    window().CalculateCommand = [&runs](int item) { runs += item == 6; };

    ApplyStartMode(window());

    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(common::pathTable().NifMode);
    // The first call has cleared NifMode, so the second finds no batch file to act on and the
    // count stays at 1.
    ApplyStartMode(window());
    EXPECT_EQ(runs, 1);
}

TEST_F(MainWindowTest, ABatchFilesDamagedVehicleIsNamedAndNotCalculated)
{
    const fs::path nif = root() / "private/job.nif";
    platform::ini::writeString(nif, "General", "Field #26", "1");
    common::pathTable().NifPath = nif.string();
    common::pathTable().NifMode = true;
    setSoundVehicle();
    // Spoils the inside width only, after the sound vehicle has been entered, so the message must
    // name that figure and no other.
    loadrecords::loadRecords().vehicle.setValue(1, 5.8916641701888e13f);
    calc::currentFileNames().VehicleFile = "Box40.LSC";
    int runs = 0;
    window().CalculateCommand = [&runs](int item) { runs += item == 6; };

    ApplyStartMode(window());

    EXPECT_EQ(runs, 0);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].prompt.find("Batch file job.nif: the vehicle file Box40.LSC cannot be loaded: its inside width is"),
              std::string::npos)
        << messages()[0].prompt;
    EXPECT_EQ(messages()[0].icon, common::MB_ICONCRITICAL);
}

TEST_F(MainWindowTest, ABatchFilesVehicleWithAxlesItCannotWeighIsNotCalculated)
{
    const fs::path nif = root() / "private/job.nif";
    platform::ini::writeString(nif, "General", "Field #26", "1");
    struct Case {
        const char* name;
        int single; // the axle record's metric single (sections from 101)
        float to;
        const char* says;
    };
    const Case cases[] = {
        {"front axle beyond the vehicle", 1, 1e6f, "its axles: "},
        {"rear axle before the front one", 2, -1, "its axles: "},
        {"front axle not a number", 1, std::numeric_limits<float>::quiet_NaN(), "front axle position is not a finite"},
        {"second boundary before the first", 102, -5, "its axles: "},
        {"front axle ahead of the load space", 1, -800, nullptr}, // a tractor's steering axle: sound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects exactly one message, so the list has to start empty.
        answerWith({});
        common::pathTable().NifPath = nif.string();
        common::pathTable().NifMode = true;
        setSoundVehicle();
        auto& r = loadrecords::loadRecords();
        const float length = r.vehicle.value(0);
        // A sound layout to begin with. For the 12000 mm vehicle the axles stand at 2400 and 9600
        // and the boundaries at 3600 and 7200, so the one figure replaced below is the only fault.
        r.axles.setValue(1, 0.2f * length);
        r.axles.setValue(2, 0.8f * length);
        r.sections.setValue(1, 0.3f * length);
        r.sections.setValue(2, 0.6f * length);
        // Numbers above 100 mean the section record: 102 sets its value 2 to -5, which lies before
        // the first boundary at 3600.
        if (c.single > 100)
            r.sections.setValue(c.single - 100, c.to);
        else
            r.axles.setValue(c.single, c.to);
        calc::currentFileNames().VehicleFile = "Box40.LSC";
        int runs = 0;
        window().CalculateCommand = [&runs](int item) { runs += item == 6; };

        ApplyStartMode(window());

        // A case without an expected text is sound and must be calculated. That is the axle at
        // -800, ahead of the load space.
        EXPECT_EQ(runs, c.says ? 0 : 1);
        if (c.says) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_NE(messages()[0].prompt.find("the vehicle file Box40.LSC cannot be loaded: "), std::string::npos);
            EXPECT_NE(messages()[0].prompt.find(c.says), std::string::npos) << messages()[0].prompt;
        }
    }
}

TEST_F(MainWindowTest, ForeignFileFromTheOpenDialogIsRefusedAndAskedAgain)
{
    const fs::path foreign = root() / "private/foreign.NLF";
    const GkHandle file = GkNewFile();
    GkSetShort(GkFileNewLoad(file), common::PropLoadType, 12);
    GkFileSave(file, foreign.c_str());
    GkDeleteFile(file);
    auto dialog = std::make_shared<common::ScriptedFileDialog>();
    // Only one answer is queued. The second request counted below shows that the dialog was opened
    // again after the refusal.
    dialog->answer({0, {}, foreign.string(), 1});
    common::setFileDialogBackend(dialog);

    window().mnuFile_Click(1);

    // Put back before the checks, because a failed ASSERT leaves the test at once and would carry
    // the scripted dialog into the next one.
    common::setFileDialogBackend(nullptr);
    EXPECT_EQ(dialog->requests().size(), 2u);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].prompt.find("foreign.NLF"), std::string::npos);
    EXPECT_TRUE(common::pathTable().LoadFilePath.empty());
}

TEST_F(MainWindowTest, OldRecordFormatFileIsRefusedWithItsReasonAndLeavesANewAnalysis)
{
    const fs::path old = root() / "private/order.C01";
    std::ofstream(old) << "old records";
    // A path is set beforehand to show that the refusal clears it and does not merely find it
    // empty.
    common::pathTable().LoadFilePath = (root() / "private/kept.NLF").string();
    auto dialog = std::make_shared<common::ScriptedFileDialog>();
    dialog->answer({0, {}, old.string(), 1});
    common::setFileDialogBackend(dialog);

    window().mnuFile_Click(1);

    common::setFileDialogBackend(nullptr);
    // One request only: unlike a foreign kernel file, this kind does not bring the dialog up
    // again.
    EXPECT_EQ(dialog->requests().size(), 1u);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].prompt.find("order.C01"), std::string::npos);
    // The name is 9 characters long, so passing this needs at least 4 more characters after it.
    EXPECT_GT(messages()[0].prompt.size(), messages()[0].prompt.find("order.C01") + 12); // and why
    EXPECT_TRUE(common::pathTable().LoadFilePath.empty());
    // Still "?", so nothing of the refused file was written to the settings.
    EXPECT_EQ(setting("CargoVane", "DefPDName1"), "?");
    EXPECT_TRUE(NoProductsEntered());
}

// The items whose window comes with the product database's imports and the import of
// pallet-program files, each filed as an issue of its own. Remove a phrase here
// when its command lands: every other item must run something.
const std::set<int> kItemsStillToCome = {};

TEST_F(MainWindowTest, EveryMenuItemAndToolbarButtonHasItsPhraseAndHandler)
{
    std::set<int> withoutHandler;
    const auto bars = window().menuBar()->actions();
    ASSERT_EQ(bars.size(), 9);
    EXPECT_EQ(bars[0]->text().toStdString(), common::GetPhrase(862));
    // A std::function and not a plain lambda, because it calls itself for submenus. The fatal
    // check inside it ends only the menu at hand and not the whole test.
    std::function<void(QMenu&, const std::vector<MenuItem>&)> check = [&](QMenu& menu,
                                                                          const std::vector<MenuItem>& table) {
        const auto items = menu.actions();
        ASSERT_EQ(static_cast<std::size_t>(items.size()), table.size());
        for (std::size_t i = 0; i < table.size(); ++i) {
            SCOPED_TRACE(i);
            QAction* item = items[static_cast<qsizetype>(i)];
            EXPECT_EQ(item->isSeparator(), table[i].phrase == 0);
            if (!item->isSeparator()) {
                EXPECT_EQ(item->text().toStdString(), ItemCaption(table[i]));
                EXPECT_NE(item->text().toStdString(), "");
            }
            // Three cases: a submenu is checked in turn, an item with a phrase but no action is
            // collected by its phrase, and for the rest only separators, with phrase 0, may be
            // without an action.
            if (!table[i].submenu.empty())
                check(*item->menu(), table[i].submenu);
            else if (table[i].phrase != 0 && !table[i].action)
                withoutHandler.insert(table[i].phrase);
            else
                EXPECT_EQ(table[i].phrase == 0, !table[i].action);
        }
    };
    for (std::size_t b = 0; b < mainMenus().size(); ++b) {
        SCOPED_TRACE(mainMenus()[b].phrase);
        // The first menu on the bar is the File menu, which mainMenus() does not hold, so table
        // entry b is found at place b + 1.
        EXPECT_EQ(bars[static_cast<qsizetype>(b + 1)]->text().toStdString(), common::GetPhrase(mainMenus()[b].phrase));
        check(*bars[static_cast<qsizetype>(b + 1)]->menu(), mainMenus()[b].items);
    }
    EXPECT_EQ(withoutHandler, kItemsStillToCome);
    const auto buttons = window().findChild<QToolBar*>()->actions();
    ASSERT_EQ(buttons.size(), 12);
    for (std::size_t b = 0; b < toolbarButtons().size(); ++b) {
        EXPECT_EQ(buttons[static_cast<qsizetype>(b)]->text().toStdString(), ItemCaption(toolbarButtons()[b]));
        EXPECT_TRUE(toolbarButtons()[b].action) << b;
    }

    buttons[10]->trigger();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, ToolbarHintText());
}

TEST_F(MainWindowTest, PrintPrintsTheInputDataAndPrintPreviewShowsIt)
{
    std::vector<bool> printed;
    // Setting a report hands back the one in use, which is kept to be restored once the three
    // commands have run.
    const InputDataReport kept =
        setInputDataReport([&printed](frmZQtab&, bool print) { printed.push_back(print); });
    const auto buttons = window().findChild<QToolBar*>()->actions();

    window().mnuFile_Click(13);
    window().mnuFile_Click(14);
    buttons[5]->trigger(); // "Print input data"

    setInputDataReport(kept);
    // True prints and false shows the preview, so the toolbar button does the same as the Print
    // item.
    EXPECT_EQ(printed, (std::vector<bool>{true, false, true}));
}

TEST_F(MainWindowTest, FileMenuSeparatorsAreDrawnWithoutText)
{
    for (int index : {3, 8, 11, 16, 21}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(window().fileItem(index)->isSeparator());

        EXPECT_EQ(window().fileItem(index)->text().toStdString(), "");
    }
}

TEST_F(MainWindowTest, VehicleColourAndImageItemsWorkOnTheVehicleTabOnly)
{
    const auto bars = window().menuBar()->actions();
    // Collects the three items afresh at each call, so the state is read from the menus as they
    // are after the tab change.
    const auto items = [&bars] {
        return std::vector<QAction*>{bars[5]->menu()->actions()[0], bars[5]->menu()->actions()[1],
                                     bars[6]->menu()->actions()[0]};
    };
    for (QAction* item : items())
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();

    window().tabs().setCurrentIndex(1);
    for (QAction* item : items())
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();

    window().tabs().setCurrentIndex(0);
    for (QAction* item : items())
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
}

TEST_F(MainWindowTest, VehicleTabCarriesTheProductTabsSecondRow)
{
    std::vector<int> calculated;
    window().CalculateCommand = [&calculated](int index) { calculated.push_back(index); };
    std::vector<std::string> dialogs;
    common::setModalRunner([&dialogs](QDialog& dialog) {
        dialogs.push_back(dialog.metaObject()->className());
        dialog.reject();
    });
    // Looks on the product tab for a button with the same caption and gives null if there is none,
    // which is how a copy without its original is found.
    const auto productTabButton = [this](const QString& text) {
        for (QPushButton* b : window().tabs().widget(0)->findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        return static_cast<QPushButton*>(nullptr);
    };

    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        QPushButton& copy = window().vehicleTab().commandButton(k);
        EXPECT_FALSE(copy.text().isEmpty());
        EXPECT_NE(productTabButton(copy.text()), nullptr);
        copy.click();
    }

    // One of the four buttons asks for calculation 5. The other three each open a dialog, which
    // the runner notes and rejects.
    EXPECT_EQ(calculated, std::vector<int>{5});
    EXPECT_EQ(dialogs.size(), 3u);
}

TEST_F(MainWindowTest, DebugItemsShowOnlyWithTheSwitchAndTheNewsPagesNever)
{
    // These actions are held across the second Form_Load below, so loading again must change the
    // same items and not build new ones.
    const auto tools = window().menuBar()->actions()[4]->menu()->actions();
    const auto internet = window().menuBar()->actions()[7]->menu()->actions();
    ASSERT_EQ(tools.size(), 8);
    ASSERT_EQ(internet.size(), 5);
    EXPECT_FALSE(tools[6]->isVisible());
    EXPECT_FALSE(tools[7]->isVisible());
    EXPECT_TRUE(internet[0]->isVisible());
    EXPECT_FALSE(internet[1]->isVisible());
    EXPECT_FALSE(internet[2]->isVisible());
    EXPECT_EQ(internet[4]->menu()->actions().size(), 2);

    platform::ini::writeString(common::pathTable().UserSettingsPath, "ZQCALC", "DebugExcelFile", "1");
    window().Form_Load();

    EXPECT_TRUE(tools[6]->isVisible());
    EXPECT_TRUE(tools[7]->isVisible());
    EXPECT_EQ(tools[7]->text().toStdString(), "Calculate && write excel code"); // a plain "&", no mnemonic
    EXPECT_FALSE(internet[1]->isVisible());
}

TEST_F(MainWindowTest, HelpDeskItemsComposeTheirMailsWithTheInputData)
{
    // Points the registry to a file in the scratch folder for the length of this test, so the mail
    // client entered below does not touch the user's own settings.
    const testsupport::ScopedEnvironment registry("CARGOVANE_REGISTRY", (root() / "registry.ini").c_str());
    const std::string client = std::string(platform::mail::kClientsKey) + "\\Office Mail";
    platform::registry::writeValue(platform::mail::kClientsKey, "@", "Office Mail");
    platform::registry::writeValue(client, "SmtpServer", "smtp://127.0.0.1:1");
    std::vector<platform::mail::Message> composed;
    // Takes the message out of the compose dialog and rejects it, so nothing is sent.
    const auto kept = platform::mail::setComposeRunner([&composed](platform::mail::MailComposeDialog& dialog) {
        composed.push_back(dialog.message());
        dialog.reject();
    });
    const auto desk = window().menuBar()->actions()[7]->menu()->actions()[4]->menu()->actions();

    desk[0]->trigger();
    desk[1]->trigger();

    // Restored before the first ASSERT, which could otherwise leave the runner behind with a
    // reference to a vector that is gone.
    platform::mail::setComposeRunner(kept);
    ASSERT_EQ(composed.size(), 2u);
    EXPECT_EQ(composed[0].subject, common::GetPhrase(2695));
    EXPECT_EQ(composed[1].subject, common::GetPhrase(2692));
    ASSERT_FALSE(composed[0].attachments.empty());
    EXPECT_EQ(fs::path(composed[0].attachments[0]).filename(), "zqinputdata.nlf");
    EXPECT_TRUE(messages().empty());
}

TEST_F(MainWindowTest, HelpOpensTheFractionTableOverTheWindow)
{
    std::vector<QWidget*> parents;
    setFractionTable([&parents](QWidget* parent) { parents.push_back(parent); });
    const auto help = window().menuBar()->actions()[8]->menu()->actions();

    help[3]->trigger();

    setFractionTable(nullptr);
    ASSERT_EQ(parents.size(), 1u);
    EXPECT_EQ(parents[0], &window());
}

TEST_F(MainWindowTest, DebugCalculationClearsItsFlagAlsoWhenTheCalculationFails)
{
    std::vector<std::pair<int, bool>> calls;
    window().CalculateCommand = [&calls](int index) {
        // Notes the flag during the call, when it must be set, as it is expected to be cleared
        // again afterwards.
        calls.push_back({index, programModeFlags().DebugScript});
        // The error must not get out of the menu action. It is caught on the way and shown as one
        // message, and the flag has to be cleared on this path as well.
        throw std::runtime_error("calculation failed");
    };
    const auto tools = window().menuBar()->actions()[4]->menu()->actions();

    tools[7]->trigger();

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(6, true));
    EXPECT_FALSE(programModeFlags().DebugScript);
    EXPECT_EQ(messages().size(), 1u); // the run-time error box
}
