#pragma once
// Editing the annotations of a previewed report page with the mouse and the
// keyboard: a state machine over the kernel's annotation calls, with no widget
// in it. Points are page units with the margins (the picture point plus the
// scroll values at zoom 0); the hit test takes them without the margins. The
// kernel calls change the model only; the owner repaints and draws the handles
// of the selected annotation and the rubber band of a placement.

#include <cstdint>
#include <functional>
#include <string>

#include <scenecore/gk.h>

namespace reports {

// An annotation's box with the margins and its anchor without them.
struct AnnotationBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t anchorX = 0, anchorY = 0;
};

// Reads the item into AnnoText and the annotation settings of PageSettings and
// returns the text's length; item 0 leaves the defaults (empty text and face,
// size 12, not bold, a pale yellow back, black text and line).
int16_t ReadAnnotationInfo(GkHandle item, AnnotationBox& box);
// Adds an annotation written with AnnoText and the annotation settings to the
// report's current page; box without the margins.
GkHandle AddAnnotation(GkHandle report, int32_t left, int32_t top, int32_t width, int32_t height, int32_t anchorX,
                       int32_t anchorY);

enum class EditPointer { Default, Crosshair, Move, NorthSouth, WestEast, NorthWestSouthEast, NorthEastSouthWest };
enum class MouseButton { Left, Middle, Right };

class AnnotationEditing {
public:
    // The page shown and the report's margins in page units.
    void setPage(GkHandle report, int32_t page, int32_t marginLeft, int32_t marginTop);
    // Shows the annotation editor for an existing annotation (AnnoNewMode 0,
    // the globals filled); it returns when the user has chosen.
    void setEditor(std::function<void()> editor) { m_editor = std::move(editor); }
    // Asked for after every change the picture must show.
    void setRepaint(std::function<void()> repaint) { m_repaint = std::move(repaint); }

    void press(MouseButton button, bool shift, int32_t x, int32_t y);
    void move(int32_t x, int32_t y, bool rightButton = false);
    void release(MouseButton button, int32_t x, int32_t y);
    // The Delete key (46) with an annotation selected; true when it was used.
    bool key(int keyCode);
    // Forgets the selection and every editing flag.
    void clear();

    EditPointer pointer() const { return m_pointer; }
    void setPointer(EditPointer pointer) { m_pointer = pointer; }
    // The annotation whose handles the picture shows, 0 for none.
    GkHandle selected() const { return m_showHandles ? m_held : 0; }
    int handle() const { return m_handle; }
    bool placing() const { return m_placing; }
    // The rubber band's corners while placing.
    AnnotationBox rubberBand() const { return {m_pressX, m_pressY, m_lastX, m_lastY, 0, 0}; }

private:
    GkHandle pageHandle() const { return GkRptGetPage(m_report, m_page); }
    GkHandle annotationAt(int32_t x, int32_t y, int16_t* onAnchor) const;
    void resizeTo(int32_t x, int32_t y);
    void hoverHandles(int32_t x, int32_t y);
    void placeNew();
    void editExisting();
    void select(GkHandle item);
    void repaint() const
    {
        if (m_repaint)
            m_repaint();
    }

    GkHandle m_report = 0;
    int32_t m_page = 0;
    int32_t m_marginLeft = 0, m_marginTop = 0;
    std::function<void()> m_editor;
    std::function<void()> m_repaint;

    GkHandle m_held = 0;
    int16_t m_onAnchor = 0;
    int32_t m_pressX = 0, m_pressY = 0, m_lastX = 0, m_lastY = 0;
    AnnotationBox m_box;
    bool m_moving = false, m_resizing = false, m_placing = false, m_moved = false, m_showHandles = false;
    int m_handle = 0;
    EditPointer m_pointer = EditPointer::Default;
};

} // namespace reports
