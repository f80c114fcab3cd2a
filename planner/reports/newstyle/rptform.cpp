/*
 * Shows the engine's current report page by page in a dialog with zoom, scrolling, annotations,
 * export and printing. PreviewClassicReport builds the pages and sets the caption before
 * ShowReportPreview creates the form, because the form's constructor reads both. ReportPicture
 * paints the page and passes mouse points to m_editing in scrolled coordinates; m_editing calls
 * back to repaint or to open the annotation editor. Page number, last page and caption are shared
 * through functions that return references. Page 0 stays empty, so the pages shown run from 1 to
 * the engine's count minus one.
 */
#include "reports/rptform.h"

#include "reports/annofrm.h"
#include "reports/annotationstate.h"
#include "reports/classicprint.h"
#include "reports/classicreport.h"
#include "reports/exportpage.h"
#include "reports/fullorderrun.h"
#include "reports/outputrecords.h"
#include "reports/pagesettings.h"
#include "reports/reportpage.h"
#include "reports/resultsservices.h"
#include "reports/solutionexport.h"

#include <common/messagebox.h>
#include <common/nqdialogs.h>
#include <common/phrases.h>
#include <common/phrasetext.h>
#include <common/printer.h>
#include <common/screenmode.h>
#include <platform/placement.h>
#include <results/viewerstate.h>
#include <scenecore_qt/qtpainter.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <optional>

