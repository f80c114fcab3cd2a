/*
 * Makes the parts that the kernel adds to a unit (caps, a top board, corner posts) and rebuilds
 * its layers from their patterns. Each setup function removes its own earlier parts, measures the
 * inners that remain and places new parts through a PartMaker, so running it again replaces parts
 * rather than piling them up. Caps have to be set up before the top board, whose height takes them
 * in. Posts are measured from the goods alone, so their place in the order does not matter.
 */
#include "core/unitload.h"

#include "core/model.h"
#include "core/orientation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace gk {
namespace {

constexpr uint32_t kYellow = 0x00ffffu; // r + 256 g + 65536 b
constexpr std::string_view kPartKey = "gkPart";

// Absent, non-numeric and non-finite values read as 0, so the sums below start from finite
// numbers.
double number(const COuter& o, uint16_t id)
{
    double v = o.props().numeric(id).value_or(0.0);
    return std::isfinite(v) ? v : 0.0;
}

bool isOn(const COuter& o, uint16_t id)
{
    return number(o, id) == 1.0;
}

bool isPost(int level)
{
    return level == level::CornerPost || level == level::HorizontalPost;
}

bool inGroup(int level, PartGroup group)
{
    return group == PartGroup::All ? isKernelPartLevel(level) : isPost(level);
}

// A box in the unit's frame, in millimetres.
struct Block {
    std::array<double, 3> low{}, size{};
};

// The extent of the unit's inners that pass the filter; nothing when none does.
template <class Filter>
std::optional<Block> extentOf(const COuter& unit, Filter&& keep)
{
    // Starting from infinities lets the first inner that passes set both ends. Inners at x = 0 and
    // x = 400, 400 and 300 long, give low 0 and size 700.
    std::array<double, 3> lo, hi;
    lo.fill(std::numeric_limits<double>::infinity());
    hi.fill(-std::numeric_limits<double>::infinity());
    bool any = false;
    for (const auto& inner : unit.inners()) {
        if (!keep(inner->item().level()))
            continue;
        any = true;
        Position p = inner->pos();
        std::array<double, 3> at{double(p.x), double(p.y), double(p.z)};
        auto size = inner->orientedSize();
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], at[a]);
            hi[a] = std::max(hi[a], at[a] + size[a]);
        }
    }
    if (!any)
        return std::nullopt;
    Block b;
    for (int a = 0; a < 3; ++a) {
        b.low[a] = lo[a];
        b.size[a] = hi[a] - lo[a];
    }
    return b;
}

// The load itself: what is neither a kernel part nor the pallet it stands on.
bool isGoods(int level)
{
    return !isKernelPartLevel(level) && level != level::PalletBase;
}

bool fitsPosition(double v)
{
    return std::isfinite(v) && v >= double(std::numeric_limits<int32_t>::min()) &&
        v <= double(std::numeric_limits<int32_t>::max());
}

std::optional<Position> positionOf(const std::array<double, 3>& at)
{
    // Rounding comes before the range test, so the value tested is the one converted. One axis out
    // of range drops the whole position.
    std::array<double, 3> r{std::round(at[0]), std::round(at[1]), std::round(at[2])};
    if (!fitsPosition(r[0]) || !fitsPosition(r[1]) || !fitsPosition(r[2]))
        return std::nullopt;
    return Position{int32_t(r[0]), int32_t(r[1]), int32_t(r[2])};
}

bool isDrawable(const std::array<double, 3>& size)
{
    return std::all_of(size.begin(), size.end(), [](double v) { return std::isfinite(v) && v > 0.0; });
}

// Makes the unit's part outers, numbering their keys after the load's highest.
class PartMaker {
public:
    // The load is scanned once, here, and the count then runs on in m_next. Use one maker at a
    // time on a load, as two alive together would hand out the same keys.
    explicit PartMaker(COuter& unit) : m_unit(unit), m_next(highestPartNumber(unit.load()) + 1) {}

