#pragma once
// One running instance per program, user and installation. The first instance
// listens on a local socket named after the three; a second start connects, asks
// the first to come to the front, and ends.

#include <functional>
#include <string>

namespace common {

// The socket name for a program, the current user and a program folder.
std::string instanceKey(const std::string& programName, const std::string& programFolder);

// What the first instance does when a second start knocks: by default every
// visible top-level window is restored, raised and activated.
void setActivationHandler(std::function<void()> handler);

// When an instance of programName already runs for this user and installation,
// asks it to come to the front and ends this program (ProgramEnd with code 0).
// Otherwise this process becomes the instance that later starts will find.
// Needs a QCoreApplication.
void ActivatePrevInstance(const std::string& programName, const std::string& programFolder);

// Stops listening, so the next ActivatePrevInstance in this process starts afresh.
void releaseInstance();

} // namespace common
