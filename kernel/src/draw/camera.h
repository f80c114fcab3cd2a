#pragma once
// Parallel projections of the view frame onto the drawing area.
//
// Projection 0 is the plan seen from above with x to the right and y up the
// picture, 1 the pictorial view from the (-x, -y, +z) side (30 degrees round
// from the front, 30 degrees up), 2 the elevation from -y, 3 the plan seen
// from below. Other codes draw as the pictorial view.

#include "draw/geometry.h"

#include "scenecore/painter.h"

namespace gk::draw {

struct Camera {
    Vec3 toViewer; // unit vector towards the viewer
    Vec3 right, up; // the picture's axes in the view frame

    static Camera forProjection(int projection);

    // The picture point before fitting (y down) and the depth (larger is nearer).
    PointF flat(const Vec3& p) const { return {dot(p, right), -dot(p, up)}; }
    double depth(const Vec3& p) const { return dot(p, toViewer); }
    bool facesViewer(const Vec3& normal) const { return dot(normal, toViewer) > 1e-9; }
};

// The fitted map from the view frame to device units.
struct Projector {
    Camera camera;
    double scale = 1;
    PointF offset;

    PointF project(const Vec3& p) const
    {
        PointF f = camera.flat(p);
        return {f.x * scale + offset.x, f.y * scale + offset.y};
    }
};

// The flat rectangle a box covers before fitting.
RectF flatBounds(const Camera& camera, const Box3& box);

// Fits the box into the area, keeping its aspect and leaving the margin free
// on every side; the box is centred in what is left.
Projector fitInto(const Camera& camera, const Box3& box, const RectF& area, double margin);

} // namespace gk::draw
