/*
 * Lets the user write an annotation, style it, and browse the pool of earlier ones to place one
 * again. Text travels through annotationState() and style through pageSettings(): fillText copies
 * both into the text field and takeText copies them back on OK. The outcome is not a dialog result
 * but the flags AnnoPlaceNew and AnnoDeleteChosen, which the caller reads once the form is hidden.
 * The form may be shown again after hiding, so each show runs refresh, which clears those flags
 * and reloads the field.
 */
#include "reports/annofrm.h"

#include "reports/annotationstate.h"
#include "reports/outputrecords.h"
#include "reports/pagesettings.h"
#include "reports/reportpage.h"
#include "reports/usertextpage.h"

#include <common/colours.h>
#include <common/formplacement.h>
#include <common/messagebox.h>
#include <common/phrases.h>
#include <common/phrasetext.h>
#include <common/qtcolour.h>
#include <common/screenmode.h>
#include <platform/placement.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cmath>

namespace reports {

namespace {

using common::PhraseText;


// Packs a colour with red in the lowest byte, the layout the page settings hold. Red 255, green
// 128, blue 0 gives 255 + 256 * 128 = 33023.
int32_t fromQColor(const QColor& c)
{
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

// A phrase number of 0 means the literal text is the caption; with another number the text is
// ignored.
QPushButton* button(QWidget* parent, int phraseNumber, const char* text, int left, int top, int width, int height)
{
    auto* b = new QPushButton(phraseNumber != 0 ? PhraseText(phraseNumber) : QString(text), parent);
    platform::ui::placeInTwips(*b, left, top, width, height);
    return b;
}

} // namespace

AnnoFrm::AnnoFrm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(PhraseText(3676));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const QRect frame = platform::ui::twipsToRect(0, 0, 6915, 4245);
    resize(frame.size()); // fixed once the screen mode has scaled it with its controls
    m_text = new QPlainTextEdit(this);
    platform::ui::placeInTwips(*m_text, 345, 150, 5685, 1455);
    m_poolLabel = new QLabel(PhraseText(374), this);
    m_poolLabel->setAlignment(Qt::AlignCenter);
    m_poolLabel->setWordWrap(true);
    platform::ui::placeInTwips(*m_poolLabel, 2655, 1680, 1200, 495);
    m_back = button(this, 0, "<", 2685, 2295, 300, 300);
    m_count = new QLabel(this);
    m_count->setAlignment(Qt::AlignCenter);
    platform::ui::placeInTwips(*m_count, 3015, 2295, 465, 300);
    m_forward = button(this, 0, ">", 3525, 2295, 300, 300);
    m_ok = button(this, 84, "", 270, 2880, 1515, 500);
    m_placeOld = button(this, 83, "", 1935, 2880, 1515, 500);
    m_cancel = button(this, 2, "", 3600, 2880, 1515, 500);
    m_delete = button(this, 416, "", 5260, 2880, 1515, 500);
    m_backColour = button(this, 3678, "", 255, 3510, 1515, 500);
    m_font = button(this, 3680, "", 1935, 3510, 1515, 500);
    m_textColour = button(this, 3679, "", 3600, 3510, 1515, 500);
    m_lineColour = button(this, 3677, "", 5260, 3510, 1515, 500);
    // Push buttons in a QDialog are auto-default, so Enter could press one of these; the actions
    // that place, delete or leave should need a deliberate click.
    for (QPushButton* b : {m_back, m_forward, m_ok, m_placeOld, m_cancel, m_delete})
        b->setAutoDefault(false);

