// The container pictures the reports and exports place on their pages: one kernel
// context a container, prepared off screen by drawing it once into the hidden
// picture 7.

#include "results/frmmvg.h"

#include "results/picturedrawing.h"

namespace results {

void frmMVG::PrepareContainerContext(int16_t n, int16_t purpose)
{
    PrepareReportContainerContext(n, purpose, *picture(7));
}

} // namespace results
