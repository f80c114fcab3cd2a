#pragma once
// The load file's fixed-length text fields and the numbers written in them, read
// the way the C library's atoi reads text: leading white space, an optional sign,
// then digits up to the first other character; no digits give 0. A value beyond
// the 32-bit range is held at its end instead of overflowing.

#include <cstdint>
#include <string>
#include <string_view>

namespace loadedit {

int32_t AtoiRules(std::string_view text);

// The field's length bytes, cut at a zero byte inside and without trailing blanks.
std::string FixedFieldText(const char* bytes, std::size_t length);
// The field's bytes, ended the same way, read with AtoiRules.
int32_t FixedFieldNumber(const char* bytes, std::size_t length);

} // namespace loadedit
