#pragma once

namespace loadcalc {
struct LoaderRecord;
}

#include <functional>

namespace CustomCode {

class LoadCore;

// Runs one part of a run under the run's handlers, tried in this order: a
// standard exception is logged as error 232 with its message, a thrown text
// as 232 with that text, anything else as 232 with "unknown". A RunAborted
// was logged where it was raised and ends the work quietly. Nothing that the
// work throws escapes.
void runUnderHandlers(LoadCore& core, const std::function<void()>& work);

// One complete run on the record: set-up, solving, write-back. Errors go to
// the error log; nothing is thrown to the caller. The record's ErrorText
// holds the run's error lines, one a line, or stays empty.
// A run's core, error log and log file are the process's own, so runs from
// several threads take turns: a second one waits until the first is done.
void RunLoadProblem(loadcalc::LoaderRecord& record);

} // namespace CustomCode
