// The results window's view options: the option boxes of the fourth view panel
// (wrap, content, layers, axles, container contents), Show All, the dimension
// label mode and the View menu's own items. Each writes into the kernel objects
// the pictures show or into the window's state, then the pictures concerned are
// drawn again.

#include "results/frmmvg.h"

#include "windowguards.h"

#include "results/frmmis.h"
#include "results/pictureoptions.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"
#include "results/viewsetup.h"

#include "calc/vehicleforms.h"

#include "common/cqueryobject.h"
#include "common/dialogflag.h"
#include "common/pathtable.h"
#include "common/viewersettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>

namespace results {

namespace {

// Carries out the view options: a box or menu item changes the kernel objects or the window's
// state, then the pictures are redrawn. How much is redrawn depends on the option: wrap, layers,
// labels and Show All redraw all pictures, the content box those that draw contents, and the axle
// and container-content boxes those that show containers. Most handlers look up the object through
// the diagram id in the current picture's row, while the axle and container-content boxes go to
// picture 2.
int32_t cell(int16_t picture, int c)
{
    return diagramTable().cell(picture, c);
}

} // namespace

void frmMVG::wireOptions()
{
    const std::pair<const char*, void (frmMVG::*)(bool)> boxes[] = {
        {"chk3sw", &frmMVG::chk3swClick},   {"chk3sContent", &frmMVG::chk3sContentClick},
        {"chk3SL", &frmMVG::chk3SLClick},   {"chkAxle", &frmMVG::chkAxleClick},
        {"chkSCFlag", &frmMVG::chkSCFlagClick},
    };
    // Clicks only: the window's own ticking of a box is no choice of the user's.
    for (const auto& box : boxes) {
        // The member pointer is copied into the lambda, since the connection outlives the local
        // array that box refers to.
        const auto handler = box.second;
        connect(m_checks[box.first], &QCheckBox::clicked, this, [this, handler](bool ticked) { (this->*handler)(ticked); });
    }
    m_checks["chkSCFlag"]->hide();
    for (int i = 1; i <= 2; ++i)
        wireAction(menuItem("mnuShowAll", i), [this, i] { mnuShowAllClick(i); });
    for (int i = 1; i <= 3; ++i)
        wireAction(menuItem("mnuLabel", i), [this, i] { mnuLabelClick(i); });
    // The item ticks itself as it is chosen.
    wireAction(menuItem("mnuView", 2), [this] { applyPanelLabel(); });
    wireAction(menuItem("mnuView", 6), [this] { reviewNameAndCode(); });
    wireAction(menuItem("mnuView", 7), [this] { setDecimalPlaces(); });
    wireAction(menuItem("mnuView", 14), [this] { showStoredAxleInfo(); });
}

void frmMVG::redrawContainers()
{
    WaitCursor wait;
    for (int16_t n = 1; n <= viewerState().PictureCount; ++n) {
        if (!common::cQueryObject::IsContainerType(cell(n, DiagramTable::DiagramId)))
            continue;
        DrawPicture(n);
        // Lets each finished picture appear before the next is drawn, rather than all of them at
        // the end.
        QCoreApplication::processEvents();
    }
}

void frmMVG::chk3swClick(bool ticked)
{
    if (ControlsUpdating())
        return;
    m_viewChanged = true;
    // The wrap is set on the object of the current picture, yet all pictures are drawn again, not
    // just this one.
    SetPackageWrap(cell(m_currentPicture, DiagramTable::DiagramId), ticked);
    redrawAllPictures();
}

void frmMVG::chk3sContentClick(bool ticked)
{
    if (ControlsUpdating())
        return;
    m_viewChanged = true;
    // The setting is stored for the current picture before the loop, so the redraw already uses
    // it.
    SetContentShown(m_currentPicture, ticked);
    WaitCursor wait;
    for (int16_t n = 1; n <= viewerState().PictureCount; ++n) {
        if (!DrawsContents(cell(n, DiagramTable::DiagramId)))
            continue;
        DrawPicture(n);
        QCoreApplication::processEvents();
    }
}

void frmMVG::chk3SLClick(bool ticked)
{
    // A false result means there is nothing to redraw.
    if (SetLayersShown(m_currentPicture, ticked))
        redrawAllPictures();
}

void frmMVG::chkAxleClick(bool ticked)
{
    changeSecondPictureContainer([ticked](GkHandle container) { SetAxlesShown(container, ticked); });
}

void frmMVG::chkSCFlagClick(bool ticked)
{
    changeSecondPictureContainer([ticked](GkHandle container) { SetContainerContentShown(container, ticked); });
}

// The axle and container-content boxes act on the container of picture 2 only.
void frmMVG::changeSecondPictureContainer(const std::function<void(GkHandle)>& change)
{
    // The change runs only with a real container handle, so the callbacks passed in need no test
    // for 0 of their own.
    if (ControlsUpdating())
        return;
    const GkHandle container = SecondPictureContainer();
    if (container == 0)
        return;
    WaitCursor wait;
    change(container);
    redrawContainers();
}

void frmMVG::mnuShowAllClick(int index)
{
    // Item 1 switches the contents on; item 2 switches them off.
    const bool on = index == 1;
    ShowAllBoxContents(on);
    ShowCurrentContainerContent(on);
    redrawAllPictures();
}

void frmMVG::mnuLabelClick(int index)
{
    if (index < 1 || index > 3)
        return;
    for (int i = 1; i <= 3; ++i)
        menuItem("mnuLabel", i)->setChecked(i == index);
    // The stored mode is not the item's number, hence the conversion: at start, mode 2 ticks item
    // 3, and a mode other than 1 or 2 ticks item 2.
    common::viewerSettings().LoadProductChoice = LabelModeOfItem(index);
    redrawAllPictures();
}

void frmMVG::mnuViewClick(int index)
{
    switch (index) {
    case 2:
        // Chosen from the menu, the item has already ticked itself; called from code it has not,
        // so it is toggled here before applyPanelLabel reads its state.
        menuItem("mnuView", 2)->toggle();
        applyPanelLabel();
        break;
    case 6: reviewNameAndCode(); break;
    case 7: setDecimalPlaces(); break;
    case 14: showStoredAxleInfo(); break;
    case 16: openLoadingSequence(); break;
    default: break;
    }
}

void frmMVG::applyPanelLabel()
{
    // The flag is kept as -1 for on and 0 for off.
    viewerState().ShowPanelLabel = menuItem("mnuView", 2)->isChecked() ? -1 : 0;
    redrawAllPictures();
}

void frmMVG::reviewNameAndCode()
{
    // The package-name field belongs to products only.
    const bool product = common::cQueryObject::IsProduct(cell(m_currentPicture, DiagramTable::DiagramId));
    // The mode tells the dialog which fields to offer, so it must be set before openInputDialog
    // passes it on.
    viewerState().InputDialogMode = product ? 3 : 4;
    openInputDialog();
    activateWindow();
}

void frmMVG::setDecimalPlaces()
{
    {
        WaitCursor wait;
        viewerState().InputDialogMode = 2;
        openInputDialog();
    }
    // The mode is read again after the dialog: it went in as 2, and if it comes back as 0 the
    // pictures are not redrawn. The panel is refilled in both cases.
    if (viewerState().InputDialogMode != 0)
        redrawAllPictures();
    FillQPanel();
    activateWindow();
}

void frmMVG::openInputDialog()
{
    const int32_t id = cell(m_currentPicture, DiagramTable::DiagramId);
    // Objects other than products pass 0 in place of a package handle.
    const GkHandle package = common::cQueryObject::IsProduct(id) ? FindDiagramOuter(id) : 0;
    ShowInputDialog(viewerState().InputDialogMode, package, this);
}

void frmMVG::showStoredAxleInfo()
{
    const std::string helpFile = common::programHelpFile();
    // Cleared before the form opens, so that a value other than 0 afterwards comes from the form;
    // with 0 nothing is redrawn.
    common::DialogFlag() = 0;
    calc::ShowAxleForm(this, 3, std::string(), std::string());
    if (common::DialogFlag() == 0)
        return;
    common::programHelpFile() = helpFile;
    redrawContainers();
    Updating updating;
    // The box is wired to clicked, which setChecked does not emit, so ticking it here does not run
    // chkAxleClick.
    m_checks["chkAxle"]->setChecked(true);
}

} // namespace results
