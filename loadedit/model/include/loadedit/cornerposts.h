#pragma once
// The packaging a unit load may carry around its items: four corner posts at
// the load's corners, a top cap over its top layer and pads under chosen layers.
// They are not items: the posts and the cap are derived from the items on every
// recalculation of a scene view and drawn in yellow around them.

namespace loadedit {

class CLoadModel;
class CLayer;
class DrawContext;

// A scene view (view mode 0) of a load that is no vehicle load, not chosen in
// plan, standing on a base of some height, with the setting on.
bool HasTopCap(const CLoadModel& load);
bool HasCornerPosts(const CLoadModel& load);

// The posts at the blocks' corners nearest the load's corners, each as high as
// the highest post (only while the load has a cap or posts).
void LocateCornerPosts(CLoadModel& load);
// The cap over the posts' rectangle from its overlap below the load's top to its
// thickness above it, widened to the top layer's blocks it reaches (only while
// the load has a cap).
void SizeTopCap(CLoadModel& load);

// Drawn with the yellow brush and the context's pen: the parts behind the items
// before them, the parts in front after them.
void DrawPostFace(const CLoadModel& load, DrawContext& dc, int xa, int xb, int ya, int yb, int zb, int zt);
void DrawCornerPostsBack(const CLoadModel& load, DrawContext& dc);
void DrawCornerPostsFront(const CLoadModel& load, DrawContext& dc);
void DrawTopCapBack(CLoadModel& load, DrawContext& dc);
void DrawTopCapFront(CLoadModel& load, DrawContext& dc);
// The pad under a layer: the posts' rectangle, else the blocks' (nothing without
// blocks), 10 units larger on every side while the pad has no thickness.
void DrawLayerPad(CLoadModel& load, const CLayer& layer, DrawContext& dc);

} // namespace loadedit