namespace reports {

namespace {

using common::PhraseText;

// Packed with red in the lowest byte: 255, 255, 250. This is the colour paintEvent fills the
// picture with, so the two must change together.
constexpr uint32_t kPictureBack = 255 + 255 * 256 + 250 * 65536;
// Indexed by the position in the zoom box, so the order must follow the items added in
// createControls. These are offsets for the engine, not percentages: "75%" is index 1 and gives
// -20.
constexpr int kZoomOffsets[] = {0, -20, -40, -60, -65};

// Holds the replacement for the built-in picture export. While it is empty, the export button
// falls back to ExportPreviewPicture.
std::function<void()>& previewPageExport()
{
    static std::function<void()> exportPage;
    return exportPage;
}

QPushButton* button(QWidget* parent, int phraseNumber, const char* text, int left, int top, int width)
{
    // Phrase number 0 selects the literal text, as for "<" and ">".
    auto* b = new QPushButton(phraseNumber != 0 ? PhraseText(phraseNumber) : QString(text), parent);
    // Push buttons in a QDialog are auto-default, so without this the Enter key could press one of
    // them.
    b->setAutoDefault(false);
    platform::ui::placeInTwips(*b, left, top, width, 465);
    return b;
}

Qt::CursorShape cursorOf(EditPointer pointer)
{
    switch (pointer) {
    case EditPointer::Crosshair: return Qt::CrossCursor;
    case EditPointer::Move: return Qt::SizeAllCursor;
    case EditPointer::NorthSouth: return Qt::SizeVerCursor;
    case EditPointer::WestEast: return Qt::SizeHorCursor;
    case EditPointer::NorthWestSouthEast: return Qt::SizeFDiagCursor;
    case EditPointer::NorthEastSouthWest: return Qt::SizeBDiagCursor;
    case EditPointer::Default: break;
    }
    return Qt::ArrowCursor;
}

// Whatever is neither right nor middle counts as the left button.
MouseButton buttonOf(Qt::MouseButton button)
{
    return button == Qt::RightButton ? MouseButton::Right
           : button == Qt::MiddleButton ? MouseButton::Middle
                                        : MouseButton::Left;
}

} // namespace

std::string& PreviewCaption()
{
    static std::string caption;
    return caption;
}

// Written by the form's constructor and by turnPage as the engine's page count minus one, since
// that count includes the empty page 0.
int16_t& PreviewLastPage()
{
    static int16_t page = 0;
    return page;
}

void setPreviewPageExport(std::function<void()> exportPage)
{
    previewPageExport() = std::move(exportPage);
}

ReportPicture::ReportPicture(RptForm& form, QWidget* parent) : QWidget(parent), m_form(form)
{
    // Click focus lets the Delete key reach keyPressEvent, and mouse tracking delivers moves with
    // no button held, so the cursor can follow the pointer. The opaque attribute stops Qt from
    // clearing the background, which paintEvent must therefore fill completely.
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReportPicture::paintEvent(QPaintEvent*)
{
    QPainter qpainter(this);
    qpainter.fillRect(rect(), QColor(255, 255, 250));
    const GkHandle report = reportPage().CurrentReport;
    if (report == 0)
        return;
    const int h = m_form.m_hscroll->value(), v = m_form.m_vscroll->value();
    // The design's 600 x 600, and what the window grew beyond its laid-out size.
    const QSize grown = m_form.m_laidOut.isEmpty() ? QSize() : (size() - m_form.m_pictureHome.size());
    // While m_laidOut is still empty, grown is QSize(), that is -1 by -1, and max turns it into no
    // growth. A picture 100 wider and 40 higher than laid out gets a 700 x 640 display rectangle.
    GkRptSetDisplayRect(report, 0, 0, 600 + std::max(0, grown.width()), 600 + std::max(0, grown.height()));
    GkRptSetPageOrg(report, -h, v);
    GkRptSetZoom(report, m_form.m_zoomOffset);
    {
        // The inner block ends the engine painter before the rubber band is drawn with qpainter.
        // The device must be detached first, while the painter it is attached to still exists.
        gk::QtPainter painter(qpainter);
        const GkDevice device = gk::attachDevice(painter);
        GkRptOnPreview(report, device, PreviewPage());
        if (const GkHandle item = m_form.m_editing.selected()) {
            int32_t l = 0, t = 0, r = 0, b = 0;
            GkRptPageAnnoGetRect(item, &l, &t, &r, &b);
            // Passes the selected annotation the very box just read from it, so its size stays the
            // same while it is drawn on this device over the page.
            GkRptPageAnnoResize(item, l, t, r, b, device, kPictureBack, -1);
        }
        GkDeviceDetach(device);
    }
    if (m_form.m_editing.placing()) {
        const AnnotationBox band = m_form.m_editing.rubberBand();
        qpainter.setPen(Qt::black);
        qpainter.setBrush(Qt::NoBrush);
        // The mouse handlers add the scroll values before handing points to m_editing, so they
        // come off again here. With h at 100, a press at x = 40 is passed on as 140 and belongs at
        // 40 in the widget.
        qpainter.drawRect(QRect(QPoint(band.left - h, band.top - v), QPoint(band.right - h, band.bottom - v)));
    }
}

void ReportPicture::mousePressEvent(QMouseEvent* event)
{
    // Mouse editing works between newAnnotation, which turns the mode on, and the next zoom
    // choice, which turns it off.
    if (!m_form.m_annotationMode)
        return;
    const QPoint p = event->position().toPoint();
    m_form.m_editing.press(buttonOf(event->button()), event->modifiers() & Qt::ShiftModifier,
                           p.x() + m_form.m_hscroll->value(), p.y() + m_form.m_vscroll->value());
    setCursor(cursorOf(m_form.m_editing.pointer()));
}

void ReportPicture::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_form.m_annotationMode)
        return;
    const QPoint p = event->position().toPoint();
    m_form.m_editing.move(p.x() + m_form.m_hscroll->value(), p.y() + m_form.m_vscroll->value(),
                          event->buttons() & Qt::RightButton);
    setCursor(cursorOf(m_form.m_editing.pointer()));
}

void ReportPicture::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_form.m_annotationMode)
        return;
    const QPoint p = event->position().toPoint();
    m_form.m_editing.release(buttonOf(event->button()), p.x() + m_form.m_hscroll->value(),
                             p.y() + m_form.m_vscroll->value());
    setCursor(cursorOf(m_form.m_editing.pointer()));
}

void ReportPicture::keyPressEvent(QKeyEvent* event)
{
    // Delete goes to m_editing as key 46. If that call returns false, the event falls through to
    // QWidget like other keys.
    if (event->key() == Qt::Key_Delete && m_form.m_editing.key(46))
        return;
    QWidget::keyPressEvent(event);
}

