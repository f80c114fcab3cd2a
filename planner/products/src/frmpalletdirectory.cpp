/*
 * Lists vehicle files in a dialog with two working styles: style 2 ticks the vehicles to be used,
 * style 4 picks the default one. InstallVehicleDirectory registers the opener, which builds the
 * dialog, sets CallingLSC, calls Form_Load, runs it and returns UseModelData. Each list row is a
 * single string from DirectoryRowText, and RowFileName cuts the file name out of it again wherever
 * a name is compared or saved. The choices are kept in the TrucksUsed section of the user's
 * settings file, which Form_Load reads and cmdOK_Click writes.
 */
#include "products/frmpalletdirectory.h"

#include "planner/vehicletab.h"

#include "calc/formcontrols.h"
#include "calc/vehiclefiles.h"

#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/qttext.h"
#include "common/screenmode.h"

#include "loadrecords/numbers.h"
#include "loadrecords/recordfile.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "platform/wildcard.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace products {
namespace {

using common::PhraseText;
using common::QtText;
using common::StoredText;

constexpr const char* kTrucksUsed = "TrucksUsed";
// A name of the 8.3 form takes 12 characters, so it fits. The limit applies both to the names read
// from the settings and to the part of a row that RowFileName looks at.
constexpr std::size_t kNameBuffer = 13;

std::string settingsFile()
{
    return common::pathTable().UserSettingsPath;
}
std::string upper(const std::string& text)
{
    return platform::text::toUpperAscii(loadrecords::TrimBlanks(text));
}
std::string phrase(int n)
{
    return common::GetPhrase(n);
}

// Falls back to 1 for a scale of zero or less. addRows divides by this value, so it must not be
// zero.
double scale(bool x)
{
    const auto& layout = common::screenLayout();
    const double s = x ? layout.ScaleX : layout.ScaleY;
    return s > 0 ? s : 1.0;
}
// There are 15 twips to a pixel at 96 dots per inch, so 6195 twips give 413 pixels at a scale of
// 1. Any fraction is cut off.
int px(int twips, bool x = true)
{
    return static_cast<int>(twips / 15.0 * scale(x));
}
QRect twipRect(int left, int top, int width, int height)
{
    return {px(left), px(top, false), px(width), px(height, false)};
}

// The design's places of the controls in each style.
struct StyleLayout {
    // Sizes and places are in twips, also inside the QRect, and become pixels only in layOut.
    // lefts is in the order OK, Cancel, third button.
    int width, height;
    QRect grid;
    int buttonTop;
    int lefts[3];
    int thirdWidth;
};
constexpr StyleLayout kStyle2{6195, 7005, {100, 75, 5930, 5540}, 5910, {780, 2400, 4050}, 1095};
constexpr StyleLayout kStyle4{5250, 4950, {100, 75, 4910, 2670}, 3690, {750, 1995, 3255}, 1332};

std::vector<DirectoryEntry> folderListing()
{
    std::vector<DirectoryEntry> entries;
    const std::string folder = common::pathTable().RavoZererFolder;
    for (const std::string& name : platform::wildcard::list(folder, "*.LSC")) {
        // A fresh record for each file keeps one vehicle's description from carrying over to the
        // next. Folder and name are joined as they are, so the folder has to end in a separator.
        loadrecords::LoadRecords scratch;
        loadrecords::ReadRecordFileAt(folder + name, scratch, loadrecords::kTruckRecordRead);
        entries.push_back({name, scratch.vehicle.text(loadrecords::VehicleRecord::kDescription, 25)});
    }
    return entries;
}

} // namespace

// The narrower the name is on screen, the more blanks follow it, which brings the descriptions
// roughly into line in a proportional font. A width of 900 twips gives k = 3 and a name field of
// 20 characters; from 1200 twips up k is 0 and the field is 17. Even that is wider than the 13
// characters RowFileName reads, so no description gets into the file name.
std::string DirectoryRowText(const DirectoryEntry& entry, int nameWidthTwips)
{
    const std::string name = platform::text::toLowerAscii(loadrecords::TrimBlanks(entry.fileName));
    const int k = std::max(0, (1200 - nameWidthTwips) / 100);
    std::string text = platform::text::padFixed(name, static_cast<std::size_t>(17 + k));
    text += loadrecords::TrimBlanks(entry.description);
    return platform::text::padFixed(text, 50);
}

