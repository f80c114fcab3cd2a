#include "runloadproblem.h"

#include "engine.h"
#include "loadcore.h"

#include <exception>
#include <iostream>
#include <mutex>

namespace CustomCode {
namespace {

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
        std::cerr << e.text() << '\n';
    } catch (const RunAborted&) {
        // A second error log was refused; reported on standard error.
    }
}

} // namespace CustomCode
