#pragma once
// The load editor's interchange file (the editor variant of the load record
// family): read whole from its bytes and written into a byte buffer. Every record
// is kept byte for byte; only the fields the editor rewrites change on saving.

#include "loadedit/archiveerror.h"
#include "loadedit/loadmodel.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace loadedit {

// The set-up steps of reading, also run again when the overhang changes.
void SetUnitsFlag(CLoadModel& load);
void SetLoadKind(CLoadModel& load);
void ConvertVehicleValues(CLoadModel& load);
void SetSpaceBox(CLoadModel& load);

// Reads a whole file into a load. A refused file leaves the load freshly made
// (with its archive-error flag set) and says why. The profile INI of the
// program's settings gives [Settings], [SpaceGrid], [ChildLoadFiles], [Pallet].
ArchiveError ReadLoadFile(CLoadModel& load, std::span<const uint8_t> bytes);
// The file at path, read whole first (with a size bound).
ArchiveError ReadLoadFile(CLoadModel& load, const std::filesystem::path& path);

// The most items or products a file can count.
constexpr int64_t kMaxFileCount = 32767;

struct WriteResult {
    std::vector<uint8_t> bytes;
    std::string error; // empty when written; nothing is to be saved otherwise
    int phrase = 0; // the phrase that tells the user why, when there is one
};
// Recalculates in view mode 1 and writes every record (version 4).
WriteResult WriteLoadFile(CLoadModel& load);
// WriteLoadFile, then the atomic writer: false with the reason, the old file whole.
bool SaveLoadFile(CLoadModel& load, const std::filesystem::path& path, std::string* error = nullptr,
                  int* phrase = nullptr);

// True when some product has more items placed than its quantity; with lines,
// a "W" line per such product.
bool CheckQuantities(const CLoadModel& load, std::vector<std::string>* lines = nullptr);

} // namespace loadedit
