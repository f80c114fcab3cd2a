#pragma once
// The rows of the diagram table as the results window's starts and layouts need
// them: each picture's object and view after a calculation or on a stored
// solution, the records' defaults, and the rows after a change of layout.

#include <cstdint>
#include <optional>
#include <string>

namespace results {

// After a calculation: the standard layout's four pictures as the start table
// gives them (the choices the window stored when it last closed are read first
// and then given way to, as the window has always done).
void FillResultsStartRows();

// On a stored solution: its layout (1-7, else 4) and each picture's object and
// view from the start table; pictures past the fourth show the first container.
void FillViewerStartRows(int16_t storedType);

// Each picture's object and its record's defaults; a missing object gives way
// to the current container. The key of an object that has no record (the
// start cannot go on); none when every picture has its defaults.
std::optional<std::string> LoadStartRows();

// After the layout changed: the print selection of the new layout; the rows of
// the old pictures cleared, the new count of pictures, and a picture without
// its object showing the current container.
void SetLayoutPrintSelection();
void ResetRowsForLayout();

} // namespace results
