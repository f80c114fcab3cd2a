/*
 * Paints a tree of scene nodes with the painter's algorithm: siblings are ordered far to near by
 * their boxes, and each node is painted whole before the next. Within a node the far faces,
 * contents, near faces, round outline and film follow one another, and contents go through the
 * same ordering one level down. Solids, looks and wrap images are worked out once per outer and
 * kept for the renderer's life. Facet and sorting buffers are shared by all nodes, so their
 * contents last only until the next use.
 */
#include "draw/renderer.h"

#include "core/imagewrap.h"
#include "draw/depthorder.h"

#include <algorithm>
#include <cmath>

namespace gk::draw {
namespace {

constexpr Rgb kEdge = rgb(40, 40, 40);
constexpr Rgb kFilm = rgb(225, 235, 245);
constexpr double kFilmOpacity = 0.35;
constexpr uint16_t kWrap = 3230;
constexpr uint16_t kShowAxles = 3266;
constexpr uint16_t kAxle1 = 3260, kAxle2 = 3261;
constexpr uint16_t kSection1 = 3262;
constexpr uint16_t kGridSpacing = 3265;
constexpr uint16_t kFlap = 3232;
constexpr int kMaxGridLines = 1000;
constexpr char kFaceLetters[] = "ABCDEF";

double numberOr(const COuter& o, uint16_t id, double fallback)
{
    return o.props().numeric(id).value_or(fallback);
}

Vec3 centroid(const std::vector<Vec3>& points)
{
    Vec3 c;
    for (const Vec3& p : points)
        c = c + p;
    // The guard keeps an empty list from dividing by zero.
    return points.empty() ? c : c * (1.0 / double(points.size()));
}

} // namespace

Renderer::Renderer(Painter& painter, const Projector& projector, RenderStyle style)
    : m_painter(painter), m_projector(projector), m_style(style)
{
}

// Keyed by the outer's address, so a property changed after the first use is not seen by this
// renderer. The reference outlives later insertions, since unordered_map does not move its
// elements when it grows; paintNode relies on that while the children add entries of their own.
const Renderer::OuterData& Renderer::dataOf(const COuter& outer)
{
    auto it = m_outers.find(&outer);
    if (it == m_outers.end()) {
        int segments = m_style.draft ? kDraftSegments : kRoundSegments;
        OuterData data{solidOf(outer, shapeGeometry(outer), segments),
                       lookOf(outer),
                       {},
                       numberOr(outer, kFlap, 0) == 1,
                       numberOr(outer, kWrap, 0)};
        // The draft manner returns from paintFacet before images are reached, so they are not
        // looked up; data.images then holds six empty paths.
        if (!m_style.draft)
            if (auto wrap = imageWrapOf(outer))
                data.images = wrap->faceImages;
        it = m_outers.emplace(&outer, std::move(data)).first;
    }
    return it->second;
}

void Renderer::paint(const std::vector<SceneNode>& nodes)
{
    std::vector<Box3> boxes;
    std::vector<const SceneNode*> drawn;
    boxes.reserve(nodes.size());
    drawn.reserve(nodes.size());
    for (const SceneNode& n : nodes) {
        if (n.box.empty() && n.children.empty())
            continue;
        // The order found below indexes boxes and is used on drawn, so both must be filled in step
        // and skip the same nodes.
        boxes.push_back(n.box);
        drawn.push_back(&n);
    }
    // Painting a node paints its children first, which may order boxes again: the
    // order is copied out of the kept one.
    const std::vector<uint32_t> order = keptFarToNear(boxes, m_projector.camera).order;
    for (uint32_t i : order)
        paintNode(*drawn[i]);
}

void Renderer::paintNode(const SceneNode& node)
{
    const OuterData& data = dataOf(*node.outer);
    // A closed outer hides its far faces, so they are painted only when it is open or outlined. In
    // an outlined one both sides are drawn as edges without fill, which leaves the contents
    // visible.
    bool seeInside = data.solid.open || node.outline;
    if (seeInside)
        paintFacets(node, data, false, node.outline);
    if (node.showsInners) {
        paintFloorMarks(node);
        paint(node.children);
    }
    paintFacets(node, data, true, node.outline);
    paintSilhouette(node, data.solid);
    paintFilm(node, data.wrap);
}

std::vector<PointF> Renderer::project(const SceneNode& node, const std::vector<Vec3>& points) const
{
    std::vector<PointF> out;
    out.reserve(points.size());
    for (const Vec3& p : points)
        out.push_back(m_projector.project(node.toView.apply(p)));
    return out;
}

// The result is overwritten by the next call; use project() for points that must be kept longer.
const std::vector<PointF>& Renderer::projectFacet(const SceneNode& node, const std::vector<Vec3>& points)
{
    m_facetPoints.clear();
    for (const Vec3& p : points)
        m_facetPoints.push_back(m_projector.project(node.toView.apply(p)));
    return m_facetPoints;
}

// The far side is seen from inside; within one side the farther facets go first.
void Renderer::paintFacets(const SceneNode& node, const OuterData& data, bool nearSide, bool outline)
{
    const Camera& camera = m_projector.camera;
    std::vector<std::pair<double, const Facet*>>& side = m_side;
    // One buffer serves all nodes: the children are painted between two calls of this method,
    // never during one.
    side.clear();
    for (const Facet& f : data.solid.facets) {
        // Only the rotation applies to a normal, hence turn() and not apply(). Each facet falls on
        // exactly one side, so the two calls from paintNode paint none twice.
        if (camera.facesViewer(node.toView.turn(f.normal)) != nearSide)
            continue;
        side.emplace_back(camera.depth(node.toView.apply(centroid(f.points))), &f);
    }
    // In place, keeping the order of equals: a side has a few facets (a round side some
    // strips more), and the library's stable sort takes a buffer for every call.
    for (std::size_t i = 1; i < side.size(); ++i)
        for (std::size_t j = i; j > 0 && side[j].first < side[j - 1].first; --j)
            std::swap(side[j], side[j - 1]);
    // For a flap only faces 1 to 4 are reduced to edges; faces 0 and 5 are still filled.
    for (const auto& [depth, f] : side)
        paintFacet(node, data, *f, !nearSide, outline || (data.flap && f->face != 0 && f->face != 5));
}

void Renderer::paintFacet(const SceneNode& node, const OuterData& data, const Facet& facet, bool inside, bool outline)
{
    const FaceLook& look = data.look.faces[std::size_t(facet.face)];
    // Inside faces are numbered from 6, so face 2 seen from inside is tagged 8.
    tag(PaintPart::Face, node, inside ? facet.face + 6 : facet.face);
    // The same points serve the hatch further down. Nothing in between may call projectFacet
    // again, which is why paintImage projects its corners by itself.
    const std::vector<PointF>& points = projectFacet(node, facet.points);
    if (outline) {
        m_painter.setPen(kEdge, 1, PenStyle::Solid);
        m_painter.setBrush(0, BrushStyle::None);
        m_painter.polygon(points);
        return;
    }
    Rgb fill = inside ? look.inside : look.outside;
    if (look.brightened && !inside)
        fill = brighter(fill);
    // With unit vectors a strip facing the viewer keeps its full colour and one seen edge-on gets
    // 0.6 of it: a channel of 200 falls to 120.
    if (facet.curved) {
        Vec3 n = node.toView.turn(facet.normal);
        fill = shaded(fill, 0.6 + 0.4 * std::abs(dot(n, m_projector.camera.toViewer)));
    }
    // Edges stay in the draft manner too: without them a face in the picture's own
    // white vanishes and neighbouring items of one colour run together.
    bool edges = !facet.curved;
    // Round strips take their own colour as pen, so no seams show between them.
    m_painter.setPen(edges ? kEdge : fill, 1, edges || facet.curved ? PenStyle::Solid : PenStyle::None);
    m_painter.setBrush(fill, BrushStyle::Solid);
    m_painter.polygon(points);
    // Marks belong to the outside of a face, and the draft manner has none.
    if (m_style.draft || inside)
        return;
    const std::string& image = data.images[std::size_t(facet.face)];
    // The style must ask for the image, the facet must be whole and the wrap must have a path for
    // this face; otherwise the plain fill stays.
    if (look.imageWrap && facet.whole && !image.empty())
        paintImage(node, facet, image);
    // Hatched after the image so that the lines lie over it, and without a pen so that the edge is
    // not drawn again.
    if (look.hatched) {
        m_painter.setPen(0, 1, PenStyle::None);
        m_painter.setBrush(kEdge, BrushStyle::Hatch);
        m_painter.polygon(points);
    }
    if (look.letter) {
        PointF c = m_projector.project(node.toView.apply(centroid(facet.points)));
        // The letter's box is centred on the projected middle of the facet: at a text scale of 1,
        // h is 12 and the box is 48 wide and 24 high. NoClip lets the letter stand out over a face
        // smaller than that.
        double h = 12 * m_style.textScale;
        Font font{"Arial", h, 0, 700};
        m_painter.text({c.x - 2 * h, c.y - h, 4 * h, 2 * h}, std::string(1, kFaceLetters[facet.face]), font,
                       textflag::Center | textflag::VCenter | textflag::SingleLine | textflag::NoClip, kEdge);
    }
}

// A round side's outline: where it turns away between two strips, and its
// rims wherever no cap in front outlines them.
void Renderer::paintSilhouette(const SceneNode& node, const Solid& solid)
{
    // Fewer than three strips make no ring, so there is no round side to outline.
    if (solid.ringCount < 3)
        return;
    const Camera& camera = m_projector.camera;
    // The modulo closes the ring: with 24 strips, strip 23 is compared with strip 0.
    auto front = [&](std::size_t k) {
        return camera.facesViewer(node.toView.turn(solid.facets[solid.ringFirst + k % solid.ringCount].normal));
    };
    // A flat cap facing the viewer has had its edges drawn by paintFacet, so its rim needs no
    // second line. A missing cap or one turned away leaves the rim to this method.
    auto capOutlined = [&](int face) {
        bool present = std::any_of(solid.facets.begin(), solid.facets.end(),
                                   [&](const Facet& f) { return f.face == face && !f.curved; });
        return present && camera.facesViewer(node.toView.turn(Vec3{0, 0, face == 0 ? 1.0 : -1.0}));
    };
    bool topRim = !capOutlined(0), bottomRim = !capOutlined(5);
    m_painter.setPen(kEdge, 1, PenStyle::Solid);
    auto edge = [&](const Facet& f, int a, int b) {
        tag(PaintPart::Outline, node, f.face);
        m_painter.line(m_projector.project(node.toView.apply(f.points[std::size_t(a)])),
                       m_projector.project(node.toView.apply(f.points[std::size_t(b)])));
    };
    for (std::size_t k = 0; k < solid.ringCount; ++k) {
        // The corners are taken as 0 and 1 along the bottom rim and 3 and 2 above them, so 1 to 2
        // is the edge shared with the next strip. A change of corner order in the solid would
        // break all three edges.
        const Facet& f = solid.facets[solid.ringFirst + k];
        if (front(k) != front(k + 1))
            edge(f, 1, 2);
        if (!front(k))
            continue;
        if (bottomRim)
            edge(f, 0, 1);
        if (topRim)
            edge(f, 3, 2);
    }
}

void Renderer::paintImage(const SceneNode& node, const Facet& facet, const std::string& path)
{
    // Only three corners are passed, so the painter places the image as a parallelogram, even
    // where the projected face is not quite one.
    auto corners = imageCorners(facet.face, node.outer->size());
    PointF tl = m_projector.project(node.toView.apply(corners[0]));
    PointF tr = m_projector.project(node.toView.apply(corners[1]));
    PointF bl = m_projector.project(node.toView.apply(corners[2]));
    m_painter.image(path, tl, tr, bl);
}

// Axles, floor sections and the floor grid of a truck.
void Renderer::paintFloorMarks(const SceneNode& node)
{
    const COuter& o = *node.outer;
    if (m_style.draft || o.classType() != OuterClassType::Truck || numberOr(o, kShowAxles, 0) != 1)
        return;
    auto size = o.size();
    auto across = [&](double x, Rgb colour, double width, PaintPart part) {
        tag(part, node, -1);
        m_painter.setPen(colour, width, PenStyle::Solid);
        m_painter.line(m_projector.project(node.toView.apply(Vec3{x, 0, 0})),
                       m_projector.project(node.toView.apply(Vec3{x, size[1], 0})));
    };
    double spacing = numberOr(o, kGridSpacing, 0);
    if (spacing > 0) {
        // The count runs on from the first loop into the second and stops at 1000 and 2000, so a
        // tiny spacing cannot draw lines without end. Lines at 0 are left out because the floor's
        // own edge is there.
        int lines = 0;
        for (double x = spacing; x < size[0] && lines < kMaxGridLines; x += spacing, ++lines)
            across(x, rgb(170, 170, 170), 1, PaintPart::Grid);
        tag(PaintPart::Grid, node, -1);
        for (double y = spacing; y < size[1] && lines < 2 * kMaxGridLines; y += spacing, ++lines)
            m_painter.line(m_projector.project(node.toView.apply(Vec3{0, y, 0})),
                           m_projector.project(node.toView.apply(Vec3{size[0], y, 0})));
    }
    // Sections are lengths laid end to end: 4000 and 3000 give lines at 4000 and 7000. A length
    // not above 0 is skipped without moving the next one, and a line at or beyond the truck's end
    // is not drawn.
    double at = 0;
    for (int k = 0; k < 3; ++k) {
        double length = numberOr(o, uint16_t(kSection1 + k), 0);
        if (!(length > 0))
            continue;
        at += length;
        if (at < size[0])
            across(at, rgb(0, 0, 200), 2, PaintPart::Section);
    }
    // Axles, unlike sections, are each measured from x = 0, and one exactly at the far end is
    // still drawn.
    for (uint16_t id : {kAxle1, kAxle2}) {
        auto x = o.props().numeric(id);
        if (x && *x > 0 && *x <= size[0])
            across(*x, rgb(200, 0, 0), 3, PaintPart::Axle);
    }
}

// A wrapped unit load shows a light film round its block; standing on a
// pallet base (3230 = 2) the film starts on top of the base.
void Renderer::paintFilm(const SceneNode& node, double wrap)
{
    const COuter& o = *node.outer;
    if (!m_style.wraps || wrap == 0)
        return;
    auto size = o.size();
    double bottom = 0;
    if (wrap == 2 && !o.inners().empty()) {
        const CInner& base = *o.inners().front();
        // The first inner is taken as the base. One standing at 0 and 150 high in a load of 1000
        // gives bottom = 150 and a film of 850; the clamp keeps the film's height from going
        // negative.
        bottom = std::clamp(double(base.pos().z) + base.orientedSize()[2], 0.0, size[2]);
    }
    Solid film = blockSolid({size[0], size[1], size[2] - bottom});
    tag(PaintPart::Film, node, -1);
    // The near faces share one layer and its opacity, and the layer must be ended on every path
    // out of here.
    m_painter.beginLayer(kFilmOpacity);
    m_painter.setPen(kFilm, 1, PenStyle::Solid);
    m_painter.setBrush(kFilm, BrushStyle::Solid);
    for (const Facet& f : film.facets) {
        if (!m_projector.camera.facesViewer(node.toView.turn(f.normal)))
            continue;
        // blockSolid knows nothing of the base, so its facets are raised here; a copy is changed
        // because project() takes the points as they are.
        std::vector<Vec3> lifted = f.points;
        for (Vec3& p : lifted)
            p.z += bottom;
        m_painter.polygon(project(node, lifted));
    }
    m_painter.endLayer();
}

void Renderer::tag(PaintPart part, const SceneNode& node, int face)
{
    // A focus has no inner of its own and is tagged with inner handle 0. Callers pass face -1 for
    // marks that belong to no face.
    if (m_style.tags)
        m_painter.setTag({part, node.outer->handle(), node.inner ? node.inner->handle() : 0, face});
}

} // namespace gk::draw
