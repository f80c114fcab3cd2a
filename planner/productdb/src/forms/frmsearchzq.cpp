/*
 * Runs a search dialog over the product database, built from three condition rows and a product
 * type row that count only when ticked. The constructor lays out the widgets and Form_Load fills
 * them and restores the saved choices, so the load has to run before the dialog is used. Choosing
 * a field goes through SetComboFields, which refits operators and values to its kind. cmdGo_Click
 * checks the ticked rows, gathers them into one ProductSearch and passes the records found to the
 * window. m_loading keeps the restoring of choices from moving the focus.
 */
#include "productdb/frmsearchzq.h"

#include "productdb/frmproddb.h"
#include "productdb/location.h"
#include "productdb/productsearch.h"

#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/qttext.h"
#include "common/screenmode.h"
#include "common/waitcursor.h"

#include "platform/text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace productdb {

using common::GetPhrase;
using common::QtText;

namespace {

// The title of the box of a search the database refused.
constexpr int kSearchErrorTitle = 9870;

void message(const std::string& prompt, int icon, int title)
{
    common::BeepMsgBox(prompt, 0, icon, GetPhrase(title));
}

// An empty regional sign becomes a point, because SetComboFields replaces the point of a number
// with this text: an empty one would turn 2.5 into 25.
std::string decimalSign()
{
    const auto& sign = common::regionalSymbols().DecimalSign;
    return sign.empty() ? std::string(".") : sign;
}

std::string typed(const QLineEdit* edit)
{
    return common::StoredText(edit->text());
}

} // namespace

