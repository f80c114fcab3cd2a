// The results window's view options: the option boxes of the fourth view panel
// (wrap, content, layers, axles, container contents), Show All, the dimension
// label mode and the View menu's own items. Each writes into the kernel objects
// the pictures show or into the window's state, then the pictures concerned are
// drawn again.

#include "results/frmmvg.h"

#include "windowguards.h"

#include "results/frmmis.h"
#include "results/loadcounts.h"
#include "results/outertree.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"
#include "results/viewsetup.h"

#include "calc/vehicleforms.h"

#include "common/cqueryobject.h"
#include "common/diagrams.h"
#include "common/dialogflag.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "common/viewersettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>

namespace results {

namespace {

constexpr int kProductNumbers = 200;

int32_t cell(int16_t picture, int c)
{
    return diagramTable().cell(picture, c);
}

common::cQueryObject query()
{
    return common::cQueryObject(FindDiagramOuter);
}

// The container picture 2 shows; 0 when it shows something else.
GkHandle secondPictureContainer()
{
    const int32_t id = cell(2, DiagramTable::DiagramId);
    return common::cQueryObject::IsContainerType(id) ? FindDiagramOuter(id) : 0;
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
        QCoreApplication::processEvents();
    }
}

void frmMVG::chk3swClick(bool ticked)
{
    if (ControlsUpdating())
        return;
    m_viewChanged = true;
    const int32_t id = cell(m_currentPicture, DiagramTable::DiagramId);
    if (const GkHandle outer = FindDiagramOuter(id); outer != 0) {
        if (!ticked) {
            common::SetWordProp(outer, common::PropWrap, 0);
            common::RemoveProp(outer, common::PropWrapPalletLoad);
        } else if (query().IsPalletLoadType(id)) {
            common::SetWordProp(outer, common::PropWrap, HasPalletBase(outer) == -1 ? 2 : 1);
            common::SetWordProp(outer, common::PropWrapPalletLoad, 1);
        } else {
            common::SetWordProp(outer, common::PropWrap, 1);
            common::SetWordProp(outer, common::PropWrapPalletLoad, 0);
        }
    }
    redrawAllPictures();
}

void frmMVG::chk3sContentClick(bool ticked)
{
    if (ControlsUpdating())
        return;
    m_viewChanged = true;
    const int16_t shown = ticked ? 1 : 0;
    const int32_t id = cell(m_currentPicture, DiagramTable::DiagramId);
    if (const GkHandle outer = FindDiagramOuter(id); outer != 0)
        common::SetWordProp(outer, common::PropShowContent, shown);
    const int16_t count = viewerState().PictureCount;
    for (int16_t n = 1; n <= count; ++n)
        if (n == m_currentPicture || cell(n, DiagramTable::DiagramId) == id)
            diagramTable().setCell(n, DiagramTable::ContentShown, shown);
    WaitCursor wait;
    for (int16_t n = 1; n <= count; ++n) {
        const int32_t shownId = cell(n, DiagramTable::DiagramId);
        const bool boxProduct = common::cQueryObject::IsProduct(shownId) && query().IsBoxType(shownId);
        if (!boxProduct && !common::cQueryObject::IsContainerType(shownId))
            continue;
        DrawPicture(n);
        QCoreApplication::processEvents();
    }
}

void frmMVG::chk3SLClick(bool ticked)
{
    const int32_t id = cell(m_currentPicture, DiagramTable::DiagramId);
    if (!query().IsSchPalletLoad(id))
        return;
    const GkHandle outer = FindDiagramOuter(id);
    const GkHandle block = common::FindOuterByKey("nqLayerBlock" + std::to_string(ProductOrdinal(outer)));
    if (block > 0) {
        // The block's own faces give way to its layers.
        common::SetWordProp(block, common::PropShowFaces, ticked ? 0 : 1);
        diagramTable().setCell(m_currentPicture, DiagramTable::LayersShown, ticked ? 1 : 0);
    }
    redrawAllPictures();
}

void frmMVG::chkAxleClick(bool ticked)
{
    changeSecondPictureContainer([ticked](GkHandle container) {
        if (ticked)
            common::SetWordProp(container, common::PropShowAxles, 1);
        else
            common::RemoveProp(container, common::PropShowAxles);
    });
}

void frmMVG::chkSCFlagClick(bool ticked)
{
    changeSecondPictureContainer(
        [ticked](GkHandle container) { common::SetWordProp(container, common::PropHideContent, ticked ? 0 : 1); });
}

// The axle and container-content boxes act on the container of picture 2 only.
void frmMVG::changeSecondPictureContainer(const std::function<void(GkHandle)>& change)
{
    if (ControlsUpdating())
        return;
    const GkHandle container = secondPictureContainer();
    if (container == 0)
        return;
    WaitCursor wait;
    change(container);
    redrawContainers();
}

void frmMVG::mnuShowAllClick(int index)
{
    const bool on = index == 1;
    ShowAllContents(on);
    SetContainerContentHidden(on);
    redrawAllPictures();
}

void frmMVG::ShowAllContents(bool on)
{
    for (int p = 1; p <= kProductNumbers; ++p) {
        const GkHandle outer = FindDiagramOuter(common::ProductDiagramId(p));
        if (outer == 0 || !common::cQueryObject::IsBoxTypeByHnd(outer) || GkOuterGetNumInners(outer) < 1)
            continue;
        common::SetWordProp(outer, common::PropShowContent, on ? 1 : 0);
    }
}

void frmMVG::SetContainerContentHidden(bool on)
{
    const GkHandle container = FindDiagramOuter(common::ContainerDiagramId(viewerState().CurrentContainer));
    if (container != 0)
        common::SetWordProp(container, common::PropHideContent, on ? 0 : 1);
}

void frmMVG::mnuLabelClick(int index)
{
    static constexpr int16_t kModes[4] = {0, 1, 0, 2};
    if (index < 1 || index > 3)
        return;
    for (int i = 1; i <= 3; ++i)
        menuItem("mnuLabel", i)->setChecked(i == index);
    common::viewerSettings().LoadProductChoice = kModes[index];
    redrawAllPictures();
}

void frmMVG::mnuViewClick(int index)
{
    switch (index) {
    case 2:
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
    viewerState().ShowPanelLabel = menuItem("mnuView", 2)->isChecked() ? -1 : 0;
    redrawAllPictures();
}

void frmMVG::reviewNameAndCode()
{
    // The package-name field belongs to products only.
    const bool product = common::cQueryObject::IsProduct(cell(m_currentPicture, DiagramTable::DiagramId));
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
    if (viewerState().InputDialogMode != 0)
        redrawAllPictures();
    FillQPanel();
    activateWindow();
}

void frmMVG::openInputDialog()
{
    const int32_t id = cell(m_currentPicture, DiagramTable::DiagramId);
    const GkHandle package = common::cQueryObject::IsProduct(id) ? FindDiagramOuter(id) : 0;
    ShowInputDialog(viewerState().InputDialogMode, package, this);
}

void frmMVG::showStoredAxleInfo()
{
    const std::string helpFile = common::programHelpFile();
    common::DialogFlag() = 0;
    calc::ShowAxleForm(this, 3, std::string(), std::string());
    if (common::DialogFlag() == 0)
        return;
    common::programHelpFile() = helpFile;
    redrawContainers();
    Updating updating;
    m_checks["chkAxle"]->setChecked(true);
}

} // namespace results
