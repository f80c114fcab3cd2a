/*
 * Holds the state the viewer's code shares: each accessor returns a reference to one static object
 * created on first use, so a write through it is seen by all callers. DiagramTable stores the
 * cells of all pictures in one row after another, with pictures counted from one and cells from
 * zero.
 */
#include "results/viewerstate.h"

#include "results/viewernames.h"

namespace results {

ViewerState& viewerState()
{
    static ViewerState state;
    return state;
}

int32_t DiagramTable::cell(int picture, int cell) const
{
    if (picture < 1 || cell < 0 || cell >= kCellsPerPicture)
        return 0;
    std::size_t index = static_cast<std::size_t>(picture - 1) * kCellsPerPicture + static_cast<std::size_t>(cell);
    return index < m_cells.size() ? m_cells[index] : 0;
}

void DiagramTable::setCell(int picture, int cell, int32_t value)
{
    // Rejects the same positions that cell reads as 0.
    if (picture < 1 || cell < 0 || cell >= kCellsPerPicture)
        return;
    std::size_t index = static_cast<std::size_t>(picture - 1) * kCellsPerPicture + static_cast<std::size_t>(cell);
    // Grows to whole pictures, with new cells at 0; writing picture 3 first also creates 1 and 2.
    if (index >= m_cells.size())
        m_cells.resize(static_cast<std::size_t>(picture) * kCellsPerPicture, 0);
    m_cells[index] = value;
}

DiagramTable& diagramTable()
{
    static DiagramTable table;
    return table;
}

int16_t& PreviewFromResults()
{
    static int16_t flag = 0;
    return flag;
}

int16_t& ControlsUpdating()
{
    static int16_t flag = 0;
    return flag;
}

double& UnitFactor()
{
    static double factor = 1.0;
    return factor;
}

// Leaves the view type table as it is.
void resetViewerGlobals()
{
    ControlsUpdating() = 0;
    UnitFactor() = 1.0;
    viewerState() = ViewerState{};
    diagramTable().clear();
    PreviewFromResults() = 0;
    clearViewerNames();
}

} // namespace results
