#pragma once
// Starting the shape wizard ("shapes" in the program folder) for a new case or
// tray template: the launch notice, the start, the frame hidden and disabled
// while the wizard runs, and shown again when it has ended.

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace planner {

// Start codes the shape wizard knows: 602 to 607 and 610.
bool IsShapesStartCode(int16_t code);
// [Other] CatchupTime: how many passes of the event loop the program lets run
// once the wizard has started (12000 when missing or negative), plus one.
long CatchupPasses();

// One pass of the event loop; tests count the passes through it.
std::function<void()>& shapesEventPump();

// True when the wizard ran; a code it does not know only beeps, a program that
// cannot be started gives message 1096 with the command line.
bool LaunchShapesProgram(const std::string& message, const std::string& caption, QWidget* frame, int16_t code);

} // namespace planner
