// The load editor's file: a refused file leaves the records as they were; a file
// that was read writes out and reads back to the same bytes.

#include "fuzzinput.h"

#include "loadrecords/editorfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    loadrecords::LoadRecords before;
    before.products.resize(2);
    before.products[0].setText(loadrecords::ProductRecord::kStyleCode, 20, "401");
    before.placed.resize(1);
    loadrecords::LoadRecords records = before;

    const auto result = loadrecords::ReadEditorFile(std::span<const uint8_t>(data, size), records);

    if (result == loadrecords::ReadResult::Refused) {
        FUZZ_CHECK(records.header == before.header && records.input == before.input);
        FUZZ_CHECK(records.summary == before.summary && records.vehicle == before.vehicle);
        FUZZ_CHECK(records.products == before.products && records.placed == before.placed);
        return 0;
    }
    if (result == loadrecords::ReadResult::Empty)
        return 0;
    const std::vector<uint8_t> written = loadrecords::WriteEditorFile(records, {});
    loadrecords::LoadRecords again = records;
    FUZZ_CHECK(loadrecords::ReadEditorFile(written, again) == loadrecords::ReadResult::Read);
    FUZZ_CHECK(loadrecords::WriteEditorFile(again, {}) == written);
    return 0;
}
