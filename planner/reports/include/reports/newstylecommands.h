#pragma once
// What the results window and its loading-sequence stepper call to print,
// preview and copy the new-style report, and to make the loading-sequence
// report. Each loads the page settings first; a full-order run never shows
// build-up pages and leaves BuildupMode as it found it, whatever happens.
// Errors during a run go to the run-time error box.

#include <platform/reportdocument.h>

#include <QString>

#include <cstdint>
#include <vector>

class QWidget;

namespace reports {

enum class ReportScope { CurrentContainer, FullOrder };

// The report laid out: one container (PageBreaks as given; displayLoad 0 the
// current one) or the whole order. Type 1 of the master; for tests and the
// outputs below.
platform::report::Document BuildNewStyleReport(ReportScope scope, int16_t pageBreaks = 0, int16_t displayLoad = 0);

// Print with the printer dialog; a cancelled dialog prints nothing.
void NewStylePrint(QWidget* owner, ReportScope scope);
// The modal preview, captioned with phrase 3774.
void NewStylePreview(QWidget* owner, ReportScope scope);
// The current container's pages (page breaks off) as one picture on the clipboard.
bool NewStyleCopy();

struct SequenceStep {
    int16_t stop = 0; // the loading-sequence stop of the step
    int16_t count = 0; // items loaded up to it
};
// The steps in print order; queuedStops > 0 marks queued steps, that many
// sequence stops of the container making the step count.
platform::report::Document BuildLoadSequenceReport(const std::vector<SequenceStep>& steps, int16_t queuedStops = 0);

enum class SequenceOutput { Show, Print, Pdf };
// Show captions the preview with phrase 1813 (stop rows) or 1814 (queued steps);
// Pdf writes pdfPath. False when nothing was output (cancel, no page, failure).
bool NewStyleLoadSequenceReport(QWidget* owner, const std::vector<SequenceStep>& steps, int16_t queuedStops,
                                SequenceOutput output, const QString& pdfPath = {});

} // namespace reports
