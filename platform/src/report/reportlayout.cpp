/*
 * Runs a report into a flow of blocks, spaces and breaks, and cuts that flow into pages. runFlow
 * calls the report's hooks and fetches its rows, and appendSection binds, filters and sorts each
 * section's controls before SectionFlow groups them into blocks. A sub-report goes back through
 * runFlow, so nesting has no fixed depth. paginate places the blocks first and stamps the page
 * header and footer afterwards, when the page count is known.
 */
#include "reportlayout.h"

#include <algorithm>

namespace platform::report {

namespace {

// The body sections other than Detail print once in a run: these before the rows, the tail ones
// after them.
constexpr Section::Kind kBodyOrder[] = { Section::Kind::ReportHeader, Section::Kind::GroupHeader };
constexpr Section::Kind kTailOrder[] = { Section::Kind::GroupFooter, Section::Kind::ReportFooter };

bool isFrame(const Control& control)
{
    return control.kind() == Control::Kind::SubReport || control.kind() == Control::Kind::PageBreak;
}

void bindFields(const Report& report, Section& section)
{
    for (const auto& control : section.controls()) {
        auto* box = dynamic_cast<TextBox*>(control.get());
        // A box whose field the report does not have keeps the text it already holds.
        if (box && !box->dataField.isEmpty() && report.hasField(box->dataField))
            box->text = report.field(box->dataField);
    }
}

std::vector<Control*> visibleByTop(const Section& section)
{
    std::vector<Control*> order;
    for (const auto& control : section.controls())
        if (control->visible())
            order.push_back(control.get());
    // The sort is stable, so controls with equal tops keep their design order.
    std::stable_sort(order.begin(), order.end(),
        [](const Control* a, const Control* b) { return a->rect().top() < b->rect().top(); });
    return order;
}

void shiftRight(Flow& flow, int dx)
{
    // The rectangle and both end points are moved, because a primitive may be placed by either.
    // Nested sub-reports add up: a control at 300 in a frame at 500 ends at 800.
    for (FlowItem& item : flow)
        for (Primitive& p : item.items) {
            p.rect.translate(dx, 0);
            p.from.rx() += dx;
            p.to.rx() += dx;
        }
}

bool onlyMarks(const FlowItem& item)
{
    // An item of zero height without primitives passes as well, since all_of holds for an empty
    // list.
    return item.height == 0
        && std::all_of(item.items.begin(), item.items.end(),
            [](const Primitive& p) { return p.kind == Primitive::Kind::Mark; });
}

void placeAt(const std::vector<Primitive>& items, int dx, int dy, Page& page)
{
    // Each primitive is copied before it is moved, so the source items keep their block-relative
    // positions.
    for (Primitive p : items) {
        p.rect.translate(dx, dy);
        p.from += QPoint(dx, dy);
        p.to += QPoint(dx, dy);
        page.items.push_back(std::move(p));
    }
}

// Must run after the last page exists. It also reaches page fields in the body and in sub-reports,
// which were laid out before their page was known.
void resolvePageFields(Document& doc)
{
    const int count = doc.pageCount();
    for (int i = 0; i < count; ++i)
        for (Primitive& p : doc.pages[static_cast<std::size_t>(i)].items) {
            if (p.field == PageField::PageNumber)
                p.text = QString::number(i + 1);
            else if (p.field == PageField::PageCount)
                p.text = QString::number(count);
        }
}

} // namespace

Flow ReportLayout::runFlow(Report& report, Report* parent)
{
    // The parent is linked only for the length of the run, which is when parentValue can reach it.
    report.m_parent = parent;
    report.m_closed = false;
    report.m_defaultRows = 0;
    Flow flow;
    report.reportStart();
    // Either hook may close the report. Nothing is then fetched or printed, but reportEnd is still
    // called.
    if (!report.m_closed)
        report.dataInitialize();
    if (!report.m_closed) {
        // The mark carries the report's name in a block of zero height, so that marksOnPage can
        // tell on which page the report begins.
        FlowItem mark;
        Primitive p;
        p.kind = Primitive::Kind::Mark;
        p.text = report.name();
        mark.items.push_back(p);
        flow.push_back(std::move(mark));
        // The first row is fetched before the headers print, so that they show
        // its fields.
        Section* detail = report.findSection(Section::Kind::Detail);
        // Without a Detail section there are no rows to print, so fetchData is not called at all.
        bool endOfData = detail == nullptr;
        if (detail)
            report.fetchData(endOfData);
        for (Section::Kind kind : kBodyOrder)
            if (Section* section = report.findSection(kind))
                appendSection(report, *section, flow);
        while (!endOfData) {
            appendSection(report, *detail, flow);
            // Each fetch prepares the next pass: two rows take three fetches, the last of which
            // only reports the end.
            report.fetchData(endOfData);
        }
        for (Section::Kind kind : kTailOrder)
            if (Section* section = report.findSection(kind))
                appendSection(report, *section, flow);
    }
    report.reportEnd();
    report.m_parent = nullptr;
    return flow;
}

namespace {

// One section's controls laid into the flow in the order of their tops: runs of
// controls become blocks, with the designed space between them; sub-reports
// and page breaks stand in their places.
class SectionFlow {
public:
    SectionFlow(const Section& section, Flow& flow) : m_section(section), m_flow(flow) {}

