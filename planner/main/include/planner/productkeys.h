#pragma once
// The keys the product models are found by in the current load: the product
// outer "nqInputBox<n>" and the numbered outers of its parts. The layered kinds
// carry a build of parts ("nqBuild<n>", its base and its layers) beside it.

#include <cstdint>
#include <string>

namespace planner {

// "nqInputBox" and the product number in decimal.
std::string ProductKey(int n);
// Prefix and number, e.g. ("nqBuild", 3) -> "nqBuild3".
std::string NumberedKey(const char* prefix, int n, const char* suffix = "");

// Kinds 201 to 204 of the product outer's 9065.
bool IsLayeredKind(int16_t kind);

} // namespace planner
