// The results window's start: the fixed set-up, the two start sequences after a
// calculation and on a stored solution, the placing of the pictures by layout and
// the settings read at start.

#include "results/frmmvg.h"

#include "windowguards.h"

#include "results/facestyles.h"
#include "results/frmsecondaryaction.h"
#include "results/outertree.h"
#include "results/picturebox.h"
#include "results/pictureoptions.h"
#include "results/resultssettings.h"
#include "results/resultsstart.h"
#include "results/startrows.h"
#include "results/solutioncaption.h"
#include "results/storedsolution.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"

#include "reports/annotationstate.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/formplacement.h"
#include "common/screenmode.h"
#include "common/viewersettings.h"

#include <platform/placement.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace results {

namespace {

// Brings the results window up, either after a calculation or on a solution opened from a file,
// and keeps its pictures placed when it is resized. Form_Load chooses the start; both prepare the
// kernel side, fill the picture rows, load each row's object, draw the pictures and end in
// finishStart. A step that fails reports the error, closes the window and returns false, so
// callers only pass the false on. ArrangePictures does the placing for the starts, for resizing
// and for a change of layout.
constexpr int kPhraseTitle = 3845;

void setHelpFile()
{
    common::programHelpFile() = common::pathTable().HelpFolder + common::helpTopicTable()[3].file;
}

} // namespace

bool frmMVG::Form_Load()
{
    common::pathTable().NifMode = false;
    // Stays 0 during the start; finishStart sets it to 1 near its end.
    common::screenLayout().LayoutBusy = 0;
    const bool started = viewerState().OpenedFromFile ? InitViewerWindow() : InitResultsWindow();
    viewerState().ExitAfterClose = 0;
    if (started)
        common::MoveClearOfTaskbar(this);
    viewerState().BuildupMode = 0;
    return started;
}

bool frmMVG::SetUpResultsWindow()
{
    const common::ScreenLayout& screen = common::screenLayout();
    // A scale of zero or less, as when none has been set, falls back to 1.0.
    m_table = PictureLayoutTable(screen.ScaleX > 0 ? screen.ScaleX : 1.0, screen.ScaleY > 0 ? screen.ScaleY : 1.0);
    // A value here is the message of a failure; an empty optional means success.
    if (const std::optional<std::string> failure = PrepareResultsStart()) {
        closeAfterFailure(*failure);
        return false;
    }
    return true;
}

void frmMVG::closeAfterFailure(const std::string& prompt)
{
    common::BeepMsgBox(prompt, common::MB_OK, common::MB_ICONCRITICAL, common::GetPhrase(kPhraseTitle));
    // Must be set before mnuFileClick, which then closes the window without asking. Item 17 closes
    // a solution opened from a file, item 1 one that was calculated.
    viewerState().CloseWithoutPrompt = -1;
    mnuFileClick(viewerState().OpenedFromFile ? 17 : 1);
}

bool frmMVG::InitResultsWindow()
{
    WaitCursor wait;
    m_status[3]->setText(PhraseText(common::pathTable().Units == 1 ? 37 : 36));
    if (!SetUpResultsWindow())
        return false;
    common::ScaleStatusBar(statusBar());
    common::CentreOnScreen(this);
    // Layout 8 places only the quick-info picture; the others are placed by the call with layout
    // 4, once their rows are loaded.
    ArrangePictures(8);
    SetResultsWindowCaptions();
    common::ReadViewerLabelSettings();
    viewerState().ShowDimensionLabels = common::viewerSettings().ShowDimLabels ? -1 : 0;
    ReadReportStyleSettings();
    setHelpFile();

    ViewerState& state = viewerState();
    FillResultsStartRows();
    if (!LoadStartCells())
        return false;
    {
        Updating updating;
        buildListByDiagram();
    }
    ArrangePictures(4);
    m_panMV->show();
    // Lets the panel and then the window appear before the slower drawing starts.
    QCoreApplication::processEvents();
    show();
    QCoreApplication::processEvents();
    for (int16_t n = 1; n <= state.PictureCount; ++n) {
        DrawPicture(n);
        QCoreApplication::processEvents();
    }
    {
        // Selecting the first picture changes controls, and the Updating scope keeps their
        // handlers from acting on it.
        Updating updating;
        m_currentPicture = 1;
        ShowPictureObjectLabels();
        pictureClick(1);
    }
    m_cmdFormat->setFocus();
    const GkHandle current = FindDiagramOuter(common::ContainerDiagramId(state.CurrentContainer));
    for (int16_t n = 1; n <= state.PictureCount; ++n) {
        // Rows that show diagram 1 take their content flag from the current container. The
        // property says hide, the cell says shown, so it is inverted: 1 gives 0, anything else
        // gives 1.
        if (diagramTable().cell(n, DiagramTable::DiagramId) == 1)
            diagramTable().setCell(n, DiagramTable::ContentShown,
                                   common::GetWordProp(current, common::PropHideContent) != 1 ? 1 : 0);
        ReadLayerBlockFlag(n);
    }
    finishStart();
    if (!common::pathTable().LoadFilePath.empty())
        setWindowTitle(QtText(SolutionCaption(common::pathTable().LoadFilePath)));
    return true;
}

