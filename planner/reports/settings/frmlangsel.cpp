/*
 * Lets the user rename the print languages and switch them on or off in a two-column grid. The
 * constructor fills the grid from LanguageRows(). OK reads it back through rows(), has the rows
 * checked, saves them and closes; a refused row keeps the dialog open. UseModelData tells the
 * caller afterwards whether the dialog got through OK.
 */
#include "reports/frmlangsel.h"

#include "reports/printphrases.h"

#include "common/messagebox.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/qttext.h"
#include "common/screenmode.h"
#include "dialogparts.h"


#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace reports {

using common::PhraseText;
using common::QtText;
using common::StoredText;

namespace {

// Names are edited in a line of at most 15 characters.
class NameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The limit works while a name is being edited; names put into the grid by code do not
        // pass through here.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setMaxLength(static_cast<int>(kLanguageNameWidth));
        return editor;
    }
};

// The check box of a row, centred in its cell.
QWidget* centredBox(bool ticked)
{
    auto* cell = new QWidget;
    auto* box = new QCheckBox(cell);
    // rows() finds the check box by this name, so the two must change together.
    box->setObjectName("switch");
    box->setChecked(ticked);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    layout->addWidget(box);
    return cell;
}

} // namespace

FrmLangSel::FrmLangSel(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmLangSel");
    setWindowTitle(PhraseText(4785));
    common::TrimSystemMenu(this);

    m_grid = new QTableWidget(0, 2);
    m_grid->setObjectName("spreadPrintLang");
    m_grid->setHorizontalHeaderLabels({PhraseText(939), PhraseText(4791)});
    // A view does not own its delegate, so the grid is passed as the parent that deletes it.
    m_grid->setItemDelegateForColumn(0, new NameDelegate(m_grid));
    const QFontMetrics metrics(font());
    m_grid->setColumnWidth(0, metrics.horizontalAdvance("123456789012345678901"));
    m_grid->setColumnWidth(1, metrics.horizontalAdvance("1234567890"));

    auto* ok = new QPushButton(PhraseText(1));
    ok->setObjectName("cmdOk");
    auto* close = new QPushButton(PhraseText(2));
    close->setObjectName("cmdClose");
    connect(ok, &QPushButton::clicked, this, &FrmLangSel::accept);
    connect(close, &QPushButton::clicked, this, &FrmLangSel::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    // The grid and the buttons were created without a parent; this layout makes them children of
    // the dialog, which then deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);

    FillSpreadLang();
    // Stays false on Close and after a refused OK; accept() sets it.
    UseModelData = false;
    resize(m_grid->columnWidth(0) + m_grid->columnWidth(1) + m_grid->verticalHeader()->sizeHint().width() + 60, 300);
    common::CentreOnScreen(this);
}

void FrmLangSel::FillSpreadLang()
{
    const std::vector<LanguageRow> languages = LanguageRows();
    m_grid->setRowCount(static_cast<int>(languages.size()));
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const int row = static_cast<int>(i);
        m_grid->setItem(row, 0, new QTableWidgetItem(QtText(languages[i].name)));
        auto* boxCell = new QTableWidgetItem;
        // Without the editable and selectable flags, the item behind the check box cannot open a
        // text editor or be selected.
        boxCell->setFlags(Qt::ItemIsEnabled);
        m_grid->setItem(row, 1, boxCell);
        m_grid->setCellWidget(row, 1, centredBox(languages[i].on));
    }
    // An empty list has no cell to select.
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(0, 0);
}

std::vector<LanguageRow> FrmLangSel::rows() const
{
    std::vector<LanguageRow> result;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        // A cell without an item counts as an empty name. The result keeps the grid's order, which
        // ErrorChecks() needs to turn a refused row back into a grid row.
        const QTableWidgetItem* name = m_grid->item(row, 0);
        // Relies on FillSpreadLang() having put a check box cell into each row; neither pointer is
        // tested.
        const auto* box = m_grid->cellWidget(row, 1)->findChild<QCheckBox*>("switch");
        result.push_back(
            {name ? StoredText(name->text()) : std::string(), box->isChecked()});
    }
    return result;
}

bool FrmLangSel::ErrorChecks()
{
    const LanguageRefusal refusal = CheckLanguageRows(rows());
    if (!refusal)
        return true;
    common::BeepMsgBox(refusal.text, common::MB_OK, common::MB_ICONCRITICAL, LanguageGridTitle());
    // Refused rows count from 1, so row 3 selects grid row 2. With row 0 the current cell stays
    // where it is.
    if (refusal.row > 0)
        m_grid->setCurrentCell(refusal.row - 1, 0);
    return false;
}

void FrmLangSel::accept()
{
    // Returning before QDialog::accept() leaves the dialog open with the user's entries.
    if (!ErrorChecks())
        return;
    if (!SavePrintLang(rows()))
        common::ShowRunTimeError(75, printLanguageFilePath() + ": the language list could not be written");
    // Set before the dialog closes, so that a caller waiting for the dialog finds it ready.
    UseModelData = true;
    QDialog::accept();
}

} // namespace reports
