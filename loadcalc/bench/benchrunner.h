#pragma once
// Runs benchmark instances through the loader's interface, proves each result
// with the result checker and sums the results up per class.

#include "benchinstance.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace loadbench {

struct RunOutcome {
    std::string className;
    int instance = 0;
    bool walls = false;
    int vehicles = 0;
    long boxesAsked = 0;
    long boxesLoaded = 0;
    double utilisation = 0.0; // percent of the container's volume, from the boxes
    double processMs = 0.0; // wall-clock time of Process
    std::string errorText; // the loader's last logged error, if any
    uint64_t placementHash = 0; // of every placement, figure and the error text (see benchdigest.h)
    std::vector<std::string> failures;
};

// One instance, one Process call on a fresh loader.
RunOutcome runInstance(const BenchInstance& instance, bool walls);

struct ClassSummary {
    std::string className;
    int runs = 0;
    double meanUtilisation = 0.0, minUtilisation = 0.0, maxUtilisation = 0.0;
    double meanMs = 0.0, maxMs = 0.0;
    int failures = 0; // runs with at least one broken rule
    int errors = 0; // runs that logged an error
};

// One summary per class and walls setting, in the order first met.
std::vector<ClassSummary> summarise(const std::vector<RunOutcome>& outcomes, bool walls);

void printSummaryHeader(std::ostream& out);
void printSummary(std::ostream& out, const ClassSummary& summary, bool walls);
// One line of a digest file (see benchdigest.h), without its line end:
//   CLASS INSTANCE on|off vehicles=N boxes=N hash=HEX16
std::string digestLine(const RunOutcome& outcome);

void writeCsvHeader(std::ostream& out);
void writeCsvRow(std::ostream& out, const RunOutcome& outcome);

} // namespace loadbench
