/*
 * Asks for the section count and the three dimensions of a shape and puts them in the shared
 * model. load() fills and arranges the rows for the current kind, focus events drive the hints and
 * checks while the user types, and ok() repeats the checks before storing anything but the status
 * lock. Row numbers are the same throughout: 0 count, 1 DimZ, 2 DimX, 3 DimY. The outcome reaches
 * callers through ParamsAccepted.
 */
#include "shapes/initialparameters.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "common/formplacement.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/numbers.h"
#include "common/phrases.h"
#include "common/screenmode.h"
#include "loadrecords/numbers.h"
#include "shapes/shape.h"
#include "shapes/windowlook.h"

namespace shapes {

namespace {

constexpr int kRowTops[] = {165, 690, 1215, 1740};
constexpr int kFlatRowTops[] = {165, 690, 1200}; // the tray's and the case's three rows
constexpr int kDialogWidth = 4560;

// Rows 1 and 2 show for each kind, so only rows 3 (widthRow) and 0 (countRow) need a flag. Tops
// and heights are in twips.
struct KindLayout {
    int16_t kind;
    int kindPhrase;
    bool widthRow, countRow;
    int buttonsTop, dialogHeight;
};
constexpr KindLayout kLayouts[] = {
    {1, 7809, true, true, 2355, 3510}, {2, 7808, false, true, 1815, 2805}, {3, 7810, true, true, 2355, 3510},
    {4, 7819, true, true, 2355, 3510}, {5, 7875, true, false, 1740, 3000}, {6, 7881, true, false, 1740, 3000},
    {7, 7707, true, true, 2355, 3510},
};

const KindLayout* layoutOf(int16_t kind)
{
    for (const KindLayout& l : kLayouts)
        if (l.kind == kind)
            return &l;
    return nullptr;
}

} // namespace

// Accepts a number that fills the whole text, apart from blanks around it, and lies in the kind's
// range once rounded. Halves go to the even neighbour: "12.5" becomes 12 and passes for kind 1,
// while "9.5" becomes 10 and fails for kind 3. The count is written only on success, and a null
// pointer just asks for the verdict.
bool SectionCountAccepted(int16_t kind, const std::string& text, int16_t* count)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(begin, &end);
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    // An empty text leaves end at begin, "7x" stops before the end, and "1e999" sets errno. The
    // finite test is for "inf" and "nan", which strtod reads as numbers.
    if (end == begin || !end || *end != '\0' || errno != 0 || !std::isfinite(value))
        return false;
    const double whole = loadrecords::RoundHalfEven(value);
    const bool bottle = kind == 3 || kind == 7;
    const double low = bottle ? 3 : 2, high = bottle ? 9 : 12;
    // Tested on the double, so the cast below handles nothing larger than 12.
    if (whole < low || whole > high)
        return false;
    if (count)
        *count = static_cast<int16_t>(whole);
    return true;
}

// The filters on the boxes and both buttons bring their focus changes to eventFilter(). The row
// order set here is the one that the other methods index by.
InitialParameters::InitialParameters(QWidget* parent) : QDialog(parent)
{
    setObjectName("InitialParameters");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const char* panels[] = {"NsectionText", "Param1Text", "Param2Text", "Param3Text"};
    const char* boxes[] = {"NumberOfSections", "Param1Entry", "Param2Entry", "Param3Entry"};
    for (int row = 0; row < 4; ++row) {
        m_panels[row] = new QLabel(this);
        m_panels[row]->setObjectName(panels[row]);
        m_panels[row]->setFrameShape(QFrame::Panel);
        m_panels[row]->setFrameShadow(QFrame::Raised);
        setFocusLook(m_panels[row], false);
        m_boxes[row] = new QLineEdit(this);
        m_boxes[row]->setObjectName(boxes[row]);
        m_boxes[row]->installEventFilter(this);
    }
    m_ok = new QPushButton(this);
    m_ok->setObjectName("cmndOk");
    m_ok->setDefault(true);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName("cmndCancel");
    m_ok->installEventFilter(this);
    m_cancel->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &InitialParameters::ok);
    connect(m_cancel, &QPushButton::clicked, this, &InitialParameters::cancel);
}

