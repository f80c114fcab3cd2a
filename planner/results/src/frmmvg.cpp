/*
 * Builds the results window: picture boxes, overlapping view panels, command buttons, menus and a
 * status bar, laid out in twips at the screen's scale. The constructor creates the controls first,
 * then connects them group by group, and registers the window as the results service at the end.
 * Captions are set separately, by control name, and can be applied only once the controls exist.
 * While the window lives it also holds back the application's quitting on the last closed window.
 */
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
    // A scale that is zero or negative counts as 1, so that controls are not placed with no size.
    return {layout.ScaleX > 0 ? layout.ScaleX : 1.0, layout.ScaleY > 0 ? layout.ScaleY : 1.0};
}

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

// Each list has one element more than its controls, which are numbered from 1; element 0 stays
// null and must not be used.
frmMVG::frmMVG(QWidget* parent)
    : QMainWindow(parent), m_pictures(8, nullptr), m_panView(6, nullptr), m_pan3DTypes(3, nullptr),
      m_opt3Rot(5, nullptr), m_optColour(3, nullptr), m_status(7, nullptr)
{
    setObjectName("frmMVG");
    // Qt deletes the window once a close is accepted, so it must be created with new and not used
    // after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    // The frame is hidden while the results show: neither closing them nor one of
    // their dialogs is a reason to end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The setting belongs to the whole application, so the earlier value is kept for the
    // destructor to put back.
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
    m_menus->setStandardShortcuts();
    // Registered last, when every control that a service call might use has been made and
    // connected.
    reports::setResultsServices(this);
}

frmMVG::~frmMVG()
{
    QGuiApplication::setQuitOnLastWindowClosed(m_quitOnLastClosed);
    // Withdraws only its own registration; if another window has registered since, that one stays.
    if (reports::resultsServices() == this)
        reports::setResultsServices(nullptr);
}

void frmMVG::buildControls()
{
    m_panDiag = new QFrame(this);
    setCentralWidget(m_panDiag);
    // The pictures must exist before buildPanels runs, because it moves pictures 5 and 6 into
    // frames of their own.
    for (int i = 1; i <= 7; ++i) {
        m_pictures[static_cast<std::size_t>(i)] = new PictureBox(i, m_panDiag);
        m_pictures[static_cast<std::size_t>(i)]->hide();
    }
    buildPanels();
    m_menus = std::make_unique<ResultsMenus>(*this);
    buildStatusBar();
    const platform::ui::ScreenScale scale = screenScale();
    resize(platform::ui::twipsToRect(0, 0, 9600, 7200, scale).size());
}

void frmMVG::buildPanels()
{
    // All five panels take the same place and start hidden, so showing one means hiding the
    // others.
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
        // A range of 1 to 1 holds the spinner at 1 until a wider one is set; wrapping then leads
        // from the last number back to 1.
        spinner->setRange(1, 1);
    }
    for (QLabel* label : {m_pan3DTypes[1], m_pan3DTypes[2]})
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    m_stepPanel = new BuildUpStepPanel(m_panView[2], screenScale());

    m_fra3Rot = placed(new QFrame(m_panView[3]), 60, 60, 2880, 2145);
    // Option i stands for (i - 1) * 90 degrees, so options 1 to 4 read 0, 90, 180 and 270.
    for (int i = 1; i <= 4; ++i)
        m_opt3Rot[static_cast<std::size_t>(i)] = placed(
            new QRadioButton(QString::number((i - 1) * 90) + QChar(0x00B0), m_fra3Rot), 120, 240 + (i - 1) * 420, 2500, 330);
    // The names are the keys by which SetResultsWindowCaptions finds the boxes again, so a
    // spelling changed here must change there too.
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
    // setParent hides a widget even if it was visible, so the picture has to be shown again in its
    // new frame.
    m_pictures[5]->setParent(m_panQR);
    m_panZoom = new QFrame(m_panDiag);
    m_panZoom->hide();
    m_pictures[6]->setParent(m_panZoom);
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

// Needs the controls, menus and step panel to be built already. It sets the visibility of some
// items as well as texts, so calling it again hides those items again.
void frmMVG::SetResultsWindowCaptions()
{
    m_menus->applyCaptions();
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
    m_stepPanel->setToolTip(caption("Fra3SS"));
    m_fra3Rot->setToolTip(caption("Fra3Rot"));
    stepCloseButton()->setText(caption("CmdClose"));
    stepCancelButton()->setText(caption("cmdCancel"));
    // Buttons 1 and 4 are left out and get no tooltip here.
    for (int i : {2, 3, 5, 6, 7, 8})
        stepButton(i)->setToolTip(caption("CmdSSTip", i));
    for (const char* check : {"chk3sw", "chk3sContent", "chk3Oflaps", "chkAxle", "chkSCFlag", "chklabel", "chkCF", "chk3SL"})
        m_checks[check]->setText(caption(check));
    for (int i = 1; i <= 2; ++i)
        m_optColour[static_cast<std::size_t>(i)]->setText(caption("optColour", i));

    const ViewerState& state = viewerState();
    // The exit caption and two items' visibility depend on how the program was opened, so that
    // state must be set before the captions are applied.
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
    // Form_Unload can refuse the close, and ignoring the event then keeps the window open. Once
    // accepted, the close also deletes the window.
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
    // expandedTo raises only the dimension that is too small: at a least size of 640 by 480, a
    // window of 800 by 300 becomes 800 by 480. The resize event this causes finds both large
    // enough, so it does not repeat.
    if (width() < least.width() || height() < least.height())
        resize(size().expandedTo(least));
}

} // namespace results
