#include "reports/frmsettings.h"

#include "reports/pagesettings.h"
#include "reports_testkit/reportstest.h"
#include "results/viewerstate.h"

#include "common/dialogflag.h"

#include "platform/dict.h"
#include "testsupport/shippeddictionary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <cstdlib>
#include <filesystem>

namespace {

using reports::FrmSettings;
using reports::SettingsDialogMode;

class FrmSettingsTest : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildFixture();
    }

    // A known file for the saving tests. It holds keys of three sections plus one, Kept, that the
    // tests do not touch, so a golden file or a byte comparison shows whether a save disturbs what
    // it does not own. The sizes are stored under the inch keys.
    void writeStart()
    {
        writeSettings("[Printing]\n"
                      "NCOPY=3\n"
                      "desc=0\n"
                      "LogoWidth-IN=0.5000\n"
                      "LogoFile=/img/print.bmp\n"
                      "Kept=as it was\n"
                      "\n"
                      "[Export]\n"
                      "ExportWidth-in=5.0000\n"
                      "useReportHgt=-1\n"
                      "Decimal Places=2\n"
                      "LogoFile=/img/export.bmp\n"
                      "\n"
                      "[UTSettings]\n"
                      "Name=Arial\n");
    }

    // Three languages offered for printing.
    void writeThreeLanguages()
    {
        // The cuts need [default] to stand before [English], because the length of the default
        // part is the difference of the two unsigned positions. The English part runs to the end
        // of the file, so whatever follows that heading is copied along with it.
        std::string cmf = readFile(programFolder() + "promptscmf");
        std::string english = cmf.substr(cmf.find("[English]"));
        std::string file = "[General]\r\nLanguages=3\r\nVersion=7\r\n";
        const char* names[] = {"English", "Deutsch", "Francais"};
        // Descriptors count from 1 and the name array from 0, so LangDesc3 carries names[2],
        // Francais.
        for (int j = 1; j <= 3; ++j)
            file += "[LangDesc" + std::to_string(j) + "]\r\nswitch=1\r\nPrnSwitch=1\r\nName=" + names[j - 1] + "\r\n";
        file += cmf.substr(cmf.find("[default]"), cmf.find("[English]") - cmf.find("[default]"));
        // Cutting at the first line break drops the old heading but keeps the break, so the three
        // languages get the same phrases under their own names.
        for (const char* name : names)
            file += "[" + std::string(name) + "]" + english.substr(english.find("\r\n"));
        writeFile(systemFolder() + "prompts.cmf", file);
    }

    // The global is written first because the constructor takes no argument and picks its tabs
    // from the mode.
    std::unique_ptr<FrmSettings> open(int mode)
    {
        SettingsDialogMode() = static_cast<uint8_t>(mode);
        return std::make_unique<FrmSettings>();
    }

    // The search needs both the object name and the type to match, so a widget of another class
    // also gives null. EXPECT_NE reports the name but does not stop the test, and the null still
    // goes back to the caller.
    template <typename T>
    static T* child(const FrmSettings& dialog, const char* name)
    {
        T* found = dialog.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void screenshot(QWidget& widget, const std::string& name)
    {
        if (const char* dir = std::getenv("SCREENSHOT_DIR"))
            widget.grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
    }
};

TEST_F(FrmSettingsTest, UnknownModesShowTheirNumberAndClose)
{
    // 0 and 6 lie just outside the valid modes 1 to 5. For 6 the expected prompt is P17556, the
    // number being appended to the phrase without a space, and the global must have dropped from 6
    // to 0.
    for (int mode : {0, 6}) {
        auto dialog = open(mode);
        EXPECT_FALSE(dialog->isLoaded());
        EXPECT_EQ(SettingsDialogMode(), 0);
        ASSERT_FALSE(m_box->shown().empty());
        EXPECT_EQ(m_box->shown().back().prompt, "P1755" + std::to_string(mode));
        EXPECT_EQ(m_box->shown().back().title, "P4238");
    }
}

