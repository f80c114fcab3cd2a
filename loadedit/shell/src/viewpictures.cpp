#include "loadedit/viewpictures.h"

#include <loadedit/blocklists.h>
#include <loadedit/itemlabels.h>
#include <loadedit/objectdrawing.h>
#include <loadedit/orientation.h>
#include <loadedit/qpaintercontext.h>
#include <loadedit/recalculate.h>
#include <loadedit/spacedrawing.h>

namespace loadedit {
namespace {

// One unit of a block at (ix, iy, iz) drawn with the block's extent set to it.
void drawUnit(CLoadModel& load, CItemBlock& b, DrawContext& dc, int32_t zBase, int ix, int iy, int iz,
              const OrientedSize& u, bool base)
{
    const CItemBlock whole = b;
    b.xMin = whole.xMin + ix * u.sizeU;
    b.yMin = whole.yMin + iy * u.sizeV;
    b.zMin = whole.zMin + zBase + iz * u.sizeZ;
    b.xMax = b.xMin + u.sizeU;
    b.yMax = b.yMin + u.sizeV;
    b.zMax = b.zMin + u.sizeZ;
    const ScreenRect origin{};
    if (base) {
        DrawBaseObject(load, b, dc, origin);
    } else {
        DrawObject(load, b, dc, origin, load.whiteSwitch != 0, load.controlFaceSwitch != 0);
        if (load.labelTextSwitch)
            DrawItemLabelText(load, b, dc, origin);
        if (load.controlFaceSwitch)
            DrawControlFaceArrow(load, b, dc, origin);
    }
    b = whole;
}

} // namespace

void DrawWholeLoad(CLoadModel& load, DrawContext& dc, const DrawPercent& progress)
{
    if (progress)
        progress(0);
    if (load.Lv >= 1 && load.Wv >= 1) {
        DrawRavoZerer(load, dc);
        const int64_t total = CountAllItems(load);
        int64_t visited = 0;
        for (std::size_t g = 0; g < load.layers.size() && int(g) <= load.currentLayer; ++g) {
            CLayer& layer = *load.layers[g];
            for (auto& block : layer.blocks) {
                CItemBlock& b = *block;
                OrientedSize u;
                u.countU = std::max(1, b.countX), u.countV = std::max(1, b.countY), u.countZ = std::max(1, b.countZ);
                u.sizeU = (b.xMax - b.xMin) / u.countU;
                u.sizeV = (b.yMax - b.yMin) / u.countV;
                u.sizeZ = (b.zMax - b.zMin) / u.countZ;
                for (int iz = 0; iz < u.countZ; ++iz)
                    for (int ix = u.countU - 1; ix >= 0; --ix)
                        for (int iy = u.countV - 1; iy >= 0; --iy) {
                            if (progress && visited % 10 == 0 && total > 0)
                                progress(int(std::min<int64_t>(100, visited * 100 / total)));
                            ++visited;
                            drawUnit(load, b, dc, layer.LayerBaseHeight, ix, iy, iz, u, g == 0);
                        }
            }
        }
    }
    if (progress)
        progress(100);
}

void ImagePictures::setRect(CLoadModel& load, int mode, const ScreenRect& rect)
{
    const ScreenRect r{rect.left, rect.top, rect.right - 2, rect.bottom - 2};
    ScreenRect& stored = mode == kPlanPicture ? load.rectMode1 : load.rectMode0;
    if (r == stored && (m_images[std::size_t(mode)] || r.right <= r.left || r.bottom <= r.top))
        return;
    reset(load, mode);
    stored = r;
    m_images[std::size_t(mode)].reset();
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    m_images[std::size_t(mode)] = std::make_unique<QImage>(r.right - r.left + 4, r.bottom - r.top + 4,
                                                           QImage::Format_RGB32);
    render(load, mode);
}

void ImagePictures::render(CLoadModel& load, int mode)
{
    QImage* image = m_images[std::size_t(mode)].get();
    if (!image)
        return;
    Recalculate(load, mode, 1);
    if (mode == kMainPicture && (load.Lv < 1 || load.Wv < 1))
        return;
    image->fill(Qt::white);
    QPainterContext dc(*image);
    const int32_t direct = load.directDrawing;
    load.directDrawing = 0;
    DrawWholeLoad(load, dc);
    load.directDrawing = direct;
}

void ImagePictures::reset(CLoadModel& load, int mode)
{
    for (const auto& type : load.products) {
        if (mode == kPlanPicture)
            type->FreePlanImages();
        else
            type->FreeMainImages();
    }
}

const QImage* ImagePictures::image(int mode) const
{
    return m_images[std::size_t(mode)].get();
}

void ImagePictures::drawMainOverlay(CLoadModel&, DrawContext&, const ScreenRect&)
{
}

} // namespace loadedit
