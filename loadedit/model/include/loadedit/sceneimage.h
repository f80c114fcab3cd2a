#pragma once
// The two pictures the views copy to the screen: the scene image (the load in
// the view the user chose) and the editing-view image (the fixed plan). Each
// product and orientation is drawn once into a sprite kept by its inner type
// (the scene's and the editing view's sets apart) and stamped for every unit
// shown; a sprite's transparent pixels leave what lies below. Whoever changes the
// projection, view side, scale or a display switch empties the caches
// (FreeSceneSprites, FreeEditViewSprites) before the next render.

namespace loadedit {

class CLoadModel;
class DrawContext;
class Sprite;
struct ScreenRect;

// The load's scene and editing-view images; null until sized.
Sprite* SceneImageOf(const CLoadModel& load);
Sprite* EditViewImageOf(const CLoadModel& load);

// Into the load's scene image, in view mode 0 (which it leaves the load in):
// nothing without an image or while the space is less than one unit long or
// wide. Layers above the current one are not shown. Sprites come from screen.
void RenderSceneImage(CLoadModel& load, DrawContext& screen);
// Into the editing-view image, in view mode 1 (left so): one level of every
// block, every unit of it.
void RenderEditViewImage(CLoadModel& load, DrawContext& screen);

// The view's client rectangle less 2 at its right and bottom becomes the mode's
// rectangle; when it changed, the mode's sprites are emptied and a new image of
// the rectangle's size + 2 (scene) or + 4 (editing view) made from screen and
// rendered, none while the rectangle is empty. The same rectangle again changes
// nothing.
void PrepareSceneBitmap(CLoadModel& load, DrawContext& screen, const ScreenRect& rect);
void PrepareEditBitmap(CLoadModel& load, DrawContext& screen, const ScreenRect& rect);

} // namespace loadedit
