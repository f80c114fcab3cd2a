/*
 * Opens load files for the publisher and prepares, draws and saves the picture of a container
 * page. openCurrent puts a file and its first load into the shared input handles, and the
 * functions after it work on that current load and on the shared viewer state and diagram table.
 * OpenSolutionForPages fills in the current container, SetupPagePicture turns it into a table row
 * and a view context, and SavePagePicture renders the export page to a JPEG. A solution must
 * therefore be open before a picture is set up.
 */
#include "webpub/pagepictures.h"

#include "reports/exportpage.h"
#include "reports/pictureexport.h"
#include "reports/reportpage.h"
#include "results/loadcounts.h"
#include "results/outertree.h"
#include "results/storedsolution.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"
#include "results/viewsetup.h"
#include "results/viewertables.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "common/viewersettings.h"
#include "common/waitcursor.h"

#include <platform/imagewriter.h>

#include <scenecore/gk.h>

namespace webpub {

namespace {

constexpr int16_t kDisplayPalletType = 12;
constexpr int16_t kPagePicture = 2;
constexpr int16_t kCornerView = 1;
constexpr int16_t kStandardLayout = 4, kOneViewLayout = 10;
constexpr int16_t kContextWidth = 4300, kContextHeight = 2850;
constexpr int16_t kNameTableTop = 504;
constexpr int kJpegQualityFactor = 2;

// Turns every result that is not positive into 0, so callers can test the handle as true or false;
// a negative one would otherwise count as found.
GkHandle outerByKey(GkHandle load, const char* key)
{
    const GkHandle outer = GkLoadFindOuterByString(load, key, common::PropKey);
    return outer > 0 ? outer : 0;
}

// The file's first load made current, or 0 with the file let go.
GkHandle openCurrent(const std::string& path)
{
    // Letting the previous file go first keeps at most one open. The new handle is stored before
    // loading, so the same call also clears up after a failed load.
    results::FreeInputKernelFile();
    common::InputFileHandles& handles = common::inputFileHandles();
    handles.KernelFile = GkNewFile();
    // GkFileLoad reports success with 0, and only then is the first load, index 0, asked for.
    const GkHandle load = GkFileLoad(handles.KernelFile, path.c_str()) == 0 ? GkFileGetLoad(handles.KernelFile, 0) : 0;
    if (load <= 0) {
        results::FreeInputKernelFile();
        return 0;
    }
    handles.CurrentLoad = load;
    return load;
}

// Leaves member as it was when the outer does not hold the property.
void readWord(GkHandle outer, uint16_t id, int16_t& member)
{
    uint16_t value = 0;
    if (GkGetWord(outer, id, &value) == 1)
        member = static_cast<int16_t>(value);
}

} // namespace

int16_t ClassifyLoadFile(const std::string& path)
{
    const GkHandle load = openCurrent(path);
    if (load == 0)
        return kUnreadableLoadFile;
    // Tested before the load type, so a file with viewer settings is a stored solution even if its
    // type is 12.
    if (outerByKey(load, results::kViewerSettingsKey))
        return kStoredSolution;
    return common::GetWordProp(load, common::PropLoadType) == kDisplayPalletType ? kDisplayPalletFile : kKernelFile;
}

// Unlike ClassifyLoadFile, it accepts only a file with viewer settings. Each setting missing from
// them leaves the viewer state's earlier value in place.
bool OpenSolutionForPages(const std::string& path)
{
    const GkHandle load = openCurrent(path);
    if (load == 0)
        return false;
    common::pathTable().Units = common::GetWordProp(load, common::PropUnits);
    const GkHandle settings = outerByKey(load, results::kViewerSettingsKey);
    if (!settings) {
        results::FreeInputKernelFile();
        return false;
    }
    results::ViewerState& state = results::viewerState();
    readWord(settings, common::PropViewerKind, state.DiagramType);
    readWord(settings, common::PropViewerDisplayMode, state.iPRNSEL);
    // SetupPagePicture later uses this as the diagram id of the page picture.
    readWord(settings, common::PropViewerMode, state.CurrentContainer);
    state.ContainerCount = common::GetWordProp(outerByKey(load, "nqCargoVane1"), common::PropVehicleCount);
    return true;
}

// Callers run it straight after OpenSolutionForPages, while the solution is current, because the
// products are counted from what is open.
void BuildDiagramNameTable()
{
    results::FillViewerNames();
    results::ViewerState& state = results::viewerState();
    state.DiagramIndexSize = kNameTableTop;
    state.CurrentProduct = 1;
    state.ProductListCount = results::CountProductOuters();
}

bool SetupPagePicture()
{
    results::DiagramTable& table = results::diagramTable();
    // Empties the whole row, whose cells count from 1, so that no value of an earlier picture
    // survives beside the two set below.
    for (int cell = 1; cell <= results::DiagramTable::kCellsPerPicture; ++cell)
        table.setCell(kPagePicture, cell, 0);
    results::ViewerState& state = results::viewerState();
    table.setCell(kPagePicture, results::DiagramTable::DiagramId, state.CurrentContainer);
    table.setCell(kPagePicture, results::DiagramTable::ViewMode, kCornerView);
    // Replaces the layout that OpenSolutionForPages read from the solution: the export page has
    // its own.
    state.DiagramType = kStandardLayout;
    state.iPRNSEL = kOneViewLayout;
    // Comes before the context is built, since BuildPictureContext looks at ShowDimLabels.
    common::ReadViewerLabelSettings();
    return BuildPictureContext(kPagePicture);
}

bool BuildPictureContext(int16_t picture)
{
    results::ClearDiagramTempOuters(picture);
    const results::DiagramTable& table = results::diagramTable();
    const int32_t id = table.cell(picture, results::DiagramTable::DiagramId);
    const int16_t viewMode = static_cast<int16_t>(table.cell(picture, results::DiagramTable::ViewMode));
    const GkHandle outer = results::FindDiagramOuter(id);
    // Leaves before the old context is touched, so a missing outer keeps the context of the
    // earlier call.
    if (outer <= 0)
        return false;
    const std::string key = "nqContextP" + std::to_string(picture);
    const GkHandle load = common::currentLoad();
    // The key depends on the picture alone, "nqContextP2" for picture 2, so a second call would
    // otherwise leave two contexts under one key.
    if (const GkHandle old = GkLoadFindContextByString(load, key.c_str(), common::PropKey); old > 0)
        GkLoadDeleteContext(old);
    const GkHandle context = common::NewDiagramContext(outer, key, kContextWidth, kContextHeight, 0, 0);
    results::ApplyViewMode(viewMode, context, picture);
    // Starts at 0 because the labels below receive the angle even when the solution has no stored
    // one.
    int16_t angle = 0;
    if (results::TakeStoredViewAngle(picture, angle))
        GkSetShort(context, common::PropViewOrientation, angle);
    if (common::viewerSettings().ShowDimLabels)
        results::SetDiagramDimensionLabels(context, outer, id, angle, "11111");
    return true;
}

bool SavePagePicture(const std::string& path, int32_t& height)
{
    common::WaitCursor hourglass;
    // Set before the page is built and left that way afterwards; a caller that needs another
    // output state sets it again.
    results::viewerState().OutputState = results::kOutputReportPicture;
    reports::BuildExportReportPage();
    const reports::ReportPage& page = reports::reportPage();
    const QImage picture = reports::RenderReportPage(page.CurrentReport, 1);
    if (picture.isNull())
        return false;
    const auto written = platform::image::writePicture(picture, path, platform::image::kJpeg, 24, kJpegQualityFactor);
    if (!written.ok())
        return false;
    // Reached only after a successful save, so on failure the caller's height is unchanged.
    height = page.ReportPageHeight;
    return true;
}

} // namespace webpub
