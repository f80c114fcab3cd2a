#pragma once
// A digest of one run: every placement (vehicle, box type, position,
// orientation, stop, sequence) and every derived figure of every vehicle,
// folded into one 64-bit hash. Two runs with equal digests made the same plan
// to the last bit of every figure the getters answer; a change meant to make
// the loader faster must leave every digest as it was.

#include "resultchecker.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

namespace loadbench {

// The canonical text of a result: one line per vehicle and per box, numbers
// written exactly (round-trip precision).
std::string placementText(const loadcheck::LoadResults& results);

// FNV-1a over the bytes.
uint64_t digestHash(const std::string& bytes);

// The lines of a digest file keyed by "CLASS INSTANCE on|off". Throws
// std::runtime_error naming the file when it cannot be read or a line is not
// of the form above.
std::map<std::string, std::string> readDigestFile(const std::string& path);

// The key of a digest line: its first three words.
std::string digestKey(const std::string& line);

} // namespace loadbench
