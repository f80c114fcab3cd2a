/*
 * Lets the user edit three whole-number counts of the shared shape model in a small modal dialog.
 * The constructor fills one box per row from the model, and only ok writes them back, so
 * cancelling leaves the model as it was. Row numbers 0 to 2 tie the label, the box and the model
 * field together. ShowThickness returns nothing, so a caller finds the result in the model.
 */
#include "shapes/thickness.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "common/formplacement.h"
#include "common/nqdialogs.h"
#include "common/phrases.h"
#include "common/screenmode.h"
#include "loadrecords/numbers.h"
#include "shapes/shape.h"
#include "shapes/windowlook.h"

namespace shapes {

namespace {

// Row 0 is length, 1 width and 2 height, the order the labels and boxes are built in; any other
// row reads past the array.
int16_t* countOf(int row)
{
    ShapeModel& m = shape();
    int16_t* counts[] = {&m.ThickLength, &m.ThickWidth, &m.ThickHeight};
    return counts[row];
}

QString phrase(int n) { return QString::fromStdString(common::GetPhrase(n)); }

} // namespace

Thickness::Thickness(QWidget* parent) : QDialog(parent)
{
    setObjectName("Thickness");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(phrase(992));
    const char* labels[] = {"lblcLength", "lblcWidth", "lblcHeight"};
    const char* boxes[] = {"txtcLength", "txtcWidth", "txtcHeight"};
    // Only digits can be typed, so no minus sign gets in; the pattern also accepts an empty box
    // and sets no upper limit.
    auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    for (int row = 0; row < 3; ++row) {
        m_labels[row] = common::PlaceInTwips<QLabel>(this, 120, 165 + 480 * row, 2280, 360);
        m_labels[row]->setObjectName(labels[row]);
        m_labels[row]->setText(phrase(7217 + row));
        setFocusLook(m_labels[row], false);
        m_boxes[row] = common::PlaceInTwips<QLineEdit>(this, 2520, 165 + 480 * row, 1080, 360);
        m_boxes[row]->setObjectName(boxes[row]);
        m_boxes[row]->setValidator(digits);
        m_boxes[row]->setText(QString::number(*countOf(row)));
        m_boxes[row]->installEventFilter(this);
    }
    auto* okButton = common::PlaceInTwips<QPushButton>(this, 480, 1680, 1215, 420);
    okButton->setObjectName("cmndOk");
    okButton->setText(phrase(1));
    okButton->setDefault(true);
    auto* cancelButton = common::PlaceInTwips<QPushButton>(this, 2040, 1680, 1215, 420);
    cancelButton->setObjectName("cmndCancel");
    cancelButton->setText(phrase(2));
    connect(okButton, &QPushButton::clicked, this, &Thickness::ok);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    const QRect size = platform::ui::twipsToRect(0, 0, 3840, 2400, common::FormScale());
    setFixedSize(size.width(), size.height());
    common::CentreOnScreen(this);
}

void Thickness::ok()
{
    // The digits typed may exceed int16_t, whose largest value is 32767, so each number goes
    // through the int16_t conversion before it is stored.
    for (int row = 0; row < 3; ++row)
        *countOf(row) = loadrecords::ClampedWholeNumber<int16_t>(loadrecords::Val(m_boxes[row]->text().toStdString()));
    accept();
}

bool Thickness::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        for (int row = 0; row < 3; ++row)
            if (watched == m_boxes[row]) {
                const bool in = event->type() == QEvent::FocusIn;
                if (in)
                    common::SelectAllText(m_boxes[row]);
                setFocusLook(m_labels[row], in);
            }
    // The filter only watches: passing on the base class result lets the box handle its own focus
    // event.
    return QDialog::eventFilter(watched, event);
}

void ShowThickness(QWidget* parent)
{
    Thickness dialog(parent);
    common::runModal(dialog);
}

} // namespace shapes
