#pragma once
// Reports of a load: a report owns its pages, a page its items. A load picture
// item refers to a context of the same load; the load removes such items
// before it deletes the context (see CLoad::deleteContext).

#include "core/kernelobject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gk {

class CLoad;
class CContext;
class CReport;
class CReportPage;

struct ReportFont {
    int32_t width = 0, height = 0, weight = 0;
    std::string face;
    bool operator==(const ReportFont&) const = default;
};

enum class ReportItemKind : uint8_t { Text = 1, Box, Annotation, Bitmap, Line, LoadPicture };
constexpr uint8_t kLastReportItemKind = uint8_t(ReportItemKind::LoadPicture);

// One drawn thing on a report page, in page units (1/100 inch, y down).
class CReportItem : public CKernelObject {
public:
    static constexpr ObjectKind kKind = ObjectKind::ReportItem;
    CReportItem(CReportPage& page, ReportItemKind k) : CKernelObject(kKind), itemKind(k), m_page(&page) {}

    CReportPage& page() const { return *m_page; }

    ReportItemKind itemKind;
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t flags = 0;
    int32_t font = 0;
    int32_t fontHeight = 0;
    int32_t bold = 0;
    uint32_t backColour = 0, textColour = 0, lineColour = 0;
    int32_t anchorX = -1, anchorY = -1;
    std::string text; // text, or the bitmap's path
    std::string face; // an annotation's font face
    CContext* context = nullptr; // what a load picture shows

private:
    CReportPage* m_page;
};

class CReportPage : public CKernelObject {
public:
    static constexpr ObjectKind kKind = ObjectKind::ReportPage;
    explicit CReportPage(CReport& report) : CKernelObject(kKind), m_report(&report) {}

    CReport& report() const { return *m_report; }
    CReportItem& newItem(ReportItemKind kind);
    // False, with nothing changed, when the item is not on this page.
    bool deleteItem(const CReportItem& item);
    std::size_t deleteItemsShowing(const CContext& context);
    const std::vector<std::unique_ptr<CReportItem>>& items() const { return m_items; }

private:
    CReport* m_report;
    std::vector<std::unique_ptr<CReportItem>> m_items;
};

struct ReportGeometry {
    int32_t pageWidth = 0, pageHeight = 0;
    int32_t originX = 0, originY = 0;
    int32_t marginLeft = 0, marginTop = 0;
    int32_t displayX = 0, displayY = 0, displayWidth = 0, displayHeight = 0;
    int32_t zoom = 0;
    bool operator==(const ReportGeometry&) const = default;
};

class CReport : public CKernelObject {
public:
    static constexpr ObjectKind kKind = ObjectKind::Report;
    static constexpr int32_t kMaxPages = 10000;

    explicit CReport(CLoad& load) : CKernelObject(kKind), m_load(&load) {}

    CLoad& load() const { return *m_load; }
    std::vector<ReportFont>& fonts() { return m_fonts; }
    const std::vector<ReportFont>& fonts() const { return m_fonts; }
    ReportGeometry& geometry() { return m_geometry; }
    const ReportGeometry& geometry() const { return m_geometry; }

    // Makes the page current, appending empty pages up to it; false beyond kMaxPages.
    bool setCurrentPage(int32_t index);
    int32_t currentPage() const { return m_current; }
    const std::vector<std::unique_ptr<CReportPage>>& pages() const { return m_pages; }
    std::size_t deleteItemsShowing(const CContext& context);

private:
    CLoad* m_load;
    std::vector<ReportFont> m_fonts;
    ReportGeometry m_geometry;
    std::vector<std::unique_ptr<CReportPage>> m_pages;
    int32_t m_current = -1;
};

} // namespace gk
