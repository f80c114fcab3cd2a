/*
 * Grows and prunes a report's pages and their items, both held through unique_ptr so that a
 * reference handed out survives growth of the vectors.
 */
#include "core/report.h"

#include <algorithm>

namespace gk {

CReportItem& CReportPage::newItem(ReportItemKind kind)
{
    m_items.push_back(std::make_unique<CReportItem>(*this, kind));
    return *m_items.back();
}

bool CReportPage::deleteItem(const CReportItem& item)
{
    return std::erase_if(m_items, [&](const auto& p) { return p.get() == &item; }) > 0;
}

std::size_t CReportPage::deleteItemsShowing(const CContext& context)
{
    return std::erase_if(m_items, [&](const auto& item) { return item->context == &context; });
}

bool CReport::setCurrentPage(int32_t index)
{
    if (index < 0 || index >= kMaxPages)
        return false;
    // Index 2 on an empty report appends pages 0, 1 and 2; an existing page is only made current.
    while (m_pages.size() <= std::size_t(index))
        m_pages.push_back(std::make_unique<CReportPage>(*this));
    m_current = index;
    return true;
}

std::size_t CReport::deleteItemsShowing(const CContext& context)
{
    std::size_t n = 0;
    for (auto& page : m_pages)
        n += page->deleteItemsShowing(context);
    return n;
}

} // namespace gk
