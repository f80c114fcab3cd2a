#pragma once
// What the classic report's tests add to the shared fixture: more products and
// containers, and the page labels of a built report.

#include <scenecore/gk.h>

#include <string>
#include <vector>

namespace reports_tests {

// Product outers "nqProduct" & p for p = from .. to (bare boxes).
void addProducts(int from, int to);
// Containers "nqCargoVane" & n for n = 3 .. count, copies of the first, with
// their entries in the viewer's name table; ContainerCount becomes count.
void useContainers(int count);
// The scene draws outers by their real sizes, the fixture gives nominal ones:
// the containers and products get their nominal sizes as real ones.
void giveRealSizes();
// Expects no order context of containers 1..count and each container's faces
// 1063-1065 at 0 and 1066-1068 at 1, as after a full-order run.
void expectOrderCleanedUp(int count);
// The label ("P7240 #k") of each kernel page of the report, "" for a page without.
std::vector<std::string> pageLabels(GkHandle report);
// The report keyed so in the current load, 0 when there is none.
GkHandle keyedReport(const char* key);
// Whether a text item of the page reads number (blanks around it ignored).
bool pageShowsNumber(GkHandle report, int32_t page, int number);

} // namespace reports_tests
