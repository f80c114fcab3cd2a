#include "reportlayout.h"

#include <algorithm>

namespace platform::report {

namespace {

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
    std::stable_sort(order.begin(), order.end(),
        [](const Control* a, const Control* b) { return a->rect().top() < b->rect().top(); });
    return order;
}

void shiftRight(Flow& flow, int dx)
{
    for (FlowItem& item : flow)
        for (Primitive& p : item.items) {
            p.rect.translate(dx, 0);
            p.from.rx() += dx;
            p.to.rx() += dx;
        }
}

bool onlyMarks(const FlowItem& item)
{
    return item.height == 0
        && std::all_of(item.items.begin(), item.items.end(),
            [](const Primitive& p) { return p.kind == Primitive::Kind::Mark; });
}

void placeAt(const std::vector<Primitive>& items, int dx, int dy, Page& page)
{
    for (Primitive p : items) {
        p.rect.translate(dx, dy);
        p.from += QPoint(dx, dy);
        p.to += QPoint(dx, dy);
        page.items.push_back(std::move(p));
    }
}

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
    report.m_parent = parent;
    report.m_closed = false;
    report.m_defaultRows = 0;
    Flow flow;
    report.reportStart();
    if (!report.m_closed)
        report.dataInitialize();
    if (!report.m_closed) {
        FlowItem mark;
        Primitive p;
        p.kind = Primitive::Kind::Mark;
        p.text = report.name();
        mark.items.push_back(p);
        flow.push_back(std::move(mark));
        // The first row is fetched before the headers print, so that they show
        // its fields.
        Section* detail = report.findSection(Section::Kind::Detail);
        bool endOfData = detail == nullptr;
        if (detail)
            report.fetchData(endOfData);
        for (Section::Kind kind : kBodyOrder)
            if (Section* section = report.findSection(kind))
                appendSection(report, *section, flow);
        while (!endOfData) {
            appendSection(report, *detail, flow);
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

void ReportLayout::appendSection(Report& report, Section& section, Flow& flow)
{
    if (!section.visible)
        return;
    bindFields(report, section);
    if (section.beforePrint) {
        // A hook that hides the section hides this one print of it.
        section.beforePrint(section);
        const bool shown = section.visible;
        section.visible = true;
        if (!shown)
            return;
    }

    const std::vector<Control*> order = visibleByTop(section);
    const bool banded = std::any_of(order.begin(), order.end(), [](const Control* c) { return isFrame(*c); });
    int designedBottom = 0;
    bool open = false, first = true;
    int blockTop = 0;
    FlowItem block;
    // Controls are laid out by their tops, but a block paints them in the order
    // they were designed, so a label put on a filled box stays above it.
    std::vector<std::size_t> painted;
    auto designOrder = [&section](const Control* c) {
        std::size_t i = 0;
        while (i < section.controls().size() && section.controls()[i].get() != c)
            ++i;
        return i;
    };
    auto paintInDesignOrder = [&] {
        std::vector<std::size_t> index(block.items.size());
        for (std::size_t i = 0; i < index.size(); ++i)
            index[i] = i;
        std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) { return painted[a] < painted[b]; });
        std::vector<Primitive> items;
        items.reserve(index.size());
        for (std::size_t i : index)
            items.push_back(std::move(block.items[i]));
        block.items = std::move(items);
        painted.clear();
    };
    // A block that prints nothing is only space: it never starts a page.
    auto flush = [&] {
        paintInDesignOrder();
        if (open && block.items.empty() && block.gap + block.height > 0)
            flow.push_back(FlowItem { FlowItem::Kind::Space, 0, block.gap + block.height, {} });
        else if (open && !block.items.empty())
            flow.push_back(std::move(block));
        block = FlowItem {};
        open = false;
    };
    auto space = [&](int height) {
        if (height > 0)
            flow.push_back(FlowItem { FlowItem::Kind::Space, 0, height, {} });
    };

    for (Control* control : order) {
        const QRect r = control->rect();
        const int gap = std::max(0, r.top() - designedBottom);
        if (control->kind() == Control::Kind::SubReport) {
            flush();
            first = false;
            auto* frame = static_cast<SubReport*>(control);
            Flow child = frame->report() ? runFlow(*frame->report(), &report) : Flow {};
            shiftRight(child, r.left());
            space(gap);
            flow.insert(flow.end(), std::make_move_iterator(child.begin()), std::make_move_iterator(child.end()));
            designedBottom = std::max(designedBottom, r.top() + r.height());
        } else if (control->kind() == Control::Kind::PageBreak) {
            flush();
            first = false;
            space(gap);
            if (static_cast<PageBreak*>(control)->enabled)
                flow.push_back(FlowItem { FlowItem::Kind::Break, 0, 0, {} });
            designedBottom = std::max(designedBottom, r.top());
        } else {
            if (!open) {
                open = true;
                blockTop = first ? 0 : r.top();
                block.gap = first ? 0 : gap;
                first = false;
            }
            block.height = std::max(block.height, placeControl(*control, blockTop, block.items));
            painted.resize(block.items.size(), designOrder(control));
            designedBottom = std::max(designedBottom, r.top() + r.height());
        }
    }
    if (!banded) {
        if (!open) {
            open = true;
            block = FlowItem {};
        }
        if (!section.canShrink)
            block.height = std::max(block.height, section.height);
        flush();
        return;
    }
    flush();
    if (!section.canShrink)
        space(section.height - designedBottom);
}

void ReportLayout::stampBand(Report& report, Section* band, int top, int pageNumber, int pageCount, Page& page)
{
    if (!band || !band->visible)
        return;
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
    const int headerHeight = header && header->visible ? header->height : 0;
    const int footerHeight = footer && footer->visible ? footer->height : 0;
    const int top = report.margins.top() + headerHeight;
    const int bottom = report.pageSize.height() - report.margins.bottom() - footerHeight;
    const int left = report.margins.left();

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
            breakPending = breakPending || content;
            continue;
        }
        if (onlyMarks(item)) {
            pendingMarks.insert(pendingMarks.end(), item.items.begin(), item.items.end());
            continue;
        }
        if (doc.pages.empty() || breakPending)
            newPage();
        int y = content ? cursor + pendingGap + item.gap : top;
        pendingGap = 0;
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
    resolvePageFields(doc);
    return doc;
}

} // namespace platform::report
