/*
 * Holds one replaceable callback that is told a picture's context handle. Setting a new one hands
 * back the old, so a caller can restore it; an empty one is skipped.
 */
#include "reports/picturecontextobserver.h"

#include <utility>

namespace reports {

namespace {

PictureContextObserver& observer()
{
    static PictureContextObserver installed;
    return installed;
}

} // namespace

PictureContextObserver setPictureContextObserver(PictureContextObserver replacement)
{
    PictureContextObserver old = std::move(observer());
    observer() = std::move(replacement);
    return old;
}

void TellPictureContextObserver(GkHandle context)
{
    if (observer())
        observer()(context);
}

} // namespace reports