frmSearchZQ::frmSearchZQ(frmProdDB* window, QWidget* parent)
    : QDialog(parent), m_window(window), m_productType(new QComboBox)
{
    setObjectName("frmSearchZQ");
    setWindowTitle(QtText(GetPhrase(3357)));
    auto* grid = new QGridLayout(this);
    const std::array<int, 5> headings{7026, 3095, 3096, 3097, 7027};
    const std::array<int, 5> headingColumns{0, 1, 2, 3, 5};
    for (std::size_t h = 0; h < headings.size(); ++h)
        grid->addWidget(new QLabel(QtText(GetPhrase(headings[h]))), 0, headingColumns[h]);
    for (int row = 0; row < 3; ++row) {
        ConditionRow& r = m_rows[static_cast<std::size_t>(row)];
        r = {new QComboBox, new QComboBox, new QLineEdit, new QLabel(QtText(GetPhrase(3099))), new QLineEdit};
        m_use[static_cast<std::size_t>(row)] = new QCheckBox;
        grid->addWidget(r.field, row + 1, 0);
        grid->addWidget(r.op, row + 1, 1);
        grid->addWidget(r.value, row + 1, 2);
        grid->addWidget(r.range, row + 1, 3);
        grid->addWidget(r.second, row + 1, 4);
        grid->addWidget(m_use[static_cast<std::size_t>(row)], row + 1, 5);
        r.value->installEventFilter(this);
        r.second->installEventFilter(this);
        // Qt emits activated for a choice by the user and not for setCurrentIndex, so Form_Load
        // can restore fields without ticking their rows.
        connect(r.field, &QComboBox::activated, this, [this, row] {
            SetComboFields(row);
            m_use[static_cast<std::size_t>(row)]->setChecked(true);
        });
        // currentIndexChanged also fires for changes made in code; that is how a restored range
        // operator brings its second value into view.
        connect(r.op, &QComboBox::currentIndexChanged, this, [this, row] { operatorChanged(row); });
    }
    m_use[3] = new QCheckBox;
    grid->addWidget(new QLabel(QtText(GetPhrase(1592))), 4, 0);
    grid->addWidget(m_productType, 4, 1, 1, 2);
    grid->addWidget(m_use[3], 4, 5);
    connect(m_productType, &QComboBox::activated, this, [this] { m_use[3]->setChecked(true); });
    auto* go = new QPushButton(QtText(GetPhrase(1231)));
    auto* close = new QPushButton(QtText(GetPhrase(2167)));
    go->setDefault(true);
    connect(go, &QPushButton::clicked, this, [this] { cmdGo_Click(); });
    connect(close, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    grid->addWidget(go, 5, 3);
    grid->addWidget(close, 5, 4);
}

void frmSearchZQ::Form_Load()
{
    m_loading = true;
    UseModelData = false;
    for (auto& r : m_rows) {
        r.field->clear();
        for (int f = 0; f < kSearchFields; ++f)
            r.field->addItem(QtText(GetPhrase(searchField(f).phrase)), f);
        r.field->setCurrentIndex(-1);
    }
    m_productType->clear();
    for (const auto& type : searchProductTypes())
        m_productType->addItem(QtText(GetPhrase(type.phrase)), type.code);

    const SearchSettings s = GetSearchSettings();
    for (int row = 0; row < 3; ++row) {
        const int field = s.field[static_cast<std::size_t>(row)];
        // A stored field outside the list falls back to field 0 in the first row and to none in
        // the others: -1 gives 0 for row 0 and stays -1 for row 1.
        const int chosen = field >= 0 && field < kSearchFields ? field : (row == 0 ? 0 : -1);
        if (chosen >= 0) {
            m_rows[static_cast<std::size_t>(row)].field->setCurrentIndex(chosen);
            SetComboFields(row);
        } else {
            SetComboFields(row); // an empty row looks like a text row
        }
        // The operator can be restored only now, since SetComboFields has just refilled the list
        // for the field's kind and set it to the first entry.
        QComboBox* op = m_rows[static_cast<std::size_t>(row)].op;
        const int o = s.op[static_cast<std::size_t>(row)];
        if (o >= 0 && o < op->count())
            op->setCurrentIndex(o);
    }
    m_productType->setCurrentIndex(s.productType >= 0 && s.productType < m_productType->count() ? s.productType : 0);
    for (auto* use : m_use)
        use->setChecked(false);
    m_use[0]->setChecked(true);
    m_loading = false;
}

bool frmSearchZQ::numberRow(int row) const
{
    // The combo's index doubles as the field number because Form_Load adds the fields in order
    // from 0; a row without a field counts as text.
    const int field = m_rows[static_cast<std::size_t>(row)].field->currentIndex();
    return field >= 0 && searchField(field).kind == SearchFieldKind::Number;
}

// Refits a row to its field's kind: a number row keeps what was typed if it parses and otherwise
// shows 0, a text row starts empty.
void frmSearchZQ::SetComboFields(int row)
{
    ConditionRow& r = m_rows[static_cast<std::size_t>(row)];
    const bool number = numberRow(row);
    r.second->clear();
    // Without the block, clearing and refilling would run operatorChanged on a half-built list and
    // move the focus. Since it stays silent, the second value and the range label are hidden by
    // hand below.
    r.op->blockSignals(true);
    r.op->clear();
    for (const auto& o : searchOperators(number ? SearchFieldKind::Number : SearchFieldKind::Text))
        r.op->addItem(o.phrase ? QtText(GetPhrase(o.phrase)) : QString(o.text), o.code);
    r.op->setCurrentIndex(0);
    r.op->blockSignals(false);
    r.second->hide();
    r.range->hide();
    r.value->show();
    if (number) {
        // The sign is escaped since a bare point would match any character. With a comma as sign,
        // 12,5 and 12.5 both pass but 1,2,5 and -3 do not.
        const QString sign = QRegularExpression::escape(QtText(decimalSign()));
        auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*(" + sign + "|\\.)?[0-9]*"), r.value);
        r.value->setValidator(digits);
        r.second->setValidator(digits);
        const auto value = SearchNumber(typed(r.value), decimalSign());
        r.value->setText(QString::number(value.value_or(0)).replace('.', QtText(decimalSign())));
    } else {
        r.value->setValidator(nullptr);
        r.second->setValidator(nullptr);
        r.value->clear();
    }
}

// Runs for the user's choice and for the operator restored by Form_Load. A range starts with both
// values at 0, which replaces anything typed before.
void frmSearchZQ::operatorChanged(int row)
{
    ConditionRow& r = m_rows[static_cast<std::size_t>(row)];
    if (r.op->currentData().toInt() == kBetween) {
        r.second->show();
        r.range->show();
        r.value->setText("0");
        r.second->setText("0");
        return;
    }
    r.second->hide();
    r.range->hide();
    if (!m_loading) {
        r.value->show();
        r.value->setFocus();
    }
}

bool frmSearchZQ::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            common::SelectAllText(edit);
    return QDialog::eventFilter(watched, event);
}