TEST_F(FrmSettingsTest, ModesOpenOnTheirTabsWithTheOthersUnavailable)
{
    // The columns are the mode, the tab opened, which of the three tabs are enabled, and the mode
    // the global holds once the dialog is built.
    struct Case {
        int mode;
        int current;
        bool pageSetup, userText, exportTab;
        int modeAfter;
    };
    // Mode 5 is mode 1 opened on the second tab: the global changes from 5 to 1 during
    // construction, so later steps see mode 1. Mode 4 differs from mode 2 in that the user text
    // tab is off as well.
    const Case cases[] = {
        {1, 0, true, true, false, 1},  {2, 2, false, true, true, 2}, {3, 0, true, true, false, 3},
        {4, 2, false, false, true, 4}, {5, 1, true, true, false, 1},
    };
    for (const Case& c : cases) {
        auto dialog = open(c.mode);
        ASSERT_TRUE(dialog->isLoaded()) << c.mode;
        QTabWidget* tabs = dialog->tabs();
        EXPECT_EQ(tabs->currentIndex(), c.current) << c.mode;
        EXPECT_EQ(tabs->isTabEnabled(0), c.pageSetup) << c.mode;
        EXPECT_EQ(tabs->isTabEnabled(1), c.userText) << c.mode;
        EXPECT_EQ(tabs->isTabEnabled(2), c.exportTab) << c.mode;
        EXPECT_EQ(SettingsDialogMode(), c.modeAfter);
        // Destroying the dialog without accepting or rejecting it must also clear the mode, or the
        // next one would start from a stale value.
        dialog.reset();
        EXPECT_EQ(SettingsDialogMode(), 0);
    }
}

TEST_F(FrmSettingsTest, OkInEachModeWritesItsKeysOnly)
{
    // Inch units make the inch keys of the starting file the ones that are read and written.
    useInch(true);
    struct Case {
        int mode;
        const char* golden;
    };
    for (const Case& c : {Case{1, "dialog-mode1.ini"}, Case{2, "dialog-mode2.ini"}, Case{3, "dialog-mode3.ini"},
                          Case{4, "dialog-mode4.ini"}}) {
        // Rewritten in every round, so that a golden file shows the keys of one mode and not those
        // saved by the mode before it.
        writeStart();
        auto dialog = open(c.mode);
        ASSERT_TRUE(dialog->isLoaded());
        // Modes 1 and 3 have the page setup tab enabled and change its fields; 2 and 4 have the
        // export tab and change a picture size there.
        if (c.mode == 1 || c.mode == 3) {
            child<QLineEdit>(*dialog, "txtclmargin")->setText("0.75");
            child<QCheckBox>(*dialog, "chkupdExport")->setChecked(true);
            child<QCheckBox>(*dialog, "chkDesc(0)")->setChecked(false);
            child<QCheckBox>(*dialog, "ChkSpeedPrint")->setChecked(false);
        } else {
            child<QLineEdit>(*dialog, "txtcPCXZ")->setText("9.5");
        }
        dialog->accept();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(SettingsDialogMode(), 0);
        expectSettingsGolden(c.golden);
        // Speed printing was unticked above. In mode 1 the switch in the viewer state has to
        // follow at once, besides the value in the file.
        if (c.mode == 1) {
            EXPECT_EQ(results::viewerState().FastPrintSwitch, 0);
        }
    }
}

TEST_F(FrmSettingsTest, FailedChecksKeepTheDialogOpenAndWriteNothing)
{
    // The width goes to the print or the export field depending on the mode; decimals are typed
    // only in mode 2. The prompts are listed in the order they must appear.
    struct Case {
        int mode;
        bool inch;
        const char* logoWidth;
        const char* decimals;
        std::vector<std::string> prompts;
    };
    // An empty or zero width gives P4056, a metric 180 gives P4057 and an inch width of 7.5 gives
    // P4058, while 7 inches passes. The row with width 0 and 6 decimals expects two prompts, which
    // shows that the checks go on after the first failure.
    const Case cases[] = {
        {1, false, "0", "", {"P4056"}},           {3, false, "", "", {"P4056"}},
        {1, false, "180", "", {"P4057"}},         {1, true, "7.5", "", {"P4058"}},
        {2, false, "0", "6", {"P4056", "P3655"}}, {2, true, "7", "0", {"P3655"}},
    };
    for (const Case& c : cases) {
        useInch(c.inch);
        writeStart();
        const std::string before = readFile(settingsFile());
        auto dialog = open(c.mode);
        const char* width = c.mode == 2 ? "txtcLWidth(1)" : "txtcLWidth(0)";
        child<QLineEdit>(*dialog, width)->setText(c.logoWidth);
        if (c.mode == 2)
            child<QLineEdit>(*dialog, "txtcEDecimal")->setText(c.decimals);
        // The message box keeps its record across the rows, so only entries from this position on
        // belong to the current accept.
        const std::size_t shown = m_box->shown().size();
        dialog->accept();
        std::vector<std::string> prompts;
        for (std::size_t i = shown; i < m_box->shown().size(); ++i)
            prompts.push_back(m_box->shown()[i].prompt);
        EXPECT_EQ(prompts, c.prompts) << c.logoWidth;
        // 0 is also the value of QDialog::Rejected, so the result alone does not prove that the
        // dialog stayed open. The mode still being set does, as closing would have cleared it.
        EXPECT_EQ(dialog->result(), 0);
        EXPECT_EQ(SettingsDialogMode(), c.mode);
        EXPECT_EQ(readFile(settingsFile()), before);
    }
}

