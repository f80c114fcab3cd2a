#pragma once
// The kernel's object model. A file owns its loads; a load owns its outers,
// contexts and reports (each in creation order: lookups return the first
// match); an outer owns its inners; a report owns its pages, a page its items.
// An inner's item, a context's outers and a load picture's context are
// references into the same load, never across loads; deleting the target
// removes the referrers (see CLoad::deleteOuter and CLoad::deleteContext).

#include "core/faces.h"
#include "core/kernelobject.h"
#include "core/report.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <variant>
#include <vector>

namespace gk {

// Outer classes; the numbers are also the class codes of the kernel file.
enum class OuterClassType : uint16_t {
    Box = 1,
    Truck,
    Cone,
    Bottle,
    Trap,
    OffTrap,
    Bag,
    EllipticCone,
    OffEllipticBottle,
    VTray,
    CutAwy,
    InvertTrapContainer,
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
    // Faces handed out for editing count as changed.
    FaceData& faces()
    {
        noteModelChange();
        return m_faces;
    }
    const FaceData& faces() const { return m_faces; }

    // No checks: callers use CLoad::placeItem, readers check first.
    CInner& appendInner(COuter& item, Position pos, int orientation, int32_t sequence);
    // Removes the inner and lowers every sequence number above its own by one.
    void deleteInner(CInner& inner);
    // Removes every inner that places the item; returns how many went.
    std::size_t deleteInnersPlacing(const COuter& item);
    void clearInners()
    {
        m_inners.clear();
        noteModelChange();
    }
    const std::vector<std::unique_ptr<CInner>>& inners() const { return m_inners; }
    // Notes that an inner of this outer now places the item (see mayPlace).
    void notePlacing(const COuter& item) { m_itemsPlaced.insert(&item); }
    // False only when no inner of this outer has ever placed the item: deleting an
    // outer then passes over the many that never held it.
    bool mayPlace(const COuter& item) const { return m_itemsPlaced.contains(&item); }

    // True when this outer places the target, directly or through its items.
    bool places(const COuter& target) const;

    // 1001-1003 as read by the kernel; absent sizes are 0.
    std::array<double, 3> size() const;
    int level() const;

    // The inners the last drawing of this outer as a focus drew.
    int32_t innersDrawn() const { return m_innersDrawn; }
    void setInnersDrawn(int32_t n) { m_innersDrawn = n; }

private:
    CLoad* m_load;
    OuterClassType m_class;
    int32_t m_innersDrawn = 0;
    FaceData m_faces;
    std::vector<std::unique_ptr<CInner>> m_inners;
    // Every item an inner of this outer was given, by address only (never followed: an
    // item gone may leave its address here, which only costs a look).
    std::unordered_set<const COuter*> m_itemsPlaced;
};

class CInner : public CKernelObject {
public:
    static constexpr ObjectKind kKind = ObjectKind::Inner;
    CInner(COuter& container, COuter& item, Position pos, int orientation, int32_t sequence)
        : CKernelObject(kKind), m_container(&container), m_item(&item), m_pos(pos), m_orientation(int8_t(orientation)),
          m_sequence(sequence)
    {
    }

    COuter& container() const { return *m_container; }
    COuter& item() const { return *m_item; }
    void setItem(COuter& item)
    {
        m_item = &item;
        m_container->notePlacing(item);
        noteModelChange();
    }
    Position pos() const { return m_pos; }
    void setPos(Position p)
    {
        m_pos = p;
        noteModelChange();
    }
    int orientation() const { return m_orientation; }
    void setOrientation(int code)
    {
        m_orientation = int8_t(code);
        noteModelChange();
    }
    int32_t sequence() const { return m_sequence; }
    void setSequence(int32_t s)
    {
        m_sequence = s;
        noteModelChange();
    }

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
    void setFocus(COuter* o)
    {
        m_focus = o;
        noteModelChange();
    }
    void setCoord(COuter* o)
    {
        m_coord = o;
        noteModelChange();
    }
    bool shows(const COuter& o) const { return m_focus == &o || m_coord == &o; }

private:
    CLoad* m_load;
    COuter* m_focus = nullptr;
    COuter* m_coord = nullptr;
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