// Stops at the first fault with a message and, where one row is to blame, the focus in the
// offending control. Unticked rows are not looked at, and a text row may have an empty value.
bool frmSearchZQ::FieldsCompleted()
{
    if (!m_use[0]->isChecked() && !m_use[1]->isChecked() && !m_use[2]->isChecked() && !m_use[3]->isChecked()) {
        message(GetPhrase(3122), 64, 6189);
        return false;
    }
    for (int row = 0; row < 3; ++row) {
        const ConditionRow& r = m_rows[static_cast<std::size_t>(row)];
        if (!m_use[static_cast<std::size_t>(row)]->isChecked())
            continue;
        if (r.field->currentIndex() < 0) {
            message(GetPhrase(3123), 64, 6189);
            r.field->setFocus();
            return false;
        }
        if (!numberRow(row))
            continue;
        // A value that is no number is as good as none: it cannot be compared.
        if (!SearchNumber(typed(r.value), decimalSign())) {
            message(GetPhrase(3124), 64, 6189);
            r.value->setFocus();
            return false;
        }
        if (r.op->currentData().toInt() == kBetween && !SearchNumber(typed(r.second), decimalSign())) {
            message(GetPhrase(3124), 64, 6189);
            r.second->setFocus();
            return false;
        }
    }
    return true;
}

void frmSearchZQ::cmdGo_Click()
{
    common::WaitCursor wait;
    if (!FieldsCompleted())
        return;
    ProductSearch search;
    for (int row = 0; row < 3; ++row) {
        const ConditionRow& r = m_rows[static_cast<std::size_t>(row)];
        if (m_use[static_cast<std::size_t>(row)]->isChecked())
            GenerateSQL(search, r.field->currentIndex(), r.op->currentData().toInt(),
                        platform::text::trim(typed(r.value)), typed(r.second), decimalSign());
    }
    if (m_use[3]->isChecked())
        GenerateSQL(search, kProductTypeField, kEquals, std::to_string(m_productType->currentData().toInt()), {},
                    decimalSign());
    // If no condition came out of the ticked rows, the dialog still closes as accepted, with
    // UseModelData left at the false set by Form_Load.
    if (!search.empty()) {
        platform::db::Recordset found;
        if (platform::db::Error e = ExecuteSearch(CurrentProductDatabasePath(), search, found)) {
            message(GetPhrase(3103) + " (Error = " + std::to_string(e.code) + ")", 16, kSearchErrorTitle);
            return;
        }
        // An empty result, like an error, leaves the dialog open and the window's earlier search
        // and records untouched.
        if (found.recordCount() == 0) {
            message(GetPhrase(3101), 64, 3102);
            return;
        }
        UseModelData = true;
        if (m_window) {
            m_window->LastSQL = search;
            m_window->rdProduct = std::move(found);
        }
    }
    saveSettings();
    accept();
}

void frmSearchZQ::cmdClose_Click()
{
    saveSettings();
    reject();
}

// Keeps list positions, not codes, which is why Form_Load checks their ranges. Ticks and typed
// values are not kept.
void frmSearchZQ::saveSettings()
{
    SearchSettings s;
    for (std::size_t row = 0; row < 3; ++row) {
        s.field[row] = m_rows[row].field->currentIndex();
        s.op[row] = m_rows[row].op->currentIndex();
    }
    s.productType = m_productType->currentIndex();
    SaveSearchSettings(s);
}

} // namespace productdb