// With a dot, 7.5 inches is refused in the table above. Here the range check sees only the 7
// before the comma and lets the value pass, while the stored text reads back as 7.5 under the
// comma locale.
TEST_F(FrmSettingsTest, CommaLocaleLogoWidthPassesOnItsLeadingNumber)
{
    useInch(true);
    useCommaLocale();
    auto dialog = open(1);
    child<QLineEdit>(*dialog, "txtcLWidth(0)")->setText("7,5");
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Reloading takes the value through the settings file, so both the written text and its
    // parsing are covered.
    reports::LoadPageSettings(1);
    EXPECT_FLOAT_EQ(reports::pageSettings().LogoWidth, 7.5f);
}

// No answer is queued for the first click, and the file dialog then acts as cancelled: the tick is
// taken back, the label keeps its text and P2556 is shown.
TEST_F(FrmSettingsTest, LogoTickAsksForAFileAndACancelUnticksIt)
{
    auto dialog = open(1);
    auto* logo = child<QCheckBox>(*dialog, "Chk3Logo(0)");
    auto* label = child<QLabel>(*dialog, "lblLogo(0)");
    logo->setChecked(false);
    const QString before = label->text();
    // click() toggles the box and emits clicked as a user's click does; setChecked above only puts
    // the box in its starting state.
    logo->click();
    EXPECT_FALSE(logo->isChecked());
    EXPECT_EQ(label->text(), before);
    ASSERT_EQ(m_fileDialog->requests().size(), 1u);
    const auto& request = m_fileDialog->requests().front();
    EXPECT_EQ(request.filter, "P4054|*.BMP;*.bmp");
    EXPECT_EQ(request.title, "P4055");
    EXPECT_EQ(request.defaultExt, ".bmp");
    EXPECT_EQ(m_box->shown().back().prompt, "P2556");

    // With an answer queued the tick stays and the chosen path reaches the label. Unticking
    // afterwards leaves the path there.
    m_fileDialog->answer({0, "", "/pictures/mine.bmp"});
    logo->click();
    EXPECT_TRUE(logo->isChecked());
    EXPECT_EQ(label->text(), "/pictures/mine.bmp");
    logo->click();
    EXPECT_FALSE(logo->isChecked());
    EXPECT_EQ(label->text(), "/pictures/mine.bmp");
}

// The logo's file dialog makes the program folder current, as the program does;
// that folder goes with the test, so the test makes the folder it found current
// again (tests run one after another in one process).
TEST(FrmSettingsFixture, ATestThatAsksForTheLogoLeavesTheWorkingFolderAsItFoundIt)
{
    // Deriving from the fixture lets one test run a whole fixture life from start to end and then
    // look at what is left behind. TestBody is pure virtual in the test framework, so it has to be
    // defined before an object can be made.
    class AskForTheLogo : public FrmSettingsTest {
    public:
        void TestBody() override
        {
            auto dialog = open(1);
            auto* logo = child<QCheckBox>(*dialog, "Chk3Logo(0)");
            logo->setChecked(false);
            logo->click();
        }
        // The framework's own order is repeated here. SetUp and TearDown are protected, so they
        // are called from inside the class.
        void run()
        {
            SetUp();
            TestBody();
            TearDown();
        }
    };
    const std::filesystem::path before = std::filesystem::current_path();

    // The temporary is destroyed at the end of this statement, so both TearDown and the
    // destructors have run before the folder is compared.
    AskForTheLogo().run();

    // The overload with an error code does not throw when the current folder no longer exists. It
    // returns an empty path, and the comparison fails with a readable message.
    std::error_code error;
    EXPECT_EQ(std::filesystem::current_path(error), before);
}

