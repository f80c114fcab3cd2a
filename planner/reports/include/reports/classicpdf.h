#pragma once
// The classic report as a PDF document: every page of its export form as a
// picture on a sheet of its own (see pagepicturepdf.h).

#include <cstdint>
#include <string>

namespace reports {

// Scope 1 the current container, 2 the whole order. The document is written
// whole or not at all and the results window enabled again however it ends. False when the file could not be written (the
// user has been told).
bool ExportClassicReportPdf(const std::string& path, int16_t scope);

} // namespace reports
