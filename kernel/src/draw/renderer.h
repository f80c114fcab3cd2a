#pragma once
// Paints a scene onto a painter, far to near: an open outer's far faces
// (seen from inside), its floor marks and contents, then its near faces and
// its wrap film.

#include "draw/camera.h"
#include "draw/look.h"
#include "draw/scene.h"
#include "draw/solids.h"

#include "scenecore/painter.h"

#include <unordered_map>

namespace gk::draw {

struct RenderStyle {
    bool draft = false; // no marks, images, hatches or letters, fewer strips; outlines and films stay
    bool wraps = true; // wrap films are drawn
    bool tags = false; // tell the painter what each primitive shows
    double textScale = 1; // device units of a screen pixel, for face letters
};

class Renderer {
public:
    Renderer(Painter& painter, const Projector& projector, RenderStyle style);

    void paint(const std::vector<SceneNode>& nodes);

private:
    struct OuterData {
        Solid solid;
        OuterLook look;
        std::array<std::string, 6> images; // face images of its wrap, by face
        bool flap = false; // a thin board: its edges alone outlined
        double wrap = 0; // its wrap film (3230): none, round the block, above a pallet base
    };
    const OuterData& dataOf(const COuter& outer);
    void paintNode(const SceneNode& node);
    void paintFacets(const SceneNode& node, const OuterData& data, bool nearSide, bool outline);
    void paintFacet(const SceneNode& node, const OuterData& data, const Facet& facet, bool inside, bool outline);
    void paintSilhouette(const SceneNode& node, const Solid& solid);
    void paintImage(const SceneNode& node, const Facet& facet, const std::string& path);
    void paintFloorMarks(const SceneNode& node);
    void paintFilm(const SceneNode& node, double wrap);
    void tag(PaintPart part, const SceneNode& node, int face);
    std::vector<PointF> project(const SceneNode& node, const std::vector<Vec3>& points) const;
    // The same into a buffer the renderer keeps, so a face costs no allocation.
    const std::vector<PointF>& projectFacet(const SceneNode& node, const std::vector<Vec3>& points);

    Painter& m_painter;
    Projector m_projector;
    RenderStyle m_style;
    std::unordered_map<const COuter*, OuterData> m_outers;
    // Kept from face to face and node to node: a picture of many boxes allocates nothing
    // for each of them.
    std::vector<PointF> m_facetPoints;
    std::vector<std::pair<double, const Facet*>> m_side;
};

} // namespace gk::draw
