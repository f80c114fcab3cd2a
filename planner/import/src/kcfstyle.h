#pragma once
// The numeric groups of a KCF style code (LATYPE) and loading options (LDPAR).

#include <cstdint>
#include <string_view>

namespace palletimport {

// The leading whole number of a text: blanks skipped, an optional sign, digits up
// to the first other character; no digits give 0 (so a letter counts as 0).
int32_t LeadingValue(std::string_view text);
// LeadingValue of count characters from the 1-based position (fewer at the end).
int32_t StyleGroupValue(std::string_view code, std::size_t position, std::size_t count);
// The record kind of a product record: 200 gives 1, 401 gives 6, 400 gives 5, a
// first character of value 3 gives 5, anything else 2.
int16_t KcfRecordKind(std::string_view styleCode);

} // namespace palletimport
