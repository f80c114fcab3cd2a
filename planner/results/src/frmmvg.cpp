#include "results/frmmvg.h"

#include "windowguards.h"

#include "results/picturebox.h"
#include "results/resultscaptions.h"
#include "results/viewerstate.h"

#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/screenmode.h"

#include <platform/placement.h>
#include <platform/text.h>

#include <QAction>
#include <QGuiApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>

namespace results {

namespace {


platform::ui::ScreenScale screenScale()
{
    const common::ScreenLayout& layout = common::screenLayout();
    return {layout.ScaleX > 0 ? layout.ScaleX : 1.0, layout.ScaleY > 0 ? layout.ScaleY : 1.0};
}

// The toolbar's buttons by key; "" is a separator.
constexpr const char* kButtonKeys[21] = {"",         "Back",      "Save",      "Print",     "PPreview",
                                         "Product Name/Code",     "Change Pack Colour",    "3D Image",
                                         "Add Image", "Zoom",      "",          "Last Soln", "Next Soln",
                                         "",         "Jump Soln", "",          "WPP",       "Editor",
                                         "",         "CreatePDF", "emailPDF"};

// Which menu stands under each item of the menu bar, and the items that open a
// menu of their own.
constexpr const char* kBarMenus[10] = {"mnuFile",   "mnuEdit", "mnuView", "mnuExport",   "mnuColour",
                                       "mnuImage",  "mnuWPP",  "mnuemail", "mnuInternet", "mnuHelp"};
struct SubMenu {
    const char* parent;
    int index;
    const char* child;
};
constexpr SubMenu kSubMenus[] = {
    {"mnuFile", 10, "mnuCustom"},   {"mnuFile", 12, "mnuPrevwOrder"}, {"mnuFile", 13, "mnuPrnOrder"},
    {"mnuView", 4, "mnuLabel"},     {"mnuView", 8, "mnuAlert"},       {"mnuView", 11, "mnuBuild"},
    {"mnuView", 12, "mnuSides"},    {"mnuView", 18, "mnuRPTStyle"},
    {"mnuExport", 2, "mnuSinfo"},   {"mnuExport", 3, "mnuExport2"},   {"mnuExport", 4, "mnuExport3"},
    {"mnuExport2", 1, "mnuExport5"}, {"mnuExport3", 1, "mnuExport7"}, {"mnuExport3", 2, "mnuExport8"},
    {"mnuExport3", 4, "mnuPDF"},    {"mnuemail", 1, "mnuAttach"},     {"mnuemail", 3, "mnuhelpDesk"},
    {"mnuWPP", 1, "mnuCatalog"},    {"mnuCatalog", 1, "mnuCatalogNew"}, {"mnuCatalog", 5, "mnuDesc"},
    {"mnuRCitem", 10, "mnuRotate"}, {"mnuRCitem", 18, "mnuRCPP"},     {"mnuRCitem", 19, "mnuRCPrint"},
    {"mnuRCitem", 23, "mnuBV"},     {"mnuRCitem", 25, "mnuSV"},       {"mnuRCitem", 29, "mnuShowAll"},
    {"mnuRCitem", 31, "mnuRCemail"},
};

QFrame* panel(QWidget* parent, int left, int top, int width, int height)
{
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setAutoFillBackground(true); // the view panels stand on one place, the one shown over the others
    platform::ui::placeInTwips(*frame, left, top, width, height, screenScale());
    return frame;
}

template <typename W>
W* placed(W* widget, int left, int top, int width, int height)
{
    platform::ui::placeInTwips(*widget, left, top, width, height, screenScale());
    return widget;
}

} // namespace

frmMVG::frmMVG(QWidget* parent)
    : QMainWindow(parent), m_pictures(8, nullptr), m_panView(6, nullptr), m_pan3DTypes(3, nullptr),
      m_opt3Rot(5, nullptr), m_optColour(3, nullptr), m_cmdSS(9, nullptr), m_buttons(21, nullptr),
      m_status(7, nullptr)
{
    setObjectName("frmMVG");
    setAttribute(Qt::WA_DeleteOnClose);
    // The frame is hidden while the results show: neither closing them nor one of
    // their dialogs is a reason to end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_quitOnLastClosed = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    buildControls();
    wireControls();
    wireCustomReports(); // after wireControls, which gives every item made so far a placeholder
    wireHandovers();
    wireRotation();
    wireContextMenu();
    wireColours();
    wireFlaps();
    wireReportCommands();
    wirePublisher();
    wireBuildUp();
    wireOptions();
    wireCommands();
    setStandardShortcuts();
    reports::setResultsServices(this);
}

frmMVG::~frmMVG()
{
    QGuiApplication::setQuitOnLastWindowClosed(m_quitOnLastClosed);
    if (reports::resultsServices() == this)
        reports::setResultsServices(nullptr);
}

void frmMVG::buildControls()
{
    m_panDiag = new QFrame(this);
    setCentralWidget(m_panDiag);
    for (int i = 1; i <= 7; ++i) {
        m_pictures[static_cast<std::size_t>(i)] = new PictureBox(i, m_panDiag);
        m_pictures[static_cast<std::size_t>(i)]->hide();
    }
    buildPanels();
    buildToolbar();
    buildMenus();
    buildStatusBar();
    const platform::ui::ScreenScale scale = screenScale();
    resize(platform::ui::twipsToRect(0, 0, 9600, 7200, scale).size());
}

void frmMVG::buildPanels()
{
    for (int i = 1; i <= 5; ++i) {
        m_panView[static_cast<std::size_t>(i)] = panel(m_panDiag, 4605, 45, 3000, 2265);
        m_panView[static_cast<std::size_t>(i)]->hide();
    }
    QFrame* views = m_panView[1];
    m_lblcView = placed(new QLabel(views), 60, 30, 2880, 255);
    m_views = placed(new QListWidget(views), 60, 315, 1500, 1890);
    m_pan3DTypes[1] = placed(new QLabel(views), 1620, 315, 1320, 255);
    m_lblProduct = placed(new QLabel(views), 1620, 600, 1320, 255);
    m_updProduct = placed(new QSpinBox(views), 1620, 885, 900, 330);
    m_pan3DTypes[2] = placed(new QLabel(views), 1620, 1290, 1320, 255);
    m_lblTruck = placed(new QLabel(views), 1620, 1575, 1320, 255);
    m_updTruck = placed(new QSpinBox(views), 1620, 1860, 900, 330);
    for (QSpinBox* spinner : {m_updProduct, m_updTruck}) {
        spinner->setWrapping(true);
        spinner->setRange(1, 1);
    }
    for (QLabel* label : {m_pan3DTypes[1], m_pan3DTypes[2]})
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    m_fra3SS = placed(new QFrame(m_panView[2]), 60, 60, 2880, 2145);
    for (int i = 1; i <= 8; ++i)
        m_cmdSS[static_cast<std::size_t>(i)] =
            placed(new QPushButton(m_fra3SS), 60 + ((i - 1) % 4) * 690, 300 + ((i - 1) / 4) * 450, 660, 420);
    m_cmdClose = placed(new QPushButton(m_fra3SS), 60, 1500, 1350, 420);
    m_cmdCancel = placed(new QPushButton(m_fra3SS), 1470, 1500, 1350, 420);

    m_fra3Rot = placed(new QFrame(m_panView[3]), 60, 60, 2880, 2145);
    for (int i = 1; i <= 4; ++i)
        m_opt3Rot[static_cast<std::size_t>(i)] = placed(
            new QRadioButton(QString::number((i - 1) * 90) + QChar(0x00B0), m_fra3Rot), 120, 240 + (i - 1) * 420, 2500, 330);
    const char* checks[] = {"chk3sw", "chk3sContent", "chk3SL", "chkAxle", "chkSCFlag", "chk3Oflaps"};
    for (int i = 0; i < 6; ++i)
        m_checks[checks[i]] = placed(new QCheckBox(m_panView[4]), 120, 90 + i * 345, 2760, 330);
    for (int i = 1; i <= 2; ++i)
        m_optColour[static_cast<std::size_t>(i)] =
            placed(new QRadioButton(m_panView[5]), 120, 90 + (i - 1) * 345, 2760, 330);
    m_checks["chklabel"] = placed(new QCheckBox(m_panView[5]), 120, 870, 2760, 330);
    m_checks["chkCF"] = placed(new QCheckBox(m_panView[5]), 120, 1215, 2760, 330);

    m_panActivate = panel(m_panDiag, 7650, 45, 1750, 2265);
    const char* commands[] = {"CmdFP", "cmdFO", "cmdRot", "cmdCP"};
    for (int i = 0; i < 4; ++i)
        m_commands[commands[i]] = placed(new QPushButton(m_panActivate), 90, 90 + i * 525, 1570, 450);
    m_panMV = panel(m_panDiag, 4605, 2450, 4725, 510);
    m_panMV->hide();
    m_cmdFormat = placed(new QPushButton(m_panMV), 60, 60, 1500, 390);
    m_commands["CmdSummary"] = placed(new QPushButton(m_panMV), 1612, 60, 1500, 390);
    m_commands["CmdOR"] = placed(new QPushButton(m_panMV), 3165, 60, 1500, 390);

    m_panQR = new QFrame(m_panDiag);
    m_panQR->hide();
    m_pictures[5]->setParent(m_panQR);
    m_panZoom = new QFrame(m_panDiag);
    m_panZoom->hide();
    m_pictures[6]->setParent(m_panZoom);
}

void frmMVG::buildToolbar()
{
    m_toolbar = addToolBar("tbargMVG");
    m_toolbar->setObjectName("tbargMVG");
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (int i = 1; i <= 20; ++i) {
        const std::string key = kButtonKeys[i];
        QAction* button = key.empty() ? m_toolbar->addSeparator() : m_toolbar->addAction(QString::fromStdString(key));
        button->setData(QString::fromStdString(key));
        m_buttons[static_cast<std::size_t>(i)] = button;
    }
}

void frmMVG::buildMenus()
{
    for (const CaptionEntry& entry : ResultsCaptionTable()) {
        const std::string control = entry.control;
        if (control.rfind("mnu", 0) != 0 || control == "mnuBar")
            continue;
        QMenu*& menu = m_menus[control];
        if (!menu)
            menu = new QMenu(this);
        if (entry.index == 0)
            continue; // the menu's own caption
        QAction* item = entry.phrase == 0 ? menu->addSeparator() : menu->addAction(QString());
        m_items[{control, entry.index}] = item;
    }
    QMenu*& rotate = m_menus["mnuRotate"];
    rotate = new QMenu(this);
    for (int i = 1; i <= 4; ++i) {
        QAction* item = rotate->addAction(QString::number((i - 1) * 90) + QChar(0x00B0));
        item->setCheckable(true);
        m_items[{"mnuRotate", i}] = item;
    }
    for (const char* checkable : {"mnuLabel", "mnuRPTStyle", "mnuDesc"})
        for (QAction* item : m_menus[checkable]->actions())
            item->setCheckable(true);
    m_items[{"mnuView", 2}]->setCheckable(true);
    for (const SubMenu& sub : kSubMenus)
        if (QAction* item = menuItem(sub.parent, sub.index); item && m_menus.count(sub.child))
            item->setMenu(m_menus.at(sub.child));
    for (int i = 0; i < 10; ++i) {
        QMenu* menu = m_menus[kBarMenus[i]];
        QAction* bar = menuBar()->addMenu(menu);
        m_items[{"mnuBar", i}] = bar;
    }
    m_rightClick = m_menus["mnuRCitem"];
    // The Export and Exit item and Help item 5 show only as the captions decide.
    m_items[{"mnuFile", 17}] = m_menus["mnuFile"]->addAction(QString());
    m_items[{"mnuFile", 18}] = m_menus["mnuFile"]->addAction(QString());
    m_items[{"mnuFile", 18}]->setVisible(false);
}

void frmMVG::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName("sbarMVG");
    // Panels 4 to 6 hold nothing the window writes: kept narrow, they leave the
    // help texts of panel 1 room to be read.
    const int widths[7] = {0, 2400, 1500, 1200, 300, 300, 300};
    for (int i = 1; i <= 6; ++i) {
        auto* label = new QLabel(bar);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The panels fill the window's width exactly, so the first, stretching one
        // takes what the others leave, and a message longer than it is cut at its
        // edge instead of being drawn over the next panel.
        if (i == 1)
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        else
            label->setMinimumWidth(platform::ui::twipsToPixels(widths[i])); // widened at start by the screen mode
        bar->addWidget(label, i == 1 ? 1 : 0);
        m_status[static_cast<std::size_t>(i)] = label;
    }
}

