#pragma once

#include "typestackpool.h"
#include "whattype.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace VLoader {

struct GridCell {
    std::int32_t top = 0; // tenths of a mm above the floor
    TypeStackPool::StackId stack = TypeStackPool::kEmptyStack;
    double capacity = kNoLoadLimit; // hundredths of a kg per square tenth of a mm
};

// Cells one below another in a column that are equal, top, capacity and stack: from the
// row line y0 down to the next run's (the last to the width). A capacity that equals
// nothing (not a number) makes a run of its one cell.
struct CellRun {
    std::int32_t y0 = 0;
    std::int32_t top = 0;
    double capacity = kNoLoadLimit;
    TypeStackPool::StackId stack = TypeStackPool::kEmptyStack;
};
using CellRuns = std::vector<CellRun>;

// Rows [y0, y1) of a column.
struct RowSpan {
    std::int32_t y0 = 0;
    std::int32_t y1 = 0;
};

// A position in the grid: a column and a row. Moving past the last column or row gives
// the end marker of that row or column, which has no cell. Elements are plain indices:
// they stay meaningful until the next cut.
struct GridElement {
    int column = 0;
    int row = 0;
    GridCell* cell = nullptr;

    friend bool operator==(const GridElement& a, const GridElement& b)
    {
        return a.column == b.column && a.row == b.row;
    }
};

// What the grid needs of a placed thing: its footprint corner, oriented extents, weight
// and the pressure its top bears.
struct GridPlacement {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t length = 0; // along x
    std::int32_t width = 0; // along y
    std::int32_t height = 0;
    std::int32_t weight = 0; // hundredths of a kg
    double maxLoadOnTop = kNoLoadLimit;
    const WhatTypeA* type = nullptr;
};

// One column of the grid by rows: its cells and their marks. It stays good until the
// next cut.
class GridColumn {
public:
    GridColumn(GridCell* cells, std::uint8_t* marks, const int* rowAt) : m_cells(cells), m_marks(marks), m_rowAt(rowAt)
    {
    }
    GridCell& cell(int row) const { return m_cells[m_rowAt[row]]; }
    std::uint8_t& mark(int row) const { return m_marks[m_rowAt[row]]; }

private:
    GridCell* m_cells;
    std::uint8_t* m_marks;
    const int* m_rowAt;
};

// The loaded floor of one vehicle, length (x) by width (y), as a matrix of cells cut by
// column and row lines. Lines are only ever added: each placed thing cuts the grid along
// its four footprint edges and raises the block of cells under it. The cells are held in
// one array, column by column, in an order of their own (see m_cells); the per-cell type
// stacks are interned in a pool.
//
// Cuts outside the floor throw the text "out of map range".
class DynamicGrid {
public:
    DynamicGrid(std::int32_t length, std::int32_t width);

    std::int32_t length() const { return m_xLines.back(); }
    std::int32_t width() const { return m_yLines.back(); }
    int columnCount() const { return static_cast<int>(m_xLines.size()) - 1; }
    int rowCount() const { return static_cast<int>(m_yLines.size()) - 1; }

    // Column starts in ascending order, closed by a line at the length; rows likewise.
    const std::vector<std::int32_t>& columnLines() const { return m_xLines; }
    const std::vector<std::int32_t>& rowLines() const { return m_yLines; }
    // Every cell top that has ever existed, ascending, without repeats; starts as {0}.
    const std::vector<std::int32_t>& levels() const { return m_levels; }

    GridElement element(int column, int row)
    {
        GridElement e{column, row, nullptr};
        if (column < columnCount() && row < rowCount())
            e.cell = &m_cells[index(column, row)];
        return e;
    }
    GridElement firstElement() { return element(0, 0); }
    GridElement right(const GridElement& e) { return element(e.column + 1, e.row); }
    GridElement down(const GridElement& e) { return element(e.column, e.row + 1); }
    GridElement rowEnd(const GridElement& e) { return element(columnCount(), e.row); }
    GridElement columnEnd(const GridElement& e) { return element(e.column, rowCount()); }
    bool isRowEnd(const GridElement& e) const { return e.column >= columnCount(); }
    bool isColumnEnd(const GridElement& e) const { return e.row >= rowCount(); }
    GridElement cellAt(const GridElement& column, const GridElement& row) { return element(column.column, row.row); }

    std::int32_t columnStart(const GridElement& e) const { return m_xLines[e.column]; }
    std::int32_t rowStart(const GridElement& e) const { return m_yLines[e.row]; }
    std::int32_t columnWidth(const GridElement& e) const
    {
        return m_xLines[static_cast<std::size_t>(e.column) + 1] - m_xLines[static_cast<std::size_t>(e.column)];
    }
    std::int32_t rowWidth(const GridElement& e) const
    {
        return m_yLines[static_cast<std::size_t>(e.row) + 1] - m_yLines[static_cast<std::size_t>(e.row)];
    }

    GridCell& cell(int column, int row) { return m_cells[index(column, row)]; }
    const GridCell& cell(int column, int row) const { return m_cells[index(column, row)]; }
    // Every cell, column by column, each column's rows in turn (a copy).
    std::vector<GridCell> cells() const;
    // A mark a cell for the searches that walk cells (see collectGridAreas), kept apart
    // from the cells; a new cell takes the mark of the cell it splits. A walk down a
    // column reads the cells and marks through its GridColumn.
    GridColumn column(int column)
    {
        const std::size_t at = columnBase(column);
        return {&m_cells[at], &m_marks[at], m_rowAt.data()};
    }
    bool marked(int column, int row) const { return m_marks[index(column, row)] != 0; }
    // The column's cells as runs, kept with every change of the grid: a walk down a
    // column over them reads a few entries where the cells are many.
    const CellRuns& columnRuns(int column) const { return m_runs[place(column)]; }
    // Where the column's cells are not those of the column before it, as spans by rows,
    // neighbours joined; none in the first column. Cells of a capacity that equals
    // nothing always differ.
    const std::vector<RowSpan>& columnChanges(int column) const
    {
        return m_columnChanges[place(column)];
    }
    const TypeStackPool::TypeList& stackTypes(const GridCell& c) const { return stackTypes(c.stack); }
    const TypeStackPool::TypeList& stackTypes(TypeStackPool::StackId stack) const { return m_stacks.types(stack); }

