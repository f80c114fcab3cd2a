#pragma once
// One-page export reports keyed "nqReportExport" for pictures: the views of the
// page layout, or one picture of the results window; and the copy of such a page
// (or of the one-page report) to the clipboard as a picture.

#include <cstdint>

namespace reports {

// Sized by the export picture size in OutputState 4, 6, 7 and 10 (by the custom
// report's template while one is in progress in state 4), else 640 x 800.
void BuildViewsExportPage();
// Picture number's context at the export picture size.
void BuildPictureExportPage(int16_t picture, int16_t viewMode);
// View mode 9 draws the picture's four side views in the quarters of the page;
// any other mode its context, a little narrower for a container.
void DrawPictureView(int32_t x, int32_t y, int16_t picture, int16_t viewMode);
// OutputState 6 copies the views page, 2 the one-page report; the export report
// is deleted afterwards in every case.
void CopyReportToClipboard();

} // namespace reports