QAction* frmMVG::menuItem(const std::string& menu, int index) const
{
    auto found = m_items.find({menu, index});
    return found == m_items.end() ? nullptr : found->second;
}

void frmMVG::SetResultsWindowCaptions()
{
    for (const CaptionEntry& entry : ResultsCaptionTable()) {
        const std::string control = entry.control;
        const QString text = entry.phrase == 0 ? QString("-") : PhraseText(entry.phrase);
        if (control == "mnuBar") {
            if (QAction* bar = menuItem("mnuBar", entry.index))
                bar->setText(text);
        } else if (control == "tbargMVG") {
            if (QAction* button = toolButton(entry.index))
                button->setToolTip(text);
        } else if (control.rfind("mnu", 0) == 0) {
            // A submenu is named by its item in the parent menu; an item 0 is an item like the others.
            if (QAction* item = menuItem(control, entry.index); item && entry.phrase != 0)
                item->setText(text);
        }
    }
    auto caption = [](const char* control, int index = 0) { return PhraseText(CaptionPhrase(control, index)); };
    setWindowTitle(caption("frmMVG"));
    m_lblcView->setText(caption("lblcView"));
    m_commands["cmdRot"]->setText(caption("cmdRot"));
    m_commands["cmdCP"]->setText(caption("cmdCP"));
    m_commands["cmdCP"]->setToolTip(caption("cmdCPTip"));
    m_commands["CmdFP"]->setText(caption("CmdFP"));
    m_commands["cmdFO"]->setText(caption("cmdFO"));
    m_commands["CmdSummary"]->setText(caption("CmdSummary"));
    m_commands["CmdOR"]->setText(caption("CmdOR"));
    m_fra3SS->setToolTip(caption("Fra3SS"));
    m_fra3Rot->setToolTip(caption("Fra3Rot"));
    m_cmdClose->setText(caption("CmdClose"));
    m_cmdCancel->setText(caption("cmdCancel"));
    for (int i : {2, 3, 5, 6, 7, 8})
        m_cmdSS[static_cast<std::size_t>(i)]->setToolTip(caption("CmdSSTip", i));
    for (const char* check : {"chk3sw", "chk3sContent", "chk3Oflaps", "chkAxle", "chkSCFlag", "chklabel", "chkCF", "chk3SL"})
        m_checks[check]->setText(caption(check));
    for (int i = 1; i <= 2; ++i)
        m_optColour[static_cast<std::size_t>(i)]->setText(caption("optColour", i));

    const ViewerState& state = viewerState();
    const FileMenuCaptions file = FileMenuCaptionsFor(state.OpenedFromFile, state.ViewerOnly, common::linkState().Active);
    menuItem("mnuFile", 17)->setText(PhraseText(file.exitPhrase));
    menuItem("mnuFile", 18)->setText(PhraseText(2629));
    menuItem("mnuFile", 18)->setVisible(file.exportAndExitShown);
    menuItem("mnuHelp", 5)->setVisible(file.helpItem5Shown);
    for (const char* exportMenu : {"mnuExport5", "mnuExport7"})
        for (int i : {1, 3, 4, 6, 7})
            menuItem(exportMenu, i)->setVisible(false);
    menuItem("mnuExport2", 3)->setVisible(false); // "Single + Ascii": each diagram with its text, kept hidden
    for (int i = 10; i <= 14; ++i)
        toolButton(i)->setVisible(false);
}

void frmMVG::closeEvent(QCloseEvent* event)
{
    if (!Form_Unload()) {
        event->ignore();
        return;
    }
    event->accept();
}

void frmMVG::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    fitToWindow();
    if (isMaximized() || isMinimized() || !common::screenLayout().LayoutBusy)
        return;
    const platform::ui::ScreenScale scale = screenScale();
    const QSize least = platform::ui::twipsToRect(0, 0, 9600, 7200, scale).size();
    if (width() < least.width() || height() < least.height())
        resize(size().expandedTo(least));
}

} // namespace results