    // Longer texts would not come back whole through the kernel's read-back.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_text->toPlainText();
        // Setting the shortened text fires textChanged again. That second call finds the text
        // within the limit and ends the recursion.
        if (text.size() > kAnnoTextLimit)
            m_text->setPlainText(text.left(kAnnoTextLimit));
    });
    connect(m_back, &QPushButton::clicked, this, [this] { browse(-1); });
    connect(m_forward, &QPushButton::clicked, this, [this] { browse(1); });
    connect(m_ok, &QPushButton::clicked, this, [this] { accept_(); });
    connect(m_placeOld, &QPushButton::clicked, this, [this] { placeOld(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        // With the text empty and both flags at zero, the caller sees that nothing is to be done.
        annotationState().AnnoText.clear();
        annotationState().AnnoPlaceNew = 0;
        hide();
    });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteChosen(); });
    connect(m_font, &QPushButton::clicked, this, [this] { chooseFont(); });
    connect(m_backColour, &QPushButton::clicked, this, [this] { chooseColour(QPalette::Base); });
    connect(m_textColour, &QPushButton::clicked, this, [this] { chooseColour(QPalette::Text); });
    // The text field has no line colour to preview, so this choice goes straight into the page
    // settings, while the back and text colours wait in the palette until takeText.
    connect(m_lineColour, &QPushButton::clicked, this, [this] {
        PageSettings& s = pageSettings();
        s.AnnoLineColour = static_cast<int32_t>(common::ChooseColourFrom(this, static_cast<uint32_t>(s.AnnoLineColour)));
    });

    annotationState().AnnoPlaceNew = annotationState().AnnoDeleteChosen = 0;
    m_position = annotationState().AnnoPoolCount;
    const common::ScreenLayout& screen = common::screenLayout();
    // Scaling comes first, because the captions are fitted to the scaled buttons, the size is
    // frozen as scaled, and centring needs the final size.
    common::ScaleFormControls(screen.ScaleX, screen.ScaleY, this);
    for (QPushButton* b : findChildren<QPushButton*>())
        common::FitCaption(b);
    setFixedSize(size());
    common::CentreOnScreen(this);
    refresh();
}

// Converts a stored font size to points. At 15 twips per pixel a size of 12 gives 12 * 10 / 15 = 8
// points.
double AnnoFrm::pointsOfSize(int16_t size)
{
    return size * 10.0 / common::screenLayout().TwipsPerPixelY;
}

// Inverse of pointsOfSize, rounded to a whole number, so some sizes do not come back exactly: at
// 15 twips per pixel 9 points give 13.5, stored as 14, which reads as 9.33 points.
int16_t AnnoFrm::sizeOfPoints(double points)
{
    return static_cast<int16_t>(std::lround(points * common::screenLayout().TwipsPerPixelY / 10.0));
}

void AnnoFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    refresh();
}

void AnnoFrm::fillText()
{
    const PageSettings& s = pageSettings();
    m_text->setPlainText(QString::fromStdString(annotationState().AnnoText));
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Base, common::QtColour(s.AnnoBackColour));
    palette.setColor(QPalette::Text, common::QtColour(s.AnnoTextColour));
    m_text->setPalette(palette);
    QFont font(QString::fromStdString(s.AnnoFontName));
    // Qt does not accept a point size of zero or less, so such a value leaves the default size.
    if (s.AnnoFontSize > 0)
        font.setPointSizeF(pointsOfSize(s.AnnoFontSize));
    font.setBold(s.AnnoFontBold != 0);
    m_text->setFont(font);
}

// Every repaint starts the choice afresh, so only the last button counts.
void AnnoFrm::refresh()
{
    AnnotationState& anno = annotationState();
    fillText();
    m_placeOld->setEnabled(false);
    const bool newMode = anno.AnnoNewMode != 0;
    m_back->setEnabled(newMode);
    m_forward->setEnabled(newMode);
    // One past the pool is the place for a new annotation: with 3 in the pool the counter shows 4.
    // When an existing annotation is edited the browse buttons are disabled and the position
    // stays.
    if (newMode)
        m_position = anno.AnnoPoolCount + 1;
    m_count->setText(QString::number(m_position));
    anno.AnnoPlaceNew = anno.AnnoDeleteChosen = 0;
    m_text->setFocus();
}

