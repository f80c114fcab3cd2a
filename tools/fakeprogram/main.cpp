// The test support's fake program: see testsupport/fakeprogram.h for what it
// logs and the scenario steps it follows.

#include "platform/changelock.h"
#include "platform/ini.h"
#include "platform/text.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kKeys[] = {"ProgramLoaded", "Connected", "RunMode"};

// An unset variable and an empty one both give "", so callers need only test for empty.
std::string variable(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

// Arguments cannot hold a line end in the log; the suite's never do.
void logStart(const std::string& name, int argc, char** argv, const std::string& settings)
{
    const std::string log = variable("CV_FAKE_LOG");
    if (log.empty())
        return;
    // Appending lets the starts of several programs gather in one file. The stream closes when the
    // function returns, so the lines are on file before a "crash" step can kill the process with
    // text still in a buffer.
    std::ofstream out(log, std::ios::binary | std::ios::app);
    out << "start " << name << '\n';
    for (int i = 1; i < argc; ++i)
        out << "arg " << argv[i] << '\n';
    if (settings.empty())
        return;
    // These are the values as found at the start; a key that findValue does not find is left out.
    for (const char* key : kKeys)
        if (const auto value = platform::ini::findValue(settings, "zqFront", key))
            out << "zqFront " << key << '=' << *value << '\n';
}

void writeKey(const std::string& settings, const char* key, const std::string& value)
{
    if (settings.empty())
        return;
    // The lock object lives until the function returns, so it spans the whole write.
    platform::ChangeLock lock(settings);
    platform::ini::writeString(settings, "zqFront", key, value);
}

int follow(const std::string& scenario, const std::string& settings)
{
    std::stringstream steps(scenario);
    std::string step;
    // An empty scenario runs no step and ends with 0, while an empty step, as in "loaded,,exit:3",
    // matches no verb and ends with 99.
    while (std::getline(steps, step, ',')) {
        const std::size_t colon = step.find(':');
        // "sleep:10" gives verb "sleep" and value "10". Without a colon, find returns npos and
        // substr takes the whole step as the verb.
        const std::string verb = step.substr(0, colon);
        const std::string value = colon == std::string::npos ? "" : step.substr(colon + 1);
        // The verb "loaded" writes 0 and ignores a value, "connected" writes its value as given.
        // "sleep" counts in milliseconds, and "exit" without a value gives 0.
        if (verb == "loaded")
            writeKey(settings, "ProgramLoaded", "0");
        else if (verb == "connected")
            writeKey(settings, "Connected", value);
        else if (verb == "sleep")
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(value.c_str())));
        else if (verb == "exit")
            return std::atoi(value.c_str());
        else if (verb == "crash")
            std::raise(SIGKILL);
        else if (verb == "wait")
            std::this_thread::sleep_for(60s);
        else
            return 99; // a scenario the fake does not know: the test is wrong
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // argv[0] holds the path the program was started by, so a link named loadplanner gives
    // "loadplanner" and not the name of the file behind it.
    const std::string name = fs::path(argc > 0 ? argv[0] : "fake").filename().string();
    const std::string settings = variable("CV_FAKE_SETTINGS");
    // Must come before follow, which changes the settings and may not return.
    logStart(name, argc, argv, settings);
    // For loadplanner this reads CV_FAKE_SCENARIO_LOADPLANNER; if that is unset or empty, the
    // scenario for all programs applies.
    std::string scenario = variable("CV_FAKE_SCENARIO_" + platform::text::toUpperAscii(name));
    if (scenario.empty())
        scenario = variable("CV_FAKE_SCENARIO");
    return follow(scenario, settings);
}
