// The results window's build-up and side views: the current container four times
// in layout 6, built up to a quarter, half, three quarters and all of its
// placements or seen from its four sides, the way back to the standard pictures
// of layout 4, and the step panel that steps one picture through its build-up.

#include "results/frmmvg.h"

#include "windowguards.h"

#include "results/buildupviews.h"
#include "results/loadcounts.h"
#include "results/picturebox.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"

#include "common/diagrams.h"
#include "common/phrases.h"
#include "common/screenmode.h"

#include <platform/placement.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>


namespace results {

namespace {

// Gives the pictures new contents by rewriting their rows in the diagram table and drawing them
// again. Both special views end any stepping, save the picture choices, switch the layout, put the
// current container in each row and then set what differs in pictures 1 to 4. RestoreViews feeds
// the saved choices back into rows 1 and 2. The stepper works on the current picture alone and
// locks other controls until it is closed, so a layout change has to close it first.
constexpr int kBuildUpLayout = 6, kStandardLayout = 4;
// Indexed by picture number, which starts at 1: picture 1 gets 0.25, picture 4 gets 1.0, and entry
// 0 only fills the gap.
constexpr double kBuildUpFractions[5] = {0, 0.25, 0.5, 0.75, 1.0};

void setCell(int16_t picture, int c, int32_t value)
{
    diagramTable().setCell(picture, c, value);
}

int32_t currentContainerId()
{
    return common::ContainerDiagramId(viewerState().CurrentContainer);
}

} // namespace

void frmMVG::wireBuildUp()
{
    m_stepPanel->stepped = [this](int16_t button) { CmdSSClick(button); };
    m_stepPanel->closed = [this] { CmdCloseClick(); };
    m_stepPanel->cancelled = [this] { cmdCancelClick(); };
    for (int i = 1; i <= 2; ++i) {
        wireAction(menuItem("mnuBuild", i), [this, i] { mnuBuildClick(i); });
        wireAction(menuItem("mnuBV", i), [this, i] { mnuBVClick(i); });
        wireAction(menuItem("mnuSides", i), [this, i] { mnuSidesClick(i); });
    }
    for (int i : {1, 2, 4, 5, 6, 7})
        wireAction(menuItem("mnuSV", i), [this, i] { mnuSVClick(i); });
}

// Must run before DiagramType changes, while the rows still hold the choices that RestoreViews
// will need.
void frmMVG::saveStandardPictures()
{
    endStepperOnLayoutChange();
    m_savedPictureChoices = SaveStandardPictureChoices();
}

// Needs the new layout in place, because PictureCount sets how many rows are filled. The cells are
// written before the two update calls for that row, and ViewMode 1 is a starting value that the
// side views overwrite.
void frmMVG::showCurrentContainerEverywhere()
{
    for (int16_t n = 1; n <= viewerState().PictureCount; ++n) {
        setCell(n, DiagramTable::DiagramId, currentContainerId());
        setCell(n, DiagramTable::ViewMode, 1);
        mvDTUpdate(n);
        mvCurrentObjectEnv(n);
    }
}

void frmMVG::ShowBuildUpViews()
{
    WaitCursor wait;
    saveStandardPictures();
    ViewerState& state = viewerState();
    // When the side views are already up, the layout is kept and only the rows change.
    if (state.DiagramType != kBuildUpLayout) {
        state.DiagramType = kBuildUpLayout;
        ApplyLayout();
    }
    state.iPRNSEL = 9;
    // 1 stands for the build-up views, 2 for the side views and 0 for the standard pictures.
    state.BuildupMode = 1;
    showCurrentContainerEverywhere();
    const int32_t total = GetNumInnersIfContainer(FindDiagramOuter(currentContainerId()));
    // The limit of 4 keeps n inside kBuildUpFractions, whatever PictureCount is.
    for (int16_t n = 1; n <= state.PictureCount && n <= 4; ++n) {
        SetBuildUpViewRow(n, total, kBuildUpFractions[n]);
        DrawPicture(n);
    }
    pictureClick(1);
}

void frmMVG::ShowAllSideViews()
{
    WaitCursor wait;
    saveStandardPictures();
    ViewerState& state = viewerState();
    state.DiagramType = kBuildUpLayout;
    ApplyLayout();
    showCurrentContainerEverywhere();
    state.BuildupMode = 2;
    for (int16_t n = 1; n <= state.PictureCount && n <= 4; ++n) {
        // Pictures 1 to 4 get view modes 22 to 25, the same four that mnuSVClick gives a single
        // picture. This has to follow showCurrentContainerEverywhere, which sets the mode to 1.
        setCell(n, DiagramTable::ViewMode, 21 + n);
        DrawPicture(n);
    }
    pictureClick(1);
}

void frmMVG::RestoreViews()
{
    ViewerState& state = viewerState();
    // In the standard layout there is nothing to bring back, and the saved choices are left
    // unused.
    if (state.DiagramType == kStandardLayout)
        return;
    WaitCursor wait;
    // Closing the stepper first unlocks the pictures while the old PictureCount still holds.
    endStepperOnLayoutChange();
    state.DiagramType = kStandardLayout;
    ApplyLayout();
    state.iPRNSEL = 10;
    state.BuildupMode = 0;
    for (int16_t n = 1; n <= 2; ++n) {
        RestoreStandardPictureRow(n, m_savedPictureChoices);
        mvDTUpdate(n);
        mvCurrentObjectEnv(n);
        DrawPicture(n);
    }
    pictureClick(1);
}

void frmMVG::mnuBuildClick(int index)
{
    if (index == 1)
        ShowBuildUpViews();
    else if (index == 2)
        RestoreViews();
}

void frmMVG::mnuBVClick(int index)
{
    mnuBuildClick(index == 1 ? 1 : 2);
}

void frmMVG::mnuSidesClick(int index)
{
    if (index == 1)
        ShowAllSideViews();
    else if (index == 2)
        RestoreViews();
}

// Items 1 and 2 act as the Sides items. Items 4 to 7 turn the current picture alone to one side:
// item 4 gives view mode 22, item 7 gives 25. Other numbers do nothing.
void frmMVG::mnuSVClick(int index)
{
    if (index == 1 || index == 2) {
        mnuSidesClick(index);
        return;
    }
    if (index < 4 || index > 7)
        return;
    // Taken before drawing, so that the same picture is clicked again afterwards.
    const int16_t n = m_currentPicture;
    SetViewAndDraw(static_cast<int16_t>(index + 18));
    pictureClick(n);
}

// Keeps the user on one picture while it is stepped. The current picture is skipped both when
// locking and when unlocking, so m_currentPicture must be the same at both calls.
void frmMVG::setStepperLock(bool locked)
{
    for (const char* name : {"CmdFP", "cmdFO", "CmdSummary", "CmdOR", "cmdRot", "cmdCP"})
        m_commands[name]->setEnabled(!locked);
    m_cmdFormat->setEnabled(!locked);
    toolbar()->setEnabled(!locked);
    for (int16_t n = 1; n <= viewerState().PictureCount && n <= 4; ++n)
        if (n != m_currentPicture)
            picture(n)->setEnabled(!locked);
}

// A step panel left open would keep pictures of the old layout disabled.
void frmMVG::endStepperOnLayoutChange()
{
    // isVisibleTo asks whether the panel would show within this window, so an open panel counts
    // even while the window itself is hidden.
    if (m_panView[2]->isVisibleTo(this))
        CmdCloseClick();
}

// The view mode is stored before the first step, because that step already draws the picture with
// it.
void frmMVG::StartBuildUpStepper(int16_t viewMode)
{
    setCell(m_currentPicture, DiagramTable::ViewMode, viewMode);
    setStepperLock(true);
    m_panView[2]->show();
    m_panView[2]->raise();
    CmdSSClick(1);
}

// StepPictureBuildUp runs before DrawPicture, so the caption and the picture show the same step.
void frmMVG::CmdSSClick(int16_t button)
{
    m_stepPanel->setCaption(QtText(BuildUpStepCaption(StepPictureBuildUp(m_currentPicture, button))));
    DrawPicture(m_currentPicture);
}

void frmMVG::CmdCloseClick()
{
    setStepperLock(false);
    m_panView[2]->hide();
}

void frmMVG::cmdCancelClick()
{
    CmdCloseClick();
    setCell(m_currentPicture, DiagramTable::SequenceStop, 1);
    DrawPicture(m_currentPicture);
    // The corner view is chosen as the user would choose it, so it takes effect.
    if (m_views->count() == 0)
        return;
    // Qt sends currentRowChanged only when the row really changes. With row 0 already current,
    // setCurrentRow would do nothing, so the handler is called directly; otherwise the signal
    // reaches it.
    if (m_views->currentRow() == 0)
        viewListChosen(0);
    else
        m_views->setCurrentRow(0);
}

} // namespace results