// Builds the controls first, since the later steps use them, then starts the shared page counter
// at 1. Scaling and centring come before the home geometries are recorded, so later resizing
// starts from the scaled layout. m_loading is cleared last, and until then chooseZoom ignores
// changes.
RptForm::RptForm(QWidget* parent) : QDialog(parent)
{
    createControls();
    connectControls();
    PreviewPage() = 1;
    // With five pages in the engine, page 0 included, the last page shown is 4.
    PreviewLastPage() = static_cast<int16_t>(GkRptGetNumPages(reportPage().CurrentReport) - 1);
    showPageNumber(7294);
    annotationState().AnnoText.clear();
    m_marginLeft = static_cast<int32_t>(pageSettings().LeftMargin);
    m_marginTop = static_cast<int32_t>(pageSettings().TopMargin);
    m_editing.setRepaint([this] { m_picture->update(); });
    m_editing.setEditor([this] { showEditor(); });
    updateEditingPage();
    const bool fromResults = results::PreviewFromResults() == -1;
    m_report1[0]->setEnabled(fromResults);
    m_anno->setEnabled(fromResults);

    const common::ScreenLayout& screen = common::screenLayout();
    common::ScaleFormControls(screen.ScaleX, screen.ScaleY, this);
    common::CentreOnScreen(this);
    if (common::ModeFillsScreen(screen, common::currentScreenFacts()))
        move(0, 0);
    // From here on resizeEvent moves controls; before this, the empty size makes it return early.
    m_laidOut = size();
    m_pictureHome = m_picture->geometry();
    m_hscrollHome = m_hscroll->geometry();
    m_vscrollHome = m_vscroll->geometry();
    m_statusHome = m_printStatus->geometry();
    m_loading = false;
}

// Works from the recorded home geometries rather than the current ones, so rounding cannot build
// up over many resizes. Growth is clamped at zero: a window smaller than its laid-out size keeps
// the original layout. The status label moves by half the growth, so 200 extra pixels shift it by
// 100.
void RptForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_laidOut.isEmpty())
        return;
    const int dx = std::max(0, width() - m_laidOut.width()), dy = std::max(0, height() - m_laidOut.height());
    m_picture->setGeometry(m_pictureHome.adjusted(0, 0, dx, dy));
    m_hscroll->setGeometry(m_hscrollHome.translated(0, dy).adjusted(0, 0, dx, 0));
    m_vscroll->setGeometry(m_vscrollHome.translated(dx, 0).adjusted(0, 0, 0, dy));
    m_printStatus->move(m_statusHome.topLeft() + QPoint(dx / 2, dy / 2));
}

void RptForm::createControls()
{
    using platform::ui::placeInTwips;
    setWindowTitle(QString::fromStdString(PreviewCaption()));
    resize(platform::ui::twipsToRect(0, 0, 9480, 6795).size());
    m_zoomLabel = new QLabel(PhraseText(3012), this);
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    placeInTwips(*m_zoomLabel, -15, 15, 1425, 240);
    m_zoom = new QComboBox(this);
    placeInTwips(*m_zoom, 0, 270, 1440, 285);
    m_zoom->addItems({"100%", "75%", "50%", "25%", PhraseText(3650)});
    m_report1[0] = button(this, 6471, "", 1500, 137, 1065);
    m_report1[1] = button(this, 0, "<", 2670, 137, 435);
    m_report1[2] = button(this, 0, ">", 3180, 137, 435);
    m_pageOf = new QLabel(this);
    m_pageOf->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pageOf->setAlignment(Qt::AlignCenter);
    placeInTwips(*m_pageOf, 3660, 15, 810, 555);
    m_report1[3] = button(this, 2506, "", 4545, 137, 855);
    m_print[0] = button(this, 2500, "", 5460, 137, 855);
    m_print[1] = button(this, 4064, "", 6375, 137, 855);
    m_print[2] = button(this, 4065, "", 7275, 137, 1005);
    m_anno = button(this, 3769, "", 8325, 137, 1095);
    // Must exist before the scroll bars, whose valueChanged signal is connected to it below.
    m_picture = new ReportPicture(*this, this);
    placeInTwips(*m_picture, 15, 600, 9150, 5805);
    m_printStatus = new QLabel(this);
    m_printStatus->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_printStatus->setAlignment(Qt::AlignCenter);
    m_printStatus->setAutoFillBackground(true);
    placeInTwips(*m_printStatus, 2265, 2880, 4575, 675);
    m_printStatus->hide();
    m_hscroll = new QScrollBar(Qt::Horizontal, this);
    placeInTwips(*m_hscroll, 45, 6510, 8760, 255);
    m_vscroll = new QScrollBar(Qt::Vertical, this);
    placeInTwips(*m_vscroll, 9165, 585, 255, 5895);
    m_vscroll->setRange(0, 1000);
    m_hscroll->setRange(0, 850);
    for (QScrollBar* bar : {m_hscroll, m_vscroll}) {
        bar->setSingleStep(50);
        bar->setPageStep(300);
        // qOverload<>() picks the update() without arguments; the signal's new value is dropped,
        // and paintEvent reads the bars itself.
        connect(bar, &QScrollBar::valueChanged, m_picture, qOverload<>(&QWidget::update));
    }
}

