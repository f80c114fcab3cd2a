#pragma once
// Printing kernel report pages: the classic report of the current container or
// of the whole order through the printer dialog, and the page loop the preview
// window's print buttons share.

#include <cstdint>
#include <functional>

#include <scenecore/gk.h>

class QPrinter;

namespace gk {
class Painter;
}

namespace reports {

// Builds the classic report (scope 1 the current container, 2 the whole order)
// and prints pages 1 .. n - 1 on the current printer after its dialog, with
// PrintQuality. The results window is disabled meanwhile and enabled again,
// the progress form closed and the order contexts cleaned up, however it ends.
void PrintClassicReport(int16_t scope);

// Draws pages from..to of the report on the painter as printing does, calling
// nextPaper() between two pages.
void PrintReportPagesOn(gk::Painter& painter, GkHandle report, int32_t from, int32_t to, int32_t quality,
                        const std::function<void()>& nextPaper,
                        const std::function<void(int32_t, int32_t)>& progress = {});

// Prints pages from..to of the report, a paper page each, in quality 0 (full),
// 1 (draft loads) or 2 (through a half-size picture). progress(k, total) is
// told before each page. False when the printer could not be opened.
bool PrintReportPages(QPrinter& printer, GkHandle report, int32_t from, int32_t to, int32_t quality,
                      const std::function<void(int32_t, int32_t)>& progress = {});

// While it lives: the hourglass, the results window disabled; afterwards the
// progress form closed, the window enabled and the pointer back.
class ResultsWindowBusy {
public:
    ResultsWindowBusy();
    ~ResultsWindowBusy();
    ResultsWindowBusy(const ResultsWindowBusy&) = delete;
    ResultsWindowBusy& operator=(const ResultsWindowBusy&) = delete;
};

} // namespace reports
