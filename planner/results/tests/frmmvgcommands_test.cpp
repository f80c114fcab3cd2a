/*
 * Checks that the results window's menus, toolbar buttons, shortcuts and focus texts lead to the
 * right commands. The window is already open when a test starts; a test triggers an action and
 * then looks at a recorder, the status bar, the settings file or the shared viewer state. Where
 * the command itself matters less than the wiring, recordItem() swaps its connection for one that
 * notes the name. Whatever would leave the program or wait for a user, such as the desktop,
 * dialogs, printing and mail, is replaced first and put back later, because those replacements are
 * shared by the whole process.
 */
#include "openwindowtest.h"

#include "results/picturebox.h"
#include "results/resultscaptions.h"
#include "results/viewerstate.h"

#include "reports/outputrecords.h"

#include "calc/frmaxels.h"

#include "common/screenmode.h"
#include "common/colours.h"
#include "common/help.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/printer.h"

#include <platform/ini.h>
#include <platform/mailcompose.h>
#include <platform/reportpreview.h>
#include <platform/text.h>

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include <fstream>
#include <set>

namespace {

using namespace results;

// Takes the desktop's "open" of an address or a file, so no browser starts.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // Kept in the order of the open requests, so a test can check both how many there were and
    // what they held.
    std::vector<QUrl> urls;
public slots:
    // Qt finds this handler by its name at run time, so it has to stay a slot named open that
    // takes a QUrl.
    void open(const QUrl& url) { urls.push_back(url); }
};

