/*
 * Provides two modal list editors, one for calipers and one for product names, on top of a common
 * grid dialog. frmListGrid holds the table and buttons and handles add, delete, OK and Cancel,
 * calling appendBlank, afterAdd and write where the lists differ. The first column is the name and
 * the last one the include box. The grid is the working copy: entries() reads it back, and OK
 * passes the result to the calc write functions. OK and Cancel also leave their outcome in
 * DialogFlag for code outside the dialog.
 */
#include "products/listdialogs.h"

#include "dialogtext.h"

#include "common/dialogflag.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/numbers.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/qttext.h"
#include "common/screenmode.h"

#include "platform/text.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace products {

using common::PhraseText;
using common::QtText;
using common::StoredText;

namespace {

constexpr int kIncludeColumnHeader = 7077, kIncludeColumnHeader2 = 7078;
// Delete asks with texts of its own: 4804 and 4805 are the axle form's messages.
constexpr int kDeleteRowQuestion = 4806, kDeleteTitle = 4102;


QTableWidgetItem* textItem(const std::string& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(QtText(text));
    item->setTextAlignment(alignment);
    return item;
}

} // namespace

// The number of headers fixes the number of columns, and the last one is treated as the include
// column. nameLength does not restrict typing here; name() applies it when a row is read.
frmListGrid::frmListGrid(int title, std::vector<QString> headers, int nameLength, QWidget* parent)
    : QDialog(parent), m_nameLength(nameLength)
{
    setWindowTitle(PhraseText(title));
    Spread1 = new QTableWidget(0, static_cast<int>(headers.size()), this);
    Spread1->setObjectName("Spread1");
    for (std::size_t c = 0; c < headers.size(); ++c)
        Spread1->setHorizontalHeaderItem(static_cast<int>(c), new QTableWidgetItem(headers[c]));
    Spread1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Spread1->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdOK = new QPushButton(PhraseText(1), this);
    cmdCancel = new QPushButton(PhraseText(2), this);
    cmdDelete = new QPushButton(PhraseText(4102), this);
    cmdAdd = new QPushButton(PhraseText(4103), this);
    cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd, cmdDelete, cmdOK, cmdCancel})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Spread1);
    layout->addLayout(buttons);
    connect(cmdAdd, &QPushButton::clicked, this, &frmListGrid::add);
    connect(cmdDelete, &QPushButton::clicked, this, &frmListGrid::remove);
    connect(cmdOK, &QPushButton::clicked, this, &frmListGrid::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &frmListGrid::cancel);
}

int frmListGrid::count() const
{
    return Spread1->rowCount();
}

void frmListGrid::setIncluded(int row, bool on)
{
    // Rows are refilled in place when sorted: a box already there is reused.
    if (QWidget* holder = Spread1->cellWidget(row, Spread1->columnCount() - 1)) {
        holder->findChild<QCheckBox*>()->setChecked(on);
        return;
    }
    // The box sits in a holder widget whose layout centres it in the cell. The table takes
    // ownership of the holder through setCellWidget.
    auto* holder = new QWidget;
    auto* box = new QCheckBox(holder);
    box->setChecked(on);
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(box, 0, Qt::AlignCenter);
    Spread1->setCellWidget(row, Spread1->columnCount() - 1, holder);
}

// The cell widget is the holder, so the box is looked up among its children. A row without a
// holder counts as not included.
bool frmListGrid::included(int row) const
{
    QWidget* holder = Spread1->cellWidget(row, Spread1->columnCount() - 1);
    auto* box = holder ? holder->findChild<QCheckBox*>() : nullptr;
    return box && box->isChecked();
}

// Cuts the stored text to the list's limit, 20 for calipers and 15 for product names. A missing
// cell gives an empty name.
std::string frmListGrid::name(int row) const
{
    const QTableWidgetItem* item = Spread1->item(row, 0);
    std::string text = item ? StoredText(item->text()) : std::string();
    if (text.size() > static_cast<std::size_t>(m_nameLength))
        text.resize(static_cast<std::size_t>(m_nameLength));
    return text;
}

// Writes just the first and last columns; frmCaliper fills the two between. The row must already
// exist in the table.
void frmListGrid::setRow(int row, const std::string& text, bool on)
{
    Spread1->setItem(row, 0, textItem(text));
    setIncluded(row, on);
}

// Rows out of range are ignored, so asking for row 0 of an empty list does nothing.
void frmListGrid::makeActive(int row)
{
    if (row >= 0 && row < count())
        Spread1->setCurrentCell(row, 0);
}

// At kMaxListEntries rows it beeps and adds nothing. The row is inserted before appendBlank fills
// it, and afterAdd comes last because it may reorder the grid, after which row can point at
// another entry.
void frmListGrid::add()
{
    if (count() + 1 > static_cast<int>(calc::kMaxListEntries)) {
        common::MessageBeep();
        return;
    }
    const int row = count();
    Spread1->insertRow(row);
    appendBlank(row);
    makeActive(row);
    Spread1->setFocus();
    afterAdd();
}

void frmListGrid::remove()
{
    if (count() == 0)
        return;
    // currentRow() is -1 when no cell is current; the first row is then the one deleted.
    const int row = std::max(0, Spread1->currentRow());
    if (common::BeepMsgBox(common::GetPhrase(kDeleteRowQuestion), common::MB_OKCANCEL, common::MB_ICONQUESTION,
                           common::GetPhrase(kDeleteTitle)) == common::IDOK)
        Spread1->removeRow(row);
    Spread1->setFocus();
}

