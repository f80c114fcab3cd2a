/*
 * Shows a load as one of two pictures, plan or main, with a single widget class whose m_planView
 * flag picks the behaviour. In the plan view, mouse and key events go to m_editor, which works on
 * the document's load; the widget then invalidates its picture and sets the cursor. Changes
 * announced by the document arrive in OnUpdate, which turns a hint into actions that reset, render
 * or invalidate the pictures kept by the document. paintEvent copies the kept image and draws the
 * live parts over it. Printing skips those images and draws the load straight onto the printer.
 */
#include "loadedit/jwview.h"

#include "loadedit/editorhost.h"
#include "loadedit/messages.h"
#include "loadedit/selectboxdlg.h"
#include "loadedit/waitcursor.h"
#include "loadedit/viewlayout.h"
#include "loadedit/viewpictures.h"
#include "loadedit/viewprinting.h"

#include <loadedit/loaddrawing.h>
#include <loadedit/qpaintercontext.h>
#include <loadedit/recalculate.h>

#include <platform/messagebox.h>
#include <platform/text.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolButton>

namespace loadedit {
namespace {

// Hands out a reference to the static pointer, so the constructor and destructor can write the
// slot through the same function that PlanView() reads.
CJwView*& planViewSlot()
{
    static CJwView* view = nullptr;
    return view;
}

CJwView*& mainViewSlot()
{
    static CJwView* view = nullptr;
    return view;
}

QString fromPhrase(const std::string& text)
{
    return QString::fromStdString(platform::text::cp1252ToUtf8(text));
}

// The pictures of the plan view's buttons: an eye, an arrow up, an arrow down.
QIcon buttonIcon(int id)
{
    QPixmap pixmap(32, 22);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    if (id == 2012) {
        QPainterPath eye;
        eye.moveTo(3, 11);
        eye.quadTo(16, -1, 29, 11);
        eye.quadTo(16, 23, 3, 11);
        p.drawPath(eye);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(16, 11), 4, 4);
    } else {
        p.setBrush(Qt::black);
        // Every id other than 2012 and 2014 ends up with the arrow down, whose tip is at y 19 and
        // base at y 5; the arrow up has its tip at y 3 and base at y 17.
        const bool up = id == 2014;
        const QPolygonF arrow{{QPointF(16, up ? 3 : 19), QPointF(7, up ? 17 : 5), QPointF(25, up ? 17 : 5)}};
        p.drawPolygon(arrow);
    }
    return QIcon(pixmap);
}

Qt::CursorShape cursorShape(EditCursor c)
{
    switch (c) {
    case EditCursor::Cross: return Qt::CrossCursor;
    case EditCursor::ClosedHand: return Qt::ClosedHandCursor;
    case EditCursor::OpenHand: return Qt::OpenHandCursor;
    case EditCursor::SizeNS: return Qt::SizeVerCursor;
    case EditCursor::SizeWE: return Qt::SizeHorCursor;
    case EditCursor::SizeNWSE: return Qt::SizeFDiagCursor;
    case EditCursor::SizeNESW: return Qt::SizeBDiagCursor;
    case EditCursor::Arrow: break;
    }
    return Qt::ArrowCursor;
}

// A QRect made from two points includes both corners, so the right and bottom edges are covered
// without adding one. With left 10, right 20 and by 5 it spans x 5 to 25, which is 21 pixels.
QRect grown(const ScreenRect& r, int by)
{
    return QRect(QPoint(r.left - by, r.top - by), QPoint(r.right + by, r.bottom + by));
}

} // namespace

// Packs the keys and the right button into the editor's bit mask. The left button has no bit here,
// since the press and release handlers test for it themselves.
unsigned EditModifiersOf(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons)
{
    unsigned m = 0;
    if (keys & Qt::ShiftModifier)
        m |= ModShift;
    if (keys & Qt::ControlModifier)
        m |= ModControl;
    if (buttons & Qt::RightButton)
        m |= ModRightButton;
    return m;
}

