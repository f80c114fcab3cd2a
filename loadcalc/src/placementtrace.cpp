/*
 * Shares one stream pointer between setter and getter; it is null until set and never deleted
 * here.
 */
#include "loadcalc/placementtrace.h"

namespace loadcalc {
namespace {

std::ostream* traceStream = nullptr;

} // namespace

void SetPlacementTrace(std::ostream* out)
{
    traceStream = out;
}

std::ostream* placementTrace()
{
    return traceStream;
}

} // namespace loadcalc
