#pragma once
// The kernel's object model. A file owns its loads; a load owns its outers,
// contexts and reports (each in creation order: lookups return the first
// match); an outer owns its inners; a report owns its pages, a page its items.
// An inner's item, a context's outers and a load picture's context are
// references into the same load, never across loads; deleting the target
// removes the referrers (see CLoad::deleteOuter and CLoad::deleteContext).

#include "core/faces.h"
#include "core/handles.h"
#include "core/propertyset.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gk {

// Every kernel object: a property set and, once exported, a handle.
class CKernelObject {
public:
    explicit CKernelObject(ObjectKind kind) : m_kind(kind) {}
    virtual ~CKernelObject();
    CKernelObject(const CKernelObject&) = delete;
    CKernelObject& operator=(const CKernelObject&) = delete;

    ObjectKind kind() const { return m_kind; }
    // The object's handle, made on first use; stable for the object's life.
    Handle handle();

    CPropertySet& props() { return m_props; }
    const CPropertySet& props() const { return m_props; }

private:
    ObjectKind m_kind;
    Handle m_handle = 0;
    CPropertySet m_props;
};

// Null for 0, stale and wrong-kind handles.
template <class T>
T* lookup(Handle h)
{
    CKernelObject* o = HandleTable::instance().find(h);
    if constexpr (std::is_same_v<T, CKernelObject>)
        return o;
    else
        return o && o->kind() == T::kKind ? static_cast<T*>(o) : nullptr;
}

// Outer classes; the numbers are also the class codes of the kernel file.
enum class OuterClassType : uint16_t {
    Box = 1, Truck, Cone, Bottle, Trap, OffTrap, Bag, EllipticCone,
    OffEllipticBottle, VTray, CutAwy, InvertTrapContainer,
};
constexpr uint16_t kLastOuterClass = uint16_t(OuterClassType::InvertTrapContainer);
std::string_view outerClassName(OuterClassType c);

// Property ids the kernel itself reads.
namespace prop {
constexpr uint16_t Name = 0;
constexpr uint16_t Level = 450;
constexpr uint16_t Length = 1001;
constexpr uint16_t Width = 1002;
constexpr uint16_t Height = 1003;
constexpr uint16_t Key = 5005;
} // namespace prop

// A length, width or height (of any numeric class) below 0 or not a number is
// no size: setting one is refused, and a file that holds one is no sound file.
bool isSoundProperty(uint16_t id, const PropertyValue& value);

// Items of these levels are parts the kernel makes (posts, caps, top boards,
// pads); counts and stacking leave them out.
bool isKernelPartLevel(int level);

class CLoad;
class COuter;
class CInner;
class CContext;
class CReport;
class CReportPage;
class CReportItem;

class CKernelFile : public CKernelObject {
public:
    static constexpr ObjectKind kKind = ObjectKind::File;
    CKernelFile() : CKernelObject(kKind) {}

    CLoad& newLoad();
    void deleteLoad(CLoad& load);
    void clearLoads();
    void adoptLoads(std::vector<std::unique_ptr<CLoad>> loads);
    const std::vector<std::unique_ptr<CLoad>>& loads() const { return m_loads; }

private:
    std::vector<std::unique_ptr<CLoad>> m_loads;
};

struct Position {
    int32_t x = 0, y = 0, z = 0;
    bool operator==(const Position&) const = default;
};

class COuter : public CKernelObject {
public:
    static constexpr ObjectKind kKind = ObjectKind::Outer;
    using FaceData = std::variant<std::monostate, VTrayFaces, CutAwayFaces>;

    COuter(CLoad& load, OuterClassType type);
    ~COuter() override;

    CLoad& load() const { return *m_load; }
    OuterClassType classType() const { return m_class; }
    FaceData& faces() { return m_faces; }
    const FaceData& faces() const { return m_faces; }

    // No checks: callers use CLoad::placeItem, readers check first.
    CInner& appendInner(COuter& item, Position pos, int orientation, int32_t sequence);
    // Removes the inner and lowers every sequence number above its own by one.
    void deleteInner(CInner& inner);
    // Removes every inner that places the item; returns how many went.
    std::size_t deleteInnersPlacing(const COuter& item);
    void clearInners() { m_inners.clear(); }
    const std::vector<std::unique_ptr<CInner>>& inners() const { return m_inners; }

