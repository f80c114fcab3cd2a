// Every reader of the load record files (result files, vehicle files, the input
// reader): a refused file leaves the records as they were; a file that was read
// writes out and reads back to the same bytes.

#include "fuzzinput.h"

#include "loadrecords/recordfile.h"

namespace {

using namespace loadrecords;

void checkReader(std::span<const uint8_t> file, const ReadOptions& read, const WriteOptions& write)
{
    LoadRecords before;
    before.products.resize(2);
    before.products[0].setText(ProductRecord::kName, 12, "Kept");
    before.placed.resize(1);
    before.sequenced.resize(1);
    LoadRecords records = before;

    const ReadOutcome outcome = ReadRecordFile(file, records, read);

    if (outcome.status != ReadStatus::Read) {
        FUZZ_CHECK(records.header == before.header && records.summary == before.summary);
        FUZZ_CHECK(records.input == before.input && records.vehicle == before.vehicle);
        FUZZ_CHECK(records.products == before.products && records.placed == before.placed);
        FUZZ_CHECK(records.sequenced == before.sequenced && records.axles == before.axles);
        return;
    }
    if (read.products == ProductRows::None)
        return;
    const std::vector<uint8_t> written = WriteRecordFile(records, write);
    LoadRecords again = records;
    FUZZ_CHECK(ReadRecordFile(written, again, read).read());
    FUZZ_CHECK(WriteRecordFile(again, write) == written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::span<const uint8_t> file(data, size);
    checkReader(file, kResultFileRead, kResultFileWrite);
    checkReader(file, kOldResultFileRead, {});
    checkReader(file, kTruckRecordRead, {});
    checkReader(file, kVehicleFileRead, {});
    checkReader(file, kInputFileRead, {});
    return 0;
}
