#pragma once
// A load as sorted-free plain text, one fact a line: the flags, the space, the
// products, every layer with its blocks (extents and counts) and the fields the
// writer rewrites. For tests, the fuzz targets and support.

#include <string>

namespace loadedit {

class CLoadModel;

std::string DumpLoad(const CLoadModel& load);

} // namespace loadedit