// Gets the file name back from a row text or from the default label, which holds a copy of one.
// Shorter text, even empty, is accepted.
std::string RowFileName(const std::string& rowText)
{
    return loadrecords::TrimBlanks(rowText.substr(0, std::min<std::size_t>(kNameBuffer, rowText.size())));
}

frmPalletDirectory::frmPalletDirectory(uint8_t style, QWidget* parent) : QDialog(parent), Style(style)
{
    setObjectName("frmPalletDirectory");
    Spread1 = new QTableWidget(this);
    Spread1->verticalHeader()->hide();
    Spread1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Spread1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pan3Default = new QLabel(this);
    lblDefault = new QLabel(this);
    calc::SetFocusColours(pan3Default, false);
    cmdOK = new QPushButton(this);
    cmdCancel = new QPushButton(this);
    cmdThird = new QPushButton(this);
    cmdThird->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdThird, &QPushButton::clicked, this, [this] { ThirdButton(); });
    connect(Spread1, &QTableWidget::cellClicked, this, [this](int row, int) { RowClicked(row); });
}

void frmPalletDirectory::layOut()
{
    const StyleLayout& l = Style == 4 ? kStyle4 : kStyle2;
    Spread1->setGeometry(twipRect(l.grid.x(), l.grid.y(), l.grid.width(), l.grid.height()));
    QPushButton* buttons[3] = {cmdOK, cmdCancel, cmdThird};
    for (int b = 0; b < 3; ++b)
        buttons[b]->setGeometry(twipRect(l.lefts[b], l.buttonTop, b == 2 ? l.thirdWidth : 1095, 495));
    pan3Default->setVisible(Style == 4);
    lblDefault->setVisible(Style == 4);
    pan3Default->setGeometry(twipRect(105, 3000, 4950, 245));
    lblDefault->setGeometry(twipRect(105, 3250, 4950, 245));
    // The design size is the least; grown, the list takes the room, the default
    // vehicle's lines and the buttons going down with the bottom.
    m_growth.clear();
    m_growth.add(*Spread1, platform::ui::GrowWidth | platform::ui::GrowHeight);
    for (QWidget* line : {static_cast<QWidget*>(pan3Default), static_cast<QWidget*>(lblDefault)})
        m_growth.add(*line, platform::ui::GrowWidth | platform::ui::MoveDown);
    for (QPushButton* b : buttons)
        m_growth.add(*b, platform::ui::CentreAcross | platform::ui::MoveDown);
    const QSize design(px(l.width), px(l.height, false));
    m_growth.setDesign(design);
    setMinimumSize(design);
    resize(design);
    m_growth.apply(size());
}

void frmPalletDirectory::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    m_growth.apply(size());
}

// Has to run before the dialog is shown, as texts, layout and rows are set here. m_default is read
// first because fillStyle4 searches for it. In style 2 the sort by ThirdButton comes after
// fillStyle2, since the ticks move along with the texts.
void frmPalletDirectory::Form_Load()
{
    common::TrimSystemMenu(this);
    cmdOK->setText(PhraseText(1));
    cmdCancel->setText(PhraseText(2));
    cmdThird->setText(PhraseText(5125));
    m_default = upper(platform::ini::getString(settingsFile(), kTrucksUsed, "DefaultTruck", "", kNameBuffer));
    if (Style == 2) {
        layOut();
        setWindowTitle(PhraseText(999));
        fillStyle2();
        ThirdButton();
    } else if (Style == 4) {
        layOut();
        cmdThird->setText(PhraseText(1202));
        pan3Default->setText(PhraseText(995));
        setWindowTitle(PhraseText(4294));
        fillStyle4();
    }
    QApplication::restoreOverrideCursor();
}