// Returns false, after a message, for a kind without a layout; the dialog must then not be run.
bool InitialParameters::load()
{
    ShapeModel& m = shape();
    m_panels[0]->setText(QString::fromStdString(common::GetPhrase(7812)));
    m_boxes[0]->setText(QString::number(m.SectionCount));
    // The count can be changed only for a new shape; for an opened one it comes from the file.
    m_boxes[0]->setEnabled(m.IsNewShape != 0);
    m_ok->setText(QString::fromStdString(common::GetPhrase(1)));
    m_cancel->setText(QString::fromStdString(common::GetPhrase(2)));
    const KindLayout* layout = layoutOf(m.ShapeKind);
    if (!layout) {
        common::ShowMessage4195();
        return false;
    }
    setWindowTitle(QString::fromStdString(common::GetPhrase(7811) + (m.ShapeKind == 1 ? " (" : " ( ") +
                                          common::GetPhrase(layout->kindPhrase) + " )"));
    // Kind 2 has its own caption for row 2, because that one value serves as both DimX and DimY.
    const int captions[] = {7813, m.ShapeKind == 2 ? 7814 : 7815, 7816};
    const double values[] = {m.DimZ, m.DimX, m.DimY};
    for (int row = 1; row < 4; ++row) {
        m_panels[row]->setText(QString::fromStdString(common::GetPhrase(captions[row - 1])));
        m_boxes[row]->setText(QString::fromStdString(common::FormatHashDecimals(values[row - 1], 4)));
    }
    const bool rows[] = {layout->countRow, true, true, layout->widthRow};
    // Counts visible rows only, so hidden ones leave no gap: kind 5 has no count row and puts rows
    // 1, 2 and 3 at 165, 690 and 1200.
    int next = 0;
    for (int row = 0; row < 4; ++row) {
        m_panels[row]->setVisible(rows[row]);
        m_boxes[row]->setVisible(rows[row]);
        if (!rows[row])
            continue;
        const int top = layout->countRow ? kRowTops[next] : kFlatRowTops[next];
        ++next;
        platform::ui::placeInTwips(*m_panels[row], 120, top, 2535, 375, common::FormScale());
        platform::ui::placeInTwips(*m_boxes[row], 2775, top, 1560, 375, common::FormScale());
    }
    platform::ui::placeInTwips(*m_ok, 720, layout->buttonsTop, 1335, 420, common::FormScale());
    platform::ui::placeInTwips(*m_cancel, 2505, layout->buttonsTop, 1335, 420, common::FormScale());
    const QRect size = platform::ui::twipsToRect(0, 0, kDialogWidth, layout->dialogHeight,
                                                 common::FormScale());
    setFixedSize(size.width(), size.height());
    RefreshStatusPhrase();
    ShowStatusPhrase(7811);
    common::CentreOnScreen(this);
    if (m.ShapeKind != 5 && m.ShapeKind != 6) {
        // An opened shape has box 0 disabled, so the focus goes to the first box that can take it.
        QLineEdit* first = m.IsNewShape ? m_boxes[0] : m_boxes[1];
        first->setFocus();
        common::SelectAllText(first);
    }
    return true;
}

double InitialParameters::number(int row) const { return loadrecords::Val(m_boxes[row]->text().toStdString()); }

bool InitialParameters::countInRange() const
{
    return SectionCountAccepted(shape().ShapeKind, m_boxes[0]->text().toStdString());
}

// ok() reads the boxes again, so the value stored is the one formatted here, not the digits first
// typed.
void InitialParameters::reformat(int row)
{
    m_boxes[row]->setText(QString::fromStdString(common::FormatHashDecimals(number(row), 4)));
}

// Called while a focus change is still under way, so the request waits for the event loop; set at
// once, it could be overridden by the change in progress. Passing the box as context drops the
// call if the box is destroyed first.
void InitialParameters::focusBack(int row)
{
    QLineEdit* target = m_boxes[row];
    QTimer::singleShot(0, target, [target] { target->setFocus(); });
}