// Builds on a fixture that supplies the open window, and adds the capture of desktop requests and
// of command names.
class ResultsCommands : public viewertest::OpenWindowTest {
protected:
    void SetUp() override
    {
        OpenWindowTest::SetUp();
        // Help pages are opened as local files and the product page as a web address, so both
        // schemes have to be caught.
        for (const char* scheme : {"https", "file"})
            QDesktopServices::setUrlHandler(scheme, &m_opened, "open");
    }
    void TearDown() override
    {
        // Qt keeps a pointer to the recorder object, which is a member here, so the handlers must
        // go before the fixture is destroyed.
        for (const char* scheme : {"https", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
        common::setModalRunner({});
        // The changed mark is cleared before the base class tears the window down; otherwise
        // closing could raise a question with no runner left to answer it.
        if (m_window)
            m_window->setViewChanged(false); // closing asks nothing
        OpenWindowTest::TearDown();
    }
    // Replaces what the window connected to the item with a recorder of its name.
    void recordItem(const std::string& menu, int index)
    {
        // An assertion in a helper leaves only the helper, so a missing item is reported here
        // while the calling test carries on.
        QAction* item = m_window->menuItem(menu, index);
        ASSERT_NE(item, nullptr) << menu << index;
        // Cuts every link from this action to the window, so the real command does not run beside
        // the recorder.
        QObject::disconnect(item, &QAction::triggered, m_window.data(), nullptr);
        const std::string name = menu + "(" + std::to_string(index) + ")";
        // The window is the context object, so this link ends with it. The name is captured by
        // value because the local is gone by the time the item is triggered.
        QObject::connect(item, &QAction::triggered, m_window.data(), [this, name] { m_ran.push_back(name); });
    }
    QString statusText() const { return m_window->statusPanel(1)->text(); }
    // Delivers the event directly to the widget and returns after it is handled, so the test does
    // not depend on the desktop granting real keyboard focus.
    static void focus(QWidget* widget, QEvent::Type type)
    {
        QFocusEvent event(type);
        QApplication::sendEvent(widget, &event);
    }
    static QString phrase(int number) { return QString::fromStdString(common::GetPhrase(number)); }

    std::vector<std::string> m_ran;
    OpenedUrls m_opened;
};

// Menu items whose command belongs to an issue still to come; the list shrinks as
// they land. Any other item still on the placeholder command fails the test.
const std::vector<std::string> kItemsStillToCome = {};

TEST_F(ResultsCommands, EveryMenuItemRunsItsCommandButThoseStillToCome)
{
    // Compares whole lists, so an item still on the placeholder fails the test and so does a
    // listed item that has since received its command.
    EXPECT_EQ(m_window->PlaceholderItems(), kItemsStillToCome);
}

TEST_F(ResultsCommands, DesktopKeysReachTheirCommands)
{
    struct Row {
        const char* key;
        QAction* item;
    } rows[] = {{"Ctrl+S", m_window->menuItem("mnuFile", 4)},  {"Ctrl+W", m_window->menuItem("mnuFile", 1)},
                {"Ctrl+Q", m_window->menuItem("mnuFile", 17)}, {"F1", m_window->menuItem("mnuHelp", 3)},
                {"Ctrl+P", m_window->toolButton(3)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // Compares the shortcut stored on the action; no key press is sent. Ctrl+P sits on a
        // toolbar button, while the other keys belong to menu items.
        EXPECT_EQ(row.item->shortcut(), QKeySequence(QString::fromLatin1(row.key)));
    }
}

TEST_F(ResultsCommands, EveryToolbarButtonRunsTheCommandOfItsKey)
{
    struct Row {
        int button;
        const char* menu; // null: the button does nothing
        int index;
    };
    const Row rows[] = {{1, "mnuFile", 1},      {2, "mnuFile", 4},        {3, "mnuPrnOrder", 1}, {4, "mnuPrevwOrder", 1},
                        {5, "mnuView", 6},      {6, "mnuColour", 1},      {7, "mnuImage", 1},    {8, "mnuImage", 2},
                        {11, nullptr, 0},       {12, nullptr, 0},         {14, nullptr, 0},      {16, "mnuWPP", 2},
                        {17, "mnuEdit", 4},     {19, "mnuPDF", 1},        {20, "mnuAttach", 2}};
    // All recorders are in place before the first button is pressed, so a button that reaches
    // another row's command shows up under the wrong name.
    for (const Row& row : rows)
        if (row.menu != nullptr)
            recordItem(row.menu, row.index);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        m_ran.clear();
        pendingCommands().clear();

        m_window->toolButton(row.button)->trigger();

        if (row.menu == nullptr) {
            EXPECT_TRUE(m_ran.empty());
        } else {
            // Exactly one entry is required, which also catches a button connected twice.
            ASSERT_EQ(m_ran.size(), 1u);
            EXPECT_EQ(m_ran[0], std::string(row.menu) + "(" + std::to_string(row.index) + ")");
        }
        // Checked for the buttons without a command too: they may not even leave a placeholder's
        // name behind.
        EXPECT_TRUE(pendingCommands().empty());
    }
}

TEST_F(ResultsCommands, CommandItemsStandOutsideTheSubmenusSoTheyCanBeChosen)
{
    QAction* diagram = m_window->menuItem("mnuemail", 2);
    EXPECT_EQ(diagram->menu(), nullptr);
    // Compares the action objects themselves, so the submenu must hold the very item that the
    // lookup returns and not a second one with the same text.
    EXPECT_EQ(m_window->menuItem("mnuemail", 1)->menu()->actions().at(0), m_window->menuItem("mnuAttach", 1));
    EXPECT_EQ(m_window->menuItem("mnuemail", 3)->menu()->actions().at(0), m_window->menuItem("mnuhelpDesk", 1));
    EXPECT_EQ(m_window->menuItem("mnuExport2", 1)->menu()->actions().at(0), m_window->menuItem("mnuExport5", 1));
    EXPECT_EQ(m_window->menuItem("mnuInternet", 1)->menu(), nullptr);
    EXPECT_EQ(m_window->menuItem("mnuExport", 1)->menu(), nullptr);
    EXPECT_EQ(m_window->menuItem("mnuWPP", 2)->menu(), nullptr);
    recordItem("mnuemail", 2);
    diagram->setEnabled(true); // as with a mail client
    // The context menu's item must pass on to the menu bar's command, so the recorder placed on
    // the menu bar item is the one that answers.
    m_window->menuItem("mnuRCemail", 2)->trigger();
    EXPECT_EQ(m_ran, std::vector<std::string>{"mnuemail(2)"});
}

TEST_F(ResultsCommands, TheStatusBarTellsWhatTheFocusedControlDoes)
{
    struct Row {
        const char* control;
        QString text;
        QString afterLeaving;
    };
    // This phrase is converted from code page 1252 first, because QString expects UTF-8 and would
    // garble a character outside plain ASCII.
    const QString degrees = QString::fromStdString(platform::text::cp1252ToUtf8(common::GetPhrase(3987)));
    // The third column is the text after the focus has left. Most rows go blank, but the format
    // button and the rotation option leave their text standing.
    const Row rows[] = {
        {"chk3sw", phrase(3945), ""},        {"chk3sContent", phrase(3944), ""}, {"chk3Oflaps", phrase(3672), ""},
        {"cmdCP", phrase(1729), ""},         {"cmdFO", phrase(3990), ""},        {"CmdOR", phrase(1730), ""},
        {"cmdRot", phrase(3835), ""},        {"CmdFP", phrase(3991), ""},        {"CmdSummary", phrase(1731), ""},
        {"MhgViews", phrase(3986), ""},      {"CmdFormat", phrase(635), phrase(635)},
        {"Opt3Rot(3)", degrees + QString::fromUtf8(" 180\u00B0"), degrees + QString::fromUtf8(" 180\u00B0")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        auto* control = m_window->findChild<QWidget*>(row.control);
        ASSERT_NE(control, nullptr);
        // A marker text makes sure that a control which never touches the panel fails both checks.
        m_window->statusPanel(1)->setText("x");

        focus(control, QEvent::FocusIn);
        EXPECT_EQ(statusText(), row.text);
        focus(control, QEvent::FocusOut);
        EXPECT_EQ(statusText(), row.afterLeaving);
    }
    // The click switches the format button to its other state, so the same button now announces
    // phrase 636 where the table above expected 635.
    m_window->CmdFormatClick();
    focus(m_window->formatButton(), QEvent::FocusIn);
    EXPECT_EQ(statusText(), phrase(636));
    // Leaving a picture writes one blank, unlike the buttons above, whose text becomes empty.
    focus(m_window->picture(2), QEvent::FocusOut);
    EXPECT_EQ(statusText(), " ");
}

TEST_F(ResultsCommands, ALongStatusTextStaysInsideItsPanel)
{
    const auto& layout = common::screenLayout(); // the window as the screen mode sizes it
    // The design size of 640 by 480 is multiplied by the screen scale; at a scale of 1.5, for
    // example, that gives 960 by 720.
    m_window->resize(static_cast<int>(640 * layout.ScaleX), static_cast<int>(480 * layout.ScaleY));
    m_window->show();
    m_window->statusPanel(1)->setText(QString(200, 'W'));
    m_window->statusPanel(2)->setText("2 of 2");

    QApplication::processEvents();

    // Each round compares a panel with its right neighbour, so the loop ends at 5 and the sixth
    // panel is measured against the bar instead. right() is the last pixel inside, so panels that
    // touch still pass.
    for (int i = 1; i < 6; ++i) {
        SCOPED_TRACE(i);
        const QRect panel = m_window->statusPanel(i)->geometry();
        EXPECT_LE(panel.right(), m_window->statusPanel(i + 1)->geometry().left());
    }
    EXPECT_LE(m_window->statusPanel(6)->geometry().right(), m_window->statusBar()->width());
}

TEST_F(ResultsCommands, PanelButtonsShowTheirPanelAlone)
{
    const std::pair<const char*, int> buttons[] = {{"cmdRot", 3}, {"cmdFO", 4}, {"cmdCP", 5}};
    for (const auto& [name, shown] : buttons) {
        SCOPED_TRACE(name);
        m_window->findChild<QPushButton*>(name)->click();
        // isVisibleTo asks whether the panel would show if the window did, so the result does not
        // depend on the window being on screen. The clicks follow one another, so the panel of the
        // previous button must have been hidden again.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(m_window->viewPanel(i)->isVisibleTo(m_window), i == shown) << i;
    }
}

TEST_F(ResultsCommands, DescriptionColumnAndReportStyleTickTheChosenItemOnly)
{
    m_window->menuItem("mnuDesc", 2)->trigger();
    // The choice is expected in the settings file straight after the click, without closing the
    // window.
    EXPECT_EQ(platform::ini::getString(common::pathTable().UserSettingsPath, "WPPSettings", "desc-column", ""), "2");
    EXPECT_FALSE(m_window->menuItem("mnuDesc", 1)->isChecked());
    EXPECT_TRUE(m_window->menuItem("mnuDesc", 2)->isChecked());

    // Triggering a checkable action normally flips its tick, so the command has to set the tick
    // again on the second click.
    m_window->menuItem("mnuRPTStyle", 1)->trigger();
    m_window->menuItem("mnuRPTStyle", 1)->trigger(); // a second click keeps it ticked
    EXPECT_EQ(viewerState().ReportStyle, 1);
    EXPECT_TRUE(m_window->menuItem("mnuRPTStyle", 1)->isChecked());
    EXPECT_FALSE(m_window->menuItem("mnuRPTStyle", 2)->isChecked());
}

TEST_F(ResultsCommands, InternetOpensTheInstallationsAddressAndNothingWithoutOne)
{
    // With no entry in the setup file the command must stay silent and not send an empty address
    // to the desktop.
    m_window->menuItem("mnuInternet", 1)->trigger();
    EXPECT_TRUE(m_opened.urls.empty());

    // Written while the window is open, so the command has to read the address when it runs.
    platform::ini::writeString(common::appFolder() + "zqsetup.ini", "Internet", "ProductPage",
                               "https://loads.example/product");
    m_window->menuItem("mnuInternet", 1)->trigger();
    ASSERT_EQ(m_opened.urls.size(), 1u);
    EXPECT_EQ(m_opened.urls[0].toString(), "https://loads.example/product");
}

TEST_F(ResultsCommands, HelpTopicsShowTheirPageAndPutTheWindowsHelpBack)
{
    auto& topics = common::helpTopicTable();
    // Topic 3 holds the file the program's help must return to, and topic 12 the one this menu
    // item shows.
    topics[3].file = "zq3.chm";
    topics[12].file = "zq12.chm";
    const std::string folder = root().string() + "/help/";
    std::filesystem::create_directories(folder);
    common::pathTable().HelpFolder = folder;
    // The page shown has the topic file's base name with the ending html: zq12.chm leads to
    // zq12.html. No page is made for topic 3, so opening that one by mistake cannot match.
    std::ofstream(folder + "zq12.html") << "<html></html>";

    m_window->menuItem("mnuHelp", 5)->trigger();

    ASSERT_EQ(m_opened.urls.size(), 1u);
    EXPECT_EQ(m_opened.urls[0].toLocalFile().toStdString(), folder + "zq12.html");
    EXPECT_EQ(common::programHelpFile(), folder + "zq3.chm");
    EXPECT_TRUE(m_box->shown().empty());
}

TEST_F(ResultsCommands, ResizeAndCopyGraphicsCopiesNothingWhenTheSettingsAreCancelled)
{
    int dialogs = 0;
    common::setModalRunner([&](QDialog& dialog) {
        ++dialogs;
        dialog.reject();
    });
    // Set to a known value first, so that still finding 0 after the cancelled dialog means the
    // copy never began.
    viewerState().OutputState = 0;

    m_window->menuItem("mnuEdit", 2)->trigger();

    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(viewerState().OutputState, 0);
    // Called directly, past the settings dialog, to show that a copy which does run changes the
    // state and leaves the window enabled afterwards.
    m_window->CopyGraphicsWithProgress();
    EXPECT_EQ(viewerState().OutputState, kOutputViewsCopy);
    EXPECT_TRUE(m_window->isEnabled());
}

TEST_F(ResultsCommands, AcceptedAxleInformationTicksTheAxleBox)
{
    int forms = 0;
    common::setModalRunner([&](QDialog& dialog) {
        ++forms;
        // The cast to a reference throws if some other dialog appears, so the wrong form cannot be
        // accepted unnoticed.
        dynamic_cast<calc::frmAxels&>(dialog).cmdOK_Click();
    });
    auto* axles = m_window->findChild<QCheckBox*>("chkAxle");

    m_window->menuItem("mnuView", 14)->trigger();

    EXPECT_EQ(forms, 1);
    ASSERT_NE(axles, nullptr);
    EXPECT_TRUE(axles->isChecked());
}

// Returns an empty answer at once, so the print commands end as if the user had cancelled and
// nothing is printed.
class CancellingPrintDialog : public common::PrintDialogBackend {
public:
    common::PrintDialogAnswer show(QWidget*, QPrinter&, const common::PrintDialogRequest&) override { return {}; }
};

// No value means no colour was picked, so a colour command returns without waiting for a user.
class CancellingColourDialog : public common::ColourDialogBackend {
public:
    std::optional<uint32_t> chooseColour(QWidget*, uint32_t) override { return std::nullopt; }
};

// Every item of the window's menus runs a command of its own; the only ones
// still recording their name are the outputs that are not built yet.
TEST_F(ResultsCommands, EveryMenuItemAnswersWithItsOwnCommand)
{
    const std::set<std::string> notBuiltYet = {"mnuExport2(3)"}; // the hidden single-diagram export
    // From here on, whatever could wait for a user is answered with a refusal, because the loop
    // below runs real commands one after another and a single open dialog would halt it.
    common::setModalRunner([](QDialog& dialog) { dialog.reject(); });
    platform::report::setPreviewRunner([](platform::report::PreviewDialog& d) { d.reject(); });
    platform::mail::setComposeRunner([](platform::mail::MailComposeDialog& d) { d.reject(); });
    // One list of 64 No answers serves the whole loop, not one item, so menus that ask more
    // questions may need a longer list.
    auto cancelling = std::make_shared<common::ScriptedMessageBox>(std::vector<int>(64, common::IDNO));
    auto previous = common::setMessageBoxBackend(cancelling);
    common::setPrintDialogBackend(std::make_shared<CancellingPrintDialog>());
    auto colours = common::setColourDialogBackend(std::make_shared<CancellingColourDialog>());
    std::vector<std::string> stubs;
    for (const CaptionEntry& entry : ResultsCaptionTable()) {
        const std::string menu = entry.control;
        // rfind with position 0 is a test for the prefix. The File menu is left out because it
        // holds the commands that close the window the loop is working on.
        if (menu.rfind("mnu", 0) != 0 || menu == "mnuBar" || menu == "mnuFile" || menu == "mnuRCitem")
            continue;
        QAction* item = m_window->menuItem(menu, entry.index);
        // Skips table entries without an action, separators, and titles that merely open a
        // submenu.
        if (item == nullptr || item->isSeparator() || item->menu() != nullptr)
            continue;
        const std::string name = menu + "(" + std::to_string(entry.index) + ")";
        SCOPED_TRACE(name);
        pendingCommands().clear();

        // Emitting the signal runs the connected command even for a disabled item, and does not
        // flip the tick as trigger() would.
        emit item->triggered(item->isChecked());

        // Stops at once if a command has destroyed the window, since the next lookup would go
        // through a null pointer.
        ASSERT_TRUE(m_window);
        if (pending(name))
            stubs.push_back(name);
    }
    // The stubs are judged after the replacements are undone, so an unexpected one does not get in
    // the way of restoring the shared dialogs.
    common::setMessageBoxBackend(previous);
    common::setPrintDialogBackend(nullptr);
    common::setColourDialogBackend(colours);
    platform::mail::setComposeRunner({});
    platform::report::setPreviewRunner({});
    // The set is a list of permissions: a name found here must be in it, but a name in it need not
    // turn up.
    for (const std::string& name : stubs)
        EXPECT_TRUE(notBuiltYet.count(name)) << name << " has no command";
}

} // namespace

#include "frmmvgcommands_test.moc"
