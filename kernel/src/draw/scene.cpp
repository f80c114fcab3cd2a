#include "draw/scene.h"

#include "core/shapes.h"
#include "draw/solids.h"

#include <algorithm>
#include <map>
#include <tuple>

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
    return {{0, 0, 0}, {std::max(s[0], 0.0), std::max(s[1], 0.0), std::max(s[2], 0.0)}};
}

// Anything left open lets the contents show.
bool hasOpening(const COuter& o)
{
    ShapeGeometry g = shapeGeometry(o);
    if (g.form == ShapeForm::OpenBin || g.trayWall > 0)
        return true;
    for (int face = 0; face < 6; ++face) {
        if (!faceShown(o, face))
            return true;
        if (g.form == ShapeForm::CutAway && !cutAwayWindow(o, face).empty())
            return true;
    }
    return false;
}

// Nested items (3233 = 1) standing one on another in a column sink into the
// one below by their recess (1040): the k-th from the bottom drops k recesses.
std::vector<double> nestingDrops(const COuter& o)
{
    std::vector<double> drops(o.inners().size(), 0.0);
    std::map<std::tuple<const COuter*, int32_t, int32_t>, std::vector<std::pair<int32_t, std::size_t>>> columns;
    for (std::size_t i = 0; i < o.inners().size(); ++i) {
        const CInner& inner = *o.inners()[i];
        const COuter& item = inner.item();
        if (numberOr(item, prop::Nested, 0) == 1 && numberOr(item, prop::Recess, 0) > 0)
            columns[{&item, inner.pos().x, inner.pos().y}].emplace_back(inner.pos().z, i);
    }
    for (auto& [key, column] : columns) {
        std::sort(column.begin(), column.end());
        double recess = numberOr(*std::get<0>(key), prop::Recess, 0);
        for (std::size_t k = 0; k < column.size(); ++k)
            drops[column[k].second] = double(k) * recess;
    }
    return drops;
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
    void add(COuter& o, CInner* inner, const Rigid& toView, std::vector<SceneNode>& into, bool hidden, int depth,
             std::optional<double> stop = std::nullopt)
    {
        if (depth > kMaxDepth)
            return;
        bool focus = depth == 0;
        hidden = hidden || numberOr(o, kHideContents, 0) != 0;
        if (drawnByItsInners(o)) {
            addInners(o, toView, into, hidden, depth, stop);
            return;
        }
        SceneNode node{&o, inner, toView, toView.apply(blockOf(o)), false, false, {}};
        bool open = hasOpening(o);
        bool showContents = numberOr(o, kShowContents, 0) == 1;
        node.showsInners = focus || open || (showContents && !hidden);
        node.outline = !open && showContents && (focus || !hidden);
        if (!node.box.empty())
            m_scene.bounds.extend(node.box);
        if (node.showsInners)
            addInners(o, toView, node.children, hidden, depth, stop);
        into.push_back(std::move(node));
    }

    void addInners(COuter& o, const Rigid& toView, std::vector<SceneNode>& into, bool hidden, int depth,
                   std::optional<double> stop)
    {
        std::vector<double> drops = nestingDrops(o);
        for (std::size_t i = 0; i < o.inners().size(); ++i) {
            const auto& inner = o.inners()[i];
            if (stop && !(double(inner->sequence()) < *stop))
                continue;
            COuter& item = inner->item();
            if (depth == 0 && !isKernelPartLevel(item.level()))
                ++m_scene.innersDrawn;
            Position p = inner->pos();
            Rigid place =
                placement(inner->orientation(), item.size(), Vec3{double(p.x), double(p.y), double(p.z) - drops[i]});
            add(item, inner.get(), toView.after(place), into, hidden, depth + 1);
        }
    }

    Scene& m_scene;
};

} // namespace

Scene buildScene(COuter& focus, const COuter* frame, const Rigid& view)
{
    Scene scene;
    scene.bounds = view.apply(blockOf(frame ? *frame : focus));
    Builder(scene).addFocus(focus, view);
    return scene;
}

} // namespace gk::draw
