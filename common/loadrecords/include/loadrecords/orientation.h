#pragma once
// The orientation codes of placed items (1-24, the files' and the loading
// component's numbering) against the kernel's orientation codes (0-23).

#include <cstdint>

namespace loadrecords {

// Code 1 and any code outside 1-24 give 0.
int16_t MapOrientationToKernel(int16_t fileCode);
// The file code of a kernel orientation; 1 for a value outside 0-23.
int16_t MapKernelToOrientation(int16_t kernelCode);

} // namespace loadrecords