// Each picture's object and its record's defaults; a missing object gives way to
// the current container. An object without its record closes the window (the
// analysis behind it stays open).
bool frmMVG::LoadStartCells()
{
    // The optional carries the name of the object without a record; when it is empty, all rows
    // were loaded.
    const std::optional<std::string> withoutRecord = LoadStartRows();
    if (!withoutRecord)
        return true;
    common::BeepMsgBox("gkStackVariables for " + *withoutRecord + " is missing.", common::MB_OK, common::MB_ICONCRITICAL,
                       common::programTitle());
    viewerState().CloseWithoutPrompt = -1;
    mnuFileClick(viewerState().OpenedFromFile ? 17 : 1);
    return false;
}

// Steps shared by both starts once the pictures are drawn.
void frmMVG::finishStart()
{
    mvCurrentObjectEnv(m_currentPicture);
    toolButton(9)->setEnabled(viewerState().DiagramType != 2);
    mvExtraOptions();
    FillQPanel();
    m_formatSwitch = 0;
    setSwitch(0);
    m_viewChanged = true;
    m_saved = false;
    BuildCustomReportMenu();
    CheckMailClient();
    menuItem("mnuEdit", 1)->setVisible(true);
    m_status[2]->clear();
    common::screenLayout().LayoutBusy = 1;
    SetDisplayOptionBoxes();
    const GkHandle second = FindDiagramOuter(diagramTable().cell(2, DiagramTable::DiagramId));
    // The two loading-sequence items stay visible only if the container of picture 2 has this
    // property set to 1.
    if (common::GetWordProp(second, common::PropSequenceViews) != 1) {
        menuItem("mnuView", 15)->setVisible(false);
        menuItem("mnuView", 16)->setVisible(false);
    }
}

namespace {

// A stored solution's File menu: no way back to an input; a viewer-only start
// also hides the entries that name or change the file.
void showViewerFileMenus(frmMVG& window)
{
    window.toolButton(9)->setVisible(viewerState().DiagramType != 2);
    window.menuItem("mnuFile", 2)->setVisible(false);
    window.menuItem("mnuFile", 1)->setText(PhraseText(690));
    if (viewerState().ViewerOnly) {
        window.setWindowTitle(PhraseText(kPhraseTitle));
        // A viewer-only start shows the plain title and forgets the path; otherwise the caption is
        // built from it.
        common::pathTable().LoadFilePath.clear();
        window.menuItem("mnuFile", 1)->setVisible(false);
        if (QAction* third = window.menuItem("mnuFile", 3))
            third->setVisible(false);
        window.menuItem("mnuBar", 6)->setVisible(false);
        window.toolButton(16)->setVisible(false);
    } else {
        window.setWindowTitle(QtText(SolutionCaption(common::pathTable().LoadFilePath)));
    }
    window.toolButton(1)->setVisible(false);
}

} // namespace

