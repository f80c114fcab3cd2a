/*
 * Builds the front menu, fills it from the user's settings and turns each choice into a program
 * start or a window. The constructor makes the controls before the menus, which hang on menuBar,
 * and runs Form_Load last, because that looks entries up by name in `actions` and `menus`. A
 * chosen load file travels through launchState() and fileToOpen() to LaunchProgram, which is given
 * m_frame, the launcher's frame, and not this widget. The path table is shared throughout:
 * Form_Load stores the settings file's path there before the run mode and the recent files are
 * read.
 */
#include "launcher/frmfront.h"

#include "launcher/frmppath.h"
#include "launcher/frontpictures.h"
#include "launcher/frontsettings.h"
#include "launcher/gocommands.h"
#include "launcher/launchprogram.h"
#include "launcher/recentfiles.h"

#include "common/folders.h"
#include "common/formplacement.h"
#include "common/frmabout.h"
#include "common/help.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/numbers.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/screenmode.h"
#include "common/setupfile.h"
#include "common/statusbar.h"
#include "common/users.h"
#include "common/waitcursor.h"

#include "platform/ini.h"
#include "platform/process.h"
#include "platform/text.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <filesystem>
#include <thread>
#include <tuple>

namespace launcher {
namespace {

// These phrase numbers also tell the two Go buttons apart: goButton compares with the first, and
// eventFilter shows them as status texts.
constexpr int kGoPlannerHint = 1663, kGoViewerHint = 1664;
// The form's client area at the design size, below its menu bar, in twips.
constexpr int kDesignWidth = 9480, kDesignHeight = 6510;

// An entry of the menu tree: its name, the form's own caption until the
// dictionary's is put on, and its phrase (0: the caption is set in code).
struct Entry {
    // The key under which the menu or entry was kept when it was built. A name found in neither
    // map makes ApplyFrontCaptions throw at `actions.at`, so a renamed entry must be renamed here
    // too.
    const char* name;
    const char* caption;
    int phrase;
};

// The menus and the entries that carry a phrase, as ApplyFrontCaptions puts them on.
constexpr Entry kCaptions[] = {
    {"mnubar1", "File", 5},
    {"mnuFile1", "Open", 89},
    {"mnuFile2", "Recall Sa&ved Solutions", 6235},
    {"mnuview1", "New style", 1968},
    {"mnuview2", "Old Style", 1969},
    {"mnuFile4", "Network Administrator", 92},
    {"mnuFile5", "change private path", 4667},
    {"mnuFile12", "Exit", 8},
    {"mnubar3", "&Settings", 6236},
    {"mnuTools1", "Program &Language", 6237},
    {"mnuLang1", "&American English", 1652},
    {"mnuLang2", "&European English", 1653},
    {"mnuLang3", "French", 1654},
    {"mnuLang4", "Spanish", 1656},
    {"mnuLang5", "German", 1655},
    {"mnuTools2", "&Open Mode", 4661},
    {"mnuMode1", "&Normal", 4662},
    {"mnuMode2", "&Straight To MVG", 4663},
    {"mnuTools4", "&Create Fast Track ShortCut on DeskTop", 6357},
    {"mnuTools5", "&Create Use Wizard ShortCut on DeskTop", 6358},
    {"mnuTools7", "transfer help files", 1804},
    {"mnubar4", "&Resolutions", 1223},
    {"mnubar5", "&Publisher", 6925},
    {"mnuwpp1", "wpp", 6924},
    {"mnubar6", "&email", 4685},
    {"mnuemail1", "&Help", 2686},
    {"mnuemail2", "&fault", 2685},
    {"mnubar7", "&Internet", 1225},
    {"mnuInternet0", "&Visit NORQ Systems web site", 1226},
    {"mnuInternet1", "&Download Program Updates", 1229},
    {"mnubar8", "Help", 7},
    {"mnuHelp0", "Contents", 20},
    {"mnuHelp1", "Search for Help on", 38},
    {"mnuHelp2", "How to Use Help", 19},
    {"mnuHelp3", "&Glossary", 159},
    {"mnuHelp4", "New Features", 4781},
    {"mnuHelp6", "About cargovane", 4419},
};

// The screen modes' entries: mode 1 keeps its caption and stays hidden.
constexpr const char* kModeCaptions[] = {"&1. 640 x 480",   "&1. 800 x 600",   "&2. 1024 x 768",
                                         "&3. 1152 x 864",  "&4. 1280 x 768",  "&5. 1280 x 1024",
                                         "&6. 1366 x 768",  "&7. 1600 x 1200"};

// The hidden shape-wizard menu: the states its entries ask for, none of which
// starts a program (LaunchProgram beeps).
constexpr std::pair<const char*, int16_t> kWizards[] = {
    {"&Case", 607}, {"&Tray", 606}, {"Cylinder/Bottle", 602}, {"Bag", 603},
    {"Gable End", 604}, {"Rectangular Bottle", 605}, {"Oval Bottle", 610}};

// The parent owns the new control and deletes it. Coordinates are relative to that parent, in
// twips of 1/1440 inch: at 96 dots per inch 15 twips make a pixel, so the design width of 9480 is
// 632 pixels.
template <class W>
W* place(QWidget* parent, int left, int top, int width, int height)
{
    auto* widget = new W(parent);
    platform::ui::placeInTwips(*widget, left, top, width, height);
    return widget;
}

// Pictures keep their design place (twips), so the load can place them again.
QLabel* picture(QWidget* parent, int left, int top, int width, int height, const QPixmap& pixmap = {})
{
    auto* label = place<QLabel>(parent, left, top, width, height);
    // Form_Load finds the pictures by this property and places them again from it; a label without
    // it is left where it is.
    label->setProperty("designTwips", QRect(left, top, width, height));
    // Stretches the pixmap to the label, so its own size doesn't matter and it follows the label
    // at each screen mode.
    label->setScaledContents(true);
    if (!pixmap.isNull())
        label->setPixmap(pixmap);
    return label;
}

// Both Go buttons stand at the same place within their own frames. The tip only decides here which
// one is the default; the tool tip itself is set by ApplyFrontCaptions.
QPushButton* goButton(QWidget* parent, int tip)
{
    auto* button = place<QPushButton>(parent, 8520, 960, 615, 495);
    button->setText(QStringLiteral("Go"));
    button->setDefault(tip == kGoPlannerHint);
    return button;
}

QFont frameFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

// Push buttons and radio buttons are both QAbstractButtons, so one branch serves them. A widget of
// another kind is left unchanged without a word.
void setPhrase(QWidget* widget, int phrase)
{
    if (auto* box = qobject_cast<QGroupBox*>(widget))
        box->setTitle(common::PhraseText(phrase));
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(common::PhraseText(phrase));
}

// A missing picture file is told with the place the site keeps it.
void showPicture(QLabel* label, const std::string& folder, const char* file)
{
    QPixmap pixmap;
    const std::string path = folder + file;
    // The format is named because the files end in .dib: the load then reads them as bitmaps and
    // doesn't depend on the extension.
    if (!std::filesystem::is_regular_file(path) || !pixmap.load(QString::fromStdString(path), "BMP")) {
        common::BeepMsgBox(common::GetPhrase(644) + " ...\\system\\" + file, common::MB_OK, common::MB_ICONCRITICAL,
                           common::programTitle());
        // Empties the label so that no earlier picture stays on it; the label keeps its place in
        // the frame.
        label->clear();
        return;
    }
    label->setPixmap(pixmap);
}

} // namespace

std::function<float(const QWidget*)>& frontColourCount()
{
    // Made at the first call and kept for the whole run, so a function assigned through the
    // reference also holds for front menus created later.
    static std::function<float(const QWidget*)> count = common::GetNumColors;
    return count;
}

std::function<bool(const std::string&)>& frontOpenAddress()
{
    static std::function<bool(const std::string&)> open = platform::openDocument;
    return open;
}

void SeedUserTexts(const std::string& settingsFile)
{
    if (common::fileExists(settingsFile))
        common::CopyUserTexts(settingsFile, common::appFolder() + "zqsetup.ini");
}

frmFront::frmFront(QWidget* frame, QWidget* parent) : QWidget(parent), m_frame(frame)
{
    setWindowTitle(QStringLiteral("CARGOVANE"));
    // A child widget doesn't paint its palette's window colour by itself; without this the grey
    // set below would not show.
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    buildControls();
    buildMenus();
    Form_Load();
}

// The controls at their design places (twips at 640 x 480); Form_Load scales them.
void frmFront::buildControls()
{
    auto* client = new QWidget(this);
    // The height leaves out 360 twips: 6510 - 360 = 6150, which still holds the lower frame, whose
    // bottom edge is at 3237 + 2893 = 6130.
    client->setMinimumSize(platform::ui::twipsToPixels(kDesignWidth), platform::ui::twipsToPixels(kDesignHeight - 360));

    tbargNMENU = place<QToolBar>(client, 0, 0, kDesignWidth, 390);
    tbargNMENU->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tbargNMENU->setIconSize(QSize(16, 16));
    // The order counts: ApplyFrontCaptions hands out the tool tips by position, 1662 to Open, 6875
    // to WPP and 4654 to wizard.
    for (const char* key : {"Open", "WPP", "wizard"}) {
        QAction* button = tbargNMENU->addAction(ToolBarIcon(key), QString::fromLatin1(key));
        button->setObjectName(QString::fromLatin1(key));
        connect(button, &QAction::triggered, this, [this, key = std::string(key)] { toolButtonClick(key); });
    }

    FraModule1 = place<QGroupBox>(client, 5, 452, 9480, 2803);
    // The doubled ampersand shows as one; a single one would mark an access key. This title stands
    // until ApplyFrontCaptions puts phrase 1667 in its place.
    FraModule1->setTitle(QStringLiteral("CARGOVANE (Can help you plan, create, maintain, print && distribute "
                                        "truck/container Loads)"));
    FraModule1->setFont(frameFont());
    imgProducts = picture(FraModule1, 120, 360, 3045, 2295);
    imgProducts->setObjectName(QStringLiteral("imgProducts"));
    picture(FraModule1, 3360, 1080, 555, 405, DecorationPicture(Decoration::Arrow));
    ImgTruck = picture(FraModule1, 4080, 360, 4275, 2295);
    ImgTruck->setObjectName(QStringLiteral("ImgTruck"));
    CmdLaunch1 = goButton(FraModule1, kGoPlannerHint);

    FraModule2 = place<QGroupBox>(client, 0, 3237, 9480, 2893);
    FraModule2->setTitle(QStringLiteral("Open/Review Saved Trucks/Containers"));
    FraModule2->setFont(frameFont());
    picture(FraModule2, 120, 285, 2235, 1395, DecorationPicture(Decoration::SavedFiles));
    picture(FraModule2, 4920, 285, 2175, 1350, DecorationPicture(Decoration::Viewer));
    optViewer1 = place<QRadioButton>(FraModule2, 180, 1800, 3855, 255);
    optViewer1->setText(QStringLiteral("Solution Dialog"));
    optViewer2 = place<QRadioButton>(FraModule2, 4920, 1800, 3555, 255);
    optViewer2->setText(QStringLiteral("Standard Dialog"));
    for (QRadioButton* option : {optViewer1, optViewer2})
        option->setFont(QFont());
    CmdLaunch2 = goButton(FraModule2, kGoViewerHint);

    // Fills `panels`, whose pointers are null until then, so the statusText alias and the panel
    // widths have to come after it.
    sbarMainMenu = common::MakeFivePanelStatusBar(
        this, "sbarMainMenu", {"Select a Program Module", "(mm/kg)", "", "CAPS", "NUM"}, panels);
    statusText = panels[0];
    // The design's panel widths (twips) are their least widths; panel 1 takes the rest.
    for (auto [index, width] : {std::pair{1, 1200}, std::pair{2, 900}, std::pair{3, 750}, std::pair{4, 750}})
        panels[static_cast<std::size_t>(index)]->setMinimumWidth(platform::ui::twipsToPixels(width));

    menuBar = new QMenuBar(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // As the layout's menu bar it gets its own strip above the contents, so the client's
    // coordinates start below it.
    layout->setMenuBar(menuBar);
    layout->addWidget(client, 1);
    layout->addWidget(sbarMainMenu);

    connect(CmdLaunch1, &QPushButton::clicked, this, [this] { CmdLaunch1_Click(); });
    connect(CmdLaunch2, &QPushButton::clicked, this, [this] { CmdLaunch2_Click(); });
    // Only the two Go buttons are watched, and eventFilter relies on this: on a focus-in, whatever
    // isn't CmdLaunch2 is taken for the planner's button.
    CmdLaunch1->installEventFilter(this);
    CmdLaunch2->installEventFilter(this);
}

// Brings the built window to the user's state, in an order that matters. The settings path comes
// first, as the steps after it read that file; captions and pictures follow; then everything is
// scaled, and the pictures are placed last from their design rectangles.
void frmFront::Form_Load()
{
    common::PathTable& p = common::pathTable();
    // The id "U01" gives "nzqu01.ini" in the system folder. Lower case keeps one file per user
    // however the id was typed, which matters on a case-sensitive file system.
    p.UserSettingsPath = p.SystemFolder + "nzq" + platform::text::toLowerAscii(p.UserId) + ".ini";
    // A stored path means the user has a help folder already, so the transfer entry and the
    // separator above it are both hidden.
    const bool helpCopied =
        !platform::ini::getString(p.UserSettingsPath, "cargovane_help", "Path", "", 256).empty();
    actions.at("mnuTools6")->setVisible(!helpCopied);
    actions.at("mnuTools7")->setVisible(!helpCopied);
    common::ReadHelpPath();
    SeedUserTexts(p.UserSettingsPath);
    {
        // The block ends the wait cursor before checkColours, which may open a message box and
        // wait for the user.
        common::WaitCursor wait;
        panels[1]->setText(common::PhraseText(p.Units == 1 ? 37 : 36));
        ApplyFrontCaptions();
        LoadFrontPictures();
        EnableScreenModes(CurrentScreenWidth());
        const common::ScreenLayout& layout = common::screenLayout();
        // A factor that isn't positive is replaced by 1, the design size; scaling by 0 would
        // shrink the controls to nothing.
        common::ScaleFormControls(layout.ScaleX > 0 ? layout.ScaleX : 1.0, layout.ScaleY > 0 ? layout.ScaleY : 1.0,
                                  this);
        common::ScaleStatusBar(sbarMainMenu);
        // A picture fills its place at every screen mode, whether it could be read or not.
        for (QLabel* label : findChildren<QLabel*>()) {
            // A label without the property yields a null rectangle and is passed over, which
            // leaves out the status panels. Starting from the design twips, and not from the
            // current geometry, keeps the scale from being applied twice.
            const QRect design = label->property("designTwips").toRect();
            if (!design.isNull())
                platform::ui::placeInTwips(*label, design.x(), design.y(), design.width(), design.height(),
                                           common::FormScale());
        }
        CmdLaunch1->setEnabled(true);
        ShowRecentFiles();
    }
    checkColours();
    actions.at("mnuFile7")->setEnabled(!platform::text::trim(p.UserId).empty());
    // Each new front menu starts with the solution list: while this one is checked,
    // CmdLaunch2_Click passes 1 to the viewer.
    optViewer1->setChecked(true);
}

// Can run again after the dictionary has changed, because it overwrites texts and check marks and
// adds no entries. The entries must exist before the first call.
void frmFront::ApplyFrontCaptions()
{
    if (m_frame)
        m_frame->setWindowTitle(common::PhraseText(6971) + " " + common::PhraseText(48) + " " +
                                common::PhraseText(1245));
    setWindowTitle(common::PhraseText(6016));
    for (const Entry& entry : kCaptions) {
        // Submenus such as mnuFile2 and mnuTools1 are kept in `menus`, not in `actions`, so that
        // map is asked first.
        if (const auto menu = menus.find(entry.name); menu != menus.end())
            menu->second->setTitle(common::PhraseText(entry.phrase));
        else
            actions.at(entry.name)->setText(common::PhraseText(entry.phrase));
    }
    // The mode is one ahead of its place in the table: mode 2 takes kModeCaptions[1], "800 x 600".
    // Mode 1 is skipped because its entry is hidden.
    for (int mode = 2; mode <= 8; ++mode)
        actions.at("mnuResolution" + std::to_string(mode))->setText(QString::fromLatin1(kModeCaptions[mode - 1]));

    // The custom report folders, made only for a site that has none; a folder
    // that cannot be made is no reason to stop the menu.
    const std::string reports = common::appFolder() + "CusRpt/";
    std::error_code ignored;
    // Word and Reports are made only together with a new CusRpt folder; one that exists already is
    // not completed. The error code keeps these calls from throwing when the disk refuses.
    if (!std::filesystem::exists(reports, ignored) && std::filesystem::create_directory(reports, ignored)) {
        std::filesystem::create_directory(reports + "Word", ignored);
        std::filesystem::create_directory(reports + "Reports", ignored);
    }

    // The stored number and the menu index run opposite ways: a stored 1 (straight to the results)
    // is entry 2, and a stored 2 (normal) is entry 1. chooseRunMode also writes the mode back, so
    // a settings file without one gets the normal mode.
    chooseRunMode(ReadRunMode() == kRunStraightToResults ? 2 : 1);
    const int language = common::pathTable().Language;
    // The language entries belong to no exclusive group, and Qt flips a checkable entry when it is
    // clicked, so each mark is set here. Language 3 checks mnuLang3 alone; a number outside 1 to 6
    // checks none.
    for (int n = 1; n <= 6; ++n)
        actions.at("mnuLang" + std::to_string(n))->setChecked(n == language);

    const int tips[] = {1662, 6875, 4654};
    const QList<QAction*> buttons = tbargNMENU->actions();
    for (int i = 0; i < 3 && i < buttons.size(); ++i)
        buttons[i]->setToolTip(common::PhraseText(tips[i]));
    CmdLaunch1->setToolTip(common::PhraseText(kGoPlannerHint));
    CmdLaunch2->setToolTip(common::PhraseText(kGoViewerHint));
    setPhrase(CmdLaunch1, 1231);
    setPhrase(CmdLaunch2, 1231);
    setPhrase(FraModule1, 1667);
    setPhrase(FraModule2, 1668);
    setPhrase(optViewer1, 1669);
    setPhrase(optViewer2, 1670);
    panels[0]->setText(common::PhraseText(kGoPlannerHint));
    panels[3]->setText(common::PhraseText(1671));
    panels[4]->setText(common::PhraseText(1672));
    // The five panels take phrases 5260 to 5264 in their own order.
    for (std::size_t i = 0; i < panels.size(); ++i)
        panels[i]->setToolTip(common::PhraseText(5260 + static_cast<int>(i)));
}

void frmFront::LoadFrontPictures()
{
    const std::string& system = common::pathTable().SystemFolder;
    showPicture(imgProducts, system, "products.dib");
    showPicture(ImgTruck, system, common::GetSetupSite(common::appFolder()) == 2 ? "truck213_s2.dib"
                                                                                 : "truck213_s1.dib");
    // Loading never resizes a picture's place: both stand at their design places
    // (the form's load scales the places afterwards).
    platform::ui::placeInTwips(*imgProducts, 120, 360, 3045, 2295);
    platform::ui::placeInTwips(*ImgTruck, 4080, 360, 4275, 2295);
}

// The pictures need more than 256 colours to be read.
void frmFront::checkColours()
{
    // An emptied function counts as 0 colours, which brings no warning. Of the positive counts,
    // 256 still warns and 257 doesn't.
    const float colours = frontColourCount() ? frontColourCount()(this) : 0.0f;
    if (colours <= 0.0f || colours > 256.0f)
        return;
    // The count is cast to a whole number first; as a float, to_string would write 256 as
    // "256.000000".
    common::BeepMsgBox(common::GetPhrase(1584) + " " + std::to_string(static_cast<long long>(colours)) + " " +
                           common::GetPhrase(935) + "\n\n" + common::GetPhrase(1585) + "\n" + common::GetPhrase(1586) +
                           "\n\n" + common::GetPhrase(1587),
                       common::MB_OK, common::MB_ICONINFORMATION, common::GetPhrase(48));
}

void frmFront::ShowRecentFiles()
{
    const RecentFiles recent = ReadRecentFiles();
    bool any = false;
    for (std::size_t i = 0; i < recent.size(); ++i) {
        // Slot 0, the most recent file, belongs to mnuFile7, and slot 3 to mnuFile10.
        QAction* entry = actions.at("mnuFile" + std::to_string(7 + i));
        entry->setVisible(!recent[i].empty());
        // Only the caption is shortened; the entry's handler reads the full path from the settings
        // again. The path goes in last, so a "%1" in a file name isn't taken for a placeholder.
        entry->setText(
            QStringLiteral("&%1. %2").arg(i + 1).arg(QString::fromStdString(common::ShortenLoadFilePath(recent[i]))));
        any = any || !recent[i].empty();
    }
    actions.at("mnuFile11")->setVisible(any);
}

void frmFront::toolButtonClick(const std::string& key)
{
    // WPP goes through its menu entry, so the button does just what the menu does, and nothing
    // while that entry is disabled.
    if (key == "Open")
        mnuOpen_Click();
    else if (key == "WPP")
        actions.at("mnuwpp1")->trigger();
    else if (key == "wizard")
        chooseRunMode(2);
}

void frmFront::mnuOpen_Click()
{
    std::string subCaption;
    if (!ChooseLoadFile(this, m_dialogFolder, subCaption))
        return;
    // Must come before the launch: fileToOpen() is cleared after the hand-shake, and the list
    // would then get no path. ChooseLoadFile has already set launchState(), which LaunchProgram
    // reads.
    AddRecentFile(fileToOpen());
    ShowRecentFiles();
    LaunchProgram(m_frame, "", subCaption, "");
}

void frmFront::mnuHelp_Click(int index)
{
    const common::HelpTopicTable& topics = common::helpTopicTable();
    const std::string& folder = common::pathTable().HelpFolder;
    // A help file of its own, then back to the front menu's.
    const auto showOther = [&](std::size_t row) {
        // ShowHtmlHelp is given no file name, so the program's help file is switched for the call;
        // left switched, later help requests would open the wrong pages.
        common::programHelpFile() = folder + topics[row].file;
        common::ShowHtmlHelp(1);
        common::programHelpFile() = folder + topics[0].file;
    };
    switch (index) {
    case 0:
    case 1: {
        common::WaitCursor wait;
        // Set again at each request, so contents and index don't depend on what the help file was
        // before.
        common::programHelpFile() = folder + topics[0].file;
        common::ShowHtmlHelp(index == 0 ? 1 : 2);
        break;
    }
    case 2: {
        common::WaitCursor wait;
        common::ShowDialogHelp(4);
        break;
    }
    case 3:
    case 4: {
        common::WaitCursor wait;
        // Rows of the help topic table: 4 for the glossary, 18 for the new features.
        showOther(index == 3 ? 4 : 18);
        break;
    }
    // This number belongs to the separator, so it stays silent where an unknown one beeps.
    case 5: break;
    case 6: {
        common::frmAbout about(this);
        common::runModal(about);
        break;
    }
    default: common::MessageBeep(); break;
    }
}

QAction* frmFront::addEntry(QMenu* menu, const std::string& name, const char* caption, std::function<void()> act)
{
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    // An empty function is not connected, since calling it would throw when the entry is chosen.
    // With `this` as the context, the connection ends with the window.
    if (act)
        connect(action, &QAction::triggered, this, std::move(act));
    // Names must be unique: a second entry of the same name would take over the key, and the first
    // could no longer be reached by name.
    actions[name] = action;
    return action;
}

QMenu* frmFront::addSubmenu(QMenuBar* owner, const char* name, const char* caption)
{
    QMenu* menu = owner->addMenu(QString::fromLatin1(caption));
    menus[name] = menu;
    return menu;
}

QMenu* frmFront::addSubmenu(QMenu* owner, const char* name, const char* caption)
{
    QMenu* menu = owner->addMenu(QString::fromLatin1(caption));
    menus[name] = menu;
    return menu;
}

void frmFront::addSeparator(QMenu* menu, const char* name)
{
    // Separators are kept by name too, because some are hidden later: mnuTools6 in Form_Load and
    // mnuFile11 in ShowRecentFiles.
    actions[name] = menu->addSeparator();
}

void frmFront::buildFileMenu()
{
    QMenu* file = addSubmenu(menuBar, "mnubar1", "File");
    addEntry(file, "mnuFile1", "Open", [this] { mnuOpen_Click(); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QMenu* recall = addSubmenu(file, "mnuFile2", "Recall Sa&ved Solutions");
    addEntry(recall, "mnuview1", "New style", [this] { LaunchSolutionViewer(m_frame, 1, "Saved Container(s)", ""); });
    addEntry(recall, "mnuview2", "Old Style", [this] { LaunchSolutionViewer(m_frame, 2, "Saved Container(s)", ""); });
    addSeparator(file, "mnuFile3");
    addEntry(file, "mnuFile4", "Network Administrator", [this] {
        common::WaitCursor wait;
        RunSiteAdministrator();
    });
    addEntry(file, "mnuFile5", "change private path", [this] {
        frmPpath details(this);
        common::runModal(details);
    });
    addSeparator(file, "mnuFile6");
    for (int n = 1; n <= 4; ++n) {
        // The path is read when the entry is chosen, not when the menu is built, so entry n opens
        // what slot n holds at that moment. For n = 1 that is mnuFile7 and array place 0.
        addEntry(file, "mnuFile" + std::to_string(6 + n), std::to_string(n).c_str(),
                 [this, n] { OpenRecentFile(m_frame, ReadRecentFiles()[static_cast<std::size_t>(n - 1)]); });
    }
    addSeparator(file, "mnuFile11");
    addEntry(file, "mnuFile12", "Exit", [this] { mnuExit_Click(); });
}

void frmFront::buildWizardsMenu()
{
    // Never shown: the shape wizards are started from the planner.
    QMenu* wizards = addSubmenu(menuBar, "mnubar2", "Shape Wizards");
    wizards->menuAction()->setVisible(false);
    for (std::size_t i = 0; i < std::size(kWizards); ++i) {
        addEntry(wizards, "mnuWizard" + std::to_string(i), kWizards[i].first, [this, i] {
            // Set before the call because LaunchProgram takes the program from launchState(), and
            // cleared afterwards so that the next launch doesn't inherit a wizard's state.
            launchState() = kWizards[i].second;
            LaunchProgram(m_frame, menus.at("mnubar3")->title().toStdString(),
                          actions.at("mnuWizard" + std::to_string(i))->text().toStdString(), "");
            launchState() = kLaunchNothing;
        });
    }
}

void frmFront::buildSettingsMenu()
{
    QMenu* settings = addSubmenu(menuBar, "mnubar3", "&Settings");
    QMenu* language = addSubmenu(settings, "mnuTools1", "Program &Language");
    const char* languages[] = {"&American English", "&European English", "French", "Spanish", "German", "&Swedish"};
    for (int n = 1; n <= 6; ++n) {
        const std::string name = "mnuLang" + std::to_string(n);
        // The language in use is read at the click, so SwitchLanguage gets the one to fall back to
        // even after earlier switches.
        addEntry(language, name, languages[n - 1],
                 [this, n] { SwitchLanguage(n, common::pathTable().Language); })->setCheckable(true);
    }
    // Hidden but still built, because ApplyFrontCaptions looks up all six language entries by
    // name. It has no phrase in kCaptions.
    actions.at("mnuLang6")->setVisible(false);
    QMenu* mode = addSubmenu(settings, "mnuTools2", "&Open Mode");
    // An action group is exclusive by default: checking one mode clears the other, and a click on
    // the checked one can't leave both unchecked.
    auto* modes = new QActionGroup(this);
    for (int index : {1, 2}) {
        QAction* action = addEntry(mode, index == 1 ? "mnuMode1" : "mnuMode2",
                                   index == 1 ? "&Normal" : "&Straight To MVG", [this, index] { chooseRunMode(index); });
        action->setCheckable(true);
        modes->addAction(action);
    }
    addSeparator(settings, "mnuTools3");
    addEntry(settings, "mnuTools4", "&Create Fast Track ShortCut on DeskTop", [] { MakeDesktopShortcut(4); });
    addEntry(settings, "mnuTools5", "&Create Use Wizard ShortCut on DeskTop", [] { MakeDesktopShortcut(5); });
    addSeparator(settings, "mnuTools6");
    addEntry(settings, "mnuTools7", "transfer help files", [this] { TransferHelpFiles(); });
}

void frmFront::buildResolutionsMenu()
{
    QMenu* resolutions = addSubmenu(menuBar, "mnubar4", "&Resolutions");
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "mnuResolution" + std::to_string(n);
        QAction* entry = addEntry(resolutions, name, kModeCaptions[n - 1], [this, n] { ChooseScreenMode(n); });
        entry->setCheckable(true);
        // Only a starting state: EnableScreenModes settles the entries from the real screen width
        // when the form loads.
        entry->setEnabled(n == 2);
    }
    actions.at("mnuResolution1")->setVisible(false);
}

void frmFront::buildPublisherAndMailMenus()
{
    QMenu* publisher = addSubmenu(menuBar, "mnubar5", "&Publisher");
    // The caption is read at the click, so the publisher is announced in the language then in use.
    addEntry(publisher, "mnuwpp1", "wpp",
             [this] { LaunchWebPublisher(m_frame, "", actions.at("mnuwpp1")->text().toStdString()); });
    QMenu* mail = addSubmenu(menuBar, "mnubar6", "&email");
    addEntry(mail, "mnuemail1", "&Help", [this] { SendSupportMail(this, 1); });
    addEntry(mail, "mnuemail2", "&fault", [this] { SendSupportMail(this, 2); });
}

void frmFront::buildInternetMenu()
{
    // The maker's pages are the installation's: [Internet] of the site set-up
    // file; an entry without its address stays disabled.
    QMenu* internet = addSubmenu(menuBar, "mnubar7", "&Internet");
    // Read once while the menu is built, and each handler keeps its own copy of the address. A
    // change in the set-up file shows only in the next front menu.
    const platform::ini::Profile setup = platform::ini::Profile::read(common::appFolder() + "zqsetup.ini");
    for (auto [name, caption, key] : {std::tuple{"mnuInternet0", "&Visit NORQ Systems web site", "ProductPage"},
                                      std::tuple{"mnuInternet1", "&Download Program Updates", "UpdatesPage"}}) {
        const std::string address = setup.getString("Internet", key, "", 1024);
        addEntry(internet, name, caption, [address] {
            if (frontOpenAddress())
                frontOpenAddress()(address);
        })->setEnabled(!address.empty());
    }
}

void frmFront::buildHelpMenu()
{
    QMenu* help = addSubmenu(menuBar, "mnubar8", "Help");
    const char* helpCaptions[] = {"Contents", "Search for Help on", "How to Use Help", "&Glossary", "New Features",
                                  nullptr, "About cargovane"};
    // The loop number is also the index mnuHelp_Click receives, so the captions must stay in its
    // order. Place 5 has no caption and becomes the separator.
    for (int n = 0; n <= 6; ++n) {
        if (n == 5)
            addSeparator(help, "mnuHelp5");
        else
            addEntry(help, "mnuHelp" + std::to_string(n), helpCaptions[n], [this, n] { mnuHelp_Click(n); });
    }
    // Hidden only: ApplyFrontCaptions still looks the entry up to set its caption.
    actions.at("mnuHelp2")->setVisible(false);
}

// The menu bar's menus left to right; every entry is kept in `actions` and every
// menu in `menus` by its name.
void frmFront::buildMenus()
{
    buildFileMenu();
    buildWizardsMenu();
    buildSettingsMenu();
    buildResolutionsMenu();
    buildPublisherAndMailMenus();
    buildInternetMenu();
    buildHelpMenu();
}

bool frmFront::eventFilter(QObject* watched, QEvent* event)
{
    // Losing the focus brings the planner's hint back, so the status text isn't left on the
    // viewer's. When the focus moves from one Go button to the other, Qt sends the focus-out
    // first, and the new button's hint is the one that stays.
    if (event->type() == QEvent::FocusIn)
        statusText->setText(common::PhraseText(watched == CmdLaunch2 ? kGoViewerHint : kGoPlannerHint));
    else if (event->type() == QEvent::FocusOut)
        statusText->setText(common::PhraseText(kGoPlannerHint));
    else if (event->type() == QEvent::MouseButtonPress) {
        // The right button on a Go button offers the run mode.
        const auto* press = static_cast<QMouseEvent*>(event);
        // The popup needs screen coordinates, hence the global position. Returning true keeps the
        // right press from the button; a left press goes on to the base class and clicks as usual.
        if (press->button() == Qt::RightButton) {
            menus.at("mnuTools2")->popup(press->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmFront::chooseRunMode(int index)
{
    // An index other than 1 counts as straight to the results. setChecked doesn't emit
    // `triggered`, to which the entries are connected, so setting the marks doesn't call this
    // method again.
    actions.at("mnuMode1")->setChecked(index == 1);
    actions.at("mnuMode2")->setChecked(index != 1);
    // Written at once, so the choice holds for the next start as well.
    WriteRunMode(index == 1 ? kRunNormal : kRunStraightToResults);
}

void frmFront::CmdLaunch1_Click()
{
    // The mode comes from the check mark, which chooseRunMode keeps in step with the settings
    // file, so the file isn't read again.
    GoPlanner(m_frame, actions.at("mnuMode1")->isChecked() ? kRunNormal : kRunStraightToResults);
}

void frmFront::CmdLaunch2_Click()
{
    GoViewer(m_frame, optViewer1->isChecked() ? 1 : 2);
}

// The site administrator with the user's id as its whole command line; after
// its catch-up turns the frame waits hidden until it ends.
void frmFront::RunSiteAdministrator()
{
    platform::ChildProcess admin;
    const common::PathTable& p = common::pathTable();
    const bool started = admin.start(p.ExeFolder + "siteadmin", {p.UserId});
    setFocus();
    // Lets the window repaint before the waiting below begins.
    QApplication::processEvents();
    if (!started) {
        common::BeepMsgBox(common::GetPhrase(785) + " siteadmin", common::MB_OK, common::MB_ICONINFORMATION,
                           common::GetPhrase(48));
        // The frame has not been hidden yet, so there is nothing to restore.
        return;
    }
    // The 120000 turns are only the default for a missing setting, and CatchUp stops at its time
    // limit anyway, 3 seconds unless that was changed.
    CatchUp(CatchupTimeTurns(120000, 256));
    if (m_frame)
        m_frame->hide();
    // The loop keeps serving events, so timers and repaints go on while the frame is hidden; the
    // 10 ms sleep keeps it from using a whole processor. `admin` must live until the loop is done,
    // as it is what tells whether the program still runs.
    while (admin.isRunning()) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (m_frame) {
        m_frame->show();
        m_frame->activateWindow();
    }
}

// Closing the frame runs its closeEvent, where the user's session is ended; quitting the
// application directly would go past that. Without a frame nothing is closed.
void frmFront::mnuExit_Click()
{
    common::ShowDialogHelp(2);
    if (m_frame)
        m_frame->close();
}

} // namespace launcher