    // The child report's flow spliced in after gap.
    void addSubReport(Flow child, const QRect& r)
    {
        // The gap is measured from the designed bottom so far, before that is moved on. The open
        // block is flushed next, so that it comes before the child's flow.
        const int gap = gapAbove(r);
        flush();
        m_first = false;
        space(gap);
        m_flow.insert(m_flow.end(), std::make_move_iterator(child.begin()), std::make_move_iterator(child.end()));
        // The frame's designed height counts here, not the child's real length, so later controls
        // keep their designed gap however much the child prints.
        m_designedBottom = std::max(m_designedBottom, r.top() + r.height());
    }

    void addPageBreak(const PageBreak& pageBreak)
    {
        const QRect r = pageBreak.rect();
        const int gap = gapAbove(r);
        flush();
        m_first = false;
        space(gap);
        if (pageBreak.enabled)
            m_flow.push_back(FlowItem { FlowItem::Kind::Break, 0, 0, {} });
        // A break takes no height, so only its top counts. This holds for a disabled break too,
        // whose gap is still kept.
        m_designedBottom = std::max(m_designedBottom, r.top());
    }

    void addControl(const Control& control)
    {
        const QRect r = control.rect();
        if (!m_open) {
            m_open = true;
            // The first block starts at the section's top, so a control at 120 keeps those 120
            // twips inside the block, even at the top of a page. A block after a frame starts at
            // its first control's top and keeps the distance above as a gap, which paginate can
            // drop.
            m_blockTop = m_first ? 0 : r.top();
            m_block.gap = m_first ? 0 : gapAbove(r);
            m_first = false;
        }
        m_block.height = std::max(m_block.height, placeControl(control, m_blockTop, m_block.items));
        // placeControl may add several primitives or none; resizing gives each new one this
        // control's design index, so m_painted stays parallel to the block's items.
        m_painted.resize(m_block.items.size(), designOrder(control));
        m_designedBottom = std::max(m_designedBottom, r.top() + r.height());
    }

    // The end of a section without frames: one block at least its designed
    // height unless it may shrink.
    void finishPlain()
    {
        // No control was laid, so an empty block is opened to carry the section's height; flush
        // turns it into space.
        if (!m_open) {
            m_open = true;
            m_block = FlowItem {};
        }
        if (!m_section.canShrink)
            m_block.height = std::max(m_block.height, m_section.height);
        flush();
    }

