// An arrangement read from any product database (an SQLite file held in
// memory, read only): a row that is read makes the arrangement outer, any other
// database gives no outer and says why; nothing of the file is written.

#include "fuzzinput.h"
#include "plannersite.h"

#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"

#include "calc/arrangementdb.h"

#include <sqlite3.h>

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::startPlannerSite();
    fuzz::FuzzInput in(data, size);
    const int32_t identifier = in.takeInt(0, 15);
    const int16_t units = static_cast<int16_t>(in.takeInt(0, 2));
    std::string file = in.takeRest();
    planner::resetInputGlobals();
    planner::NewInputData();
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK &&
        sqlite3_deserialize(db, "main", reinterpret_cast<unsigned char*>(file.data()),
                            static_cast<sqlite3_int64>(file.size()), static_cast<sqlite3_int64>(file.size()),
                            SQLITE_DESERIALIZE_READONLY) == SQLITE_OK) {
        const calc::ArrangementLoad load = calc::LoadArrangementFromDatabase(db, units, identifier, 1);
        FUZZ_CHECK(load.arrangement > 0 || !load.error.empty());
    }
    sqlite3_close(db);
    planner::CloseInputData();
    return 0;
}
