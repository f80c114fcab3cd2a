/*
 * Builds the tree of nodes that a picture is painted from, starting at the focus and going down
 * through its inners. Each inner's placement is joined to its parent's, so a node carries the
 * whole way from its own coordinates to the view. Openings and contents properties decide whether
 * a node gets children, and an outer drawn by its inners gives its place in the tree to them. What
 * is read of an outer is kept for the whole build, and the bounds grow with each node's box.
 */
#include "draw/scene.h"

#include "core/shapes.h"
#include "draw/solids.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <unordered_map>

namespace gk::draw {
namespace {

constexpr uint16_t kShowContents = 217;
constexpr uint16_t kHideContents = 3239;
constexpr uint16_t kSequenceStop = 3234;

double numberOr(const COuter& o, uint16_t id, double fallback)
{
    return o.props().numeric(id).value_or(fallback);
}

Box3 blockOf(const COuter& o)
{
    auto s = o.size();
    // Negative sizes become 0, so the box cannot turn inside out.
    return {{0, 0, 0}, {std::max(s[0], 0.0), std::max(s[1], 0.0), std::max(s[2], 0.0)}};
}

// Anything left open lets the contents show.
bool hasOpening(const COuter& o)
{
    ShapeGeometry g = shapeGeometry(o);
    if (g.form == ShapeForm::OpenBin || g.trayWall > 0)
        return true;
    for (int face = 0; face < 6; ++face) {
        // A single face that is not shown is enough; a cut-away shape also counts as open when one
        // of its faces has a window.
        if (!faceShown(o, face))
            return true;
        if (g.form == ShapeForm::CutAway && !cutAwayWindow(o, face).empty())
            return true;
    }
    return false;
}

// What the scene needs of an outer, read from its properties once a picture however
// many inners place it: a load of 2,000 boxes has a few products.
struct OuterFacts {
    std::array<double, 3> size{};
    Box3 block;
    int level = 0;
    bool drawnByInners = false, hidesContents = false, open = false, showsContents = false;
    double recess = 0; // when nested (3233 = 1) with a recess (1040) above 0, else 0
};

OuterFacts factsOf(const COuter& o)
{
    OuterFacts f;
    f.size = o.size();
    f.block = {{0, 0, 0}, {std::max(f.size[0], 0.0), std::max(f.size[1], 0.0), std::max(f.size[2], 0.0)}};
    f.level = o.level();
    f.drawnByInners = drawnByItsInners(o);
    f.hidesContents = numberOr(o, kHideContents, 0) != 0;
    f.open = hasOpening(o);
    f.showsContents = numberOr(o, kShowContents, 0) == 1;
    const double recess = numberOr(o, prop::Recess, 0);
    f.recess = numberOr(o, prop::Nested, 0) == 1 && recess > 0 ? recess : 0;
    return f;
}

class Builder {
public:
    explicit Builder(Scene& scene) : m_scene(scene) {}

    void addFocus(COuter& focus, const Rigid& view)
    {
        auto stop = focus.props().numeric(kSequenceStop);
        add(focus, nullptr, view, m_scene.roots, false, 0, stop);
    }

private:
    // References stay valid while more outers are added, because unordered_map does not move its
    // elements. add() needs this, as it reads f while deeper calls fill the map.
    const OuterFacts& facts(const COuter& o)
    {
        auto it = m_facts.find(&o);
        if (it == m_facts.end())
            it = m_facts.emplace(&o, factsOf(o)).first;
        return it->second;
    }

    void add(COuter& o, CInner* inner, const Rigid& toView, std::vector<SceneNode>& into, bool hidden, int depth,
             std::optional<double> stop = std::nullopt)
    {
        // Ends the descent for an outer that contains itself, directly or through others.
        if (depth > kMaxDepth)
            return;
        const OuterFacts& f = facts(o);
        bool focus = depth == 0;
        // Hiding is handed down to everything below. It overrides only the wish to show contents:
        // the focus and open outers still show theirs.
        hidden = hidden || f.hidesContents;
        if (f.drawnByInners) {
            // No node is made, and the inners go into the parent's list with the same transform.
            // The depth passed on is this outer's own, so a focus drawn by its inners still has
            // them counted.
            addInners(o, toView, into, hidden, depth, stop);
            return;
        }
        SceneNode node{&o, inner, toView, toView.apply(f.block), false, false, {}};
        node.showsInners = focus || f.open || (f.showsContents && !hidden);
        // A closed outer that shows its contents is drawn as edges only, since filled near faces
        // would cover them.
        node.outline = !f.open && f.showsContents && (focus || !hidden);
        if (!node.box.empty())
            m_scene.bounds.extend(node.box);
        if (node.showsInners)
            addInners(o, toView, node.children, hidden, depth, stop);
        into.push_back(std::move(node));
    }

    // Nested items standing one on another in a column sink into the one below by
    // their recess: the k-th from the bottom drops k recesses.
    std::vector<double> nestingDrops(const COuter& o)
    {
        std::vector<double> drops(o.inners().size(), 0.0);
        std::map<std::tuple<const COuter*, int32_t, int32_t>, std::vector<std::pair<int32_t, std::size_t>>> columns;
        for (std::size_t i = 0; i < o.inners().size(); ++i) {
            const CInner& inner = *o.inners()[i];
            if (facts(inner.item()).recess > 0)
                columns[{&inner.item(), inner.pos().x, inner.pos().y}].emplace_back(inner.pos().z, i);
        }
        for (auto& [key, column] : columns) {
            // Sorted by height, with the index settling ties. Three items at 0, 100 and 200 with a
            // recess of 30 drop by 0, 30 and 60 and are drawn at 0, 70 and 140.
            std::sort(column.begin(), column.end());
            const double recess = facts(*std::get<0>(key)).recess;
            for (std::size_t k = 0; k < column.size(); ++k)
                drops[column[k].second] = double(k) * recess;
        }
        return drops;
    }

    void addInners(COuter& o, const Rigid& toView, std::vector<SceneNode>& into, bool hidden, int depth,
                   std::optional<double> stop)
    {
        const std::vector<double> drops = nestingDrops(o);
        for (std::size_t i = 0; i < o.inners().size(); ++i) {
            const auto& inner = o.inners()[i];
            // The stop itself is left out: at 5, an inner with sequence 4 is drawn and one with 5
            // is not. The add() below passes no stop on, so it limits the focus's inners but not
            // what they contain.
            if (stop && !(double(inner->sequence()) < *stop))
                continue;
            COuter& item = inner->item();
            const OuterFacts& f = facts(item);
            // Counted after the stop test and only directly below the focus, so contents of
            // contents do not add to the number.
            if (depth == 0 && !isKernelPartLevel(f.level))
                ++m_scene.innersDrawn;
            Position p = inner->pos();
            Rigid place =
                placement(inner->orientation(), f.size, Vec3{double(p.x), double(p.y), double(p.z) - drops[i]});
            // The item is first placed in its parent, then taken to the view; the other way round
            // would place it along the view's axes.
            add(item, inner.get(), toView.after(place), into, hidden, depth + 1);
        }
    }

    Scene& m_scene;
    std::unordered_map<const COuter*, OuterFacts> m_facts;
};

} // namespace

Scene buildScene(COuter& focus, const COuter* frame, const Rigid& view)
{
    Scene scene;
    // Starting from the frame's block, or else the focus's, keeps the bounds usable when nothing
    // is drawn and makes room for the frame even where the load does not fill it.
    scene.bounds = view.apply(blockOf(frame ? *frame : focus));
    Builder(scene).addFocus(focus, view);
    return scene;
}

} // namespace gk::draw
