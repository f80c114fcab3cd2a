// Quarter turns of the current picture's corner view about the vertical axis.

#include "results/frmmvg.h"

#include "windowguards.h"

#include "results/containerfaces.h"
#include "results/outertree.h"
#include "results/picturebox.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"
#include "results/viewertables.h"
#include "results/viewsetup.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>

namespace results {

void frmMVG::wireRotation()
{
    for (int i = 1; i <= 4; ++i) {
        connect(m_opt3Rot[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Opt3RotClick(static_cast<int16_t>(i));
        });
        wireAction(menuItem("mnuRotate", i), [this, i] {
            QRadioButton* option = m_opt3Rot[static_cast<std::size_t>(i)];
            if (option->isChecked())
                Opt3RotClick(static_cast<int16_t>(i));
            else
                option->setChecked(true);
        });
    }
}

void frmMVG::Opt3RotClick(int16_t index)
{
    if (ControlsUpdating() || !m_opt3Rot[static_cast<std::size_t>(index)]->isChecked())
        return;
    WaitCursor wait;
    DiagramTable& table = diagramTable();
    const int16_t n = m_currentPicture;
    const bool buildUp = table.cell(n, DiagramTable::ViewMode) == 3;
    if (!buildUp)
        table.setCell(n, DiagramTable::ViewMode, 1);
    table.setCell(n, DiagramTable::ViewOrientation, QuarterTurnOrientation(0, static_cast<int16_t>(index - 1)));
    m_viewChanged = true;
    if (buildUp)
        RotateBuildUpPicture(n);
    else
        rotatePicture(n);
}

void frmMVG::rotatePicture(int16_t n)
{
    ClearDiagramTempOuters(n);
    DiagramTable& table = diagramTable();
    const int32_t id = table.cell(n, DiagramTable::DiagramId);
    const int16_t mode = static_cast<int16_t>(table.cell(n, DiagramTable::ViewMode));
    if (mode >= 4 && mode <= 9)
        return;
    const GkHandle outer = FindDiagramOuter(id);
    if (outer <= 0) {
        missingObject(id);
        return;
    }
    const std::string key = "nqContextP" + std::to_string(n);
    if (const GkHandle old = GkLoadFindContextByString(common::currentLoad(), key.c_str(), common::PropKey); old > 0)
        common::LastKernelStatus() = GkLoadDeleteContext(old);
    PictureBox* box = picture(n);
    const QSize size = box->contentsRect().size();
    const common::PictureArea area =
        common::PictureMargins(static_cast<int16_t>(size.width()), static_cast<int16_t>(size.height()), 0);
    if (mode < 22 || mode > 25)
        OpenVehicleTowardsViewer(id, outer);
    const GkHandle context = common::NewDiagramContext(outer, key, area.width, area.height, area.left, area.top);
    ApplyViewMode(mode, context, n);
    const int16_t orientation = static_cast<int16_t>(table.cell(n, DiagramTable::ViewOrientation));
    common::SetWordProp(context, common::PropViewOrientation, orientation);
    if (viewerState().ShowPanelLabel)
        common::SetStringProp(context, common::PropPanelNumber, " " + std::to_string(n));
    if (mode >= 10 && mode <= 12) {
        common::SetWordProp(context, common::PropWrap, 0);
        Updating updating;
        m_checks["chk3sw"]->setChecked(false);
        table.setCell(n, DiagramTable::WrapOn, 0);
    }
    const GkHandle labelled = mode == 11 ? common::FindOuterByKey("nqMSLoad" + std::to_string(n)) : outer;
    if (viewerState().ShowDimensionLabels)
        SetDiagramDimensionLabels(context, labelled, id, orientation, "11111");
    drawTurned(n, context, id);
}

void frmMVG::drawTurned(int16_t n, GkHandle context, int32_t id)
{
    if (viewerState().FastPrintSwitch && (id == 1 || id == 2))
        common::SetWordProp(context, common::PropDrawingFactor, 10);
    picture(n)->drawWith([&](GkDevice device) {
        common::LastKernelStatus() = GkLoadDraw(common::currentLoad(), context, device, 0);
    });
}

void frmMVG::RotateBuildUpPicture(int16_t n)
{
    const std::string key = "nqContextP" + std::to_string(n);
    const GkHandle context = GkLoadFindContextByString(common::currentLoad(), key.c_str(), common::PropKey);
    if (context <= 0) {
        QApplication::restoreOverrideCursor();
        common::BeepMsgBox("No Picture holder foundl! Will skip rotationg", common::MB_OK, common::MB_ICONINFORMATION,
                           common::GetPhrase(3845));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    DiagramTable& table = diagramTable();
    const int32_t id = table.cell(n, DiagramTable::DiagramId);
    const int16_t orientation = static_cast<int16_t>(table.cell(n, DiagramTable::ViewOrientation));
    common::SetWordProp(context, common::PropViewOrientation, orientation);
    if (viewerState().ShowDimensionLabels)
        SetDiagramDimensionLabels(context, GkContextGetFocusOuter(context), id, orientation, "11111");
    drawTurned(n, context, id);
}

} // namespace results
