#pragma once
// The main program's start: the start-up chain, the frame and the main window,
// then the launcher's start mode or the batch file's request to calculate.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace planner {

class frmZQtab;
class ZQMDI;

// Runs the start-up sequence and returns the shown frame; throws
// common::ProgramEnd when the chain ends the program. Needs a QApplication.
std::unique_ptr<ZQMDI> Main(const std::vector<std::string>& args);

// Start mode 1 of "nqMainMenuLink" saves the template and calculates (File items
// 10 and 6); without the outer a batch file's request calculates. The mode is
// set back to 0 and NifMode cleared in every case.
void ApplyStartMode(frmZQtab& window);
// NifMode and [General] "Field #26" of the batch file reading 1.
bool NifRequestsCalculation();

// The answers the shared results window asks of the program it runs in.
int16_t PlannerSolutionDialogMode();
std::string PlannerSolutionFileDialog();
std::string PlannerSolutionListDialog();

} // namespace planner
