#pragma once
// Files of the older layout (an input record whose tag is not "LBV3") and how
// their records are brought up to date.

#include <cstdint>

#include "loadrecords/records.h"

namespace loadrecords {

inline constexpr const char* kLayoutTag = "LBV3";

// How an input record of the older layout (tag other than "LBV3") is brought up
// to date; the two differ only in the orientation code of each product.
enum class OldLayout : uint8_t {
    Keep, // the tag stays as found
    Convert, // orientation 0 or 3 -> 3, else 9
    ConvertZeroOnly, // orientation 0 -> 3, else 9
    PalletLoad, // the pallet program's M files: only the product codes, as ConvertZeroOnly
};

// With products: the carried input text cleared, 32000 vehicles available, the
// short name from the description, options that start with neither "0" nor "1"
// replaced, and every product's codes converted. In any case the tag becomes
// "LBV3"; Keep changes nothing. PalletLoad converts the products' orientation,
// kind, style code, control face, load code, values and the first characters of
// the flags and the text, and leaves the input, the vehicle and every other field.
void UpgradeOldLayout(LoadRecords& records, OldLayout rule);

} // namespace loadrecords
