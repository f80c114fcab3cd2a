#pragma once
// The classic report as a PDF document: every page of its export form rendered,
// passed through a temporary JPEG picture like every exported page, and drawn
// on a Letter page of its own at 85 % of its natural size (one pixel per 1/100
// inch) from one point off the top-left corner.

#include <cstdint>
#include <string>

namespace reports {

// The program's web address, named in the document's creator.
extern const char* const kProgramWebAddress;

// Scope 1 the current container, 2 the whole order. The document is written
// whole or not at all; the temporary picture is deleted and the results window
// enabled again however it ends. False when the file could not be written (the
// user has been told).
bool ExportClassicReportPdf(const std::string& path, int16_t scope);

} // namespace reports
