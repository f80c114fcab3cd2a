#pragma once
// Reading and writing the load record files. One reader and one writer serve
// every file of the family; each file kind is a set of options (which product
// and item rows it holds, what an old file is brought up to, what else is set).
//
// A reader works on a scratch copy of the records and hands it over only when the
// whole file was read, so a refused file leaves every record as it was: a version
// outside its range (2-4 unless the options widen it), a negative product or item
// count, or a file shorter than its counts require (unless the options read the
// missing bytes as zeros). An empty file reads as version 0: nothing changes, and
// it is no error. A product count above 200 is read; the callers that keep at
// most 200 products cut the tables themselves. Counts are 16-bit, so no file
// makes the reader hold more than 32,767 rows of each table.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <vector>

#include "loadrecords/oldlayout.h"
#include "loadrecords/records.h"

namespace loadrecords {

enum class ProductRows : uint8_t {
    None, // the vehicle file's short read: no product rows, no items
    Standard, // ProductRecord, 246 bytes
    Editor, // EditorProductRecord, 248 bytes (colour at 16)
};
enum class ItemRows : uint8_t {
    Plain, // PlacedItem, 20 bytes
    Sequenced, // PlacedItemRecord, 24 bytes, copied into the 20-byte table as well
};
enum class Versions : uint8_t {
    TwoToFour,
    OneToFour, // the pallet program's M00-M99 files: version 1 is laid out as 2
    NotRead, // the NL2 files: one layout whatever the header says
};
enum class Tail : uint8_t {
    EditorState, // the editor state, then by version axles, sections, spare and rules
    Nl2Trailer, // the 39-byte trailer and nothing after it
};

struct ReadOptions {
    ProductRows products = ProductRows::Standard;
    ItemRows items = ItemRows::Plain;
    OldLayout oldLayout = OldLayout::Keep;
    bool keepVersion2SectionSettings = false; // else count and settings go to 0
    bool resizeShapes = false; // version 4 sizes the shape table to N
    bool atLeastOneProductRow = false;
    bool availableAfterRead = false; // vehicle offset 119 := 32000
    bool productNumbersFromPosition = false; // product i's number := i + 1
    Versions versions = Versions::TwoToFour;
    Tail tail = Tail::EditorState;
    // Records past the end of a short file read as zero bytes (numbers 0, texts
    // NULs), every row the counts give included.
    bool missingBytesAreZeros = false;
};

// The readers of the family.
inline constexpr ReadOptions kResultFileRead{
    ProductRows::Standard, ItemRows::Sequenced, OldLayout::Keep, false, true, false, false, false};
inline constexpr ReadOptions kOldResultFileRead{ProductRows::Standard, ItemRows::Plain, OldLayout::Convert};
// Header, summary, input (dropped), vehicle, state, axle and section only.
inline constexpr ReadOptions kTruckRecordRead{
    ProductRows::None, ItemRows::Plain, OldLayout::Keep, false, false, false, true, false};
inline constexpr ReadOptions kVehicleFileRead{
    ProductRows::Standard, ItemRows::Plain, OldLayout::Convert, false, false, true, false, false};
inline constexpr ReadOptions kCalcFileRead{
    ProductRows::Editor, ItemRows::Plain, OldLayout::ConvertZeroOnly, true, true, false, false, false};
inline constexpr ReadOptions kInputFileRead{
    ProductRows::Standard, ItemRows::Plain, OldLayout::ConvertZeroOnly, false, false, false, false, true};
// The pallet program's files: NL2 and the pallet load files M00-M99.
inline constexpr ReadOptions kNl2FileRead{ProductRows::Standard, ItemRows::Plain, OldLayout::Keep, false, false, false,
                                          false, false, Versions::NotRead, Tail::Nl2Trailer, true};
inline constexpr ReadOptions kPalletLoadFileRead{ProductRows::Standard, ItemRows::Plain, OldLayout::PalletLoad, false,
                                                 false, false, false, false, Versions::OneToFour, Tail::EditorState,
                                                 true};

enum class ReadStatus : uint8_t { Read, Empty, Refused };
struct ReadOutcome {
    ReadStatus status = ReadStatus::Empty;
    std::string error; // why a file was refused
    bool read() const { return status == ReadStatus::Read; }
};

ReadOutcome ReadRecordFile(std::span<const uint8_t> bytes, LoadRecords& records, const ReadOptions& options);
// A missing file reads as an empty one.
ReadOutcome ReadRecordFileAt(const std::string& path, LoadRecords& records, const ReadOptions& options);

struct WriteOptions {
    ProductRows products = ProductRows::Standard;
    ItemRows items = ItemRows::Plain;
    bool vehicleFile = false; // N and M forced to 0, so the state follows the vehicle
};
inline constexpr WriteOptions kResultFileWrite{ProductRows::Standard, ItemRows::Sequenced, false};
inline constexpr WriteOptions kVehicleFileWrite{ProductRows::Standard, ItemRows::Plain, true};

// The file of the records as they stand, the header's version set to 4 first.
// N rows come from the input's count and M from the summary's; rows the tables
// lack are written empty, so the file always holds what its counts say. colours
// (editor rows) gives product i + 1's colour at i.
std::vector<uint8_t> WriteRecordFile(LoadRecords& records, const WriteOptions& options,
                                     const std::vector<uint32_t>& colours = {});
// Replaces the file atomically; false (and why) when it could not be saved, the
// old file then whole.
bool WriteRecordFileAt(const std::string& path, LoadRecords& records, const WriteOptions& options,
                       std::string* error = nullptr);

// Bytes of a file of that version with n products and m items.
std::size_t RecordFileSize(int16_t version, std::size_t n, std::size_t m, ProductRows products, ItemRows items,
                           Tail tail = Tail::EditorState);

// The dates a writer stamps: the summary's "m/dd/yy h:mm:ss AM/PM", the input's
// month, day, four-digit year and "m.dd.yy", and with vehicle the vehicle's
// "m/dd/yy".
void StampDates(LoadRecords& records, const std::tm& when, bool vehicle);

} // namespace loadrecords
