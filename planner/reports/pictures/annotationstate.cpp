/*
 * Keeps the process-wide annotation state. Resetting it forgets the pool report's handle without
 * deleting the report, so DeleteAnnotationPool() has to run first.
 */
#include "reports/annotationstate.h"

namespace reports {

AnnotationState& annotationState()
{
    static AnnotationState state;
    return state;
}

void resetAnnotationState()
{
    annotationState() = AnnotationState{};
}

void DeleteAnnotationPool()
{
    AnnotationState& state = annotationState();
    if (state.AnnoPoolReport != 0)
        GkLoadDeleteReport(state.AnnoPoolReport);
    state.AnnoPoolReport = 0;
}

} // namespace reports