// Judges the value already in the box, so a wrong entry shows its error on arrival. Row 0 returns
// early because its test is a range and not merely being above zero.
void InitialParameters::boxGotFocus(int row)
{
    common::SelectAllText(m_boxes[row]);
    setFocusLook(m_panels[row], true);
    const int16_t kind = shape().ShapeKind;
    switch (row) {
    case 0:
        ShowStatusPhrase(7839);
        if (!countInRange())
            ShowStatusError(kind == 3 || kind == 7 ? 7859 : 7830);
        else
            RefreshStatusPhrase();
        return;
    case 1:
        ShowStatusPhrase(7840);
        break;
    case 3:
        ShowStatusPhrase(7843);
        break;
    default:
        break;
    }
    if (!(number(row) > 0))
        ShowStatusError(7831);
    else
        RefreshStatusPhrase();
}

// Rows 1 to 3 do not let go of the focus until their number is above zero. Row 0 is not tested
// here; its count is checked on entry and in ok().
void InitialParameters::boxLostFocus(int row)
{
    setFocusLook(m_panels[row], false);
    const int16_t kind = shape().ShapeKind;
    switch (row) {
    case 1:
        ShowStatusPhrase(7840);
        // Written as a negation so that a NaN is refused along with zero and negative numbers.
        if (!(number(row) > 0))
            focusBack(row);
        else
            reformat(row);
        break;
    case 2:
        if (!(number(row) > 0)) {
            focusBack(row);
        } else {
            if (kind == 1 || kind == 3 || kind == 4 || kind == 7)
                RefreshStatusPhrase();
            reformat(row);
        }
        break;
    case 3:
        if (number(row) > 0) {
            RefreshStatusPhrase();
            reformat(row);
        } else {
            focusBack(row);
        }
        break;
    default:
        break;
    }
}

bool InitialParameters::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const bool in = event->type() == QEvent::FocusIn;
        for (int row = 0; row < 4; ++row) {
            if (watched == m_boxes[row]) {
                in ? boxGotFocus(row) : boxLostFocus(row);
                // False lets the box go on to handle the event itself; otherwise its cursor and
                // focus drawing would be lost.
                return false;
            }
        }
        if (in && watched == m_ok)
            ShowStatusPhrase(7817);
        else if (in && watched == m_cancel)
            ShowStatusPhrase(7818);
    }
    return QDialog::eventFilter(watched, event);
}

// Checks from the top row down and stops at the first failure, sending the focus there. The
// dimensions and the count are written together at the end, so a refused entry leaves the old ones
// whole.
void InitialParameters::ok()
{
    ShapeModel& m = shape();
    m.StatusLocked = false;
    const int16_t kind = m.ShapeKind;
    int16_t count = m.SectionCount;
    const bool flat = kind == 5 || kind == 6;
    // Kinds 5 and 6 show no count row, so their box is not read and count keeps the model's value.
    if (!flat && !SectionCountAccepted(kind, m_boxes[0]->text().toStdString(), &count)) {
        focusBack(0);
        // The box may hold the focus already: its error then has no focus change to ride on.
        if (m_boxes[0]->hasFocus())
            boxGotFocus(0);
        return;
    }
    for (int row : {1, 2}) {
        if (!(number(row) > 0)) {
            ShowStatusError(7831);
            focusBack(row);
            return;
        }
    }
    if (kind != 2) {
        if (!(number(3) > 0)) {
            ShowStatusError(7831);
            focusBack(3);
            return;
        }
        // DimX may not be smaller than DimY: 50 by 80 is refused, 80 by 80 passes. Kinds 5 and 6
        // are exempt.
        if (!flat && number(2) < number(3)) {
            ShowStatusError(7833);
            focusBack(2);
            return;
        }
    }
    m.ParamsAccepted = 1;
    m.SectionCount = count;
    m.DimZ = number(1);
    m.DimX = number(2);
    // Row 3 is hidden for kind 2, so an entry of 60 in row 2 gives 60 for both.
    m.DimY = kind == 2 ? m.DimX : number(3);
    accept();
}

void InitialParameters::cancel()
{
    shape().ParamsAccepted = 0;
    reject();
}

// The dialog lives for this one run, so whatever has to outlast it must be in the model by the
// time ok() or cancel() closes it.
void ShowInitialParameters(QWidget* parent)
{
    InitialParameters dialog(parent);
    if (!dialog.load())
        return;
    common::runModal(dialog);
}

} // namespace shapes