    COuter* make(int partLevel, const std::array<double, 3>& size, uint32_t colour)
    {
        // A zero, negative or non-finite size makes no part. place and dropUnplaced accept the
        // null, so callers need not test for it.
        if (!isDrawable(size))
            return nullptr;
        COuter& part = m_unit.load().newOuter(OuterClassType::Box);
        part.props().set(prop::Level, int16_t(partLevel));
        part.props().set(prop::PartFlag, int16_t(1));
        part.props().set(prop::Key, std::string(kPartKey) + std::to_string(m_next++));
        for (int a = 0; a < 3; ++a)
            part.props().set(uint16_t(prop::Length + a), size[a]);
        // A colour of 0 stands for none chosen, which is also what colourOf gives for an absent
        // property.
        part.props().set(prop::OutsideColour, colour ? colour : kYellow);
        return &part;
    }

    void place(COuter* part, const std::array<double, 3>& at)
    {
        if (!part)
            return;
        if (auto p = positionOf(at))
            m_unit.load().placeItem(m_unit, *part, *p, 0);
    }

    // A part that no inner ended up placing (a position out of range) is not kept.
    void dropUnplaced(COuter* part)
    {
        if (part && !m_unit.places(*part))
            m_unit.load().deleteOuter(*part);
    }

private:
    static uint64_t highestPartNumber(const CLoad& load)
    {
        uint64_t top = 0;
        for (const auto& o : load.outers()) {
            const std::string* key = o->props().getString(prop::Key);
            if (!key || !key->starts_with(kPartKey))
                continue;
            uint64_t n = 0;
            const char* first = key->data() + kPartKey.size();
            auto [end, ec] = std::from_chars(first, key->data() + key->size(), n);
            // The number must run to the end of the key: gkPart12 counts as 12, while gkPart12a
            // and a bare gkPart are passed over.
            if (ec == std::errc() && end == key->data() + key->size())
                top = std::max(top, n);
        }
        return top;
    }

    COuter& m_unit;
    uint64_t m_next;
};

uint32_t colourOf(const COuter& o, uint16_t id)
{
    return o.props().get32(id).value_or(0u);
}

// What tells the two caps apart. The four property ids are read from the capped item, not from the
// unit.
struct CapSpec {
    int partLevel;
    uint16_t on, thickness, skirt, colour;
    bool over; // lid over the item, else tray under it
};

constexpr CapSpec kCaps[] = {
    {level::FirstCap, prop::FirstCapOn, prop::FirstCapThickness, prop::FirstCapSkirt, prop::FirstCapColour, true},
    {level::SecondCap, prop::SecondCapOn, prop::SecondCapThickness, prop::SecondCapSkirt, prop::SecondCapColour, false},
};

void addCap(PartMaker& maker, const CInner& inner, const CapSpec& spec)
{
    const COuter& item = inner.item();
    double t = number(item, spec.thickness);
    auto size = inner.orientedSize();
    // The skirt cannot reach further than the item's height.
    double skirt = std::clamp(number(item, spec.skirt), 0.0, size[2]);
    Position p = inner.pos();
    // For an item at z = 100, 300 high, with thickness 5 and skirt 40, both caps are 45 high. The
    // lid spans 360 to 405 and the tray 95 to 140.
    double z = spec.over ? double(p.z) + size[2] - skirt : double(p.z) - t;
    COuter* cap =
        maker.make(spec.partLevel, {size[0] + 2 * t, size[1] + 2 * t, t + skirt}, colourOf(item, spec.colour));
    // The cap is wider than the item by the thickness on both sides, so it starts one thickness
    // before it.
    maker.place(cap, {double(p.x) - t, double(p.y) - t, z});
    maker.dropUnplaced(cap);
}

// The inners a layout rebuild copies, with what they carry.
struct InnerCopy {
    // Not owned: relayout relies on the item outers staying in the load while the layer's inners
    // are cleared.
    COuter* item;
    Position pos;
    int orientation;
    int32_t sequence;
    CPropertySet props;
};

InnerCopy copyOf(const CInner& inner)
{
    return {&inner.item(), inner.pos(), inner.orientation(), inner.sequence(), inner.props()};
}