void frmPalletDirectory::addRows(const std::vector<DirectoryEntry>& entries, bool includeBoxes)
{
    const QFontMetrics metrics(Spread1->font());
    Spread1->setRowCount(static_cast<int>(entries.size()));
    for (int r = 0; r < static_cast<int>(entries.size()); ++r) {
        const DirectoryEntry& e = entries[static_cast<std::size_t>(r)];
        const QString name = QtText(platform::text::toLowerAscii(loadrecords::TrimBlanks(e.fileName)));
        // Turns the width in pixels back into twips, the reverse of px(): 60 pixels at a scale of
        // 1 are 900 twips.
        const int twips = static_cast<int>(loadrecords::RoundHalfEven(metrics.horizontalAdvance(name) * 15.0 / scale(true)));
        Spread1->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        Spread1->setItem(r, 1, new QTableWidgetItem(QtText(DirectoryRowText(e, twips))));
        if (!includeBoxes)
            continue;
        auto* cell = new QWidget;
        auto* box = new QCheckBox;
        auto* centre = new QHBoxLayout(cell);
        centre->setContentsMargins(0, 0, 0, 0);
        centre->setAlignment(Qt::AlignCenter);
        centre->addWidget(box);
        Spread1->setCellWidget(r, 2, cell);
        // The row is looked up by its box at the time of the click, so the connection holds no row
        // number. Unlike toggled, clicked is not sent for setChecked, which lets IncludeClicked
        // set the tick again without being called by it.
        connect(box, &QCheckBox::clicked, this, [this, box] {
            for (int row = 0; row < Spread1->rowCount(); ++row)
                if (Spread1->cellWidget(row, 2) && Spread1->cellWidget(row, 2)->findChild<QCheckBox*>() == box)
                    IncludeClicked(row);
        });
    }
}

void frmPalletDirectory::fillStyle2()
{
    Spread1->setColumnCount(3);
    Spread1->setHorizontalHeaderLabels({"No.", PhraseText(3787), QtText(phrase(7077) + "\n" + phrase(7078))});
    addRows(folderListing(), true);
    const bool useList = platform::ini::getInt(settingsFile(), "UseList", "UseTruckList", 0) == 1;
    // A count of 0 means no restriction: when UseTruckList is not 1 or ActiveTrucks is 0, each row
    // gets its tick. Otherwise the ticks follow the names under the keys 1 to n.
    const long n = useList ? platform::ini::getInt(settingsFile(), kTrucksUsed, "ActiveTrucks", 0) : 0;
    std::vector<std::string> listed;
    for (long i = 1; i <= n; ++i)
        listed.push_back(upper(platform::ini::getString(settingsFile(), kTrucksUsed, std::to_string(i), "", kNameBuffer)));
    for (int r = 0; r < Spread1->rowCount(); ++r) {
        const std::string name = upper(RowFileName(rowText(r)));
        setIncluded(r, n == 0 || std::find(listed.begin(), listed.end(), name) != listed.end());
    }
    Spread1->resizeColumnsToContents();
    Spread1->setCurrentCell(0, 0);
}

// Takes the vehicles from the list calc already holds instead of reading the folder. If the stored
// default is not among the rows, the label stays blank, and OK then saves nothing unless a row has
// been picked.
void frmPalletDirectory::fillStyle4()
{
    Spread1->setColumnCount(2);
    Spread1->setHorizontalHeaderLabels({"No.", PhraseText(3787)});
    std::vector<DirectoryEntry> entries;
    for (const calc::VehicleListRow& row : calc::vehicleList().Rows)
        entries.push_back({row.FileName, row.Description});
    addRows(entries, false);
    Spread1->resizeColumnsToContents();
    if (m_default.empty())
        return;
    for (int r = 0; r < Spread1->rowCount(); ++r) {
        if (upper(RowFileName(rowText(r))) != m_default)
            continue;
        lblDefault->setText(Spread1->item(r, 1)->text());
        Spread1->setCurrentCell(r, 1);
        return;
    }
}

std::string frmPalletDirectory::rowText(int row) const
{
    const QTableWidgetItem* item = Spread1->item(row, 1);
    return item ? StoredText(item->text()) : std::string();
}

bool frmPalletDirectory::included(int row) const
{
    QWidget* cell = Spread1->cellWidget(row, 2);
    return cell && cell->findChild<QCheckBox*>()->isChecked();
}

void frmPalletDirectory::setIncluded(int row, bool on)
{
    if (QWidget* cell = Spread1->cellWidget(row, 2))
        cell->findChild<QCheckBox*>()->setChecked(on);
}

