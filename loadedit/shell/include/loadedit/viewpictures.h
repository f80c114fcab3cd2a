#pragma once
// The pictures the two views copy to the screen: the main picture (view mode 0,
// the direction the user chose) and the plan picture (view mode 1, the current
// layer from above), each kept off screen at its rectangle's size and drawn
// anew only when a hint or a new rectangle asks for it. The views reach them
// through this interface, so that a test can count what a hint asks for.

#include <loadedit/drawcontext.h>
#include <loadedit/loadmodel.h>
#include <loadedit/qpaintercontext.h>

#include <QImage>

#include <memory>

namespace loadedit {

constexpr int kMainPicture = 0, kPlanPicture = 1;

class ViewPictures {
public:
    virtual ~ViewPictures() = default;
    // Places the picture of the mode: the rectangle loses 2 pixels on its right
    // and bottom; a changed one frees the cached item pictures, makes a new image
    // (none for an empty rectangle) and draws it.
    virtual void setRect(CLoadModel& load, int mode, const ScreenRect& rect) = 0;
    // Draws the picture anew (nothing without an image or, for the main picture,
    // for a space less than one unit long or wide).
    virtual void render(CLoadModel& load, int mode) = 0;
    // Frees the cached item pictures of the mode.
    virtual void reset(CLoadModel& load, int mode) = 0;
    // The image to copy; null while there is none.
    virtual const QImage* image(int mode) const = 0;
    // The main view's additions over its picture (the weight panel).
    virtual void drawMainOverlay(CLoadModel& load, DrawContext& dc, const ScreenRect& client) = 0;
};

// The pictures on QImages, drawn with the load's own drawing: the load keeps the
// images and the sprites they are stamped from.
class ImagePictures : public ViewPictures {
public:
    void setRect(CLoadModel& load, int mode, const ScreenRect& rect) override;
    void render(CLoadModel& load, int mode) override;
    void reset(CLoadModel& load, int mode) override;
    const QImage* image(int mode) const override;
    void drawMainOverlay(CLoadModel& load, DrawContext& dc, const ScreenRect& client) override;

private:
    CLoadModel* m_load = nullptr; // the last load placed or drawn; not owned
    // What the sprites and images are made like.
    QImage m_screenImage{1, 1, QImage::Format_ARGB32_Premultiplied};
    QPainterContext m_screen{m_screenImage};
};

} // namespace loadedit