CJwView::CJwView(CJwDoc& document, bool planView, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_planView(planView)
    , m_editor(document.load, *this)
{
    setObjectName(planView ? "PlanView" : "MainView");
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFocusPolicy(Qt::StrongFocus);
    if (planView) {
        // Without tracking, Qt delivers moves only while a button is held, and the status text and
        // cursor shape would not follow a hovering pointer.
        setMouseTracking(true);
        makeControls();
    }
    CJwView*& slot = planView ? planViewSlot() : mainViewSlot();
    // The first view of each kind takes the slot. A second one of the same kind still works and
    // gets updates from the document, but PlanView() and MainView() do not return it.
    if (!slot)
        slot = this;
    m_document.addView(this);
}

// A slot is emptied only when it holds this very view, so destroying a second view leaves the
// first one reachable. The slot must not outlive its view, because other code calls through the
// pointer after a mere null check.
CJwView::~CJwView()
{
    m_document.removeView(this);
    if (planViewSlot() == this)
        planViewSlot() = nullptr;
    if (mainViewSlot() == this)
        mainViewSlot() = nullptr;
}

CJwView* CJwView::PlanView()
{
    return planViewSlot();
}

CJwView* CJwView::MainView()
{
    return mainViewSlot();
}

int CJwView::mode() const
{
    return m_planView ? kPlanPicture : kMainPicture;
}

ScreenRect CJwView::pictureRect() const
{
    return m_planView ? m_document.load.rectMode1 : m_document.load.rectMode0;
}

// Creates the child controls at fixed pixel positions. Each is named after its numeric id and
// stored at index id - 2000, which is how control() finds it again.
void CJwView::makeControls()
{
    const bool vehicle = load().loadKind == 4;
    auto button = [this](int id, QRect r) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::number(id));
        b->setIcon(buttonIcon(id));
        b->setIconSize(QSize(r.width() - 6, r.height() - 6));
        b->setGeometry(r);
        // A click must not take the keyboard focus, or the following keys would miss keyPressEvent
        // of the view.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, id] {
            // The command state is asked for at the moment of the click, because the button itself
            // is not greyed out here.
            if (m_document.isEnabled(id))
                m_document.runCommand(id);
        });
        m_controls[std::size_t(id - 2000)] = b;
    };
    button(2012, QRect(QPoint(2, 2), QPoint(vehicle ? 39 : 41, 28)));
    m_tierCombo = new QComboBox(this);
    m_tierCombo->setObjectName("2013");
    m_tierCombo->setGeometry(QRect(QPoint(2, 29), QSize(vehicle ? 37 : 39, 26)));
    m_controls[13] = m_tierCombo;
    FillTierCountCombo(nullptr);
    if (load().loadKind == 1 || load().loadKind == 2) {
        button(2014, QRect(QPoint(2, 56), QPoint(21, 82)));
        button(2015, QRect(QPoint(22, 56), QPoint(41, 82)));
    }
}

QWidget* CJwView::control(int id) const
{
    // The range test keeps the index within 0 to 16: id 2013 reads entry 13, and an id outside
    // 2000 to 2016 gives null.
    return id >= 2000 && id <= 2016 ? m_controls[std::size_t(id - 2000)] : nullptr;
}

// Offers the tiers 1 to countZ of the block and selects the highest: countZ 3 gives the entries 1,
// 2, 3 with index 2 current. A null block or a countZ below 1 leaves the single entry 1. A view
// without the combo does nothing.
void CJwView::FillTierCountCombo(const CItemBlock* block)
{
    if (!m_tierCombo)
        return;
    const int count = block ? std::max(1, block->countZ) : 1;
    m_tierCombo->setUpdatesEnabled(false);
    m_tierCombo->clear();
    for (int i = 1; i <= count; ++i)
        m_tierCombo->addItem(QString::number(i));
    m_tierCombo->setUpdatesEnabled(true);
    m_tierCombo->setCurrentIndex(count - 1);
    m_tierCombo->update();
}