// DialogFlag is 0 after OK and -1 after Cancel. The list is written before the dialog closes.
void frmListGrid::ok()
{
    common::DialogFlag() = 0;
    write();
    accept();
}

// Leaves without calling write(), so additions, edits and deletions in the grid are dropped.
void frmListGrid::cancel()
{
    common::DialogFlag() = -1;
    QDialog::reject();
}

// ---- calipers

frmCaliper::frmCaliper(QWidget* parent)
    : frmListGrid(7080,
                  {"\n" + PhraseText(7190), PhraseText(7076) + "\n " + PhraseText(2348),
                   PhraseText(7055) + "\n " + PhraseText(common::pathTable().Units == 1 ? 5913 : 5914),
                   PhraseText(kIncludeColumnHeader) + "\n" + PhraseText(kIncludeColumnHeader2)},
                  20, parent)
{
    // The lists must be read before Calipers() is shown. Sorting comes after filling because
    // sortRows takes its entries from the grid.
    calc::ReadCalipersAndPackNames();
    fill(calc::Calipers().calipers);
    sortRows();
    resize(520, 360);
}

// The row count is set first, since items can only be placed in existing rows. Only an include
// value of 1 ticks the box.
void frmCaliper::fill(const std::vector<calc::CaliperEntry>& list)
{
    Spread1->setRowCount(static_cast<int>(list.size()));
    for (int row = 0; row < static_cast<int>(list.size()); ++row) {
        const calc::CaliperEntry& e = list[static_cast<std::size_t>(row)];
        setRow(row, e.name, e.include == 1);
        Spread1->setItem(row, 1, textItem(StoredText(shownNumber(e.thickness, 4)), Qt::AlignRight | Qt::AlignVCenter));
        Spread1->setItem(row, 2, textItem(StoredText(shownNumber(e.weight, 4)), Qt::AlignRight | Qt::AlignVCenter));
    }
    makeActive(0);
}

// Numbers are parsed back from the cell texts, so sorting and saving carry what the cells show,
// not the values first loaded. A missing cell reads as 0.
std::vector<calc::CaliperEntry> frmCaliper::entries() const
{
    std::vector<calc::CaliperEntry> list;
    auto number = [this](int row, int column) {
        const QTableWidgetItem* item = Spread1->item(row, column);
        return item ? common::ValLocale(StoredText(item->text())) : 0.0f;
    };
    for (int row = 0; row < count(); ++row)
        list.push_back({name(row), number(row, 1), number(row, 2), static_cast<int16_t>(included(row) ? 1 : 0)});
    return list;
}

// Reads the grid, sorts by name without regard to ASCII case and refills it. Equal names keep
// their order: "b", "A", "a" becomes "A", "a", "b". Refilling makes row 0 current.
void frmCaliper::sortRows()
{
    std::vector<calc::CaliperEntry> list = entries();
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return platform::text::toLowerAscii(a.name) < platform::text::toLowerAscii(b.name); });
    fill(list);
}

void frmCaliper::appendBlank(int row)
{
    setRow(row, "", true);
    Spread1->setItem(row, 1, textItem(StoredText(shownNumber(0, 4)), Qt::AlignRight | Qt::AlignVCenter));
    Spread1->setItem(row, 2, textItem(StoredText(shownNumber(0, 4)), Qt::AlignRight | Qt::AlignVCenter));
}

// A blank name sorts ahead of the others, so the new row moves from the bottom to the top, behind
// any blank rows already there.
void frmCaliper::afterAdd()
{
    sortRows();
}

void frmCaliper::write()
{
    // Names may have been edited since the last sort, so the rows are ordered again before saving.
    sortRows();
    calc::WriteCalipers(entries());
}

// ---- product names

frmPackName::frmPackName(QWidget* parent)
    : frmListGrid(3459,
                  {PhraseText(7305) + "\n" + PhraseText(7082),
                   PhraseText(kIncludeColumnHeader) + "\n" + PhraseText(kIncludeColumnHeader2)},
                  15, parent)
{
    calc::ReadCalipersAndPackNames();
    std::vector<calc::PackNameEntry> list = calc::Calipers().packNames;
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return platform::text::toLowerAscii(a.name) < platform::text::toLowerAscii(b.name); });
    Spread1->setRowCount(static_cast<int>(list.size()));
    for (int row = 0; row < static_cast<int>(list.size()); ++row)
        setRow(row, list[static_cast<std::size_t>(row)].name, list[static_cast<std::size_t>(row)].include == 1);
    makeActive(0);
    resize(360, 360);
}

std::vector<calc::PackNameEntry> frmPackName::entries() const
{
    std::vector<calc::PackNameEntry> list;
    for (int row = 0; row < count(); ++row)
        list.push_back({name(row), static_cast<int16_t>(included(row) ? 1 : 0)});
    return list;
}

void frmPackName::appendBlank(int row)
{
    setRow(row, "", true);
}

// Saves the rows as they stand on screen. Sorting happens only in the constructor, so rows added
// since then are written last.
void frmPackName::write()
{
    calc::WritePackNames(entries());
}

void ShowCalipers(QWidget* parent)
{
    frmCaliper dialog(parent);
    common::CentreOnScreen(&dialog);
    common::runModal(dialog);
}

void ShowPackNames(QWidget* parent)
{
    frmPackName dialog(parent);
    common::CentreOnScreen(&dialog);
    common::runModal(dialog);
}

} // namespace products
