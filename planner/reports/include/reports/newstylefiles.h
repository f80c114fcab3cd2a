#pragma once
// The new-style report written to files: one PDF of the current container or of
// the whole order, the current container's pages as pictures (one multi-page TIF,
// or one JPEG a page), and JPEG pages of one or every container for a calling
// program. JPEG pages are rendered at 96 dots an inch in 24 bits (quality factor
// 2); the PDF is Letter at 1200 dots an inch. Errors of the engine, the writers
// or the opener go to the run-time error box, and the results window is enabled
// again and the progress form closed however a command ends.

#include <cstdint>
#include <string>
#include <vector>

namespace reports {

// One picture written for a calling program.
struct CallerPicture {
    int16_t ContainerKey = 0; // the container (1 when only the current one was written)
    std::string FileName; // the full path
    int16_t LastOfContainer = 0; // -1 on the container's last page, else 0
};

// The pictures of the last WriteReportJpegsForCaller: rows 1..Count; row 0
// exists and holds nothing. Kept until the next call.
struct CallerPictureList {
    int16_t Count = 0;
    std::vector<CallerPicture> Rows{CallerPicture{}};
};
CallerPictureList& callerPictureList();
void resetCallerPictureList();

// The Export menu's "Adobe PDF" items: index 1 the current container, 2 the full
// order. Asks the file, writes it and offers to open it (phrase 2482).
void mnuPDF_Click(int16_t index);

// Scope 1 the current container, 2 the whole order: the save dialog with the
// remembered PDF folder and name, the progress form, then the PDF of the report
// style in use. The written path; "" when cancelled or when nothing could be
// written (the user has been told).
std::string ExportReportPdfAs(int16_t scope);

// The new-style report as a PDF at path; a full order has no build-up pages and
// leaves BuildupMode as it was. False when it could not be written (told).
bool ExportNewReportPdf(const std::string& path, int16_t scope);

// The current container's report pages: format 8 one JPEG a page, any other
// format one multi-page TIF. During a web-page export (ToSetFile -1 and HtmlPath
// set) the JPEG pages go beside the page file as <name>_1.jpg, <name>_2.jpg ...,
// filling PageCount, PageNames and PageSizes and the remembered report-picture
// pair; during a mail export (ToSetFile -1, HtmlPath empty) the pages are put
// one below the other into the one JPEG at PicturePath; otherwise a save dialog
// asks the file and the pages are named after it (its extension cut, its folder
// kept whole).
void ExportNewReportPicture(int16_t format);

// JPEG pages for a calling program: every container when all is non-zero, else
// the current one. The files are <temporary folder><base>_<k>.jpg, k counting
// from 1 over all pages, base the file name of textPath less its last four
// characters; callerPictureList() lists them in order. False when a page could
// not be written or the report failed (the user has been told); the list then
// holds the rows written before.
bool WriteReportJpegsForCaller(int16_t all, const std::string& textPath);

} // namespace reports
