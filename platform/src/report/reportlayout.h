#pragma once
// How a report becomes pages. A run first turns the report into a flow: the
// blocks its sections print, top to bottom, with the designed gaps between
// them and the page breaks; sub-report frames splice their child's flow in.
// The flow is then cut into pages, a block never split, and each page gets the
// page header and footer.

#include "platform/report.h"

#include <vector>

namespace platform::report {

struct FlowItem {
    enum class Kind { Block, Space, Break };
    Kind kind = Kind::Block;
    int gap = 0; // designed space above a block; dropped at the top of a page
    int height = 0;
    std::vector<Primitive> items; // y relative to the block's top
};
using Flow = std::vector<FlowItem>;

class ReportLayout {
public:
    static Flow runFlow(Report& report, Report* parent);
    static Document paginate(Report& report, const Flow& flow);

private:
    static void appendSection(Report& report, Section& section, Flow& flow);
    static void stampBand(Report& report, Section* band, int top, int pageNumber, int pageCount, Page& page);
};

// Places one control that is neither a frame nor a page break; returns the
// bottom it reaches, relative to blockTop.
int placeControl(const Control& control, int blockTop, std::vector<Primitive>& out);

} // namespace platform::report
