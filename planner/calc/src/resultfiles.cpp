/*
 * Names, reads and deletes the result files of vehicles and holds the flag that says whether
 * results are on show. Both readers fill the shared records of loadRecords(), so a read changes
 * what is loaded there.
 */
#include "calc/resultfiles.h"

#include "calc/loadedvehicle.h"

#include <common/pathtable.h>
#include <loadrecords/numbers.h>
#include <platform/wildcard.h>

namespace calc {
namespace {

loadrecords::ReadOutcome readInto(const std::string& path, const loadrecords::ReadOptions& options)
{
    loadrecords::ReadOutcome outcome = loadrecords::ReadRecordFileAt(path, loadrecords::loadRecords(), options);
    // A refused read gets the path put before its error text, so the message tells which file it
    // concerns.
    if (outcome.status == loadrecords::ReadStatus::Refused)
        outcome.error = path + ": " + outcome.error;
    return outcome;
}

} // namespace

bool& ResultsShown()
{
    static bool shown = false;
    return shown;
}

std::string ResultFileName(int16_t vehicle)
{
    return "CargoVan.C" + loadrecords::FormatNumber(vehicle, "000");
}

std::string OldResultFileName(int16_t vehicle)
{
    return "CargoVan.C" + loadrecords::FormatNumber(vehicle, "00");
}

loadrecords::ReadOutcome ReadResultFile(const std::string& path)
{
    return readInto(path, loadrecords::kResultFileRead);
}

loadrecords::ReadOutcome ReadOldResultFile(const std::string& path)
{
    return readInto(path, loadrecords::kOldResultFileRead);
}

void DeleteResultFiles()
{
    platform::wildcard::remove(common::pathTable().TempFolder, kResultFilePattern);
}

void EndResultsView()
{
    if (!ResultsShown())
        return;
    // The flag falls after the outers are cleared; a second call then returns early.
    ClearResultOuters();
    ResultsShown() = false;
}

} // namespace calc
