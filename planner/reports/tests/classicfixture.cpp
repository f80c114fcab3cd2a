/*
 * Extends the shared fixture for the classic report's tests and reads built reports back. The
 * changing helpers work on the current load, so the fixture must be built before they are called.
 * The reading helpers dump a page with dumpReportPage and search its text lines, which ties them
 * to that line format.
 */
#include "classicfixture.h"

#include "pagedump.h"

#include <common/diagrams.h>
#include <common/kernelaccess.h>
#include <common/propertyids.h>
#include <platform/text.h>
#include <results/viewernames.h>
#include <results/viewerstate.h>

#include <gtest/gtest.h>

namespace reports_tests {

namespace {

// The text between the bars of a dumped text line, "" for other lines.
std::string dumpedText(const std::string& line)
{
    // The line ends with the closing bar, so both bars are cut: with the first bar at 10 in a line
    // of 15 characters, the text is the 3 characters from 11. The search takes the first bar, so
    // bars inside the text itself are kept.
    if (line.rfind("text ", 0) != 0)
        return {};
    const auto open = line.find('|');
    return line.substr(open + 1, line.size() - open - 2);
}

} // namespace

// Keys are not checked: a range covering 1, 2 or 5 would add a second outer under a key the
// fixture already uses.
void addProducts(int from, int to)
{
    for (int p = from; p <= to; ++p) {
        const GkHandle o = GkLoadNewBoxOuter(common::currentLoad());
        GkSetString(o, common::PropKey, ("nqProduct" + std::to_string(p)).c_str());
    }
}

// Starts at 3 because the fixture brings containers 1 and 2; a count of 1 or 2 copies nothing and
// only sets ContainerCount. Each copy gets its own key and name entry, so that it can be found
// apart from the first.
void useContainers(int count)
{
    const GkHandle first = GkLoadFindOuterByString(common::currentLoad(), "nqCargoVane1", common::PropKey);
    for (int n = 3; n <= count; ++n) {
        const std::string key = "nqCargoVane" + std::to_string(n);
        const GkHandle copy = GkOuterClone(first);
        GkSetString(copy, common::PropKey, key.c_str());
        results::setViewerName(common::ContainerDiagramId(n), key);
    }
    results::viewerState().ContainerCount = static_cast<int16_t>(count);
}

void giveRealSizes()
{
    for (const char* key : {"nqCargoVane1", "nqCargoVane2", "nqProduct1", "nqProduct2", "nqProduct5"}) {
        const GkHandle outer = GkLoadFindOuterByString(common::currentLoad(), key, common::PropKey);
        // Relies on the three real and the three nominal size properties having consecutive ids in
        // the same axis order.
        for (uint16_t axis = 0; axis < 3; ++axis)
            GkSetDouble(outer, static_cast<uint16_t>(common::PropLength + axis),
                        common::GetDoubleProp(outer, static_cast<uint16_t>(common::PropNominalLength + axis)));
    }
}

void expectOrderCleanedUp(int count)
{
    for (int j = 1; j <= count; ++j) {
        SCOPED_TRACE(j);
        const std::string key = "nqContextOrder" + std::to_string(j);
        // For container 2 these are "nqContextOrder2" and "nqContextOrder2a" to
        // "nqContextOrder2d".
        for (const std::string suffix : {"", "a", "b", "c", "d"})
            EXPECT_EQ(GkLoadFindContextByString(common::currentLoad(), (key + suffix).c_str(), common::PropKey), 0);
        const GkHandle outer = results::FindDiagramOuter(common::ContainerDiagramId(j));
        for (uint16_t face = 0; face < 6; ++face)
            EXPECT_EQ(common::GetWordProp(outer, static_cast<uint16_t>(common::PropShowFaceA + face)), face < 3 ? 0 : 1);
    }
}

// The result has one entry per page, so its index is the kernel's page number, counted from 0. If
// a page has several labels, the last one drawn wins.
std::vector<std::string> pageLabels(GkHandle report)
{
    std::vector<std::string> labels;
    for (int32_t page = 0; page < GkRptGetNumPages(report); ++page) {
        std::string label;
        for (const std::string& line : dumpReportPage(report, page)) {
            const std::string text = dumpedText(line);
            if (text.rfind("P7240 #", 0) == 0)
                label = text;
        }
        labels.push_back(label);
    }
    return labels;
}

GkHandle keyedReport(const char* key)
{
    return GkLoadFindReportByString(common::currentLoad(), key, common::PropKey);
}

bool pageShowsNumber(GkHandle report, int32_t page, int number)
{
    for (const std::string& line : dumpReportPage(report, page)) {
        // The whole trimmed text must be the number: " 12 " matches 12, "12 kg" does not. Lines
        // that are not text give "" and so never match.
        if (platform::text::trim(dumpedText(line)) == std::to_string(number))
            return true;
    }
    return false;
}

} // namespace reports_tests