void CJwView::UpdateFrameCaption()
{
    const std::string caption = m_planView ? PlanViewCaption(load()) : MainViewCaption(load());
    QWidget* frame = parentWidget();
    // The title belongs on the enclosing MDI frame, which need not be the direct parent, so the
    // search climbs the parents. A view outside such a frame takes the title itself.
    while (frame && !qobject_cast<QMdiSubWindow*>(frame))
        frame = frame->parentWidget();
    (frame ? frame : this)->setWindowTitle(fromPhrase(caption));
}

void CJwView::ShowStatusText(const std::string& text)
{
    QMainWindow* window = MainWindowHandle();
    QStatusBar* bar = window ? window->findChild<QStatusBar*>() : nullptr;
    if (!bar)
        return;
    bar->showMessage(fromPhrase(text));
    // Painted at once instead of waiting for the event loop, so that progress texts appear during
    // long work such as OnPrint.
    bar->repaint();
}

void CJwView::InvalidatePlanPicture()
{
    update(grown(load().rectMode1, 5));
}

void CJwView::InvalidateMainPicture()
{
    QRect r = grown(load().rectMode0, 5);
    // The dirty area is stretched to the left edge of the widget, so anything painted left of the
    // picture is refreshed as well.
    r.setLeft(0);
    update(r);
}

// Removes the blocks of the current layer but keeps the layer. The selections of this view and of
// the plan view are dropped before the views are told, since they may refer to blocks that are
// gone.
void CJwView::ClearCurrentLayer()
{
    if (CLayer* layer = CurrentLayerOfView())
        while (!layer->blocks.empty())
            layer->blocks.pop_back();
    if (CJwView* plan = PlanView()) {
        plan->m_editor.deselect();
        plan->FillTierCountCombo(nullptr);
    }
    m_editor.deselect();
    m_document.updateAllViews(HintAllLayersStacked);
}

// Runs the actions that belong to a hint in a fixed order: deselect, reset, render, invalidate,
// point info. HintIdle returns before anything is touched, so m_lastHint keeps the last hint that
// did count.
void CJwView::OnUpdate(int hint)
{
    if (hint == HintIdle)
        return;
    m_lastHint = hint;
    UpdateFrameCaption();
    unsigned actions = HintActions(hint, m_planView);
    // With AutoUpdate switched off, such a hint loses all its actions; the caption and the select
    // box are still refreshed.
    if ((actions & ActOnlyWithAutoUpdate) && !m_document.AutoUpdate)
        actions = 0;
    if (actions & ActDeselect) {
        m_editor.deselect();
        FillTierCountCombo(nullptr);
    }
    ViewPictures& pictures = m_document.pictures();
    if (actions & ActReset)
        pictures.reset(load(), mode());
    if (actions & ActRender)
        pictures.render(load(), mode());
    // The image is brought up to date before the area is invalidated, so the paint that follows
    // copies the new picture.
    if (actions & ActInvalidate) {
        if (m_planView)
            InvalidatePlanPicture();
        else
            InvalidateMainPicture();
    }
    if (actions & ActPointInfo) {
        Recalculate(load(), 1, 0);
        if (CJwView* plan = PlanView())
            plan->ShowPointInfo({0, 0});
    }
    // The cast gives null when no select box is open or the window is of another type. Testing
    // m_planView keeps the main view from refreshing the box a second time.
    if (m_planView)
        if (auto* box = qobject_cast<CSelectBoxDlg*>(m_document.SelectBoxWindow.data()))
            box->RefreshSelectBox();
}

void CJwView::OnInitialUpdate()
{
    OnUpdate(0);
}

void CJwView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_document.pictures().setRect(load(), mode(), PictureRectangle(load(), m_planView, width(), height()));
}

