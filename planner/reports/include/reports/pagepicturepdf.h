#pragma once
// The one way a classic report becomes a PDF document (the report of the results
// window and the loading-sequence window's alike): every page of a kernel report
// rendered on white, passed through the JPEG that the picture export writes for
// it, and drawn on a sheet of its own. The document is written beside its target
// and renamed over it, so a failed export leaves an existing file whole.

#include <platform/picturepdf.h>
#include <scenecore/gk.h>

#include <QPageSize>
#include <QRectF>
#include <QSize>

#include <cstdint>
#include <string>
#include <vector>

namespace reports {

// What the document tells of itself: title, author, creator (the suite, with its
// web address) and producer.
using PdfDocumentInfo = platform::pdf::DocumentInfo;

// The program's web address, named in the documents' creator.
extern const char* const kProgramWebAddress;

// A report document of the suite: its title, the program as author, the program
// and its version (and web address) as creator and producer.
PdfDocumentInfo ReportPdfInfo(const QString& title);
// The title of a report of the whole analysis: the analysis' name, or the
// report's title (phrase 3712) while it has none.
QString AnalysisPdfTitle();

// One page of the report: its kernel page index and its size in page units
// (1/100 inch), which is the picture's size in pixels.
struct PdfPage {
    int32_t index = 1;
    int16_t width = 0;
    int16_t height = 0;
};

// The sheet the pages are drawn on: the paper of the current printer, which the
// print set-up chooses.
QPageSize PagePictureSheet();

// Where a page picture stands on a sheet of sheetPoints (1/72 inch), in points
// from the sheet's top left corner: one point off the corner, one pixel 0.85
// point, so the 748 x 920 page of the export report fills a Letter sheet with its
// page number near the foot and its right-most column inside the edge. A sheet
// smaller than Letter scales the picture down by as much as it is smaller.
QRectF PagePicturePlace(const QSizeF& sheetPoints, const QSize& picture);

// Renders pages of report and writes them to path, a page a picture; every
// picture is the JPEG the picture export writes (24 bits, or grey with the
// 256-colour switch). False, with the reason in error, when the document could
// not be written; the file at path is then as it was.
bool WritePagePicturePdf(const std::string& path, GkHandle report, const std::vector<PdfPage>& pages,
                         const PdfDocumentInfo& info, std::string* error = nullptr);

} // namespace reports
