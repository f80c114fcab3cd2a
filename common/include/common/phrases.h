#pragma once
// Every user-visible text comes by number from the language dictionary opened at
// start-up. Texts are Windows-1252 bytes.

#include <string>

namespace common {

// The phrase, trimmed; "***" when the dictionary has no text for the number.
std::string GetPhrase(int number);

} // namespace common
