#pragma once
// The load editor's file: the load record family with the 248-byte editor product
// rows and 20-byte placed items, written in version 4 and read in versions 2 to 4,
// bringing files of the older layout up to date.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "loadrecords/editorproduct.h"
#include "loadrecords/recordfile.h"
#include "loadrecords/records.h"

namespace loadrecords {

// The file of the records as they stand, the header's version set to 4 first.
// colours[i] is product i + 1's colour (missing entries give 0). Product, item and
// rule rows the records lack are written as empty rows, so the file always holds
// as many as its counts say.
std::vector<uint8_t> WriteEditorFile(LoadRecords& records, const std::vector<uint32_t>& colours);

enum class ReadResult {
    Read, // every record read
    Empty, // an empty file: nothing read, nothing changed
    Refused, // a version other than 2-4, a negative count, or too short for its counts
};
// Reads the file into the records in place. A refused file leaves every record
// as it was; error then says why.
ReadResult ReadEditorFile(std::span<const uint8_t> bytes, LoadRecords& records, std::string* error = nullptr);

// The layout tag of files in the current layout.
inline constexpr const char* kCurrentLayout = kLayoutTag;
// The editor file's upgrade of the older layout (orientation 0 -> 3, else 9).
void UpgradeOldLayout(LoadRecords& records);

} // namespace loadrecords
