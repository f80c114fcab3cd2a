#pragma once
// The results window's state record and its picture table, as the window, the
// report and export code and the programs that carry the window read and set
// them. One instance each per program.
//
// Some members carry the report code's names for what the window calls
// otherwise: iPRNSEL is the export view type (kept in the load as 5355),
// OutputState the report action, FullOrderIndex the container a full-order run
// composes, ShowPanelLabel the panel numbers, FastPrintSwitch the fast print,
// LoadDetailsOpen the open load-details window and BuildupMode the build-up pages.
// The label settings (decimals, format, mode) are the common library's.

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

    int16_t CloseWithoutPrompt = 0; // the set-up failed and the window closes itself
    int16_t ViewerOnly = 0; // -1 inside the solution viewer
    int16_t ReturnToMenu = 0; // -1: once the window has closed the main window ends
    int16_t ExitAfterClose = 0; // -1 after File > Exit: closing the window ends the program
    int16_t OpenedFromFile = 0; // -1 once a stored solution was opened
    int16_t DiagramType = 0; // the pictures' layout 1-8, kept in the load as 8034
    int16_t CurrentProduct = 0;
    int16_t ProductListCount = 0;
    int16_t DiagramIndexSize = 0;
    int16_t DiagramIndexWidth = 0;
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
        StackCount = 12,
        WrapOn = 14,
        ViewOrientation = 18,
        ContentShown = 20,
        OpenFlapsShown = 21,
        SequenceStop = 25,
        ReplacedDiagram = 27,
        LayersShown = 29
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

// -1 while the results window's own code fills lists or ticks boxes: the handlers
// of its view list and option boxes then do nothing.
int16_t& ControlsUpdating();

// Millimetres per length unit of the load shown: 25.4 for inches, 1 for
// millimetres (a stored solution's 3-D image scale multiplies it).
double& UnitFactor();

void resetViewerGlobals();

} // namespace results
