#pragma once
// Report and views pages written as picture files: the page is rendered into a
// white picture of ReportPageWidth x ReportPageHeight pixels (one pixel a page
// unit) and saved in one of the eight formats, to the export file path, through
// a file dialog, or to the file a publisher, web-page or mail export names. A
// save that fails is told to the user and the output goes on.

#include <cstdint>
#include <string>
#include <vector>

#include <QImage>

#include <scenecore/gk.h>

namespace reports {

// Page of the report rendered on white at zoom 0 with the page's size.
QImage RenderReportPage(GkHandle report, int32_t page);

// The format save: a JPEG in 24 bits (8 bits with the 256-colour switch) at
// quality factor 2, every other format in 8 bits; a fixed JPEG save is 24 bits
// whatever the switch says. False when it failed (the user has been told).
bool SavePicture(const QImage& picture, const std::string& path, int16_t format, bool fixedJpeg = false);

// Exports by OutputState (0: nothing, returns 0); -1 once something was made,
// 0 also when the previewed-page dialog was cancelled.
int16_t graphicsExport(int16_t format);
int16_t SavePictureToExportFile(int16_t format);
int16_t SavePictureWithDialog(int16_t format);
int16_t SavePreviewPageWithDialog();
int16_t ChoosePictureFile(uint8_t format);
int16_t ChooseDiagramJpegFile();
void ExportDiagramJpeg(int16_t picture, int16_t viewMode);
// One JPEG a container beside path: "<folder><name less its last four> #i.jpg";
// names[i - 1] gets the full path (fullPath -1) or the file name.
void ExportContainerReportJpegs(const std::string& path, std::vector<std::string>& names, int16_t fullPath);
// The one or two pictures of a custom report template into the temporary folder.
void MakeCustomReportPictures();
// The pictures of the last custom report run as rendered, in order (a document
// shows a copy of them where the files are PCX).
const std::vector<QImage>& CustomReportPictures();

// The picture rendered last, for graphicsExport's callers and tests.
const QImage& LastExportPicture();

} // namespace reports
