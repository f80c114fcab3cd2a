#pragma once
// A program of the suite played by a script: the test support's fake program,
// installed under a suite program's name (loadplanner, solutionviewer,
// webpublisher, siteadmin, depthshot32, ...) in a scratch bin folder. At its
// start it appends to the log CV_FAKE_LOG names what it was started with (its
// arguments) and what it found in [zqFront] of the settings file
// CV_FAKE_SETTINGS names; then it follows its scenario:
// CV_FAKE_SCENARIO_<NAME> (NAME its program name in capitals), else
// CV_FAKE_SCENARIO, a list of steps separated by commas:
//   loaded          writes [zqFront] ProgramLoaded = 0 (its window is up)
//   connected:N     writes [zqFront] Connected = N (2 show the front menu, 0 end it)
//   sleep:MS        waits MS milliseconds
//   exit:N          ends at once with status N
//   crash           dies by SIGKILL, writing nothing more
//   wait            waits to be stopped (at most a minute, so none outlives its test)
// Without a scenario it only logs and ends with 0. Its writes take the settings
// file's change lock as the suite's programs do.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// The built fake program.
std::filesystem::path fakeProgramPath();

// Installs the fake as binFolder/name (a symbolic link, so it knows its name);
// the folder is made when missing. Returns the installed path.
std::filesystem::path installFakeProgram(const std::filesystem::path& binFolder, const std::string& name);

struct FakeStart {
    std::string program; // the name it was started under
    std::vector<std::string> arguments; // after the program's path
    // [zqFront] keys as found at the start; a missing key is not listed.
    std::map<std::string, std::string> zqFront;
};

// Every start the log holds, oldest first; none for a missing log.
std::vector<FakeStart> readFakeLog(const std::filesystem::path& log);

} // namespace testsupport
