#pragma once
// The document's windows: the plan view (the first made: the current layer
// from above, a small column of controls, every editing gesture and key) and
// the main view (the whole load in the direction the user chose), each in a
// frame of the MDI area whose close box runs the editor's Exit. A view only
// copies its off-screen picture and draws its overlays when painted; the
// pictures are drawn anew on the document's hints.

#include "loadedit/jwdoc.h"
#include "loadedit/planediting.h"

#include <QMdiSubWindow>
#include <QWidget>

#include <array>
#include <string>

class QComboBox;
class QPrinter;
class QToolButton;

namespace loadedit {

class CJwView : public QWidget, public DocumentView, private PlanEditHost {
    Q_OBJECT
public:
    CJwView(CJwDoc& document, bool planView, QWidget* parent = nullptr);
    ~CJwView() override;

    void OnUpdate(int hint) override;
    // Once the view is in its frame: the caption and the picture's place.
    void OnInitialUpdate();
    bool isPlanView() const { return m_planView; }
    bool IsPlanView() const { return m_planView; }
    int lastHint() const { return m_lastHint; }
    CJwDoc& document() { return m_document; }
    CLoadModel& load() { return m_document.load; }

    CLayer* CurrentLayerOfView() { return m_document.load.GetCurrentLayer(); }
    // The plan view's tier count box (null in the main view).
    QComboBox* LayerCountComboOf() const { return m_tierCombo; }
    // "1" to the block's count high ("1" without a block), the last selected.
    void FillTierCountCombo(const CItemBlock* block);
    // The controls 2012 to 2015 of the plan view (slot id - 2000); null when not made.
    QWidget* control(int id) const;

    void UpdateFrameCaption();
    // The text in the first pane of the main window's status bar, shown at once.
    static void ShowStatusText(const std::string& text);
    void InvalidatePlanPicture();
    void InvalidateMainPicture();
    // Command 32774: every block of the current layer taken off.
    void ClearCurrentLayer();

    // The plan view's editing (the main view's does nothing).
    PlanEditor& editor() { return m_editor; }
    // The status text of the point, through ShowStatusText when it changed.
    void ShowPointInfo(ScreenPoint p);
    // The picture rectangle of this view as the load keeps it.
    ScreenRect pictureRect() const;

    // Printing: the page drawn on the printer (one page); the job's start and end.
    void OnPrint(QPrinter& printer);
    void OnBeginPrinting();
    void OnEndPrinting();
    void OnEndPrintPreview();
    // Print (57607): the print dialog, then the page.
    void OnFilePrint();
    int PrintPass = 0;

    // The two views of the run as they were made (null before, and once gone).
    static CJwView* PlanView();
    static CJwView* MainView();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int tierSelection() const override;
    void fillTierCountCombo(const CItemBlock* block) override { FillTierCountCombo(block); }
    void beep() override;
    void showRefusal(int phrase) override;
    void updateAllViews(int hint) override { m_document.updateAllViews(hint); }
    void movePointer(ScreenPoint client) override;

    void makeControls();
    void setEditCursor();
    void drawSpaceDimensions(class QPainter& painter);
    int mode() const;

    CJwDoc& m_document;
    bool m_planView;
    int m_lastHint = 0;
    PlanEditor m_editor;
    std::array<QWidget*, 17> m_controls{};
    QComboBox* m_tierCombo = nullptr;
};

class CJwViewFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CJwViewFrame(CJwDoc& document, QWidget* parent = nullptr);
    void allowClose() { m_closing = true; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CJwDoc& m_document;
    bool m_closing = false;
};

// The modifiers of an event as the editing takes them.
unsigned EditModifiersOf(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons);

} // namespace loadedit
