#pragma once

namespace CustomCode {

// Thrown where a run cannot go on (a vehicle without size or payload, a
// second set-up, a second error log). The error is logged before the throw;
// the run ends with no further vehicle and the host process keeps running.
struct RunAborted {};

} // namespace CustomCode
