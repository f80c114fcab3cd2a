#pragma once
// Editing the current layer in the plan view: what a press, the moves of a drag
// and the release do (select, slide or lift a block, copy a stack upwards, take
// top items off, gather under a rubber band, stretch by an edge or corner, place
// a new item), and what the keys do to the selected block (levels, quarter
// turns, delete, the ALT jumps to the nearest edge). Plain functions over the
// editing state and the load: the view only turns its events into these calls
// and shows what they leave (feedback lines, cursor, status text).
//
// Points are client pixels of the plan view; lengths internal units. Every
// entry makes sure the load is in the editing view's plan projection first.

#include <loadedit/itemblock.h>
#include <loadedit/loadmodel.h>
#include <loadedit/projection.h>

#include <optional>
#include <string>
#include <vector>

namespace loadedit {

enum EditModifier : unsigned { ModShift = 1, ModControl = 2, ModRightButton = 4 };

// What the editing asks of the view that holds it.
class PlanEditHost {
public:
    virtual ~PlanEditHost() = default;
    // The choice of the tier count box (0 for "1"); -1 without a choice.
    virtual int tierSelection() const = 0;
    virtual void fillTierCountCombo(const CItemBlock* block) = 0;
    virtual void beep() = 0;
    // A refusal the user is told of: the phrase under caption 2049, OK.
    virtual void showRefusal(int phrase) = 0;
    virtual void updateAllViews(int hint) = 0;
    // Puts the pointer on a client point (the system may not move it).
    virtual void movePointer(ScreenPoint client) = 0;
};

enum class EditCursor { Arrow, Cross, ClosedHand, OpenHand, SizeNS, SizeWE, SizeNWSE, SizeNESW };

// The state a view keeps between events; all 0 or null when made.
struct PlanEditState {
    CItemBlock* SelectedBlock = nullptr;
    CItemBlock* PreviousBlock = nullptr; // the selection when the press began
    ScreenRect RubberRect; // as dragged: left, top the press point
    ScreenPoint LastPoint;
    int ChangedFlag = 0, Dragging = 0, RubberMode = 0, GrabMode = 0, JustPlaced = 0, IgnoreMoves = 0;
    CItemBlock TemplateBlock; // the selected block when a resize began
    int ResizeHandle = 0; // 1 top, 2 bottom, 3 left, 4 right, 5 to 8 the corners TL, TR, BL, BR
};

class PlanEditor {
public:
    PlanEditor(CLoadModel& load, PlanEditHost& host) : m_load(load), m_host(host) {}

    // Mouse: the left button's press, a move (button held or not), its release.
    void press(ScreenPoint p, unsigned modifiers);
    void move(ScreenPoint p, unsigned modifiers);
    void release(ScreenPoint p, unsigned modifiers);
    // Keys on the selected block (Qt key codes); false when the key is not the
    // editor's (left to the framework). sysKey: with ALT.
    bool keyDown(int key);
    bool sysKeyDown(int key);

    // The handle of the selected block under the point (0 none).
    int handleAt(ScreenPoint p) const;
    EditCursor cursor() const;
    // The status text for the point; nullopt when it is the one shown last.
    std::optional<std::string> pointInfo(ScreenPoint p);
    // The lines of the feedback (each a polyline in client pixels): the rubber
    // band, or the selected block's diagonals and outline; and the floor's outline.
    std::vector<std::vector<ScreenPoint>> feedbackLines() const;
    std::vector<ScreenPoint> floorOutline() const;
    // The load point (x, y, z) in client pixels of the plan view.
    ScreenPoint planToClient(int32_t x, int32_t y, int32_t z) const;
    // The step of a drag in internal units, y upwards; false when the picture
    // has no width (the pixels then are the step).
    bool convertStep(ScreenPoint p, int32_t& dx, int32_t& dy) const;

    // Drops the selection (layer changes, clearing the layer).
    void deselect();
    // The selection, checked against the current layer's list (a block that left
    // the list is no longer selected).
    CItemBlock* selected();

    PlanEditState state;

private:
    CLayer::BlockList& blocks() const;
    void setPlanProjection() const;
    // A new item of the current product centred on the point at height z; null
    // (nothing added) when outside the floor or without a current product.
    CItemBlock* makeNewItem(ScreenPoint p, int32_t z);
    void removeBlock(CItemBlock* block);
    // Moves the block inside the floor; true when it had to move.
    bool shiftInside(CItemBlock& block) const;
    void pressPlace(ScreenPoint p);
    void releasePlaceOnTop(ScreenPoint p);
    void releaseResize(unsigned modifiers);
    void splitTop(CItemBlock& block, int n, bool before);
    int32_t jumpDistance(int key, const CItemBlock& s) const;

    CLoadModel& m_load;
    PlanEditHost& m_host;
    bool m_infoShown = false;
    int64_t m_lastHeight = -1;
    const CItemBlock* m_lastInfoBlock = nullptr;
};

// The greater of the space height and the maximum load height.
int32_t HeightLimitOf(const CLoadModel& load);

} // namespace loadedit
