/*
 * Lets the user type the overhang along and across the load and writes it into the load model.
 * RunOverhangDialog reads the present values, shows the dialog and refreshes the views after
 * success; the change itself is made in accept, while the dialog is still open, so that a refused
 * value can be corrected.
 */
#include "loadedit/overhangdlg.h"

#include "loadedit/commandids.h"
#include "loadedit/jwdoc.h"
#include "loadedit/messages.h"

#include <loadedit/overhang.h>

#include <platform/modal.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace loadedit {
namespace {

constexpr int kDialogId = 124, kLengthId = 137, kWidthId = 140;

// A double as the standard decimal text exchange shows it.
QString decimalText(double v)
{
    // Fifteen significant digits bring a typed 0.1 back as "0.1"; seventeen would show
    // 0.10000000000000001.
    return QString::number(v, 'g', 15);
}

// The edit's number; false (with the box) when the text is no number.
bool readDecimal(QLineEdit* edit, double& out)
{
    bool ok = false;
    const double v = edit->text().trimmed().toDouble(&ok);
    if (!ok) {
        ShowPlainMessage("Please enter a number.");
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    out = v;
    return true;
}

// Makes a label from a menu phrase: "&Edit..." becomes "Edit".
QString plainPhrase(int id)
{
    QString text = PhraseQString(id);
    text.remove('&');
    if (text.endsWith("..."))
        text.chop(3);
    return text;
}

} // namespace

COverhangDlg::COverhangDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QString::number(kDialogId));
    setWindowTitle(plainPhrase(2257));
    m_length = new QLineEdit(this);
    m_length->setObjectName(QString::number(kLengthId));
    m_width = new QLineEdit(this);
    m_width->setObjectName(QString::number(kWidthId));
    auto* form = new QFormLayout;
    form->addRow(plainPhrase(2241), m_length);
    form->addRow(plainPhrase(2242), m_width);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(PhraseQString(1));
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setText(PhraseQString(2));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    connect(buttons, &QDialogButtonBox::accepted, this, &COverhangDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setValues(nullptr, 0, 0);
}

// The load is not owned and must outlive the dialog. With a null load, as set by the constructor,
// accept does not close the dialog.
void COverhangDlg::setValues(CLoadModel* load, double length, double width)
{
    m_load = load;
    m_lengthValue = length;
    m_widthValue = width;
    m_length->setText(decimalText(length));
    m_width->setText(decimalText(width));
}

void COverhangDlg::accept()
{
    double length = 0, width = 0;
    // The second field is read only if the first was good, so one press of OK brings at most one
    // message.
    if (!readDecimal(m_length, length) || !readDecimal(m_width, width))
        return;
    m_lengthValue = length;
    m_widthValue = width;
    if (!m_load)
        return;
    int refusal = 0;
    // A refusal leaves the dialog open and shows the reason with a second phrase below it.
    // QDialog::accept, which sets the result that RunOverhangDialog tests, is reached only once
    // the load has taken the values.
    if (!SetOverhang(*m_load, length, width, &refusal)) {
        ShowPhraseMessage(refusal, kOverhangRetryPhrase);
        return;
    }
    QDialog::accept();
}

void RunOverhangDialog(CJwDoc& document)
{
    COverhangDlg dialog(MainWindowHandle());
    double length = 0, width = 0;
    GetOverhang(document.load, length, width);
    dialog.setValues(&document.load, length, width);
    platform::runModal(dialog);
    if (dialog.result() == QDialog::Accepted)
        document.updateAllViews(HintAllLayersStacked);
}

} // namespace loadedit
