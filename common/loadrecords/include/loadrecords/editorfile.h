#pragma once
// The load editor's file: the load record family with the 248-byte editor product
// rows and 20-byte placed items, written in version 4 and read in versions 2 to 4,
// bringing files of the older layout up to date.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "loadrecords/records.h"

namespace loadrecords {

// The row for the editor: every field of the record, the colour in place of the
// record's 16-bit value at 16, and a style code beginning "400" or "401" given
// as "300".
EditorProductRecord ToEditorProduct(const ProductRecord& record, uint32_t colour);
// Back into the record: every field but the colour and the style code, which keep
// what the record held.
void FromEditorProduct(const EditorProductRecord& row, ProductRecord& record);

// The file of the records as they stand, the header's version set to 4 first.
// colours[i] is product i + 1's colour (missing entries give 0). Product, item and
// rule rows the records lack are written as empty rows, so the file always holds
// as many as its counts say.
std::vector<uint8_t> WriteEditorFile(LoadRecords& records, const std::vector<uint32_t>& colours);

enum class ReadResult {
    Read,              // every record read
    HeaderOnly,        // a version other than 2, 3 or 4: only the header was taken
    Refused,           // too short for what its counts say, or a count out of range
};
// Reads the file into the records in place. A refused file leaves every record
// as it was; error then says why.
ReadResult ReadEditorFile(std::span<const uint8_t> bytes, LoadRecords& records, std::string* error = nullptr);

// The layout tag of files in the current layout.
inline constexpr const char* kCurrentLayout = "LBV3";
// Brings the records of a file of the older layout up to date (see ReadEditorFile).
void UpgradeOldLayout(LoadRecords& records);

} // namespace loadrecords