// Writes two text lines of 15 pixels each along the bottom edge. At a height of 400 they take rows
// 370 to 384 and 385 to 399.
void CJwView::drawSpaceDimensions(QPainter& painter)
{
    const bool vehicle = load().loadKind == 4;
    const int flags = Qt::TextSingleLine | Qt::AlignVCenter | (vehicle ? Qt::AlignLeft : Qt::AlignHCenter);
    const int left = vehicle ? 10 : 0;
    const QRect line1(QPoint(left, height() - 30), QPoint(width() - 1, height() - 16));
    const QRect line2(QPoint(left, height() - 15), QPoint(width() - 1, height() - 1));
    painter.setPen(Qt::black);
    painter.drawText(line1, flags, fromPhrase(PhraseText(vehicle ? 2173 : 2000)));
    painter.drawText(line2, flags, fromPhrase(SpaceDimensionText(load())));
}

// The inner block ends the first QPainter before QPainterContext starts on the same widget,
// because Qt allows only one active painter per paint device.
void CJwView::paintEvent(QPaintEvent*)
{
    {
        QPainter painter(this);
        const ScreenRect r = pictureRect();
        // No image means nothing is copied. The source is 4 pixels larger than the difference of
        // the edges: left 10 and right 210 copy 204 columns.
        if (const QImage* image = m_document.pictures().image(mode()))
            painter.drawImage(QPoint(r.left, r.top), *image, QRect(0, 0, r.right - r.left + 4, r.bottom - r.top + 4));
        if (m_planView) {
            // Not forced while a stretch is dragged: the stretched extent lives
            // in the block until the release and would be worked out anew.
            Recalculate(load(), 1, m_editor.state.Dragging ? 0 : 1);
            // Inverted dotted outlines: drawn over the copied picture, so a repaint
            // without them restores it.
            painter.setCompositionMode(QPainter::RasterOp_NotDestination);
            painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            auto draw = [&painter](const std::vector<ScreenPoint>& line) {
                QPolygon polygon;
                for (const ScreenPoint& p : line)
                    polygon << QPoint(p.x, p.y);
                painter.drawPolyline(polygon);
            };
            for (const auto& line : m_editor.feedbackLines())
                draw(line);
            draw(m_editor.floorOutline());
            // Back to normal drawing, otherwise the dimension text would be inverted like the
            // outlines.
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            drawSpaceDimensions(painter);
        }
    }
    if (!m_planView) {
        QPainterContext dc(*this);
        m_document.pictures().drawMainOverlay(load(), dc, {0, 0, width(), height()});
    }
}

void CJwView::setEditCursor()
{
    setCursor(cursorShape(m_editor.cursor()));
}

// When the editor has nothing to say about the point, the status bar keeps its previous text.
void CJwView::ShowPointInfo(ScreenPoint p)
{
    if (const std::optional<std::string> text = m_editor.pointInfo(p))
        ShowStatusText(*text);
}

void CJwView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_planView) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    m_editor.press({p.x(), p.y()}, EditModifiersOf(event->modifiers(), event->buttons()));
    // The grab keeps moves and the release coming while the pointer is outside the widget.
    // mouseReleaseEvent gives it back, using the same Dragging flag.
    if (m_editor.state.Dragging)
        grabMouse();
    InvalidatePlanPicture();
    setEditCursor();
}

void CJwView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_editor.state.IgnoreMoves)
        return;
    // Takes the focus back from a child such as the tier combo as soon as the pointer moves over
    // the view, so keys reach the editor again. Focus held outside this view is left alone.
    if (QWidget* focus = QApplication::focusWidget(); focus && focus != this && isAncestorOf(focus))
        setFocus();
    if (!m_planView)
        return;
    const QPoint p = event->position().toPoint();
    ShowPointInfo({p.x(), p.y()});
    // Read before move(), which may change the flag, so a move that ends the drag still gets its
    // repaint.
    const bool dragging = m_editor.state.Dragging;
    m_editor.move({p.x(), p.y()}, EditModifiersOf(event->modifiers(), event->buttons()));
    if (dragging)
        InvalidatePlanPicture();
    setEditCursor();
}