void RptForm::connectControls()
{
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this](int index) { chooseZoom(index); });
    connect(m_report1[0], &QPushButton::clicked, this, [this] {
        // Looked up at each click, so an export function set while the form is open still takes
        // effect.
        if (previewPageExport())
            previewPageExport()();
        else
            ExportPreviewPicture(this, m_printStatus);
        m_picture->update();
    });
    connect(m_report1[1], &QPushButton::clicked, this, [this] { turnPage(-1); });
    connect(m_report1[2], &QPushButton::clicked, this, [this] { turnPage(1); });
    connect(m_report1[3], &QPushButton::clicked, this, [this] {
        m_editing.clear();
        annotationState().AnnoText.clear();
        close();
    });
    // quality is captured by value, so each button keeps its own 0, 1 or 2; a reference would
    // dangle after the loop.
    for (int quality = 0; quality < 3; ++quality)
        connect(m_print[quality], &QPushButton::clicked, this, [this, quality] { print(quality); });
    connect(m_anno, &QPushButton::clicked, this, [this] { newAnnotation(); });
}

RptForm::~RptForm() = default;

// QDialog sends accept, reject and the closing of a visible dialog through done, so the annotation
// pool is released here whichever way the form ends.
void RptForm::done(int result)
{
    DeleteAnnotationPool();
    QDialog::done(result);
}

void RptForm::showPageNumber(int phraseNumber)
{
    m_pageOf->setText(QString("%1 %2 %3").arg(PreviewPage()).arg(PhraseText(phraseNumber)).arg(PreviewLastPage()));
}

// Has to follow each change of page, or m_editing would go on working with the previous one.
void RptForm::updateEditingPage()
{
    m_editing.setPage(reportPage().CurrentReport, PreviewPage(), m_marginLeft, m_marginTop);
}

void RptForm::chooseZoom(int index)
{
    // The combo box reports -1 when nothing is selected, which must not reach the table. Index 3,
    // "25%", gives -60.
    if (m_loading || index < 0 || index >= static_cast<int>(std::size(kZoomOffsets)))
        return;
    m_zoomOffset = kZoomOffsets[index];
    m_annotationMode = false;
    m_picture->update();
}

// Stops at page 1 and at the last page, but refreshes even when the page did not change. The
// selection is cleared before m_editing gets the new page, because it belongs to the old one.
void RptForm::turnPage(int step)
{
    int16_t& page = PreviewPage();
    if (step < 0 && page > 1)
        --page;
    if (step > 0 && page < PreviewLastPage())
        ++page;
    const GkHandle report = reportPage().CurrentReport;
    GkRptSetPageNo(report, page);
    PreviewLastPage() = static_cast<int16_t>(GkRptGetNumPages(report) - 1);
    showPageNumber(3975);
    m_editing.clear();
    updateEditingPage();
    m_picture->update();
}