// The start for a stored solution. The secondary-action notice goes up early, so each way out,
// including both failures, has to hide it again.
bool frmMVG::InitViewerWindow()
{
    // A solution opened from a file brings no annotations of an earlier one.
    reports::DeleteAnnotationPool();
    reports::annotationState().KeepAnnotations = 0;
    ::results::ShowSecondaryAction(common::GetPhrase(1762), std::string());
    WaitCursor wait;
    setHelpFile();
    m_status[3]->setText(PhraseText(common::pathTable().Units == 1 ? 37 : 36));
    ViewerState& state = viewerState();
    // Both values are saved before SetUpResultsWindow and used after it, so the stored solution's
    // choice holds whatever the set-up does to the state.
    const int16_t storedType = state.DiagramType, storedContainer = state.CurrentContainer;
    if (!SetUpResultsWindow()) {
        ::results::HideSecondaryAction();
        return false;
    }
    // A container number of 0 or less becomes 1.
    state.CurrentContainer = storedContainer > 0 ? storedContainer : 1;
    state.LoadDetailsOpen = 0;
    state.OrderReportOpen = 0;
    // Hides all seven, including picture 5, which ArrangePictures leaves alone;
    // placeQuickInfoPanel shows that one again.
    for (int i = 1; i <= 7; ++i)
        picture(i)->hide();
    SetResultsWindowCaptions();
    common::ScaleStatusBar(statusBar());
    common::CentreOnScreen(this);
    FillViewerStartRows(storedType);
    if (!LoadStartCells()) {
        ::results::HideSecondaryAction();
        return false;
    }
    showViewerPictures();
    showViewerFileMenus(*this);
    placeQuickInfoPanel();
    finishStart();
    WriteProgramLoaded("0");
    m_cmdFormat->setFocus();
    ::results::HideSecondaryAction();
    return true;
}

// The stored solution's pictures in its layout, each drawn, the first current.
void frmMVG::showViewerPictures()
{
    ViewerState& state = viewerState();
    {
        Updating updating;
        buildListByDiagram();
    }
    show();
    m_viewChanged = true;
    ArrangePictures(state.DiagramType);
    mvExtraOptions();
    common::ReadViewerLabelSettings();
    state.ShowDimensionLabels = common::viewerSettings().ShowDimLabels ? -1 : 0;
    ReadReportStyleSettings();
    for (int16_t n = 1; n <= state.PictureCount; ++n) {
        // Read before the picture is drawn, so the drawing can take the flag into account.
        ReadLayerBlockFlag(n);
        DrawPicture(n);
        QCoreApplication::processEvents();
    }
    // Lasts to the end of the method: setValue emits valueChanged, and the handlers must not take
    // these values for the user's choice.
    Updating updating;
    m_updTruck->setValue(state.CurrentContainer);
    state.CurrentProduct = 1;
    m_updProduct->setValue(1);
    m_currentPicture = 1;
    ShowPictureObjectLabels();
    pictureClick(1);
}

// The quick-info picture in its panel beside the view panels.
void frmMVG::placeQuickInfoPanel()
{
    const QRect quick = m_growth.panelPlace(m_table.slot(19));
    m_panQR->setGeometry(quick);
    // The picture is 3 twips lower than its panel, which leaves a strip free at the bottom.
    picture(5)->setGeometry(0, 0, quick.width(), quick.height() - platform::ui::twipsToPixels(3));
    picture(5)->setBordered(true);
    picture(5)->show();
    m_panQR->show();
    m_panMV->show();
}

void frmMVG::fitToWindow()
{
    const QSize design = platform::ui::twipsToRect(0, 0, 9600, 7200, common::FormScale()).size();
    // A false result means there is nothing to move.
    if (!m_growth.fit(design, size(), m_panDiag->size()))
        return;
    // The panels' places are recorded once, on the first pass, before any shift. Later moves start
    // from these, so shifts don't add up: with a home at 100, shifts of 20 and then 50 give 120
    // and 150, not 170. Entry 0 of m_panView is skipped.
    if (m_panelHomes.empty()) {
        std::vector<QWidget*> panels = {m_panActivate, m_panMV};
        panels.insert(panels.end(), m_panView.begin() + 1, m_panView.end());
        for (QWidget* panel : panels)
            m_panelHomes.emplace_back(panel, panel->pos());
    }
    for (const auto& [panel, home] : m_panelHomes)
        panel->move(home.x() + m_growth.panelShift(), home.y());
    const ViewerState& state = viewerState();
    if (state.PictureCount <= 0 || !isVisible())
        return; // the start lays the pictures out at the grown places
    ArrangePictures(state.DiagramType);
    m_panQR->move(m_growth.panelPlace(m_table.slot(19)).topLeft());
    for (int16_t n = 1; n <= state.PictureCount; ++n)
        redrawAtSize(n);
}

