#pragma once
// Shared test helpers: a private temporary folder and the kernel files the
// round-trip, dumper and corruption tests start from.

#include "scenecore/gk.h"

#include "testsupport/scratchfolder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gktest {

// A fresh folder removed with everything in it at the end of the test.
using TempDir = testsupport::ScratchFolder;

// A file with every outer class, every property class, face data, inners in
// all 24 orientations, contexts and a report with fonts, pages and items.
GkHandle buildFullFile();

// One load with a product box placed twice in a vehicle, one context and one
// report: small enough to read as text.
GkHandle buildSmallFile();

std::string dumpOf(GkHandle file);
std::vector<uint8_t> bytesOf(GkHandle file);
std::vector<uint8_t> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace gktest