    // The end of a banded section: what is left of its designed height as space.
    void finishBanded()
    {
        flush();
        // With a section height of 900 and a designed bottom of 700, 200 is left; a negative rest
        // is ignored by space.
        if (!m_section.canShrink)
            space(m_section.height - m_designedBottom);
    }

private:
    int gapAbove(const QRect& r) const { return std::max(0, r.top() - m_designedBottom); }

    std::size_t designOrder(const Control& c) const
    {
        std::size_t i = 0;
        while (i < m_section.controls().size() && m_section.controls()[i].get() != &c)
            ++i;
        return i;
    }

    // Controls are laid out by their tops, but a block paints them in the order
    // they were designed, so a label put on a filled box stays above it.
    void paintInDesignOrder()
    {
        // Indexes are sorted instead of the items, because m_painted is keyed by their positions
        // before the sort. The stable sort keeps one control's primitives in the order they were
        // added.
        std::vector<std::size_t> index(m_block.items.size());
        for (std::size_t i = 0; i < index.size(); ++i)
            index[i] = i;
        std::stable_sort(
            index.begin(), index.end(), [&](std::size_t a, std::size_t b) { return m_painted[a] < m_painted[b]; });
        std::vector<Primitive> items;
        items.reserve(index.size());
        for (std::size_t i : index)
            items.push_back(std::move(m_block.items[i]));
        m_block.items = std::move(items);
        m_painted.clear();
    }

    // A block that prints nothing is only space: it never starts a page.
    void flush()
    {
        paintInDesignOrder();
        // The gap joins the height here, as a space has no gap of its own. An empty block with
        // neither adds nothing.
        if (m_open && m_block.items.empty() && m_block.gap + m_block.height > 0)
            m_flow.push_back(FlowItem { FlowItem::Kind::Space, 0, m_block.gap + m_block.height, {} });
        else if (m_open && !m_block.items.empty())
            m_flow.push_back(std::move(m_block));
        // The block may have been moved from, so it is replaced before the next control uses it.
        m_block = FlowItem {};
        m_open = false;
    }

    void space(int height)
    {
        if (height > 0)
            m_flow.push_back(FlowItem { FlowItem::Kind::Space, 0, height, {} });
    }

