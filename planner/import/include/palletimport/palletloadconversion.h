#pragma once
// The pallet program's older load files, NL2 and the pallet load files M00-M99:
// fixed-record files of the load record family, not kernel files. A conversion
// reads the file named by the import source, builds in the import slot a kernel
// load that looks like a file of the pallet program, saves it as a kernel file of
// the source's name (the name and its case kept) in the private temporary folder,
// and points the import source at it, so the checks and the viewer treat it like
// an NLF file.

#include "palletimport/convertedload.h"

#include <cstdint>
#include <string>

namespace palletimport {

// The NL2 kind (0 to 4) that the last NL2 conversion of the run derived; 0 before.
int16_t& Nl2Kind();
// The kind of a file's records, by the summary's kind character first and then
// the input's kind text.
int16_t Nl2KindOf(const loadrecords::LoadRecords& records);

enum class FileRead : uint8_t {
    Read, // at least one placed item
    Missing, // no file at the path
    NoItems,
    Refused, // a version outside 1 to 4 (M files), a negative count, a read error
};
// The records of an NL2 file, every product's date today's in the short-date
// format, and the kind; a file shorter than its counts reads the rest as zeros.
FileRead ReadNl2File(const std::string& path, ConversionRun& run);
// The records of an M file of version 1 to 4, the old layout upgraded.
FileRead ReadMFile(const std::string& path, ConversionRun& run);

// True when a load was built; then, and when the file was missing or held no
// placed item (no message), the import source names the converted file. When the
// unit load cannot be built (a length scale of 0, an item naming no product, a
// negative count) the information box 3572 is shown, nothing is saved and the
// import source keeps the source's path. An M file that cannot be read also gets
// 3572, its empty load saved.
bool ConvertNl2File();
bool ConvertMFile();

// Database item 7 and the viewer's import of another file: converts the import
// source when it names an NL2 or M00-M99 file, else does nothing; false when a
// conversion built nothing.
bool ConvertChosenSource();

// Every text a conversion can show (the fuzz target's check).
std::string ConversionRefusalText();

} // namespace palletimport
