#pragma once
// The checks a batch file passes before anything of it is read: every product
// section that [General] counts is present, and every number stands as a whole
// decimal number inside its field's range, so an order is either calculated as
// written or refused with one message naming where, what and why.

#include <optional>
#include <string>

namespace platform::ini {
class Profile;
}

namespace planner {

// The largest sizes and weights a batch file may give, in millimetres and
// kilograms (the loading component works up to a kilometre); the English
// limits are these converted.
inline constexpr double kLongestBatchLength = 1'000'000;
inline constexpr double kHeaviestBatchWeight = 1'000'000;
// The product dialog's largest quantity.
inline constexpr int kMostBatchQuantity = 32000;

// Why the batch file named fileName (its text in file) cannot be calculated as
// written: "Batch file job.NIF, product 3 "Carton A" (row 3): Field #6 (length)
// is "1e30"; expected ..."; nullopt for a sound file. A file whose [General]
// field 1 is not 21 is no batch file of this layout and is not checked.
std::optional<std::string> CheckNifFile(const platform::ini::Profile& file, const std::string& fileName);

} // namespace planner
