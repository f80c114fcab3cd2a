/*
 * Directs each picture request to the plan view's or the main view's functions according to the
 * mode. setRect() and render() also remember the load they were given, and image() reads from that
 * load, so it returns null until one of them has run.
 */
#include "loadedit/viewpictures.h"

#include <loadedit/sceneimage.h>
#include <loadedit/weightpanel.h>

namespace loadedit {

void ImagePictures::setRect(CLoadModel& load, int mode, const ScreenRect& rect)
{
    // Only the address is kept, so the load must outlive every later call of image().
    m_load = &load;
    if (mode == kPlanPicture)
        PrepareEditBitmap(load, m_screen, rect);
    else
        PrepareSceneBitmap(load, m_screen, rect);
}

void ImagePictures::render(CLoadModel& load, int mode)
{
    m_load = &load;
    if (mode == kPlanPicture)
        RenderEditViewImage(load, m_screen);
    else
        RenderSceneImage(load, m_screen);
}

void ImagePictures::reset(CLoadModel& load, int mode)
{
    if (mode == kPlanPicture)
        load.FreeEditViewSprites();
    else
        load.FreeSceneSprites();
}

const QImage* ImagePictures::image(int mode) const
{
    if (!m_load)
        return nullptr;
    return SpriteImage(mode == kPlanPicture ? EditViewImageOf(*m_load) : SceneImageOf(*m_load));
}

void ImagePictures::drawMainOverlay(CLoadModel& load, DrawContext& dc, const ScreenRect& client)
{
    DrawWeightPanel(load, dc, client.left, client.top, client.right, client.bottom);
}

} // namespace loadedit
