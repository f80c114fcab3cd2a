/*
 * Shows a modal, read-only table of thirty-seconds, each as a reduced fraction and as a decimal,
 * in two halves side by side. fractionTableCell works out the text of a cell from a row and column
 * counted from 1, and the frmTable constructor puts these texts into a grid counted from 0.
 * ShowFractionTable builds the dialog, centres it and runs it.
 */
#include "products/frmtable.h"

#include "common/nqdialogs.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/screenmode.h"

#include "platform/text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstdio>

namespace products {

namespace {

using common::PhraseText;

std::string fraction(int numerator, int denominator)
{
    return std::to_string(numerator) + " / " + std::to_string(denominator);
}

std::string decimal(int thirtySeconds)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.5f", thirtySeconds / 32.0);
    return text;
}

// The fraction of n/32 in the lowest terms, when its denominator is the column's.
std::string reduced(int n, int denominator)
{
    int d = 32, k = n;
    // Halves both parts while the numerator is even: 12/32 becomes 6/16 and then 3/8, so only a
    // request for denominator 8 gets text. An odd n stays at 32, and 16/32 ends at 1/2.
    while (k % 2 == 0 && d > 2) {
        k /= 2;
        d /= 2;
    }
    return d == denominator ? fraction(k, d) : std::string();
}

} // namespace

// Columns 1 to 4 form the left half with n = row, later ones the right half with n = 16 + row, so
// row 3 covers 3/32 and 19/32. Positions outside the table give an empty text.
std::string fractionTableCell(int row, int column)
{
    if (row < 1 || row > kFractionRows || column < 1 || column > kFractionColumns)
        return {};
    const bool right = column > 4;
    if (right && row == kFractionRows)
        return "----------";
    const int n = right ? 16 + row : row;
    switch ((column - 1) % 4) {
    case 0: return reduced(n, 32);
    case 1: return reduced(n, 16);
    // Eighths, quarters and halves share this column. They cannot collide, since n has a single
    // lowest form: 8/32 appears here as 1 / 4 and leaves the two columns before it blank.
    case 2: return reduced(n, 8).empty() ? (reduced(n, 4).empty() ? reduced(n, 2) : reduced(n, 4)) : reduced(n, 8);
    default: return decimal(n);
    }
}

frmTable::frmTable(QWidget* parent) : QDialog(parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowTitle(PhraseText(4476));
    ssTable = new QTableWidget(kFractionRows, kFractionColumns, this);
    ssTable->setObjectName("ssTable");
    ssTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ssTable->setSelectionMode(QAbstractItemView::NoSelection);
    ssTable->verticalHeader()->hide();
    for (int c = 1; c <= kFractionColumns; ++c) {
        const QString header = c % 2 == 1 ? QString(" ") : PhraseText(c % 4 == 2 ? 4481 : 4482);
        ssTable->setHorizontalHeaderItem(c - 1, new QTableWidgetItem(header));
        ssTable->setColumnWidth(c - 1, 70);
        for (int r = 1; r <= kFractionRows; ++r) {
            auto* item = new QTableWidgetItem(QString::fromStdString(fractionTableCell(r, c)));
            item->setTextAlignment(Qt::AlignCenter);
            // With this flag alone a cell can be neither selected nor edited, yet it is not drawn
            // greyed.
            item->setFlags(Qt::ItemIsEnabled);
            ssTable->setItem(r - 1, c - 1, item);
        }
    }
    for (int r = 0; r < kFractionRows; ++r)
        ssTable->setRowHeight(r, 20);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ssTable);
    static constexpr int kLegends[4] = {4480, 4479, 4478, 4477};
    auto* legends = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        lblLegend[i] = new QLabel(PhraseText(kLegends[i]), this);
        legends->addWidget(lblLegend[i]);
    }
    layout->addLayout(legends);
    cmdOK = new QPushButton(PhraseText(1), this);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    resize(8 * 70 + 30, kFractionRows * 20 + 105);
    QApplication::restoreOverrideCursor();
}

void ShowFractionTable(QWidget* parent)
{
    frmTable table(parent);
    common::CentreOnScreen(&table);
    common::runModal(table);
}

} // namespace products
