/*
 * Holds one process-wide flag, zero at first, changed through the reference.
 */
#include "common/dialogflag.h"

namespace common {

int16_t& DialogFlag()
{
    static int16_t flag = 0;
    return flag;
}

} // namespace common
