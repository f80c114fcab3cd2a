/*
 * Estimates how much of the vehicle's space each product's quantity would fill and shows the
 * result in a read-only table. LoadEstimateShares computes the shares as whole tenths of a
 * percent, and the dialog's fillGrid turns them into one row per product plus a totals row. Both
 * read the shared load records and write nothing back, so the records have to be filled before the
 * dialog is constructed. The table is a snapshot: it is filled once, in the constructor.
 */
#include "calc/frmloadest.h"

#include "calc/formcontrols.h"
#include "calc/wizardoptions.h"

#include <common/pathtable.h>
#include <common/phrases.h>
#include <common/phrasetext.h>
#include <common/qtcolour.h>
#include <common/qttext.h>
#include <common/screenmode.h>
#include <loadrecords/numbers.h>
#include <loadrecords/records.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

namespace calc {
namespace {

using loadrecords::ProductRecord;
using common::PhraseText;
using common::QtText;

// The width samples, the header labels and the cells set in fillGrid all follow this count and the
// same column order.
constexpr int kColumns = 10;
// The grid's cells keep a margin on each side, so a text as wide as its sample fits.
constexpr int kCellMargins = 12;
// A column is as wide as its sample drawn in the table's own font, so the widths follow the font
// and not a fixed pixel size.
constexpr const char* kWidthTexts[kColumns] = {"WW",     "WWWWWWWWW", "WWWW",  "WWWW",    "WWWWWW",
                                               "WWWWWW", "WWWWWWW",   "WWWWW", "WWWWWWW", "WWWWW"};

bool english()
{
    return common::pathTable().Units == 1;
}

// Takes tenths of a percent, so 456 is shown as 45.6%.
QString shareText(long tenths)
{
    return QString::fromStdString(loadrecords::TrimBlanks(loadrecords::FormatNumber(tenths / 10.0, "##0.0"))) + "%";
}

} // namespace

// Rounds to the nearest tenth of a percent, with an exact half going down because slightly less
// than 0.5 is added. With a quantity of 10, a volume of 60000 and a space of 80000000 the quotient
// is 7.5, the floor of 7.99999999 is 7, and the share is 0.7%. A share may exceed 1000 when the
// quantity needs more than one vehicle.
std::vector<long> LoadEstimateShares()
{
    auto& r = loadrecords::loadRecords();
    // The English vehicle figures lie 20 entries after the metric ones; products and vehicle must
    // be read in the same units or the quotient is meaningless.
    const int set = english() ? 20 : 0;
    const double space = static_cast<double>(r.vehicle.value(set + 14)) * r.vehicle.value(set + 15) *
        r.vehicle.value(set + 16);
    const std::size_t offset = english() ? ProductRecord::kEnglish : ProductRecord::kMetric;
    // The stored count may be larger than the product table, so the smaller of the two keeps the
    // index in range.
    const int count = std::min<int>(r.input.productCount(), static_cast<int>(r.products.size()));
    std::vector<long> shares;
    for (int i = 0; i < count; ++i) {
        const ProductRecord& p = r.products[static_cast<std::size_t>(i)];
        const double volume =
            static_cast<double>(p.single(offset)) * p.single(offset + 4) * p.single(offset + 8);
        const double quantity = p.integer(ProductRecord::kQuantity);
        // A vehicle without a positive space gives 0 for its products instead of a division by
        // zero.
        shares.push_back(space > 0 ? static_cast<long>(std::floor(quantity * volume * 1000 / space + 0.49999999)) : 0);
    }
    return shares;
}

frmLoadEst::frmLoadEst(const std::string& problemName, const std::string& problemCode, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("frmLoadEst");
    setWindowTitle("Load Estimation");
    auto* grid = new QGridLayout(this);
    const auto caption = [](int n) { return new QLabel(PhraseText(n)); };
    txtcProdName = new QLineEdit(QtText(loadrecords::TrimBlanks(problemName)));
    txtcProdCode = new QLineEdit(QtText(loadrecords::TrimBlanks(problemCode)));
    for (QLineEdit* e : {txtcProdName, txtcProdCode})
        e->setReadOnly(true);
    lblcLoadWiz = new QLabel(PhraseText(programModeFlags().WizardType == 0 ? 3523 : 3524));
    grid->addWidget(caption(4467), 0, 0);
    grid->addWidget(txtcProdName, 0, 1);
    grid->addWidget(caption(4468), 1, 0);
    grid->addWidget(txtcProdCode, 1, 1);
    grid->addWidget(caption(3517), 2, 0);
    grid->addWidget(lblcLoadWiz, 2, 1);
    grid->addWidget(caption(2644), 3, 0, 1, 2);
    SpreadEstimate = new QTableWidget;
    SpreadEstimate->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SpreadEstimate->verticalHeader()->hide();
    grid->addWidget(SpreadEstimate, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(PhraseText(1));
    cmdCancel = new QPushButton(PhraseText(2));
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 5, 0, 1, 2);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    fillGrid();
    // Has to follow fillGrid, since the header's length is the sum of the column widths set there.
    resize(SpreadEstimate->horizontalHeader()->length() + 40, 420);
}

void frmLoadEst::fillGrid()
{
    // Painting stays off until the last line of this method, so an early return in between would
    // leave the table frozen.
    SpreadEstimate->setUpdatesEnabled(false);
    const std::vector<long> shares = LoadEstimateShares();
    const int rows = static_cast<int>(shares.size());
    SpreadEstimate->setColumnCount(kColumns);
    // The extra row at index rows takes the totals.
    SpreadEstimate->setRowCount(rows + 1);
    SpreadEstimate->setHorizontalHeaderLabels({"#", PhraseText(1646), PhraseText(745), "% " + PhraseText(4990),
                                               PhraseText(3518), PhraseText(3519), PhraseText(3520),
                                               PhraseText(3521), PhraseText(3522), PhraseText(3426)});
    const QFontMetrics metrics(SpreadEstimate->font());
    for (int c = 0; c < kColumns; ++c)
        SpreadEstimate->setColumnWidth(c, metrics.horizontalAdvance(kWidthTexts[c]) + kCellMargins);
    // A scale of zero or less counts as 1. At 1.25 the height is 15 * 1.25 = 18.75, cut to 18
    // pixels.
    const double scaleY = common::screenLayout().ScaleY > 0 ? common::screenLayout().ScaleY : 1.0;
    const int rowHeight = static_cast<int>(225 / 15.0 * scaleY);
    const auto& r = loadrecords::loadRecords();
    long totalShare = 0, totalQuantity = 0;
    // The table takes ownership of the new item, so nothing here deletes it.
    const auto set = [this](int row, int column, const QString& text) {
        SpreadEstimate->setItem(row, column, new QTableWidgetItem(text));
    };
    for (int i = 0; i < rows; ++i) {
        const auto& p = r.products[static_cast<std::size_t>(i)];
        const auto number = [&p](std::size_t at) { return QString::number(p.integer(at)); };
        set(i, 0, QString::number(i + 1));
        set(i, 1, QtText(p.text(ProductRecord::kName, 12)));
        set(i, 2, QtText(loadrecords::TrimBlanks(p.text(ProductRecord::kLabel, 5))));
        set(i, 3, shareText(shares[static_cast<std::size_t>(i)]));
        set(i, 4, number(ProductRecord::kQuantity));
        set(i, 5, number(ProductRecord::kSequence));
        set(i, 6, number(ProductRecord::kOrientCode));
        set(i, 7, number(ProductRecord::kPriorityCode));
        set(i, 8, number(ProductRecord::kStackRestriction));
        set(i, 9, number(ProductRecord::kLoadCode));
        // The shapes table may be shorter than the products. The label cell must already be set,
        // because item() returns null for an empty cell.
        if (static_cast<std::size_t>(i) < r.shapes.size() && r.shapes[static_cast<std::size_t>(i)].Colour > 0) {
            const auto c = static_cast<uint32_t>(r.shapes[static_cast<std::size_t>(i)].Colour);
            SpreadEstimate->item(i, 2)->setBackground(common::QtColour(c));
        }
        SpreadEstimate->setRowHeight(i, rowHeight);
        // Adds the rounded shares, so the total agrees with the rows shown, though it can differ
        // slightly from the rounded exact sum.
        totalShare += shares[static_cast<std::size_t>(i)];
        totalQuantity += p.integer(ProductRecord::kQuantity);
        // Handles pending events after each row, so other handlers can run while the table is
        // still half filled.
        QApplication::processEvents();
    }
    set(rows, 1, PhraseText(2514) + " =");
    set(rows, 3, shareText(totalShare));
    set(rows, 4, QString::number(totalQuantity));
    SpreadEstimate->setRowHeight(rows, rowHeight);
    SpreadEstimate->setUpdatesEnabled(true);
}

} // namespace calc