TEST_F(FrmSettingsTest, LanguageListKeepsOrResetsThePrintLanguage)
{
    // Three languages make a stored 3 valid and a stored 5 out of range.
    writeThreeLanguages();
    writeSettings("[Printing]\nSLANG=3\n[Export]\nSLANG=3\n");
    for (int mode : {1, 2}) {
        auto dialog = open(mode);
        auto* list = child<QComboBox>(*dialog, mode == 1 ? "Mhg3Lang(0)" : "Mhg3Lang(1)");
        EXPECT_EQ(list->count(), 3);
        // List positions count from 0 and the stored language from 1, so SLANG=3 selects position
        // 2.
        EXPECT_EQ(list->currentIndex(), 2);
        EXPECT_EQ(list->currentText(), "Francais");
        EXPECT_EQ(reports::pageSettings().PrintLanguage, 3);
    }
    // 5 is beyond the three languages on offer, so the setting itself goes back to 1 and the list
    // to its first entry.
    writeSettings("[Printing]\nSLANG=5\n");
    auto dialog = open(1);
    EXPECT_EQ(reports::pageSettings().PrintLanguage, 1);
    EXPECT_EQ(child<QComboBox>(*dialog, "Mhg3Lang(0)")->currentIndex(), 0);
}

TEST_F(FrmSettingsTest, PictureSizeModeShowsOnlyTheSizesAndCancelClearsTheFlag)
{
    // Any value but 0 would do: it makes the clearing on cancel visible.
    common::DialogFlag() = -1;
    auto dialog = open(4);
    // A child reports itself visible only once its window is shown. Without this call the hidden
    // checks would pass for every widget.
    dialog->show();
    for (const char* hidden : {"txtcEDecimal", "cbogEType", "Mhg3Lang(1)", "Chk3Logo(1)", "txtcLWidth(1)", "txtcrptY"})
        EXPECT_FALSE(child<QWidget>(*dialog, hidden)->isVisible()) << hidden;
    EXPECT_TRUE(child<QWidget>(*dialog, "txtcPCXY")->isVisible());
    EXPECT_TRUE(child<QWidget>(*dialog, "txtcPCXZ")->isVisible());
    screenshot(*dialog, "settings-mode4");
    dialog->reject();
    EXPECT_EQ(common::DialogFlag(), 0);
    EXPECT_EQ(SettingsDialogMode(), 0);
}

TEST_F(FrmSettingsTest, NewStyleDisablesWhatItDoesNotUseAndFieldsHighlightTheirLabel)
{
    useNewStyle(true);
    auto dialog = open(1);
    dialog->show();
    for (const char* off : {"ChkSpeedPrint", "txtcLWidth(0)", "Chk3Header(0)", "Chk3Driver", "chkDeskJetFix",
                            "chkBorder", "chkAdjust", "FraDate(0)", "MhgQuality"})
        EXPECT_FALSE(child<QWidget>(*dialog, off)->isEnabled()) << off;
    // Being unavailable is kept apart from being hidden: the quality panel stays enabled although
    // MhgQuality is off, and chkAdjust stays in view although it is disabled.
    EXPECT_TRUE(child<QWidget>(*dialog, "Pan3Quality")->isEnabled());
    EXPECT_TRUE(child<QWidget>(*dialog, "chkAdjust")->isVisible());

    auto* margin = child<QLineEdit>(*dialog, "txtclmargin");
    auto* label = child<QLabel>(*dialog, "pan3lmar");
    // Focus events are sent straight to the field, so the result does not depend on whether the
    // test window is active on the desktop.
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(margin, &in);
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0, 0, 128));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(margin, &out);
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(192, 192, 192));
}

TEST_F(FrmSettingsTest, TheSolutionTextFormReadsAsTheFormTheExportWrites)
{
    // Stored 1 writes the text on one line, anything else one value a line.
    ASSERT_NE(platform::dict::SetLangFile(testsupport::shippedDictionary().c_str()), 0);
    // The real dictionary was loaded above because the captions compared here are words, not the
    // P-number texts seen in the other tests.
    for (auto [stored, shown] : {std::pair{"0", "List"}, std::pair{"1", "Line"}}) {
        writeSettings(std::string("[Export]\nSolnInfo=") + stored + "\n");
        auto dialog = open(2);
        ASSERT_TRUE(dialog->isLoaded());
        EXPECT_EQ(child<QComboBox>(*dialog, "cbogEType")->currentText().toStdString(), shown) << stored;
    }
}

TEST_F(FrmSettingsTest, Screenshots)
{
    if (!std::getenv("SCREENSHOT_DIR"))
        GTEST_SKIP() << "SCREENSHOT_DIR not set";
    for (int mode : {1, 2}) {
        auto dialog = open(mode);
        dialog->show();
        // Mode 1 has tabs 0 and 1 enabled and mode 2 has tabs 1 and 2, so four pictures are saved.
        for (int tab = 0; tab < 3; ++tab) {
            if (!dialog->tabs()->isTabEnabled(tab))
                continue;
            dialog->tabs()->setCurrentIndex(tab);
            screenshot(*dialog, "settings-mode" + std::to_string(mode) + "-tab" + std::to_string(tab));
        }
    }
}

} // namespace
