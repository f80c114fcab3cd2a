#pragma once
// The loading-sequence stepper's reports: all of a vehicle's steps or the queued
// ones, forward or backward, either as a classic kernel report (two steps a page)
// or as the request the new-style report takes.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <scenecore/gk.h>

class QWidget;

namespace results {

class StepQueue;
struct StepList;

enum class StepDirection : int16_t { Forward = 1, Backward = 2 };

// The new-style loading-sequence report: the report code's, unless a runner is
// installed in its place (tests).
struct SequenceReportRequest {
    enum class Action { Preview, Print, Pdf };
    Action action = Action::Preview;
    std::vector<std::pair<int16_t, int16_t>> stops; // (sequence index, items), in report order
    int16_t totalSteps = 0;
    int16_t displayLoad = 0; // the container shown
    std::string caption; // preview only
    std::string pdfPath; // PDF only
};
using SequenceReportRunner = std::function<bool(const SequenceReportRequest&)>;
// Returns the runner it replaces.
SequenceReportRunner setSequenceReportRunner(SequenceReportRunner runner);

// The report's (stop, items) pairs: every step's stored stop value and count, or
// the queued steps by their step numbers, in the direction asked.
std::vector<std::pair<int16_t, int16_t>> SequenceReportStops(const StepList& steps, const StepQueue& queue,
                                                            bool queued, StepDirection direction);

// Runs the request through the installed runner or the report code (queued:
// the report names its steps out of the vehicle's total). False when nothing
// was made.
bool RunSequenceReport(QWidget* parent, const SequenceReportRequest& request, bool queued);

// Builds the classic report of all or the queued steps, each picture height
// high, into "nqReportSteps" (made the current kernel report, replacing an
// earlier one of that key) and returns its page count, page 0 included.
int32_t AssembleAllStepsReport(const StepList& steps, StepDirection direction, int32_t height);
int32_t AssembleQueuedStepsReport(GkHandle truck, const StepQueue& queue, StepDirection direction, int32_t height);

// Writes pages 1 to pages - 1 of the current steps report as a PDF file and
// deletes the report. False when the file could not be written.
bool WriteStepsReportPdf(int32_t pages, const std::string& path);

// Deletes the steps report, found by its key, so that a report another window
// made current meanwhile is never the one deleted.
void DeleteStepsReport();

} // namespace results
