/*
 * Renders a load into two cached off-screen images, a scene in view mode 0 and an edit view in
 * mode 1. The Prepare functions replace an image when its rectangle changes; the Render functions
 * recalculate the load and draw back to front, with rear posts and cap, then layers up to the
 * current one, then front parts and labels. Blocks are stamped from one sprite per inner type and
 * orientation. Those sprites are made at the current scale, so they must be freed when the
 * rectangle changes.
 */
#include "loadedit/sceneimage.h"

#include "loadedit/cornerposts.h"
#include "loadedit/drawcontext.h"
#include "loadedit/gravity.h"
#include "loadedit/innertype.h"
#include "loadedit/itemblock.h"
#include "loadedit/itemlabels.h"
#include "loadedit/loadlabels.h"
#include "loadedit/loadmodel.h"
#include "loadedit/objectdrawing.h"
#include "loadedit/orientation.h"
#include "loadedit/primitives.h"
#include "loadedit/projection.h"
#include "loadedit/recalculate.h"
#include "loadedit/saturate.h"
#include "loadedit/spacedrawing.h"

#include <algorithm>

namespace loadedit {
namespace {

enum class Picture { Scene, EditView };

// The screen context supplies the background colour and makes sprites; the drawing itself goes to
// the image context.
struct Render {
    CLoadModel& load;
    DrawContext& screen;
    DrawContext& image;
    Picture picture;
};

struct UnitSize {
    int32_t nx, ny, nz, dx, dy, dz;
};

UnitSize unitSizeOf(const Render& r, const CItemBlock& b)
{
    // The scene takes counts and sizes as seen from the view side, while the edit view divides the
    // block's stored extents by its counts.
    if (r.picture == Picture::Scene) {
        const OrientedSize o = GetOrientedSize(b, b.orientation, r.load.viewSide);
        return {o.countU, o.countV, o.countZ, o.sizeU, o.sizeV, o.sizeZ};
    }
    auto each = [](int32_t lo, int32_t hi, int32_t n) { return n > 0 ? Saturate((int64_t(hi) - lo) / n) : 0; };
    return {b.countX,
            b.countY,
            b.countZ,
            each(b.xMin, b.xMax, b.countX),
            each(b.yMin, b.yMax, b.countY),
            each(b.zMin, b.zMax, b.countZ)};
}

void drawUnit(const Render& r, const CItemBlock& b, bool base, DrawContext& dc, const ScreenRect& origin)
{
    CLoadModel& load = r.load;
    // Base objects get neither label text nor a control face arrow.
    if (base) {
        DrawBaseObject(load, b, dc, origin);
        return;
    }
    DrawObject(load, b, dc, origin, load.whiteSwitch != 0, load.controlFaceSwitch != 0);
    if (load.labelTextSwitch)
        DrawItemLabelText(load, b, dc, origin);
    if (load.controlFaceSwitch)
        DrawControlFaceArrow(load, b, dc, origin);
}

// The inner type's sprite of the block's orientation, made on first use with the
// unit (the block's extent shrunk to it) at its top left.
Sprite* spriteOf(const Render& r, const CItemBlock& b, bool base, const ScreenRect& R)
{
    // Scene and edit view keep separate sprites because their projections and rectangles differ.
    CInnerType::PictureSet& set =
        (r.picture == Picture::Scene ? b.innerType->mainImages : b.innerType->planImages)[0];
    // An orientation outside 1 to 24 uses the nearest slot: 0 goes to index 0 and 30 to index 23.
    std::unique_ptr<CachedPicture>& slot = set[std::size_t(std::clamp(b.orientation, 1, 24) - 1)];
    // The first block to need the slot draws it; later blocks with the same inner type and
    // orientation reuse that picture.
    if (!slot) {
        const ScreenRect size = RectSizeWithMargin(R);
        std::unique_ptr<Sprite> sprite = r.screen.makeSprite(size.right, size.bottom);
        drawUnit(r, b, base, sprite->context(), R);
        slot = std::move(sprite);
    }
    return static_cast<Sprite*>(slot.get());
}

void setExtent(CItemBlock& b, int32_t dx, int32_t dy, int32_t dz)
{
    b.xMax = Saturate(int64_t(b.xMin) + dx);
    b.yMax = Saturate(int64_t(b.yMin) + dy);
    b.zMax = Saturate(int64_t(b.zMin) + dz);
}

void stamp(const Render& r, Sprite& sprite, const ScreenRect& R, int64_t x, int64_t y, int64_t z, const UnitSize& u)
{
    const CLoadModel& load = r.load;
    // In the slanted projection a unit's leftmost point is at low x and its topmost at high x,
    // both at far y and full height. The stamp's left and top therefore come from two different
    // corners.
    const ScreenPoint a = ProjectToScreen(load, Saturate(x), Saturate(y + u.dy), Saturate(z + u.dz));
    const ScreenPoint b = ProjectToScreen(load, Saturate(x + u.dx), Saturate(y + u.dy), Saturate(z + u.dz));
    r.image.stampSprite(sprite, a.x, b.y, R.right - R.left + 2, R.bottom - R.top + 2);
}

void renderBlock(const Render& r, const CLayer& layer, CItemBlock& b, bool base)
{
    if (!b.innerType)
        return;
    const UnitSize u = unitSizeOf(r, b);
    // The block is shrunk to a single unit because the projection and drawing calls below work
    // from its extents. The last line of this function must put the full size back.
    setExtent(b, u.dx, u.dy, u.dz);
    const ScreenRect R = ProjectBoxBounds(r.load, b.xMin, b.xMax, b.yMin, b.yMax, b.zMin, b.zMax);
    Sprite& sprite = *spriteOf(r, b, base, R);
    const bool everyUnit = r.load.detailedSwitch != 0;
    // Block heights are relative to their layer, so the layer's base is added for stamping.
    const int64_t z0 = int64_t(layer.LayerBaseHeight) + b.zMin;
    if (r.picture == Picture::Scene) {
        // Goes from the bottom up and from far to near, so nearer units paint over those behind.
        // Without the detailed switch, covered units are skipped: a 3 by 3 by 3 block stamps 19 of
        // its 27.
        for (int32_t k = 0; k < u.nz; ++k)
            for (int32_t i = u.nx - 1; i >= 0; --i)
                for (int32_t j = u.ny - 1; j >= 0; --j)
                    if (everyUnit || k == u.nz - 1 || i == 0 || j == 0)
                        stamp(r, sprite, R, b.xMin + int64_t(i) * u.dx, b.yMin + int64_t(j) * u.dy,
                              z0 + int64_t(k) * u.dz, u);
    } else {
        // Projection 3 ignores z, so one stamp per floor position is enough.
        for (int32_t i = u.nx - 1; i >= 0; --i)
            for (int32_t j = u.ny - 1; j >= 0; --j)
                stamp(r, sprite, R, b.xMin + int64_t(i) * u.dx, b.yMin + int64_t(j) * u.dy, z0 + u.dz, u);
    }
    // Restores the full extent as count times unit size, which drops any division remainder: 1000
    // over three units becomes 999.
    setExtent(b, Saturate(int64_t(u.nx) * u.dx), Saturate(int64_t(u.ny) * u.dy), Saturate(int64_t(u.nz) * u.dz));
}

void renderLayers(const Render& r)
{
    CLoadModel& load = r.load;
    for (std::size_t g = 0; g < load.layers.size(); ++g) {
        // Layers above the current one stay hidden, so the picture shows the load as built up to
        // that layer.
        if (int64_t(g) > load.currentLayer)
            break;
        CLayer& layer = *load.layers[g];
        if (layer.LayerPad)
            DrawLayerPad(load, layer, r.image);
        // Drawn before the current layer's blocks so that they cover it.
        if (load.loadKind == 2 && int64_t(g) == load.currentLayer)
            DrawBaseSheet(load, r.image, layer.LayerBaseHeight);
        for (const auto& b : layer.blocks)
            renderBlock(r, layer, *b, g == 0);
    }
}

void render(CLoadModel& load, DrawContext& screen, Sprite& target, Picture picture)
{
    DrawContext& image = target.context();
    image.fillRect({0, 0, load.rectWidth + 4, load.rectHeight + 4}, screen.state().background);
    const Render r{load, screen, image, picture};
    DrawRavoZerer(load, image);
    if (HasCornerPosts(load))
        DrawCornerPostsBack(load, image);
    if (HasTopCap(load))
        DrawTopCapBack(load, image);
    if (picture == Picture::Scene)
        DrawHeightLimitLine(load, image);
    renderLayers(r);
    if (HasCornerPosts(load))
        DrawCornerPostsFront(load, image);
    if (HasTopCap(load))
        DrawTopCapFront(load, image);
    if (ShowsCentreOfGravity(load))
        DrawCentreOfGravity(load, image);
    if (ShowsGravityLimit(load))
        DrawGravityLimit(load, image);
    DrawLoadLabels(load, image);
}

ScreenRect shrunk(const ScreenRect& rect)
{
    return {rect.left, rect.top, rect.right - 2, rect.bottom - 2};
}

bool isEmpty(const ScreenRect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

} // namespace

// The cast relies on sceneImage holding a Sprite, which is what PrepareSceneBitmap stores; a null
// image gives null.
Sprite* SceneImageOf(const CLoadModel& load)
{
    return static_cast<Sprite*>(load.sceneImage.get());
}

Sprite* EditViewImageOf(const CLoadModel& load)
{
    return static_cast<Sprite*>(load.editImage.get());
}

void RenderSceneImage(CLoadModel& load, DrawContext& screen)
{
    if (!load.sceneImage || load.space.length < 1 || load.space.width < 1)
        return;
    // Forced, because the load may have changed or may last have been calculated for the edit
    // view.
    Recalculate(load, 0, 1);
    render(load, screen, *SceneImageOf(load), Picture::Scene);
}

void RenderEditViewImage(CLoadModel& load, DrawContext& screen)
{
    if (!load.editImage)
        return;
    Recalculate(load, 1, 1);
    render(load, screen, *EditViewImageOf(load), Picture::EditView);
}

void PrepareSceneBitmap(CLoadModel& load, DrawContext& screen, const ScreenRect& rect)
{
    const ScreenRect r = shrunk(rect);
    // An unchanged rectangle returns without redrawing, so a change to the load's contents needs
    // RenderSceneImage instead.
    if (r == load.rectMode0)
        return;
    // Old sprites and the old image go before the empty test, so a collapsed rectangle leaves no
    // stale picture behind.
    load.FreeSceneSprites();
    load.rectMode0 = r;
    load.sceneImage.reset();
    if (isEmpty(r))
        return;
    load.sceneImage = screen.makeSprite(r.right - r.left + 2, r.bottom - r.top + 2);
    RenderSceneImage(load, screen);
}

void PrepareEditBitmap(CLoadModel& load, DrawContext& screen, const ScreenRect& rect)
{
    const ScreenRect r = shrunk(rect);
    if (r == load.rectMode1)
        return;
    load.FreeEditViewSprites();
    load.rectMode1 = r;
    load.editImage.reset();
    if (isEmpty(r))
        return;
    // The 4 extra pixels match the area that render fills with the background.
    load.editImage = screen.makeSprite(r.right - r.left + 4, r.bottom - r.top + 4);
    RenderEditViewImage(load, screen);
}

} // namespace loadedit
