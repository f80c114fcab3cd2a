// A stored solution opened as the solution viewer opens it, then the steps of the
// results window's start that need no window: a file is either opened (its load
// current, the viewer's state read from it) or refused with one message and
// nothing of it kept; an opened one gives each picture its object and record
// cells, its stored view angles once each, its quick-info lines of their fixed
// width and its product positions, without a fault.

#include "fuzzinput.h"
#include "scratch.h"

#include "results/loadcounts.h"
#include "results/quickinfo.h"
#include "results/solutioncaption.h"
#include "results/storedsolution.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"
#include "results/viewertables.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include <memory>
#include <string>

namespace {

std::shared_ptr<common::ScriptedMessageBox>& messageBox()
{
    static std::shared_ptr<common::ScriptedMessageBox> box;
    return box;
}

void startOnce()
{
    static const bool started = [] {
        common::PathTable& paths = common::pathTable();
        paths.TempFolder = fuzz::scratchFolder();
        paths.UserSettingsPath = fuzz::scratchFolder() + "user.ini";
        paths.UserId = "fz";
        return true;
    }();
    (void)started;
    messageBox() = std::make_shared<common::ScriptedMessageBox>();
    common::setMessageBoxBackend(messageBox());
}

// The pictures' objects as the window finds them at its start: the start table's
// diagram, or the current container where that is missing; the cells the
// object record holds. False when an object has no record (the window closes).
bool loadStartCells(int16_t pictureCount)
{
    using results::DiagramTable;
    results::DiagramTable& table = results::diagramTable();
    table.clear();
    const auto start = results::FillStartTable();
    for (int16_t n = 1; n <= pictureCount; ++n) {
        const results::PictureStart s = n <= 4 ? start[static_cast<std::size_t>(n)] : results::PictureStart{1, 1};
        table.setCell(n, DiagramTable::DiagramId, s.diagramId);
        table.setCell(n, DiagramTable::ViewMode, s.viewMode);
    }
    for (int16_t n = 1; n <= pictureCount; ++n) {
        GkHandle outer = results::FindDiagramOuter(table.cell(n, DiagramTable::DiagramId));
        if (outer == 0)
            outer = results::FindDiagramOuter(common::ContainerDiagramId(results::viewerState().CurrentContainer));
        const std::string record = common::GetStringProp(outer, common::PropObjectRecord);
        if (record.empty())
            return false;
        results::SetCellsFromObjectRecord(n, record, 15, true);
    }
    return true;
}

void takeStoredAngles()
{
    for (int16_t picture = 1; picture <= 4; ++picture) {
        int16_t orientation = -1;
        if (results::TakeStoredViewAngle(picture, orientation) == 0) {
            FUZZ_CHECK(orientation == 0);
            continue;
        }
        FUZZ_CHECK(orientation >= -9 && orientation <= 99);
        FUZZ_CHECK(results::TakeStoredViewAngle(picture, orientation) == 0);
    }
}

void showStart(const std::string& path)
{
    results::ViewerState& state = results::viewerState();
    const int16_t mode = common::pathTable().StartMode;
    if (mode != 200 && mode != 201)
        return; // the window refuses the solution with its message
    state.CurrentContainer = state.CurrentContainer > 0 ? state.CurrentContainer : 1;
    state.DiagramType = state.DiagramType >= 1 && state.DiagramType <= 7 ? state.DiagramType : 4;
    state.PictureCount = static_cast<int16_t>(results::PictureLayoutTable::pictureCount(state.DiagramType));
    results::FillViewerNames();
    if (!loadStartCells(state.PictureCount))
        return;
    takeStoredAngles();
    results::QuickInfoLines lines;
    const int filled = results::BuildQuickInfoLines(lines);
    FUZZ_CHECK(filled >= 0 && filled <= results::kQuickInfoLines);
    for (const std::string& line : lines)
        FUZZ_CHECK(line.size() == results::kQuickInfoWidth);
    const int16_t products = results::CountProductOuters();
    FUZZ_CHECK(products >= 0);
    (void)results::ProductPositions();
    (void)results::SolutionCaption(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    startOnce();
    results::resetViewerGlobals();
    common::inputFileHandles() = {};
    common::PathTable& paths = common::pathTable();
    paths.StartMode = 0;
    paths.LoadFilePath = fuzz::writeScratchFile("solution.nlf", std::string_view(reinterpret_cast<const char*>(data), size));

    const int16_t opened = results::OpenStoredSolution();

    FUZZ_CHECK(opened == 0 || opened == -1);
    if (opened == 0) {
        FUZZ_CHECK(common::inputFileHandles().KernelFile == 0 && common::inputFileHandles().CurrentLoad == 0);
        FUZZ_CHECK(messageBox()->shown().size() == 1);
        return 0;
    }
    FUZZ_CHECK(common::inputFileHandles().CurrentLoad > 0 && messageBox()->shown().empty());
    showStart(paths.LoadFilePath);
    results::FreeInputKernelFile();
    return 0;
}