    // True when this outer places the target, directly or through its items.
    bool places(const COuter& target) const;

    // 1001-1003 as read by the kernel; absent sizes are 0.
    std::array<double, 3> size() const;
    int level() const;

private:
    CLoad* m_load;
    OuterClassType m_class;
    FaceData m_faces;
    std::vector<std::unique_ptr<CInner>> m_inners;
};

class CInner : public CKernelObject {
public:
    static constexpr ObjectKind kKind = ObjectKind::Inner;
    CInner(COuter& container, COuter& item, Position pos, int orientation, int32_t sequence)
        : CKernelObject(kKind), m_container(&container), m_item(&item), m_pos(pos),
          m_orientation(int8_t(orientation)), m_sequence(sequence) {}

    COuter& container() const { return *m_container; }
    COuter& item() const { return *m_item; }
    void setItem(COuter& item) { m_item = &item; }
    Position pos() const { return m_pos; }
    void setPos(Position p) { m_pos = p; }
    int orientation() const { return m_orientation; }
    void setOrientation(int code) { m_orientation = int8_t(code); }
    int32_t sequence() const { return m_sequence; }
    void setSequence(int32_t s) { m_sequence = s; }

    // The item's size along the container's axes in this orientation.
    std::array<double, 3> orientedSize() const;

private:
    COuter* m_container;
    COuter* m_item;
    Position m_pos;
    int8_t m_orientation;
    int32_t m_sequence;
};

class CContext : public CKernelObject {
public:
    static constexpr ObjectKind kKind = ObjectKind::Context;
    explicit CContext(CLoad& load) : CKernelObject(kKind), m_load(&load) {}

    CLoad& load() const { return *m_load; }
    COuter* focus() const { return m_focus; }
    COuter* coord() const { return m_coord; }
    void setFocus(COuter* o) { m_focus = o; }
    void setCoord(COuter* o) { m_coord = o; }
    bool shows(const COuter& o) const { return m_focus == &o || m_coord == &o; }

private:
    CLoad* m_load;
    COuter* m_focus = nullptr;
    COuter* m_coord = nullptr;
};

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
    std::string text;   // text, or the bitmap's path
    std::string face;   // an annotation's font face
    CContext* context = nullptr;   // what a load picture shows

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

enum class PlaceResult { Ok, BadOrientation, OtherLoad, Cycle };

class CLoad : public CKernelObject {
public:
    static constexpr ObjectKind kKind = ObjectKind::Load;
    explicit CLoad(CKernelFile* file) : CKernelObject(kKind), m_file(file) {}
    ~CLoad() override;

    CKernelFile* file() const { return m_file; }

    COuter& newOuter(OuterClassType type);
    // The first outer in load order whose string `id` equals the text (an
    // absent string counts as empty), among those of the level when given.
    COuter* findOuterByString(std::string_view text, uint16_t id, std::optional<int> level = {}) const;
    const std::vector<std::unique_ptr<COuter>>& outers() const { return m_outers; }
    bool holds(const COuter& o) const;

    // Checks that the item may go into the container, then places it with the
    // next sequence number.
    PlaceResult checkPlacement(const COuter& container, const COuter& item, int orientation) const;
    CInner& placeItem(COuter& container, COuter& item, Position pos, int orientation);

    // Removes every inner that places the outer, every context that shows it
    // (with the report items showing those contexts), then the outer itself
    // with its own inners. The outers its inners placed stay.
    void deleteOuter(COuter& outer);

    CContext& newContext();
    CContext* findContextByString(std::string_view text, uint16_t id) const;
    // Removes the report items that show the context, then the context.
    void deleteContext(CContext& context);
    const std::vector<std::unique_ptr<CContext>>& contexts() const { return m_contexts; }

    CReport& newReport();
    CReport* findReportByString(std::string_view text, uint16_t id) const;
    void deleteReport(CReport& report);
    const std::vector<std::unique_ptr<CReport>>& reports() const { return m_reports; }

private:
    CKernelFile* m_file;
    std::vector<std::unique_ptr<COuter>> m_outers;
    std::vector<std::unique_ptr<CContext>> m_contexts;
    std::vector<std::unique_ptr<CReport>> m_reports;
};

// True when some outer of the load places itself through its items.
bool hasPlacementCycle(const CLoad& load);

} // namespace gk
