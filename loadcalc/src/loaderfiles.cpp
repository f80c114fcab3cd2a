#include "loadcalc/loaderfiles.h"

#include <mutex>

namespace loadcalc {
namespace {

// A host may set the paths from one thread while a run in another reads them.
std::mutex pathsInUse;

std::string& logPath()
{
    static std::string path = "lpm.log";
    return path;
}

std::string& cataloguePath()
{
    static std::string path = "data/ErrMes.dat";
    return path;
}

} // namespace

void SetFiles(const std::string& log, const std::string& catalogue)
{
    const std::lock_guard<std::mutex> lock(pathsInUse);
    if (!log.empty())
        logPath() = log;
    if (!catalogue.empty())
        cataloguePath() = catalogue;
}

std::string logFilePath()
{
    const std::lock_guard<std::mutex> lock(pathsInUse);
    return logPath();
}

std::string catalogueFilePath()
{
    const std::lock_guard<std::mutex> lock(pathsInUse);
    return cataloguePath();
}

} // namespace loadcalc
