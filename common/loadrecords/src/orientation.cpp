/*
 * Translates orientation codes between the file's numbering, 1 to 24, and the kernel's, 0 to 23,
 * through one table that both directions share.
 */
#include "loadrecords/orientation.h"

#include <array>

namespace loadrecords {
namespace {

// kernel orientation of file code c, at index c - 1.
constexpr std::array<int16_t, 24> kKernelOfFileCode = {0, 1, 2, 3, 12, 13, 14, 15, 16, 17, 18, 19,
                                                       6, 7, 4, 5, 10, 11, 8,  9,  20, 21, 22, 23};

} // namespace

int16_t MapOrientationToKernel(int16_t fileCode)
{
    if (fileCode < 1 || fileCode > 24)
        return 0;
    return kKernelOfFileCode[static_cast<std::size_t>(fileCode - 1)];
}

// Looks the value up by search: kernel 12 sits at index 4, giving file code 5. An unknown code
// gives 1.
int16_t MapKernelToOrientation(int16_t kernelCode)
{
    for (std::size_t i = 0; i < kKernelOfFileCode.size(); ++i) {
        if (kKernelOfFileCode[i] == kernelCode)
            return static_cast<int16_t>(i + 1);
    }
    return 1;
}

} // namespace loadrecords