// Counterpart of fillText. It must run before the text is tested or drawn, because AddAnnotation
// reads the shared state and not the widgets.
void AnnoFrm::takeText()
{
    PageSettings& s = pageSettings();
    annotationState().AnnoText = m_text->toPlainText().left(kAnnoTextLimit).toStdString();
    s.AnnoBackColour = fromQColor(m_text->palette().color(QPalette::Base));
    s.AnnoTextColour = fromQColor(m_text->palette().color(QPalette::Text));
    const QFont font = m_text->font();
    s.AnnoFontName = font.family().toStdString();
    s.AnnoFontSize = sizeOfPoints(font.pointSizeF());
    s.AnnoFontBold = font.bold() ? -1 : 0;
}

// The read overwrites the shared text and style, and fillText then shows them. The box is kept in
// m_box for placeOld.
int16_t AnnoFrm::GetAnnoInfo()
{
    const int16_t length = ReadAnnotationInfo(m_browsed, m_box);
    fillText();
    return length;
}

void AnnoFrm::browse(int step)
{
    const int count = annotationState().AnnoPoolCount;
    // Positions run from 1 to the pool count plus 1. Going back stops at 1, going forward at the
    // blank entry after the last pool item.
    if ((step < 0 && m_position < 2) || (step > 0 && m_position > count))
        return;
    m_position += step;
    m_count->setText(QString::number(m_position));
    if (m_position > count) {
        m_placeOld->setEnabled(false);
        annotationState().AnnoText.clear();
        m_text->clear();
        return;
    }
    m_placeOld->setEnabled(true);
    // The counter starts at 1 and the page's items at 0, so position 3 reads item 2.
    m_browsed = GkRptPageGetItem(GkRptGetPage(annotationState().AnnoPoolReport, 0), m_position - 1);
    GetAnnoInfo();
}

// Draws the browsed annotation again at its old box and anchor, here and not in the caller, hence
// the cleared flag. The text comes from the shared state as browse read it; what was typed since
// is not taken.
void AnnoFrm::placeOld()
{
    annotationState().AnnoPlaceNew = 0;
    hide();
    const GkHandle report = reportPage().CurrentReport;
    // The drawing call takes no page number, so the page has to be set on the report first.
    GkRptSetPageNo(report, PreviewPage());
    m_browsed = AddAnnotation(report, m_box.left, m_box.top, m_box.right - m_box.left, m_box.bottom - m_box.top,
                              m_box.anchorX, m_box.anchorY);
}

void AnnoFrm::accept_()
{
    AnnotationState& anno = annotationState();
    takeText();
    // An empty text sets no flag, so OK then only hides the form.
    if (!anno.AnnoText.empty()) {
        anno.AnnoPlaceNew = -1;
        // A new annotation still has to be positioned by mouse, and a message is shown first. When
        // an existing one is edited, the caller replaces it in its old place.
        if (anno.AnnoNewMode != 0)
            common::BeepMsgBox(common::GetPhrase(3674), common::MB_OK, common::MB_ICONINFORMATION,
                               common::GetPhrase(48));
    }
    hide();
}

void AnnoFrm::deleteChosen()
{
    AnnotationState& anno = annotationState();
    // A new annotation is not on the page yet, so there is nothing to delete; the message is shown
    // and the form stays open.
    if (anno.AnnoNewMode != 0) {
        common::BeepMsgBox(common::GetPhrase(3675), common::MB_OK, common::MB_ICONNONE, common::GetPhrase(48));
        return;
    }
    anno.AnnoText.clear();
    anno.AnnoDeleteChosen = -1;
    hide();
}

void AnnoFrm::chooseFont()
{
    if (const std::optional<QFont> font = ChooseFont(this, m_text->font()))
        m_text->setFont(*font);
    m_text->setFocus();
}

// Changes only the field's palette. The page settings follow in takeText, so cancelling the form
// leaves them as they were.
void AnnoFrm::chooseColour(QPalette::ColorRole role)
{
    QPalette palette = m_text->palette();
    const auto start = static_cast<uint32_t>(fromQColor(palette.color(role)));
    palette.setColor(role, common::QtColour(static_cast<int32_t>(common::ChooseColourFrom(this, start))));
    m_text->setPalette(palette);
}

} // namespace reports
