/*
 * Draws numbered pictures into boxes, taking diagram id, view mode and orientation from the shared
 * diagram table. A picture's kernel context is stored in the current load under a key built from
 * its number, which is how later calls find it again. A fresh drawing or a rotation deletes that
 * context and builds a new one, while a resize or a build-up rotation changes the existing one and
 * redraws it. Report contexts use separate keys, and the quick info picture is a text report with
 * no context.
 */
#include "results/picturedrawing.h"

#include "results/containerfaces.h"
#include "results/outertree.h"
#include "results/picturebox.h"
#include "results/quickinfo.h"
#include "results/storedsolution.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"
#include "results/viewsetup.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/screenmode.h"

#include <QFontMetrics>

#include <algorithm>
#include <string>

namespace results {

namespace {

int32_t cell(int16_t picture, int c)
{
    return diagramTable().cell(picture, c);
}

void setCell(int16_t picture, int c, int32_t value)
{
    diagramTable().setCell(picture, c, value);
}

// Picture 2 gets the key "nqContextP2". Creation, lookup and deletion all go through this one
// function, so they stay in step.
std::string contextKey(int16_t picture)
{
    return "nqContextP" + std::to_string(picture);
}

// Folds negative lookup results into 0, so callers need to test for just one "not found" value.
GkHandle contextOf(int16_t picture)
{
    const GkHandle context =
        GkLoadFindContextByString(common::currentLoad(), contextKey(picture).c_str(), common::PropKey);
    return context > 0 ? context : 0;
}

// Runs before a new context is made under the same key, so that later lookups cannot meet the
// outdated one. A picture without a context is left alone.
void deleteContextOf(int16_t picture)
{
    if (const GkHandle old = contextOf(picture); old > 0)
        common::LastKernelStatus() = GkLoadDeleteContext(old);
}

// Subtracting 22 from such a mode gives the side number, 0 to 3.
bool sideView(int16_t mode)
{
    return mode >= 22 && mode <= 25;
}

void drawContext(PictureBox& box, GkHandle context)
{
    box.drawWith(
        [&](GkDevice device) { common::LastKernelStatus() = GkLoadDraw(common::currentLoad(), context, device, 0); });
}

// Measures inside the frame, so switching the border on or off changes the area a picture gets.
common::PictureArea areaOf(const PictureBox& box, int16_t palletBase)
{
    const QSize size = box.contentsRect().size();
    return common::PictureMargins(static_cast<int16_t>(size.width()), static_cast<int16_t>(size.height()), palletBase);
}

// The captions a context shows: the build-up's progress or the side's name, and
// the picture's number when the panel labels are on.
void setCaptions(GkHandle context, int16_t n, int16_t mode)
{
    // DrawDiagramPicture zeroes this cell for modes other than 3, so the build-up caption and the
    // side name, which share one property, are not both written.
    if (cell(n, DiagramTable::BuildupCaption) == 1) {
        common::SetWordProp(context, common::PropCaptionPlace, 1);
        common::SetStringProp(context, common::PropCaptionText,
                              BuildUpCaption(cell(n, DiagramTable::Percent), cell(n, DiagramTable::ItemsShown),
                                             cell(n, DiagramTable::BuildupTotal)));
    }
    if (sideView(mode)) {
        common::SetWordProp(context, common::PropCaptionPlace, 1);
        // The phrases follow the side order: mode 22 takes phrase 2635 and mode 25 takes 2638.
        common::SetStringProp(context, common::PropCaptionText, common::GetPhrase(2635 + mode - 22));
    }
    if (viewerState().ShowPanelLabel)
        common::SetStringProp(context, common::PropPanelNumber, " " + std::to_string(n));
}

// The context of picture n made for its view, its captions set.
GkHandle newViewContext(int16_t n, int16_t mode, int32_t id, GkHandle outer, const common::PictureArea& area)
{
    // These settings go on the outer itself, not on the context, and are made before the context
    // is created from it.
    if (sideView(mode))
        SetSideFaceFlags(outer, static_cast<int16_t>(mode - 22), true);
    else
        OpenVehicleTowardsViewer(id, outer);
    const GkHandle context = common::NewDiagramContext(outer, contextKey(n), area.width, area.height, area.left, area.top);
    // Mode 21 skips this step; its view is worked out by InvertContent in finishDrawing.
    if (mode != 21)
        ApplyViewMode(mode, context, n);
    setCaptions(context, n, mode);
    return context;
}

// Records the change in three places: the context about to be drawn, the table that later calls
// read, and the result that tells the caller.
void clearWrap(GkHandle context, int16_t n, PictureDrawn& drawn)
{
    common::SetWordProp(context, common::PropWrap, 0);
    setCell(n, DiagramTable::WrapOn, 0);
    drawn.wrapCleared = true;
}

// The dimension labels of a drawn view, the inverted content's work and the fast
// print's coarser drawing, then the drawing.
void finishDrawing(int16_t n, GkHandle context, GkHandle outer, PictureDrawn& drawn, PictureBox& box,
                   PictureBox& scratch)
{
    const int16_t mode = drawn.viewMode;
    const int32_t id = drawn.diagramId;
    // In mode 11 the labels describe a separate outer, found by a key with the picture number,
    // instead of the diagram's own.
    const GkHandle labelled = mode == 11 ? common::FindOuterByKey("nqMSLoad" + std::to_string(n)) : outer;
    if (viewerState().ShowDimensionLabels) {
        if (!sideView(mode))
            SetDiagramDimensionLabels(context, labelled, id, drawn.angle, "11111");
        else
            SetSideDimensionLabel(context, labelled, id, static_cast<int16_t>(mode - 22), "11111");
    }
    // InvertContent works on a device of the scratch box, so its intermediate drawing does not
    // land in the visible box. It has to run before the final drawContext.
    if (mode == 21)
        scratch.drawWith([&](GkDevice work) { InvertContent(context, n, work); });
    if (viewerState().FastPrintSwitch && id == 1)
        common::SetWordProp(context, common::PropDrawingFactor, 10);
    drawContext(box, context);
}

} // namespace

// Draws picture n from its table row. An early return leaves the result kind at its default, with
// only the fields known by then filled in, so callers must check it before using the rest.
PictureDrawn DrawDiagramPicture(int16_t n, PictureBox& box, PictureBox& scratch)
{
    PictureDrawn drawn;
    ClearDiagramTempOuters(n);
    drawn.diagramId = cell(n, DiagramTable::DiagramId);
    const int16_t mode = static_cast<int16_t>(cell(n, DiagramTable::ViewMode));
    drawn.viewMode = mode;
    if (mode != 3)
        setCell(n, DiagramTable::BuildupCaption, 0);
    // Mode 13 draws nothing here: the box keeps its image, and the stored orientation and context
    // stay untouched.
    if (mode == 13)
        return drawn;
    // A fresh drawing starts unrotated. The reset happens even if the outer then turns out to be
    // missing, and rotationReset reports it.
    setCell(n, DiagramTable::ViewOrientation, 0);
    drawn.rotationReset = true;
    const GkHandle outer = FindDiagramOuter(drawn.diagramId);
    if (outer == 0) {
        drawn.result = PictureDrawn::Result::Missing;
        return drawn;
    }
    // These two modes need at least one inner. The test comes before the deletion below, so an
    // empty outer leaves the previous context and image in place.
    if ((mode == 20 || mode == 21) && GkOuterGetNumInners(outer) < 1)
        return drawn;
    deleteContextOf(n);
    // A pallet base of -1 counts as none and passes 0 to the margins; other values pass 1.
    const common::PictureArea area = areaOf(box, HasPalletBase(outer) != -1 ? 1 : 0);
    if (mode == 9) {
        // Mode 9 is drawn wholly by DrawFourSideViews, which receives the context key, so the
        // single-context path below is skipped.
        const QSize size = box.contentsRect().size();
        box.drawWith(
            [&](GkDevice device) { DrawFourSideViews(outer, contextKey(n), n, size.width(), size.height(), device); });
        drawn.result = PictureDrawn::Result::FourSides;
        return drawn;
    }
    const GkHandle context = newViewContext(n, mode, drawn.diagramId, outer, area);
    if (mode == 11)
        clearWrap(context, n, drawn);
    // Applied after ApplyViewMode has run, so the stored angle replaces an orientation set there.
    // The same angle reaches the dimension labels through drawn.
    if (TakeStoredViewAngle(n, drawn.angle))
        common::SetWordProp(context, common::PropViewOrientation, drawn.angle);
    drawn.result = PictureDrawn::Result::Drawn;
    finishDrawing(n, context, outer, drawn, box, scratch);
    return drawn;
}

// Redraws after a size change without rebuilding where possible. Nothing means the mode has no
// picture here, Afresh means that the caller must do a full drawing, and Done means the box has
// been redrawn.
SizeRedraw RedrawAtBoxSize(int16_t n, PictureBox& box)
{
    const int16_t mode = static_cast<int16_t>(cell(n, DiagramTable::ViewMode));
    if (mode == 13)
        return SizeRedraw::Nothing;
    const GkHandle context = contextOf(n);
    const GkHandle outer = FindDiagramOuter(cell(n, DiagramTable::DiagramId));
    // The four side views and the inverted content build their pictures afresh.
    if (context == 0 || outer == 0 || mode == 9 || mode == 21)
        return SizeRedraw::Afresh;
    const common::PictureArea area = areaOf(box, HasPalletBase(outer) != -1 ? 1 : 0);
    // The same context at the new size keeps its view, rotation and labels.
    common::SetContextMargins(context, area.left, area.top, area.width, area.height);
    drawContext(box, context);
    return SizeRedraw::Done;
}

namespace {

void drawTurned(PictureBox& box, GkHandle context, int32_t id)
{
    // Covers diagrams 1 and 2, whereas finishDrawing applies the factor to diagram 1 alone.
    if (viewerState().FastPrintSwitch && (id == 1 || id == 2))
        common::SetWordProp(context, common::PropDrawingFactor, 10);
    drawContext(box, context);
}

} // namespace

// Rebuilds the picture at the orientation held in the table, so the caller must store the new
// angle there first. Unlike DrawDiagramPicture, it does not reset that angle.
PictureDrawn RotateDiagramPicture(int16_t n, PictureBox& box)
{
    PictureDrawn drawn;
    ClearDiagramTempOuters(n);
    drawn.diagramId = cell(n, DiagramTable::DiagramId);
    const int16_t mode = static_cast<int16_t>(cell(n, DiagramTable::ViewMode));
    drawn.viewMode = mode;
    // Modes 4 to 9 are not rotated; returning here keeps their context and image.
    if (mode >= 4 && mode <= 9)
        return drawn;
    const GkHandle outer = FindDiagramOuter(drawn.diagramId);
    if (outer <= 0) {
        drawn.result = PictureDrawn::Result::Missing;
        return drawn;
    }
    deleteContextOf(n);
    const common::PictureArea area = areaOf(box, 0);
    if (!sideView(mode))
        OpenVehicleTowardsViewer(drawn.diagramId, outer);
    const GkHandle context = common::NewDiagramContext(outer, contextKey(n), area.width, area.height, area.left, area.top);
    ApplyViewMode(mode, context, n);
    // Set after ApplyViewMode, so the table's angle is the one that stands when the labels are
    // placed.
    drawn.angle = static_cast<int16_t>(cell(n, DiagramTable::ViewOrientation));
    common::SetWordProp(context, common::PropViewOrientation, drawn.angle);
    if (viewerState().ShowPanelLabel)
        common::SetStringProp(context, common::PropPanelNumber, " " + std::to_string(n));
    if (mode >= 10 && mode <= 12)
        clearWrap(context, n, drawn);
    const GkHandle labelled = mode == 11 ? common::FindOuterByKey("nqMSLoad" + std::to_string(n)) : outer;
    if (viewerState().ShowDimensionLabels)
        SetDiagramDimensionLabels(context, labelled, drawn.diagramId, drawn.angle, "11111");
    drawTurned(box, context, drawn.diagramId);
    drawn.result = PictureDrawn::Result::Drawn;
    return drawn;
}

// Turns the existing context instead of rebuilding it, so what the build-up has set in it is kept.
// Without a context it returns false and draws nothing.
bool RotateBuildUpDiagram(int16_t n, PictureBox& box)
{
    const GkHandle context = contextOf(n);
    if (context == 0)
        return false;
    const int32_t id = cell(n, DiagramTable::DiagramId);
    const int16_t orientation = static_cast<int16_t>(cell(n, DiagramTable::ViewOrientation));
    common::SetWordProp(context, common::PropViewOrientation, orientation);
    // The labels follow the outer that the context currently focuses on, not one looked up by
    // diagram id.
    if (viewerState().ShowDimensionLabels)
        SetDiagramDimensionLabels(context, GkContextGetFocusOuter(context), id, orientation, "11111");
    drawTurned(box, context, id);
    return true;
}

// Builds a container context for a report and leaves it in the load under its own key. Purpose 1
// uses one fixed key; other purposes use a key with n, so several can exist side by side.
void PrepareReportContainerContext(int16_t n, int16_t purpose, PictureBox& scratch)
{
    const int32_t id = common::ContainerDiagramId(n);
    const GkHandle outer = FindDiagramOuter(id);
    if (outer <= 0)
        return;
    const std::string key = purpose == 1 ? std::string("nqContextExportWPP") : "nqContextOrder" + std::to_string(n);
    if (const GkHandle old = GkLoadFindContextByString(common::currentLoad(), key.c_str(), common::PropKey); old > 0)
        common::LastKernelStatus() = GkLoadDeleteContext(old);
    // The box is hidden and placed far outside the usual screen area, since it just supplies a 200
    // by 200 surface for the drawing.
    scratch.hide();
    scratch.setGeometry(100000, 100, 200, 200);
    GkHandle context = 0;
    if (purpose == 1) {
        context = common::NewDiagramContext(outer, key, 200, 200, 1, 1);
        common::SetWordProp(context, common::PropProjection, 1);
    } else {
        // Relies on the six face properties having consecutive ids: the first three are switched
        // off and the last three on.
        for (uint16_t face = 0; face < 6; ++face)
            common::SetWordProp(outer, static_cast<uint16_t>(common::PropShowFaceA + face), face < 3 ? 0 : 1);
        context = common::NewDiagramContext(outer, key, 200, 200, 1, 1);
        // The view mode of picture 2 steers the report whatever n is. Mode 9 hands over to
        // PrepareSideViewContexts, mode 4 gives projection 0 and other modes give 1.
        const int32_t pictureTwo = cell(2, DiagramTable::ViewMode);
        if (pictureTwo == 9) {
            PrepareSideViewContexts(outer, key);
            return;
        }
        common::SetWordProp(context, common::PropProjection, pictureTwo == 4 ? 0 : 1);
    }
    SetDiagramDimensionLabels(context, outer, id, 0, "11111");
    common::SetWordProp(context, common::PropDrawingFactor, 10);
    drawContext(scratch, context);
}

void DrawQuickInfoPicture(PictureBox& box)
{
    QuickInfoLines lines;
    const int count = BuildQuickInfoLines(lines);
    const QSize size = box.contentsRect().size();
    // Rows are at least 15 pixels high, even when the box font is smaller.
    const int lineHeight = std::max(15, QFontMetrics(box.font()).height());
    const GkHandle report = GkLoadNewReport(common::currentLoad());
    const bool smallScreen = common::screenLayout().ScreenMode == 1;
    GkRptAddFont(report, smallScreen ? 8 : 9, lineHeight, smallScreen ? 200 : 400, "Courier New");
    GkRptSetPageNo(report, 0);
    GkRptSetPageSize(report, size.width(), size.height());
    GkRptSetPageOrg(report, 0, 0);
    GkRptSetMargins(report, 10, lineHeight / 10);
    for (int line = 1; line <= count; ++line)
        GkRptDrawText(report, lines[static_cast<std::size_t>(line)].c_str(), 0, 0, 0, (line - 1) * lineHeight,
                      size.width(), lineHeight);
    GkRptSetDisplayRect(report, 0, 0, size.width(), size.height());
    GkRptSetZoom(report, 1);
    box.drawWith([&](GkDevice device) { common::LastKernelStatus() = GkRptOnPreview(report, device, 0); });
    // drawWith runs its callback before returning, so the report is no longer needed by the time
    // it is deleted.
    GkLoadDeleteReport(report);
}

} // namespace results
