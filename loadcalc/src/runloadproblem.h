#pragma once

namespace loadcalc {
struct LoaderRecord;
}

namespace CustomCode {

// One complete run on the record: set-up, solving, write-back. Errors go to
// the error log; nothing is thrown to the caller. The record's ErrorText
// holds the last error line of the run, or stays empty.
void RunLoadProblem(loadcalc::LoaderRecord& record);

} // namespace CustomCode