// In style 4 it shows the current row as the default; RowClicked turns down the -1 that stands for
// no current row. In style 2 it sorts by row text, which begins with the file name. Texts and
// ticks are copied out as pairs before being written back, so each tick stays with its vehicle
// while the numbers in the first column stay in place.
void frmPalletDirectory::ThirdButton()
{
    if (Style == 4) {
        RowClicked(Spread1->currentRow());
        return;
    }
    std::vector<std::pair<std::string, bool>> rows;
    for (int r = 0; r < Spread1->rowCount(); ++r)
        rows.emplace_back(rowText(r), included(r));
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int r = 0; r < Spread1->rowCount(); ++r) {
        Spread1->item(r, 1)->setText(QtText(rows[static_cast<std::size_t>(r)].first));
        setIncluded(r, rows[static_cast<std::size_t>(r)].second);
    }
}

void frmPalletDirectory::RowClicked(int row)
{
    if (Style != 4 || row < 0 || row >= Spread1->rowCount())
        return;
    lblDefault->setText(Spread1->item(row, 1)->text());
}

// The default vehicle cannot be left out: its box is ticked again after the message. The test for
// an empty name is needed because it would equal an empty m_default.
void frmPalletDirectory::IncludeClicked(int row)
{
    const std::string name = upper(RowFileName(rowText(row)));
    if (name.empty() || name != m_default)
        return;
    common::BeepMsgBox(RowFileName(rowText(row)) + " " + phrase(3298) + "\r\n" + phrase(3299), common::MB_OK,
                       common::MB_ICONEXCLAMATION, "Default Truck");
    setIncluded(row, true);
}

void frmPalletDirectory::cmdOK_Click()
{
    const std::string settings = settingsFile();
    if (Style == 2) {
        platform::ini::writeString(settings, "UseList", "UseTruckList", "1");
        // The default shares the section with the numbered names, so it is read before the section
        // is deleted and then written back. Without the deletion, going from five vehicles to
        // three would leave the old keys 4 and 5 behind.
        const std::string keep = platform::ini::getString(settings, kTrucksUsed, "DefaultTruck", "", kNameBuffer);
        platform::ini::deleteSection(settings, kTrucksUsed);
        if (!loadrecords::TrimBlanks(keep).empty())
            platform::ini::writeString(settings, kTrucksUsed, "DefaultTruck", keep);
        int count = 0;
        for (int r = 0; r < Spread1->rowCount(); ++r)
            if (included(r))
                platform::ini::writeString(settings, kTrucksUsed, std::to_string(++count), RowFileName(rowText(r)));
        platform::ini::writeString(settings, kTrucksUsed, "ActiveTrucks", std::to_string(count));
    } else {
        const std::string chosen = RowFileName(StoredText(lblDefault->text()));
        if (chosen.empty()) {
            accept();
            return;
        }
        const std::string calling = upper(CallingLSC);
        // Asks only when a default was already stored, the caller named a vehicle and the choice
        // differs from that vehicle. Any answer but Yes closes the dialog with the settings and
        // UseModelData unchanged.
        if (!m_default.empty() && !calling.empty() && calling != upper(chosen)) {
            const std::string question = phrase(1203) + " " + chosen + " " + phrase(1207) + ",\r\n " + phrase(1208) +
                " " + chosen;
            if (common::BeepMsgBox(question, common::MB_YESNO, common::MB_ICONINFORMATION, phrase(1209)) !=
                common::IDYES) {
                accept();
                return;
            }
        }
        platform::ini::writeString(settings, kTrucksUsed, "DefaultTruck", chosen);
    }
    calc::RefreshTruckList();
    UseModelData = true;
    accept();
}

void frmPalletDirectory::cmdCancel_Click()
{
    UseModelData = false;
    reject();
}

void frmPalletDirectory::keyPressEvent(QKeyEvent* event)
{
    // Esc presses the third button rather than cancelling.
    if (event->key() == Qt::Key_Escape) {
        ThirdButton();
        return;
    }
    QDialog::keyPressEvent(event);
}

void InstallVehicleDirectory()
{
    planner::vehicleDirectoryOpener() = [](QWidget* owner, int style, const std::string& callingLsc) {
        frmPalletDirectory dialog(static_cast<uint8_t>(style), owner);
        dialog.CallingLSC = callingLsc;
        dialog.Form_Load();
        // Neither branch of Form_Load applies to style 0, so there is no layout to show and the
        // opener leaves before runModal.
        if (style == 0)
            return false;
        common::runModal(dialog);
        return dialog.UseModelData;
    };
}

} // namespace products