void frmMVG::ArrangePictures(int layout)
{
    // Picture 5 is left out, as it sits in the quick-info panel and keeps its place under the
    // other layouts.
    for (int i : {1, 2, 3, 4, 6, 7}) {
        picture(i)->hide();
        picture(i)->setBordered(false);
    }
    for (int k = 1; k <= PictureLayoutTable::pictureCount(layout); ++k) {
        // Layout 8 maps to picture 5 in the panel, with coordinates relative to that panel; in
        // other layouts slot k belongs to picture k.
        PictureBox* box = picture(layout == 8 ? 5 : k);
        const QRect area =
            layout == 8 ? m_growth.panelPlace(m_table.layoutSlot(layout, k)) : m_growth.place(m_table.layoutSlot(layout, k));
        if (layout == 8) {
            m_panQR->setGeometry(area);
            box->setGeometry(0, 0, area.width(), area.height());
            box->setBordered(true);
            m_panQR->show();
        } else {
            box->setGeometry(area);
        }
        box->show();
    }
    // The loop at the top hid picture 6 too; it is shown again under every layout.
    m_pictures[6]->show();
}

void frmMVG::ApplyLayout()
{
    SetLayoutPrintSelection();
    const int16_t layout = viewerState().DiagramType;
    toolButton(9)->setEnabled(layout != 2);
    ArrangePictures(layout);
    QCoreApplication::processEvents();
    ResetRowsForLayout();
    // Ends any updating state outright rather than through a scope, so handlers react again from
    // here on.
    ControlsUpdating() = 0;
}

void frmMVG::ReadReportStyleSettings()
{
    // Mode and item number differ: mode 1 ticks item 1, mode 2 ticks item 3, and any other value,
    // such as 0, ticks item 2.
    const int16_t mode = common::viewerSettings().LoadProductChoice;
    menuItem("mnuLabel", 1)->setChecked(mode == 1);
    menuItem("mnuLabel", 3)->setChecked(mode == 2);
    menuItem("mnuLabel", 2)->setChecked(mode != 1 && mode != 2);
    ReadReportSettings();
    menuItem("mnuRPTStyle", 1)->setChecked(viewerState().ReportStyle == 1);
    menuItem("mnuRPTStyle", 2)->setChecked(viewerState().ReportStyle == 2);
}

void frmMVG::mvExtraOptions()
{
    const PanelLabelSetting setting = ReadPanelLabelSetting();
    QAction* panelLabel = menuItem("mnuView", 2);
    // When the label is not offered the item is hidden and its tick left as it is.
    if (!setting.offered)
        panelLabel->setVisible(false);
    else
        panelLabel->setChecked(setting.on);
    const int16_t column = common::ReadDescColumn();
    menuItem("mnuDesc", 1)->setChecked(column == 1);
    menuItem("mnuDesc", 2)->setChecked(column == 2);
}

void frmMVG::SetDisplayOptionBoxes()
{
    Updating updating;
    const GkHandle first = FindDiagramOuter(1);
    m_checks["chkCF"]->setChecked(common::GetWordProp(first, PropShowControlFace) == 1);
    m_checks["chklabel"]->setChecked(common::GetWordProp(first, PropShowLabels) == 1);
    // The property selects one of two colour options: 1 checks the second button, any other value
    // the first.
    m_optColour[common::GetWordProp(first, PropColorMode) == 1 ? 2 : 1]->setChecked(true);
}

} // namespace results