    // Make x a column start; returns the element of the column starting at x in the
    // first row (the end marker for x = length). Throws "out of map range" when x is
    // below 0 or beyond the length, and then changes nothing. cutY is the same for rows.
    GridElement cutX(std::int32_t x);
    GridElement cutY(std::int32_t y);

    // Records a placed thing: cuts along its footprint, raises the cells under it to
    // the highest top there plus its height, pushes its type onto their stacks, lowers
    // their capacity by its pressure, and adds its top to the levels. Returns the z at
    // which it rests (the highest top under its footprint). A footprint outside the
    // floor throws "out of map range" before anything is cut.
    std::int32_t addPlaced(const GridPlacement& placed);

    // What the last addPlaced changed: its footprint [x0, x1) x [y0, y1), the lowest
    // and highest top under it before, the top it raised it to, and every top under it
    // before (the levels that lost cells), each once.
    struct PlacedChange {
        std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        std::int32_t lowestTop = 0, highestTop = 0, newTop = 0;
        std::vector<std::int32_t> topsUnder;
        bool hadCellsAt(std::int32_t level) const
        {
            return level >= lowestTop && level <= highestTop &&
                std::find(topsUnder.begin(), topsUnder.end(), level) != topsUnder.end();
        }
    };
    const PlacedChange& lastPlaced() const { return m_lastPlaced; }

    // Whether some cell's top equals the level; clears the mark of every cell.
    bool hasCellsAtLevel(std::int32_t level) { return extentAtLevel(level).found; }

    // The bounding box of the cells whose top equals the level, in one walk that also
    // clears the mark of every cell.
    struct LevelExtent {
        bool found = false;
        std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    LevelExtent extentAtLevel(std::int32_t level);
    // The same without touching the marks, from one walk that finds the bounds of every
    // level at once when first asked; from then on each placement keeps them.
    LevelExtent boundsAtLevel(std::int32_t level) const;

    // Counts the cuts and placements so far: what was worked out from the grid while
    // this stays the same still holds (marks aside).
    std::uint64_t changes() const { return m_changes; }

private:
    std::size_t index(int column, int row) const
    {
        return columnBase(column) + static_cast<std::size_t>(m_rowAt[static_cast<std::size_t>(row)]);
    }
    int insertColumnAt(std::int32_t x);
    int insertRowAt(std::int32_t y);
    void addLevel(std::int32_t level);
    void keepBounds(const std::vector<std::int32_t>& topsUnder);
    LevelExtent extentWithin(std::int32_t level, const LevelExtent& within) const;
    int columnAt(std::int32_t x) const;
    int rowAt(std::int32_t y) const;
    bool columnHolds(int column, std::int32_t level) const;
    bool rowHolds(int row, std::int32_t level, const LevelExtent& bounds) const;
    template <class T>
    void appendCopyOfColumn(std::vector<T>& values, int column) const;
    template <class T>
    void splitRow(std::vector<T>& values, int row, std::size_t stride) const;
    // Where the column lies among the others, and where its places start in the cells
    // and marks.
    std::size_t place(int column) const
    {
        return static_cast<std::size_t>(m_columnAt[static_cast<std::size_t>(column)]);
    }
    std::size_t columnBase(int column) const { return place(column) * m_stride; }
    const GridCell* columnCells(int column) const { return &m_cells[columnBase(column)]; }
    void makeRuns(int column, int row0, int row1);
    void makeChanges(int column, std::int32_t y0, std::int32_t y1);

    std::vector<std::int32_t> m_xLines;
    std::vector<std::int32_t> m_yLines;
    // Column by column, each with room for m_stride rows. Nothing moves when a line is
    // added: a column added goes after every other one, and a row added takes the next
    // free place in every column, so m_columnAt says where each column lies and m_rowAt
    // where each row lies in a column, in the order of the lines. Past the room of the
    // columns they get twice as much.
    std::vector<GridCell> m_cells;
    std::vector<int> m_columnAt;
    std::vector<int> m_rowAt;
    std::vector<std::uint8_t> m_marks; // laid out as the cells
    std::size_t m_stride = 1;
    // One list a column, in the order of the columns' places (see m_columnAt).
    std::vector<CellRuns> m_runs;
    std::vector<std::vector<RowSpan>> m_columnChanges;
    CellRuns m_madeRuns; // room for the lists being made
    std::vector<std::size_t> m_footprintBases; // room for the columnBase of a placement's columns
    std::vector<RowSpan> m_madeChanges;
    bool m_capacityNaN = false; // whether some cell's capacity was ever not a number
    std::vector<std::int32_t> m_levels;
    TypeStackPool m_stacks;
    std::uint64_t m_changes = 0;
    PlacedChange m_lastPlaced;
    mutable std::unordered_map<std::int32_t, LevelExtent> m_bounds;
    mutable bool m_boundsKnown = false; // then every placement keeps m_bounds
};

} // namespace VLoader
