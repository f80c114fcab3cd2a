/*
 * Passes text to the number reader of loadrecords and returns its result.
 */
#include "common/val.h"

#include <loadrecords/numbers.h>

namespace common {

double Val(std::string_view text)
{
    return loadrecords::Val(text);
}

} // namespace common
