#pragma once
// Turns a phrase list into the bytes of a language dictionary.
//
// The list has one phrase a line: the phrase number (0 to 15999), one TAB, and the
// text as Windows-1252 bytes. In the text "\n" stands for a line break and "\\" for
// a backslash; any other backslash sequence is an error. Lines that are empty or
// start with '#' are skipped; CR, LF and CR LF each end a line. A phrase with an
// empty text is stored as a record whose text is empty, which reads as missing.
//
// The dictionary holds the full table of offsets, then one record per phrase: an
// empty first string and the text, each NUL-terminated.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mkdict {

struct CompileResult {
    std::vector<uint8_t> bytes;
    std::vector<std::string> errors; // "line N: what is wrong"; bytes are empty then
};

CompileResult compileDictionary(std::string_view source);

} // namespace mkdict
