#pragma once
// The results window's state record and its picture table, as the report and
// export code reads and sets them. One instance each per program.

#include <cstdint>
#include <vector>

namespace results {

// What the report code is composing (OutputState).
enum OutputStateCode : int16_t {
    kOutputNone = 0,
    kOutputPrint = 1, // classic print, preview and the rebuild before a save
    kOutputReportCopy = 2,
    kOutputReportPicture = 3,
    kOutputDiagramPicture = 4,
    kOutputPreviewPicture = 5,
    kOutputViewsCopy = 6,
    kOutputCustomOne = 11,
    kOutputCustomTwo = 12,
    kOutputDiagramWithText = 14,
    kOutputReportWithText = 15,
    kOutputContainerRun = 16,
};

struct ViewerState {
    int16_t CurrentContainer = 0; // 1-based
    int16_t ContainerCount = 0;
    int16_t iPRNSEL = 0; // page layout of the report views, 1..12
    int16_t FullOrderIndex = 0; // container being composed in a full-order run, else 0
    int16_t OutputState = 0;
    int16_t ReportStyle = 0; // 1 the new style, anything else the classic one
    int16_t ReportAction = 0; // the report output under way; 0 when none
    int16_t PictureCount = 0;
    std::vector<int16_t> ExportPageHeights; // by page number; element 0 unused
    uint8_t ExportPagesPerContainer = 0;
    uint8_t BuildupMode = 0;
    int16_t ShowPanelLabel = 0;
    int16_t ShowDimensionLabels = 0;
    int16_t FastPrintSwitch = 0;
    int16_t WordReportMode = 0;
    int16_t InputDialogMode = 0;
    int16_t OrderReportOpen = 0;
    uint8_t LoadDetailsOpen = 0;
};
ViewerState& viewerState();

// 50 cells a picture; picture i's row starts at cell (i - 1) * 50.
class DiagramTable {
public:
    static constexpr int kCellsPerPicture = 50;
    enum Cell {
        ItemsShown = 1,
        Percent = 2,
        BuildupTotal = 3,
        BuildupCaption = 4,
        DiagramId = 8,
        ViewMode = 9,
        SequenceStop = 25
    };

    // 0 for a cell of a picture not in the table.
    int32_t cell(int picture, int cell) const;
    // Grows the table to hold the picture.
    void setCell(int picture, int cell, int32_t value);
    void clear() { m_cells.clear(); }

private:
    std::vector<int32_t> m_cells;
};
DiagramTable& diagramTable();

// -1 once the results window has built its view table; 0 after the input window's
// or the product database's report commands.
int16_t& PreviewFromResults();

void resetViewerGlobals();

} // namespace results
