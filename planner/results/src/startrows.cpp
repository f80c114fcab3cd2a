/*
 * Sets up the rows of the diagram table, one per picture, before the results are drawn. A start
 * function picks the layout, takes its picture count and fills diagram ids and view modes;
 * LoadStartRows then looks up each row's outer and fills the row from its object record. The
 * layout and count live in the shared viewer state, so they must be set before the rows are
 * loaded.
 */
#include "results/startrows.h"

#include "results/viewernames.h"
#include "results/viewerstate.h"
#include "results/viewertables.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "loadrecords/numbers.h"

#include <platform/ini.h>

#include <utility>

namespace results {

namespace {

// The start table serves pictures 1 to 4; a higher number gets diagram 1 in view mode 1.
void takeStartTable(int16_t pictureCount)
{
    const auto start = FillStartTable();
    for (int16_t n = 1; n <= pictureCount; ++n) {
        const PictureStart s = n <= 4 ? start[static_cast<std::size_t>(n)] : PictureStart{1, 1};
        diagramTable().setCell(n, DiagramTable::DiagramId, s.diagramId);
        diagramTable().setCell(n, DiagramTable::ViewMode, s.viewMode);
    }
}

} // namespace

void FillResultsStartRows()
{
    ViewerState& state = viewerState();
    state.DiagramType = 4;
    state.iPRNSEL = 10;
    state.PictureCount = static_cast<int16_t>(PictureLayoutTable::pictureCount(4));
    diagramTable().clear();
    const std::string settings = common::pathTable().UserSettingsPath;
    for (int16_t n = 1; n <= state.PictureCount; ++n)
        for (auto [cell, letter] : {std::pair{8, "D"}, std::pair{9, "V"}}) {
            // Picture 2 reads the keys P2D and P2V, each defaulting to "1".
            const std::string key = "P" + std::to_string(n) + letter;
            const std::string text = platform::ini::getString(settings, "ZQT", key, "1", 11);
            diagramTable().setCell(n, cell, static_cast<int32_t>(loadrecords::Val(text)));
        }
    // Comes after the settings, so the start table has the last word on DiagramId and ViewMode.
    takeStartTable(state.PictureCount);
}

// A stored type outside 1 to 7 falls back to layout 4.
void FillViewerStartRows(int16_t storedType)
{
    ViewerState& state = viewerState();
    state.DiagramType = storedType >= 1 && storedType <= 7 ? storedType : 4;
    state.PictureCount = static_cast<int16_t>(PictureLayoutTable::pictureCount(state.DiagramType));
    diagramTable().clear();
    takeStartTable(state.PictureCount);
}

// Stops at the first outer without an object record and returns its key, leaving the later rows
// unfilled; nullopt means that every row was filled.
std::optional<std::string> LoadStartRows()
{
    for (int16_t n = 1; n <= viewerState().PictureCount; ++n) {
        GkHandle outer = FindDiagramOuter(diagramTable().cell(n, DiagramTable::DiagramId));
        if (outer == 0) {
            diagramTable().setCell(n, DiagramTable::DiagramId, 1);
            outer = FindDiagramOuter(common::ContainerDiagramId(viewerState().CurrentContainer));
        }
        const std::string record = common::GetStringProp(outer, common::PropObjectRecord);
        if (record.empty())
            return common::GetStringProp(outer, common::PropKey);
        SetCellsFromObjectRecord(n, record, 15, true);
    }
    return std::nullopt;
}

// Types not listed here keep the selection they had.
void SetLayoutPrintSelection()
{
    ViewerState& state = viewerState();
    switch (state.DiagramType) {
    case 2: state.iPRNSEL = 1; break;
    case 3:
    case 4: state.iPRNSEL = 2; break;
    case 5: state.iPRNSEL = 4; break;
    case 6: state.iPRNSEL = 8; break;
    default: break;
    }
}

// Clears by the old picture count before taking the new one: going from 4 pictures to 2 must blank
// rows 3 and 4 as well. Cell 0 is left alone.
void ResetRowsForLayout()
{
    ViewerState& state = viewerState();
    for (int16_t n = 1; n <= state.PictureCount; ++n)
        for (int c = 1; c < DiagramTable::kCellsPerPicture; ++c)
            diagramTable().setCell(n, c, 0);
    state.PictureCount = static_cast<int16_t>(PictureLayoutTable::pictureCount(state.DiagramType));
    for (int16_t n = 1; n <= state.PictureCount; ++n)
        if (FindDiagramOuter(diagramTable().cell(n, DiagramTable::DiagramId)) == 0)
            diagramTable().setCell(n, DiagramTable::DiagramId, common::ContainerDiagramId(state.CurrentContainer));
}

} // namespace results