// Wanted for its return value alone; the box that ReadAnnotationInfo fills is thrown away.
int16_t RptForm::AnnoGetInfo(GkHandle item)
{
    AnnotationBox box;
    return ReadAnnotationInfo(item, box);
}

void RptForm::showEditor()
{
    AnnoFrm editor(this);
    common::runModal(editor);
}

// Clears the text and sets the new-annotation flag before the modal editor opens, then reads what
// the editor left in the shared state. The crosshair for placing appears when AnnoPlaceNew is
// nonzero and the text is not empty; otherwise the arrow stays.
void RptForm::newAnnotation()
{
    AnnotationState& anno = annotationState();
    m_annotationMode = true;
    m_zoomOffset = 0;
    anno.AnnoText.clear();
    anno.AnnoNewMode = -1;
    showEditor();
    m_editing.clear();
    if (anno.AnnoPlaceNew != 0 && !anno.AnnoText.empty())
        m_editing.setPointer(EditPointer::Crosshair);
    m_picture->setCursor(m_editing.pointer() == EditPointer::Crosshair ? Qt::CrossCursor : Qt::ArrowCursor);
    m_picture->update();
}

void RptForm::print(int quality)
{
    const GkHandle report = reportPage().CurrentReport;
    const int32_t last = GkRptGetNumPages(report) - 1;
    if (last < 1)
        return; // page 0 stays empty: nothing to print
    common::PrintPageRange& range = common::printPageRange();
    range.FromPage = 1;
    range.ToPage = static_cast<int16_t>(last);
    if (common::ShowPrintDlg(this, 0x40106) == 0) {
        const int32_t from = range.FromPage >= 1 ? range.FromPage : 1;
        // An end page before the start or beyond the report becomes the last page: with 4 as the
        // last page, a choice of 3 to 9 prints 3 to 4.
        const int32_t to = range.ToPage >= from && range.ToPage <= last ? range.ToPage : last;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool printed = PrintReportPages(common::currentPrinter(), report, from, to, quality,
                                              [this](int32_t k, int32_t total) {
                                                  m_printStatus->setText(QString("%1 %2 %3 %4")
                                                                             .arg(PhraseText(2508))
                                                                             .arg(k)
                                                                             .arg(PhraseText(7294))
                                                                             .arg(total));
                                                  m_printStatus->show();
                                                  // repaint() draws at once; update() would wait for
                                                  // the event loop, which does not run while pages are
                                                  // being printed from here.
                                                  m_printStatus->repaint();
                                              });
        QApplication::restoreOverrideCursor();
        if (!printed)
            common::ShowRunTimeError(482, "Printer error");
    }
    m_printStatus->hide();
    m_picture->update();
}

void ShowReportPreview(QWidget* owner)
{
    RptForm form(owner);
    common::runModal(form);
}

// Builds the report under a wait cursor and then previews it. Scope 2 runs through the containers
// of the full order, while other values build one report from page 1. Without results services the
// preview has no owner window.
void PreviewClassicReport(int16_t scope)
{
    results::viewerState().OutputState = results::kOutputPrint;
    ResultsServices* services = resultsServices();
    QWidget* owner = services ? services->resultsWindow() : nullptr;
    // The full order's contexts live until the preview has closed.
    std::optional<FullOrderRun> run;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (scope == 2) {
        // The same page count serves each container, which fixes its first page: with 5 pages per
        // container, the third starts at 5 * 2 + 1 = 11.
        const int16_t perContainer = CalcPageCount(kClassicBlock, 1);
        run.emplace();
        run->forEachContainer(
            [&](int16_t j) { BuildClassicReport(static_cast<int16_t>(perContainer * (j - 1) + 1), -1); });
    } else {
        BuildClassicReport(1, -1);
    }
    QApplication::restoreOverrideCursor();
    // Set before the form is created, because the window title is taken from it during
    // construction.
    PreviewCaption() = common::GetPhrase(1740);
    ShowReportPreview(owner);
}

} // namespace reports
