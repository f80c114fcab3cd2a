#pragma once
// The language dictionary: phrase texts by number. The format is a table of 32-bit
// little-endian offsets (entry k+1 starts phrase k) followed by records of two
// NUL-terminated strings, of which the second is the phrase. The file is opened
// anew at every look-up; nothing is cached.

#include <cstdint>
#include <string>

namespace platform::dict {

constexpr int kFirstPhrase = 0;
constexpr int kLastPhrase = 15999;
// Table entries a dictionary holds for the whole range of phrase numbers.
constexpr int kTableEntries = kLastPhrase + 3;

// Stores path as the dictionary in use when it can be opened; returns the number
// of header bytes read (up to 12), 0 when it cannot be opened (the old path stays).
// An empty file is stored and gives 0. A null path, one of PATH_MAX bytes or more,
// or a name that is not a regular file counts as one that cannot be opened.
uint16_t SetLangFile(const char* path);

// Writes the phrase (or "***" when it is missing) into buffer of size bytes and
// returns the length written; see the steps in dict.cpp. A size below 2 leaves no
// room for a text: only the terminator is written (size 1) and the result is 0.
int16_t GetMessageString(int16_t id, char* buffer, int16_t size);

// The phrase with a 512-byte buffer: "***" when missing, also for a number
// outside the phrase range.
std::string phraseText(int id);

// Forgets the dictionary in use (tests only).
void resetForTests();

} // namespace platform::dict