// Bit 0 of flags mirrors along x, bit 1 along y. Only the position moves; the orientation stays as
// it was.
void mirror(InnerCopy& c, const std::array<double, 3>& layerSize, unsigned flags)
{
    auto extent = orientation::extents(c.orientation, c.item->size());
    for (int axis = 0; axis < 2; ++axis) {
        if (!(flags & (1u << axis)))
            continue;
        int32_t& at = axis == 0 ? c.pos.x : c.pos.y;
        // In a layer 1200 long, an item at 100 that takes 300 moves to 800, keeping its gap of 100
        // at the other end. A result out of range leaves the coordinate unchanged.
        double v = std::round(layerSize[std::size_t(axis)] - double(at) - extent[std::size_t(axis)]);
        if (fitsPosition(v))
            at = int32_t(v);
    }
}

// Refuses a pattern that places the layer, directly or through one of its items, as copying it
// would put the layer inside itself.
bool canHold(const COuter& layer, const COuter& pattern)
{
    return std::none_of(pattern.inners().begin(), pattern.inners().end(),
                        [&](const auto& i) { return &i->item() == &layer || i->item().places(layer); });
}

// Gives the layer the pattern's inners, mirrored as the layer asks, and keeps the layer's own
// kernel parts. Kernel parts in the pattern are not copied.
void relayout(COuter& layer, const COuter& pattern)
{
    std::vector<InnerCopy> copies;
    for (const auto& i : pattern.inners())
        if (!isKernelPartLevel(i->item().level()))
            copies.push_back(copyOf(*i));
    // The casts keep the bits of a signed value, so -1 sets both mirror bits.
    auto flags = unsigned(uint16_t(int16_t(number(layer, prop::MirrorFlags))));
    for (auto& c : copies)
        mirror(c, layer.size(), flags);
    std::vector<InnerCopy> parts;
    for (const auto& i : layer.inners())
        if (isKernelPartLevel(i->item().level()))
            parts.push_back(copyOf(*i));
    // Both lists must be complete by now, since the copies in parts come from the inners cleared
    // here.
    layer.clearInners();
    for (const auto& c : copies)
        layer.appendInner(*c.item, c.pos, c.orientation, c.sequence).props() = c.props;
    // Goods keep the pattern's sequence; a kept part takes the number of inners before it, so
    // after six goods the parts get 6 and 7.
    for (const auto& c : parts)
        layer.appendInner(*c.item, c.pos, c.orientation, int32_t(layer.inners().size())).props() = c.props;
}

// Looks through the whole load, as another outer may place the same part.
bool isPlacedByAny(const CLoad& load, const COuter& part)
{
    return std::any_of(load.outers().begin(), load.outers().end(), [&](const auto& o) {
        return std::any_of(o->inners().begin(), o->inners().end(), [&](const auto& i) { return &i->item() == &part; });
    });
}

template <class Doomed>
void removePartsWhere(COuter& unit, Doomed&& doomed)
{
    // Collected first because deleting inners during the walk would upset it. One outer can be
    // placed several times, as posts are at the corners, so seen keeps it from being deleted
    // twice.
    std::vector<COuter*> parts;
    std::unordered_set<const COuter*> seen;
    for (const auto& inner : unit.inners()) {
        COuter* item = &inner->item();
        if (isKernelPartLevel(item->level()) && doomed(item->level()) && seen.insert(item).second)
            parts.push_back(item);
    }
    CLoad& load = unit.load();
    for (COuter* part : parts) {
        // This unit's inners go first; otherwise isPlacedByAny would find them and the outer would
        // stay.
        unit.deleteInnersPlacing(*part);
        if (!isPlacedByAny(load, *part))
            load.deleteOuter(*part);
    }
}

} // namespace

void setupCaps(COuter& unit)
{
    removePartsWhere(unit, [](int l) { return l == level::FirstCap || l == level::SecondCap; });
    // The caps are made for the inners there are now, not for the caps added.
    std::vector<const CInner*> items;
    for (const auto& inner : unit.inners())
        if (!isKernelPartLevel(inner->item().level()))
            items.push_back(inner.get());
    // The pointers in items stay good while caps are added because the unit holds its inners
    // through smart pointers, so growing the list does not move them.
    PartMaker maker(unit);
    for (const CInner* inner : items)
        for (const CapSpec& spec : kCaps)
            if (isOn(inner->item(), spec.on))
                addCap(maker, *inner, spec);
}

