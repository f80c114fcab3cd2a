/*
 * Holds two separate process-wide LoadRecords, each built on first use and then shared.
 */
#include "loadrecords/records.h"

namespace loadrecords {

LoadRecords& loadRecords()
{
    static LoadRecords records;
    return records;
}

LoadRecords& vehicleFileRecords()
{
    static LoadRecords records;
    return records;
}

} // namespace loadrecords
