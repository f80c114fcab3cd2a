#include "runloadproblem.h"

#include "engine.h"
#include "loadcore.h"

#include "loadcalc/loaderfiles.h"

#include <exception>
#include <iostream>
#include <mutex>
#include <string>

namespace CustomCode {
namespace {

constexpr int32_t kRunRefused = 232;

void solveProblem(LoadCore& core, loadcalc::LoaderRecord& record)
{
    if (!core.nextProblem(record)) {
        std::cout << "Errors in the source Load File." << '\n';
        return;
    }
    Engine engine("Engine");
    std::cout << "Processing... " << '\n';
    const bool solved = engine.solve();
    std::cout << (solved ? "Problem Solved. " : "Problem can not be solved. ") << '\n';
}

// A run refused because a core or an error log of another one lives: error 232
// with the reason goes to the error log that lives (a run has only the one), or
// to a log of its own when there is none. Returns the line logged.
std::string logRefusedRun(const std::string& reason)
{
    if (ldrErrorFile* live = ldrErrorFile::current()) {
        const size_t before = live->messages().size();
        live->raise(kRunRefused, {reason});
        const std::string& messages = live->messages();
        return before < messages.size() ? messages.substr(before == 0 ? 0 : before + 1) : std::string();
    }
    ldrErrorFile own(loadcalc::logFilePath(), loadcalc::catalogueFilePath());
    own.raise(kRunRefused, {reason});
    return own.messages();
}

} // namespace

void runUnderHandlers(LoadCore& core, const std::function<void()>& work)
{
    try {
        work();
    } catch (const RunAborted&) {
        // Logged where it was raised.
    } catch (const std::exception& e) {
        core.logError(232, {e.what()});
    } catch (const char* text) {
        core.logError(232, {text ? text : ""});
    } catch (...) {
        core.logError(232, {"unknown"});
    }
}

void RunLoadProblem(loadcalc::LoaderRecord& record)
{
    static std::mutex oneRunAtATime;
    const std::lock_guard<std::mutex> turn(oneRunAtATime);
    record.ErrorText.clear();
    try {
        LoadCore core;
        runUnderHandlers(core, [&] { solveProblem(core, record); });
        record.ErrorText = core.errorFile().messages();
    } catch (const VLoader::ldrCountedTooManyObjects& e) {
        record.ErrorText = logRefusedRun(e.text());
    } catch (const RunAborted&) {
        record.ErrorText = logRefusedRun("Attempt to create second Error File object");
    }
}

} // namespace CustomCode
