#include "loadcalc/loaderfiles.h"

namespace loadcalc {
namespace {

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
    if (!log.empty())
        logPath() = log;
    if (!catalogue.empty())
        cataloguePath() = catalogue;
}

std::string logFilePath()
{
    return logPath();
}

std::string catalogueFilePath()
{
    return cataloguePath();
}

} // namespace loadcalc