void CJwView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_planView) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    // A release without a drag is still passed to the editor, but there is no grab to give back
    // and no repaint is requested.
    if (!m_editor.state.Dragging) {
        m_editor.release({p.x(), p.y()}, EditModifiersOf(event->modifiers(), event->buttons()));
        return;
    }
    WaitCursor wait;
    // The grab goes before the editor finishes the drag, so a message box opened during that work
    // can receive the mouse.
    releaseMouse();
    m_editor.release({p.x(), p.y()}, EditModifiersOf(event->modifiers(), event->buttons()));
    InvalidatePlanPicture();
    setEditCursor();
}

// Keys pressed with Alt take the sysKeyDown path, others keyDown. What the editor does not handle
// goes to QWidget, which ignores it so that it can travel on to the parent. The main view passes
// on every key.
void CJwView::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    if (m_planView) {
        handled = (event->modifiers() & Qt::AltModifier) ? m_editor.sysKeyDown(event->key())
                                                         : m_editor.keyDown(event->key());
    }
    if (handled)
        InvalidatePlanPicture();
    else
        QWidget::keyPressEvent(event);
}

// Zero-based index of the chosen tier, so the entry 3 gives 2. The combo of the registered plan
// view comes first, which lets the main view ask as well; without any combo the answer is -1.
int CJwView::tierSelection() const
{
    if (CJwView* plan = PlanView(); plan && plan->m_tierCombo)
        return plan->m_tierCombo->currentIndex();
    return m_tierCombo ? m_tierCombo->currentIndex() : -1;
}

void CJwView::beep()
{
    platform::messageBoxBackend().beep(-1);
}

void CJwView::showRefusal(int phrase)
{
    platform::MessageRequest request;
    request.prompt = PhraseText(phrase);
    request.title = PhraseText(2049);
    request.buttons = platform::MB_OK;
    platform::messageBoxBackend().show(request);
}

void CJwView::movePointer(ScreenPoint client)
{
    // QCursor works in screen coordinates, hence the mapping from the widget's own.
    QCursor::setPos(mapToGlobal(QPoint(client.x, client.y)));
}

void CJwView::OnBeginPrinting()
{
    m_document.host().setPrinting(true);
}

void CJwView::OnEndPrinting()
{
    // The flag is cleared before the views update, so they redraw outside the printing state.
    m_document.host().setPrinting(false);
    m_document.updateAllViews(HintLayerMoved);
}

void CJwView::OnEndPrintPreview()
{
    OnEndPrinting();
}

void CJwView::OnPrint(QPrinter& printer)
{
    QPainterContext dc(printer);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The rectangle starts at 0, 0 rather than at the page margin, because a painter on a QPrinter
    // normally has its origin at the corner of the printable area.
    const ScreenRect pageRect{0, 0, page.width(), page.height()};
    const std::string path = m_document.host().loadFilePath();
    PrintLoadPage(load(), dc, pageRect, path,
                  [](CLoadModel& l, DrawContext& d, const DrawProgress& progress) { DrawLoad(l, d, progress); },
                  [](const std::string& text) { ShowStatusText(text); });
}

// Cancelling the dialog returns before the printing flag is raised, so OnBeginPrinting and
// OnEndPrinting stay paired. The printer belongs to the host, so choices made in the dialog remain
// in it afterwards.
void CJwView::OnFilePrint()
{
    QPrinter& printer = m_document.host().printer();
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    OnBeginPrinting();
    OnPrint(printer);
    OnEndPrinting();
}

CJwViewFrame::CJwViewFrame(CJwDoc& document, QWidget* parent)
    : QMdiSubWindow(parent)
    , m_document(document)
{
}

// Closing a view's frame counts as a request to exit: the event is refused and the Exit command
// runs instead. Once m_closing is set, the frame closes normally.
void CJwViewFrame::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        QMdiSubWindow::closeEvent(event);
        return;
    }
    event->ignore();
    m_document.runCommand(cmd::Exit);
}

} // namespace loadedit