void setupTopBoard(COuter& unit)
{
    removePartsWhere(unit, [](int l) { return l == level::TopBoard; });
    // Any value but 0 turns the board on, while caps and posts need exactly 1.
    if (number(unit, prop::TopBoardOn) == 0.0)
        return;
    auto goods = extentOf(unit, isGoods);
    // The goods give the board's footprint, and this wider extent, with caps but without posts,
    // gives its height. Goods reaching 1150 under a lid 5 thick put the board at 1155.
    auto covered = extentOf(unit, [](int l) { return l != level::PalletBase && !isPost(l); });
    if (!goods || !covered)
        return;
    double t = number(unit, prop::TopBoardThickness);
    double over = number(unit, prop::TopBoardOverhang);
    PartMaker maker(unit);
    // An overhang of 20 makes a board 1240 long over goods 1200 long, starting 20 before them.
    COuter* board = maker.make(level::TopBoard, {goods->size[0] + 2 * over, goods->size[1] + 2 * over, t},
                               colourOf(unit, prop::TopBoardColour));
    maker.place(board, {goods->low[0] - over, goods->low[1] - over, covered->low[2] + covered->size[2]});
    maker.dropUnplaced(board);
}

void setupCornerPosts(COuter& unit)
{
    // Runs before the switch is read, so turning posts off and calling this again takes them away.
    removeParts(unit, PartGroup::Posts);
    if (!isOn(unit, prop::PostsOn))
        return;
    auto goods = extentOf(unit, isGoods);
    double t = number(unit, prop::PostThickness);
    if (!goods || !(t > 0.0))
        return;
    // An angle of two flanges: one along x over the corner, one along y
    // beside it; a flange no longer than the thickness leaves a square post.
    double f = std::max(number(unit, prop::PostFlange), t);
    const auto& lo = goods->low;
    std::array<double, 3> hi{lo[0] + goods->size[0], lo[1] + goods->size[1], lo[2] + goods->size[2]};
    double h = goods->size[2];
    uint32_t colour = colourOf(unit, prop::PostColour);
    PartMaker maker(unit);
    // With thickness 5 and flange 50 the pieces are 50 x 5 and 5 x 45. The second is shorter by
    // the thickness, so both legs measure 50 from the outer corner without overlapping.
    COuter* alongX = maker.make(level::CornerPost, {f, t, h}, colour);
    COuter* alongY = f > t ? maker.make(level::CornerPost, {t, f - t, h}, colour) : nullptr;
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 of corner picks the high x side and bit 1 the high y side, which covers the four
        // corners.
        bool right = corner & 1, back = corner & 2;
        // For goods from x = 0 to 1200 with the same sizes, the left flange spans -5 to 45 and the
        // right one 1155 to 1205.
        double xFlangeX = right ? hi[0] + t - f : lo[0] - t;
        double xFlangeY = back ? hi[1] : lo[1] - t;
        double yFlangeX = right ? hi[0] : lo[0] - t;
        double yFlangeY = back ? hi[1] - (f - t) : lo[1];
        maker.place(alongX, {xFlangeX, xFlangeY, lo[2]});
        maker.place(alongY, {yFlangeX, yFlangeY, lo[2]});
    }
    maker.dropUnplaced(alongX);
    maker.dropUnplaced(alongY);
}

void removeParts(COuter& unit, PartGroup group)
{
    removePartsWhere(unit, [group](int l) { return inGroup(l, group); });
}

// Rebuilds each distinct layer once, however often the unit places it. A layer with no pattern
// name, or whose name finds no usable pattern, keeps its inners.
void updatePatterns(COuter& unit)
{
    CLoad& load = unit.load();
    std::vector<COuter*> layers;
    std::unordered_set<const COuter*> seen;
    for (const auto& inner : unit.inners()) {
        COuter* item = &inner->item();
        if (item->level() == level::Layer && seen.insert(item).second)
            layers.push_back(item);
    }
    for (COuter* layer : layers) {
        const std::string* name = layer->props().getString(prop::PatternName);
        if (!name)
            continue;
        const COuter* pattern = load.findOuterByString(*name, prop::Name, level::Pattern);
        // The layer must not be its own pattern: relayout clears the layer after reading the
        // pattern, and canHold looks only at the pattern's items.
        if (pattern && pattern != layer && canHold(*layer, *pattern))
            relayout(*layer, *pattern);
    }
}

} // namespace gk