    const Section& m_section;
    Flow& m_flow;
    // Lowest designed edge reached so far, measured from the section's top; gapAbove and
    // finishBanded both depend on it.
    int m_designedBottom = 0;
    bool m_open = false, m_first = true;
    int m_blockTop = 0;
    FlowItem m_block;
    std::vector<std::size_t> m_painted; // each item's control in design order
};

} // namespace

void ReportLayout::appendSection(Report& report, Section& section, Flow& flow)
{
    if (!section.visible)
        return;
    // Fields are bound before the hook runs, so the hook sees this row's texts and can change
    // them.
    bindFields(report, section);
    if (section.beforePrint) {
        // A hook that hides the section hides this one print of it.
        section.beforePrint(section);
        const bool shown = section.visible;
        // Visibility is restored even after a hidden print; otherwise the check at the top would
        // skip the hook for later rows.
        section.visible = true;
        if (!shown)
            return;
    }

    // Collected after the hook, so that controls it hides or moves are treated as it left them.
    const std::vector<Control*> order = visibleByTop(section);
    const bool banded = std::any_of(order.begin(), order.end(), [](const Control* c) { return isFrame(*c); });
    SectionFlow laid(section, flow);
    for (Control* control : order) {
        if (control->kind() == Control::Kind::SubReport) {
            auto* frame = static_cast<SubReport*>(control);
            // A frame without a report gives an empty flow but still takes its designed place in
            // the section.
            Flow child = frame->report() ? runFlow(*frame->report(), &report) : Flow {};
            shiftRight(child, control->rect().left());
            laid.addSubReport(std::move(child), control->rect());
        } else if (control->kind() == Control::Kind::PageBreak) {
            laid.addPageBreak(*static_cast<PageBreak*>(control));
        } else {
            laid.addControl(*control);
        }
    }
    if (banded)
        laid.finishBanded();
    else
        laid.finishPlain();
}

void ReportLayout::stampBand(Report& report, Section* band, int top, int pageNumber, int pageCount, Page& page)
{
    if (!band || !band->visible)
        return;
    // The texts are set before the band is laid out, so its hook and placeControl work with the
    // real numbers. The band is laid out anew for each page, and its hook runs each time.
    for (const auto& control : band->controls()) {
        auto* box = dynamic_cast<TextBox*>(control.get());
        if (box && box->pageField == PageField::PageNumber)
            box->text = QString::number(pageNumber);
        else if (box && box->pageField == PageField::PageCount)
            box->text = QString::number(pageCount);
    }
    Flow flow;
    appendSection(report, *band, flow);
    int y = top;
    // Only blocks are placed, one directly under another; spaces and breaks are passed over.
    for (const FlowItem& item : flow) {
        if (item.kind != FlowItem::Kind::Block)
            continue;
        placeAt(item.items, report.margins.left(), y, page);
        y += item.height;
    }
}

Document ReportLayout::paginate(Report& report, const Flow& flow)
{
    Document doc;
    doc.pageSize = report.pageSize;
    Section* header = report.findSection(Section::Kind::PageHeader);
    Section* footer = report.findSection(Section::Kind::PageFooter);
    // The room for both bands is their designed height, the same on every page. With a page 16838
    // high, margins of 1440, a header of 500 and a footer of 300, the body runs from 1940 to
    // 15098.
    const int headerHeight = header && header->visible ? header->height : 0;
    const int footerHeight = footer && footer->visible ? footer->height : 0;
    const int top = report.margins.top() + headerHeight;
    const int bottom = report.pageSize.height() - report.margins.bottom() - footerHeight;
    const int left = report.margins.left();

    // Spaces are saved up in pendingGap until a block needs them, so space at the end of a flow
    // does not start a page.
    int cursor = top, pendingGap = 0;
    bool content = false, breakPending = false;
    std::vector<Primitive> pendingMarks;
    auto newPage = [&] {
        doc.pages.emplace_back();
        cursor = top;
        content = false;
        breakPending = false;
    };
    for (const FlowItem& item : flow) {
        if (item.kind == FlowItem::Kind::Space) {
            pendingGap += item.height;
            continue;
        }
        if (item.kind == FlowItem::Kind::Break) {
            // A break counts only once something stands on the page, so leading or repeated breaks
            // make no blank pages.
            breakPending = breakPending || content;
            continue;
        }
        if (onlyMarks(item)) {
            // Marks wait for the next printing block, so a report's mark lands on the page where
            // its first block does, not at the foot of the page before.
            pendingMarks.insert(pendingMarks.end(), item.items.begin(), item.items.end());
            continue;
        }
        if (doc.pages.empty() || breakPending)
            newPage();
        // On an empty page the saved space and the block's gap are both dropped.
        int y = content ? cursor + pendingGap + item.gap : top;
        pendingGap = 0;
        // With the cursor at 14000, 200 saved, a gap of 100 and a height of 1000, the block would
        // end at 15300; past a bottom of 15098 it moves to a new page. A block too tall for any
        // page is placed at the top and runs over, since an empty page is not left for another.
        if (content && y + item.height > bottom) {
            newPage();
            y = top;
        }
        Page& page = doc.pages.back();
        placeAt(pendingMarks, left, y, page);
        pendingMarks.clear();
        placeAt(item.items, left, y, page);
        cursor = y + item.height;
        content = true;
    }
    const int count = doc.pageCount();
    for (int i = 0; i < count; ++i) {
        Page& page = doc.pages[static_cast<std::size_t>(i)];
        stampBand(report, header, report.margins.top(), i + 1, count, page);
        stampBand(report, footer, bottom, i + 1, count, page);
    }
    // Comes last, so that the body's page fields get the final count.
    resolvePageFields(doc);
    return doc;
}

} // namespace platform::report
