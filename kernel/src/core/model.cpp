/*
 * Builds, searches and edits the object graph while keeping its plain pointers valid. Deletion
 * therefore runs from the referrers to the target: deleteOuter drops the inners that place the
 * outer, then the contexts that show it, whose report items go first, and frees the outer last.
 * placeItem tests nothing itself, so checkPlacement has to come before it. hasPlacementCycle
 * examines a whole load at once, for inners that were added without that check.
 */
#include "core/model.h"

#include "core/orientation.h"

#include <algorithm>
#include <array>
#include <climits>
#include <unordered_map>
#include <unordered_set>

namespace gk {
namespace {

template <class T>
void eraseOwned(std::vector<std::unique_ptr<T>>& list, const T& item)
{
    // Matches by address, not by content. The erase destroys the object, so callers must not touch
    // their reference afterwards.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &item; });
    if (it != list.end())
        list.erase(it);
}

bool stringMatches(const CPropertySet& props, uint16_t id, std::string_view text)
{
    const std::string* s = props.getString(id);
    return s ? *s == text : text.empty();
}

template <class T>
T* findByString(const std::vector<std::unique_ptr<T>>& list, std::string_view text, uint16_t id)
{
    for (const auto& p : list)
        if (stringMatches(p->props(), id, text))
            return p.get();
    return nullptr;
}

} // namespace

std::string_view outerClassName(OuterClassType c)
{
    // Listed in the order of the enum, whose codes start at 1, hence the minus one below. Code 0
    // wraps to a huge index, so at() throws for it just as for codes above 12.
    static constexpr std::array<std::string_view, kLastOuterClass> names = {
        "CBoxOuter",    "CTruckOuter",        "CConeOuter",
        "CBottleOuter", "CTrapOuter",         "COffTrapOuter",
        "CBagOuter",    "CEllipticConeOuter", "COffEllipticBottleOuter",
        "CVTrayOuter",  "CCutAwyOuter",       "CInvertTrapContainerOuter"};
    return names.at(std::size_t(c) - 1);
}

bool isSoundProperty(uint16_t id, const PropertyValue& value)
{
    if (id < prop::Length || id > prop::Height)
        return true;
    std::optional<double> v = numericValue(value);
    // NaN fails the comparison and is refused; a value that yields no number passes here.
    return !v || *v >= 0.0;
}

bool isKernelPartLevel(int level)
{
    return level >= 601 && level <= 606;
}

// --- file --------------------------------------------------------------------

CLoad& CKernelFile::newLoad()
{
    m_loads.push_back(std::make_unique<CLoad>(this));
    return *m_loads.back();
}

void CKernelFile::deleteLoad(CLoad& load)
{
    eraseOwned(m_loads, load);
}

void CKernelFile::clearLoads()
{
    m_loads.clear();
}

void CKernelFile::adoptLoads(std::vector<std::unique_ptr<CLoad>> loads)
{
    // Destroys the loads held so far. Each adopted load keeps the file pointer it was constructed
    // with, so it should have been made for this file.
    m_loads = std::move(loads);
}

// --- outer -------------------------------------------------------------------

COuter::COuter(CLoad& load, OuterClassType type) : CKernelObject(kKind), m_load(&load), m_class(type)
{
    // Every other class keeps the empty first alternative of the variant.
    if (type == OuterClassType::VTray)
        m_faces = VTrayFaces{};
    else if (type == OuterClassType::CutAwy)
        m_faces = CutAwayFaces{};
}

COuter::~COuter() = default;

CInner& COuter::appendInner(COuter& item, Position pos, int orientation, int32_t sequence)
{
    m_inners.push_back(std::make_unique<CInner>(*this, item, pos, orientation, sequence));
    // Without this note mayPlace would answer false, and deleteInnersPlacing would leave an inner
    // pointing at a deleted item.
    notePlacing(item);
    noteModelChange();
    return *m_inners.back();
}

void COuter::deleteInner(CInner& inner)
{
    // Read before the erase, which destroys the inner. Removing 1 from the sequences 0, 1, 2, 3
    // leaves 0, 1, 2.
    int32_t gone = inner.sequence();
    eraseOwned(m_inners, inner);
    noteModelChange();
    for (auto& i : m_inners)
        if (i->sequence() > gone)
            i->setSequence(i->sequence() - 1);
}

std::size_t COuter::deleteInnersPlacing(const COuter& item)
{
    if (!mayPlace(item))
        return 0;
    // Collected first because deleteInner erases from m_inners, which would invalidate a loop
    // running over it.
    std::vector<CInner*> doomed;
    for (auto& i : m_inners)
        if (&i->item() == &item)
            doomed.push_back(i.get());
    // Last first, so each renumbering sees the sequence numbers it expects.
    std::sort(doomed.begin(), doomed.end(), [](CInner* a, CInner* b) { return a->sequence() > b->sequence(); });
    for (CInner* i : doomed)
        deleteInner(*i);
    return doomed.size();
}

bool COuter::places(const COuter& target) const
{
    if (m_inners.empty())
        return false;
    // Iterative, with a visited set: files can hold long chains and shared items.
    std::vector<const COuter*> todo{this};
    std::unordered_set<const COuter*> seen{this};
    while (!todo.empty()) {
        const COuter* o = todo.back();
        todo.pop_back();
        for (const auto& inner : o->m_inners) {
            const COuter* item = &inner->item();
            // Tested before the visited set, which already holds this outer, so a path leading
            // back to the start is still found when the start is the target.
            if (item == &target)
                return true;
            if (seen.insert(item).second)
                todo.push_back(item);
        }
    }
    return false;
}

std::array<double, 3> COuter::size() const
{
    return {props().numeric(prop::Length).value_or(0.0), props().numeric(prop::Width).value_or(0.0),
            props().numeric(prop::Height).value_or(0.0)};
}

int COuter::level() const
{
    // A level read from a file may be of any numeric class; one no int can
    // hold (NaN, a huge double or DWord) counts as no level.
    double v = props().numeric(prop::Level).value_or(0.0);
    // The range test comes first because converting an unrepresentable double to int is undefined.
    // Fractions are dropped, so 601.9 gives 601.
    return v >= double(INT_MIN) && v <= double(INT_MAX) ? int(v) : 0;
}

std::array<double, 3> CInner::orientedSize() const
{
    return orientation::extents(m_orientation, m_item->size());
}

// --- load --------------------------------------------------------------------

CLoad::~CLoad() = default;

COuter& CLoad::newOuter(OuterClassType type)
{
    m_outers.push_back(std::make_unique<COuter>(*this, type));
    return *m_outers.back();
}

COuter* CLoad::findOuterByString(std::string_view text, uint16_t id, std::optional<int> level) const
{
    for (const auto& o : m_outers) {
        // Both levels are cut to 16 bits before comparing, so 65537 matches 1. An outer without a
        // level counts as level 0.
        if (level && int16_t(o->level()) != int16_t(*level))
            continue;
        if (stringMatches(o->props(), id, text))
            return o.get();
    }
    return nullptr;
}

bool CLoad::holds(const COuter& o) const
{
    // Relies on the back pointer set at construction, so no search of the list is needed.
    return &o.load() == this;
}

PlaceResult CLoad::checkPlacement(const COuter& container, const COuter& item, int orientation) const
{
    if (!orientation::isValid(orientation))
        return PlaceResult::BadOrientation;
    if (!holds(container) || !holds(item))
        return PlaceResult::OtherLoad;
    // A new edge from container to item closes a loop exactly when the item is the container or
    // already reaches it. With a box on a pallet, putting the pallet into the box is refused
    // because the pallet places the box.
    if (&item == &container || item.places(container))
        return PlaceResult::Cycle;
    return PlaceResult::Ok;
}

CInner& CLoad::placeItem(COuter& container, COuter& item, Position pos, int orientation)
{
    // Sequences count from 0, so a container with three inners gives the next one 3. deleteInner
    // closes gaps to keep this number free.
    auto before = int32_t(container.inners().size());
    return container.appendInner(item, pos, orientation, before);
}

void CLoad::deleteOuter(COuter& outer)
{
    // The outer itself is skipped, as its own inners are destroyed along with it.
    for (auto& o : m_outers)
        if (o.get() != &outer)
            o->deleteInnersPlacing(outer);
    // Gathered before deleting, since deleteContext erases from the list being walked.
    std::vector<CContext*> showing;
    for (auto& c : m_contexts)
        if (c->shows(outer))
            showing.push_back(c.get());
    for (CContext* c : showing)
        deleteContext(*c);
    eraseOwned(m_outers, outer);
}

CContext& CLoad::newContext()
{
    m_contexts.push_back(std::make_unique<CContext>(*this));
    return *m_contexts.back();
}

CContext* CLoad::findContextByString(std::string_view text, uint16_t id) const
{
    return findByString(m_contexts, text, id);
}

void CLoad::deleteContext(CContext& context)
{
    // Must precede the erase: the report items refer to the context by pointer.
    for (auto& r : m_reports)
        r->deleteItemsShowing(context);
    eraseOwned(m_contexts, context);
}

CReport& CLoad::newReport()
{
    m_reports.push_back(std::make_unique<CReport>(*this));
    return *m_reports.back();
}

CReport* CLoad::findReportByString(std::string_view text, uint16_t id) const
{
    return findByString(m_reports, text, id);
}

void CLoad::deleteReport(CReport& report)
{
    eraseOwned(m_reports, report);
}

bool hasPlacementCycle(const CLoad& load)
{
    // Three colours over the placement graph, walked without recursion.
    enum : uint8_t { White, Grey, Black };
    // A missing key is created as 0, which is White, so outers need no setup pass.
    std::unordered_map<const COuter*, uint8_t> colour;
    struct Frame {
        const COuter* outer;
        std::size_t next;
    };
    for (const auto& root : load.outers()) {
        if (colour[root.get()] != White)
            continue;
        std::vector<Frame> stack{{root.get(), 0}};
        colour[root.get()] = Grey;
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.next == f.outer->inners().size()) {
                // Everything below this outer has been walked without meeting a loop, so later
                // paths reaching it need not enter it again.
                colour[f.outer] = Black;
                stack.pop_back();
                continue;
            }
            // The index advances before the push_back below, which may reallocate the stack and
            // leave f dangling.
            const COuter* item = &f.outer->inners()[f.next++]->item();
            uint8_t& c = colour[item];
            // Grey outers are those on the current path, so meeting one closes a loop. A shared
            // item reached twice is Black by then and passes.
            if (c == Grey)
                return true;
            if (c == White) {
                c = Grey;
                stack.push_back({item, 0});
            }
        }
    }
    return false;
}

} // namespace gk
