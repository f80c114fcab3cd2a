#pragma once
// The shape wizard's entry: the suite's start-up chain in the wizard's order, its
// command line, and the refusal of every shape type but the tray and the case.

#include <functional>
#include <string>
#include <vector>

namespace shapes {

// The wizard's reading of the suite's command line: the shared parser without
// the link's report-output type, and "nqXchange.ini" always from the Windows
// folder. An invalid line shows "Invalid Command Line." under "CARGOVANE" and ends.
void ParseShapesCommandLine(const std::vector<std::string>& args);

// Everything before the frame is shown: ends the program (common::ProgramEnd)
// on a second start, an invalid line or a type code other than 606 and 607;
// otherwise leaves the help file of the type's help row in programHelpFile().
void StartShapes(const std::vector<std::string>& args);

// The frame's start in place of the wizard's own frame (tests); the result is the
// program's exit status.
void setFrameStarter(std::function<int()> starter);

// The program: a QApplication, StartShapes, then the frame.
int Main(int argc, char** argv);

} // namespace shapes
