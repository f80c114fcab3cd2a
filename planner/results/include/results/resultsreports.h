#pragma once
// The results window's report commands handed to the report code: the preview
// and the print of the current container (scope 1) or the full order (2) in the
// report style chosen, and the copies of the report or its graphics to the
// clipboard.

#include <cstdint>

class QWidget;

namespace results {

void PreviewResultsReport(QWidget* window, int16_t scope);
void PrintResultsReport(QWidget* window, int16_t scope);

// The report (action 2) or the graphics (6) to the clipboard: the window
// disabled behind the progress form showing the phrase meanwhile.
void CopyResultsToClipboard(QWidget& window, int16_t action, int phrase);

} // namespace results
