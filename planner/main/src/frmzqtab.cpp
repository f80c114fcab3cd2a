/*
 * Runs the main window: it builds the menus, the product grid and the vehicle tab, loads the first
 * analysis and carries out the File menu and the product buttons. The grid is filled from the
 * records, so product commands change the records and then have GetLoadingObj refill it; typed
 * quantities and sequences go back through Product_Values. AnalysisChanged() marks unsaved work,
 * and MayDropAnalysis asks about it before the analysis is replaced or the program left. Menu
 * texts are set after the menus are built and matched by position, so the lists and the actions
 * must keep the same order.
 */
#include "planner/frmzqtab.h"

#include "planner/calculatecommand.h"
#include "planner/calculation.h"
#include "planner/inputdatafile.h"
#include "planner/inputmodel.h"
#include "planner/inputrecords.h"
#include "planner/mainmenus.h"
#include "planner/nifbatchfile.h"
#include "planner/oldinputfile.h"
#include "planner/optiondialogs.h"
#include "planner/productdelete.h"
#include "planner/productforms.h"
#include "planner/productlist.h"
#include "planner/productmodels.h"
#include "planner/recentfiles.h"
#include "planner/vehicletab.h"

#include "calc/trucktab.h"
#include "calc/vehiclefiles.h"

#include "reports/settingscommands.h"
#include "calc/frmwizoptions.h"
#include "calc/shapescripts.h"
#include "calc/wizardoptions.h"

#include "common/filedialog.h"
#include "common/folders.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/printer.h"
#include "common/qtcolour.h"
#include "common/qttext.h"
#include "common/screenmode.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <filesystem>

namespace planner {

using namespace common;
namespace fs = std::filesystem;

namespace {

using common::PhraseText;

// Phrases of the eight product buttons: the first row, then the second.
constexpr qsizetype kColoursBar = 5;
// Positions on the menu bar count the File menu as 0, so these numbers change when a menu is
// inserted before them.
constexpr qsizetype kAddGraphicsBar = 6;
// Same order as the actions in buildLayout. The last four also label the buttons of the vehicle
// tab.
constexpr std::array<int, 8> kButtonPhrases = {3414, 3435, 3436, 2478, 5284, 6985, 3437, 3581};

// A caption of "-" makes a separator, and a null shortcut means there is none.
struct FileItem {
    const char* caption;
    const char* shortcut;
};
// The position in this table is the index that mnuFile_Click switches on, so adding or moving an
// entry means renumbering its cases. Entries 17 to 20 are empty slots for the recent files and 21
// is the separator below them; RefreshRecentFileMenu and openRecentFile count from the same 17.
constexpr std::array<FileItem, 23> kFileItems = {{
    {"&New Input Data", "Ctrl+N"},
    {"&Open Input Data", "Ctrl+O"},
    {"Return Main &Menu", nullptr},
    {"-", nullptr},
    {"Save and Calculate", "Ctrl+S"},
    {"Save As and Calculate", nullptr},
    {"Calculate Only", nullptr},
    {"Save As NIF...", nullptr},
    {"-", nullptr},
    {"Read Input Data Template", nullptr},
    {"Save Input Data Template", nullptr},
    {"-", nullptr},
    {"Page Setup", nullptr},
    {"Print", "Ctrl+P"},
    {"Print Preview", nullptr},
    {"Print Setup", nullptr},
    {"-", nullptr},
    {"", nullptr},
    {"", nullptr},
    {"", nullptr},
    {"", nullptr},
    {"-", nullptr},
    {"&Exit", "Ctrl+Q"},
}};

// Input-data files end in "NLF"; any other name is an old record-format file.
bool isInputDataFileName(const std::string& path)
{
    return path.size() >= 3 && platform::text::toUpperAscii(path.substr(path.size() - 3)) == "NLF";
}

// Replaces the last three characters whatever they are, so "old.C01" becomes "old.NLF". A name
// shorter than three characters is returned unchanged.
std::string withInputDataExtension(const std::string& name)
{
    return name.size() >= 3 ? name.substr(0, name.size() - 3) + "NLF" : name;
}

// Leaves a file that is already there as it is, so the user's own version survives. A copy that
// fails is passed over and start-up goes on.
void copyIfMissing(const std::string& from, const std::string& to)
{
    std::error_code error;
    if (!fs::exists(to, error))
        fs::copy_file(from, to, error);
}

} // namespace

// The layout has to come before the File menu, since buildFileMenu connects to the tabs and reads
// the current one.
frmZQtab::frmZQtab(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("frmZQtab");
    m_timer = new QTimer(this);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &frmZQtab::RunAction);
    // The member has the same name as the free function, so the call needs the namespace in front
    // of it to reach the function.
    CalculateCommand = [this](int index) { planner::CalculateCommand(*this, index); };
    buildLayout();
    buildFileMenu();
    calc::FillTruckComboHook() = [this] { FillTruckCombo(); };
}

frmZQtab::~frmZQtab()
{
    // The hook holds a pointer to this window; left in place, a later call would reach a destroyed
    // object.
    calc::FillTruckComboHook() = nullptr;
}

void frmZQtab::buildLayout()
{
    auto* toolbar = new QToolBar(this);
    addToolBar(Qt::TopToolBarArea, toolbar);
    // The handler keeps a reference to the list entry, not a copy. toolbarButtons() must therefore
    // return a list that outlives the window and is not rebuilt.
    for (const MenuItem& button : toolbarButtons())
        connect(toolbar->addAction(QString()), &QAction::triggered, this, [this, &button] { button.action(*this); });
    m_tabs = new QTabWidget(this);
    auto* productTab = new QWidget;
    auto* layout = new QVBoxLayout(productTab);
    m_rowLabel = new QLabel;
    m_grid = new QTableWidget;
    m_grid->setColumnCount(kProductColumns);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_rowLabel);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QGridLayout;
    // Matched by position with kButtonPhrases. The last button runs File menu item 5, so it passes
    // through the same cursor and error handling as the menu.
    const std::array<std::function<void()>, 8> actions = {
        [this] { ImportFromDatabase(); }, [this] { AddProduct(); },          [this] { EditProduct(); },
        [this] { DeleteProduct(); },      [this] { InputOptionsCommand(); }, [this] { ProblemNameAndCode(); },
        [this] { LoadingOptions(); },     [this] { mnuFile_Click(5); },
    };
    for (std::size_t b = 0; b < m_buttons.size(); ++b) {
        m_buttons[b] = new QPushButton;
        connect(m_buttons[b], &QPushButton::clicked, this, actions[b]);
        // Four buttons to a row: button 6 lands in row 1, column 2, counted from 0.
        buttons->addWidget(m_buttons[b], static_cast<int>(b / 4), static_cast<int>(b % 4));
    }
    layout->addLayout(buttons);
    m_tabs->addTab(productTab, QString());
    m_vehicleTab = new VehicleTab(*this);
    m_tabs->addTab(m_vehicleTab, QString());
    setCentralWidget(m_tabs);
    // The grid counts rows from 0, while the row methods of this class count from 1.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { RowClick(row + 1); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { RowDoubleClick(row + 1); });
    // The quantity and sequence cells the user types in; refilling the list is no edit.
    connect(m_grid->itemDelegate(), &QAbstractItemDelegate::commitData, this, [] { AnalysisChanged() = true; });
    connect(m_tabs, &QTabWidget::tabBarClicked, this, [this](int tab) { m_message->setText(m_tabs->tabText(tab)); });
    m_message = new QLabel;
    m_units = new QLabel;
    statusBar()->addWidget(m_message, 1);
    statusBar()->addPermanentWidget(m_units);
}

QComboBox& frmZQtab::vehicleChooser() const
{
    return m_vehicleTab->chooser();
}

QLineEdit& frmZQtab::vehicleField(int i) const
{
    return m_vehicleTab->field(i);
}

void frmZQtab::setStatusText(int panel, const QString& text)
{
    (panel == 1 ? m_message : m_units)->setText(text);
}

// The File menu goes on the bar first and the menus of mainMenus() follow, which is why bar
// positions are one higher than positions in that list. Captions given here are replaced by
// phrases later, where the menu has them.
void frmZQtab::buildFileMenu()
{
    m_fileMenu = menuBar()->addMenu("&File");
    for (std::size_t i = 0; i < kFileItems.size(); ++i) {
        // A separator takes no text: some styles print it beside the line.
        const bool separator = std::string_view(kFileItems[i].caption) == "-";
        QAction* action = m_fileMenu->addAction(separator ? QString() : QString::fromLatin1(kFileItems[i].caption));
        action->setSeparator(separator);
        if (kFileItems[i].shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(kFileItems[i].shortcut)));
        const int index = static_cast<int>(i);
        connect(action, &QAction::triggered, this, [this, index] { mnuFile_Click(index); });
        m_fileItems[i] = action;
    }
    for (const MenuBar& bar : mainMenus())
        addMenuItems(*menuBar()->addMenu(QString()), bar.items);
    menuBar()->actions().at(2)->setVisible(false); // Format: reached by its toolbar button
    // F1: the help of this window, the Help menu's Contents.
    menuBar()->actions().back()->menu()->actions().at(0)->setShortcut(QKeySequence("F1"));
    connect(m_tabs, &QTabWidget::currentChanged, this, &frmZQtab::TabActivated);
    // The signal comes only when the tab changes, so the starting state of the menu items needs a
    // direct call.
    TabActivated(m_tabs->currentIndex());
}

void frmZQtab::TabActivated(int tab)
{
    // The vehicle's colour and 3-D image items work on the vehicle tab only.
    const auto bars = menuBar()->actions();
    for (QAction* item : bars.at(kColoursBar)->menu()->actions())
        item->setEnabled(tab == 1);
    bars.at(kAddGraphicsBar)->menu()->actions().at(0)->setEnabled(tab == 1);
}

// Adds exactly one action for each item, a submenu included, and setMenuTexts relies on that to
// pair the two by position. An item with phrase 0 is a separator. The handlers refer to the items
// in place, so the list must outlive the menus.
void frmZQtab::addMenuItems(QMenu& menu, const std::vector<MenuItem>& items)
{
    for (const MenuItem& item : items) {
        if (!item.submenu.empty()) {
            addMenuItems(*menu.addMenu(QString()), item.submenu);
            continue;
        }
        QAction* action = menu.addAction(QString());
        action->setSeparator(item.phrase == 0);
        if (item.action)
            connect(action, &QAction::triggered, this, [this, &item] { item.action(*this); });
    }
}

// Must be given the list the menu was built from, since item i is paired with action i and a
// shorter menu would be read past its end. Visibility is set here as well as the text, so a call
// also brings hidden items up to date.
void frmZQtab::setMenuTexts(QMenu& menu, const std::vector<MenuItem>& items)
{
    const auto actions = menu.actions();
    for (std::size_t i = 0; i < items.size(); ++i) {
        QAction* action = actions.at(static_cast<qsizetype>(i));
        // A separator takes no text: some styles print it beside the line.
        if (!action->isSeparator())
            action->setText(QtText(ItemCaption(items[i])));
        action->setVisible(ItemVisible(items[i]));
        if (action->menu())
            setMenuTexts(*action->menu(), items[i].submenu);
    }
}

void frmZQtab::SetMenuPhrases()
{
    const auto bars = menuBar()->actions();
    bars.at(0)->setText(PhraseText(862));
    for (std::size_t b = 0; b < mainMenus().size(); ++b) {
        // The File menu takes position 0, so entry b of the list is at b + 1.
        QAction* bar = bars.at(static_cast<qsizetype>(b + 1));
        bar->setText(PhraseText(mainMenus()[b].phrase));
        setMenuTexts(*bar->menu(), mainMenus()[b].items);
    }
}

void frmZQtab::SetToolBars()
{
    // Takes the first toolbar found under the window, and buildLayout creates just one. A second
    // toolbar would need a name to look it up by.
    const auto actions = findChild<QToolBar*>()->actions();
    for (std::size_t b = 0; b < toolbarButtons().size(); ++b)
        actions.at(static_cast<qsizetype>(b))->setText(QtText(ItemCaption(toolbarButtons()[b])));
}

QAction* frmZQtab::fileItem(int index) const
{
    return m_fileItems.at(static_cast<std::size_t>(index));
}

QString frmZQtab::statusText(int panel) const
{
    return panel == 1 ? m_message->text() : m_units->text();
}

// The product buttons get their texts first, because the four buttons of the vehicle tab copy
// theirs from buttons 4 to 7.
void frmZQtab::setFormPhrases()
{
    for (std::size_t b = 0; b < m_buttons.size(); ++b)
        m_buttons[b]->setText(PhraseText(kButtonPhrases[b]));
    for (int k = 0; k < 4; ++k)
        m_vehicleTab->commandButton(k).setText(m_buttons[static_cast<std::size_t>(4 + k)]->text());
    m_tabs->setTabText(0, PhraseText(3453));
    m_tabs->setTabText(1, QtText(m_vehicleTab->SetTruckTab()));
}

// Prepares the window for its first use. The steps depend on each other: data and vehicle are read
// before the grid and the fields are filled, and the menus receive their phrases before the recent
// files are put in. Work that opens a dialog of its own is left to the timer at the end.
void frmZQtab::Form_Load()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto& layout = screenLayout();
    // Gives 640 by 480 at a scale of 1, and 960 by 720 at 1.5.
    resize(static_cast<int>(9600 / 15 * layout.ScaleX), static_cast<int>(7200 / 15 * layout.ScaleY));
    SetUnits();
    programModeFlags().ExcelDebug =
        platform::ini::getInt(pathTable().UserSettingsPath, "ZQCALC", "DebugExcelFile", 0) == 1;
    setWindowTitle(PhraseText(4535));
    const auto& paths = pathTable();
    copyIfMissing(paths.SystemFolder + "DPCan.NSF", paths.BottleShapesFolder + "Can.nsf");
    copyIfMissing(paths.SystemFolder + "DPBot.NSF", paths.BottleShapesFolder + "Bot.nsf");
    ListShapeScripts();
    ReadNifGeneral(this);
    if (!platform::text::trim(paths.UserTemplatePath).empty()) {
        if (OpenInputData(platform::text::trim(paths.UserTemplatePath))) {
            // The template supplies the contents but not the name. With the paths cleared, the
            // analysis counts as new and saving asks for a file instead of writing over the
            // template.
            pathTable().LoadFilePath.clear();
            pathTable().LoadFileName.clear();
            pathTable().LoadFileTitle.clear();
            problemTexts().Date = TodaysDate().substr(0, 10);
            WriteUserTextsToInput();
            SetUnits();
        }
    }
    readVehicleFile(false);
    copyIfMissing(paths.SystemFolder + "UsLoad.ZQP", paths.PalletLoadsFolder + "UsLoad.ZQP");
    Fillspreadsheet();
    GetLoadingObj();
    ReadProductDbPath();
    SetMenuPhrases();
    SetToolBars();
    RefreshRecentFileMenu();
    setFormPhrases();
    m_vehicleTab->SetTruckTabPhrases();
    // The default vehicle is for a start without a file. With an opened file or in batch mode it
    // would replace the vehicle that came with the data.
    if (platform::text::trim(paths.LoadFilePath).empty() && !paths.NifMode)
        m_vehicleTab->FillDefaultTruck();
    // Fills the fields from whichever vehicle the steps above left in place.
    TruckRest_Fields();
    if (!platform::text::trim(paths.LoadFilePath).empty())
        setWindowTitle(QString::fromStdString(platform::text::toLowerAscii(paths.LoadFilePath)));
    QApplication::processEvents();
    platform::ini::writeString(paths.UserSettingsPath, "zqFront", "ProgramLoaded", "0");
    QApplication::restoreOverrideCursor();
    QApplication::processEvents();
    if (paths.ImportKpf)
        MacroKPF(*this);
    // For an import the timer starts only when ActionTimer is 2; either of the other two flags
    // starts it whatever the number. RunAction then picks the action by ActionTimer, and does
    // nothing for a number it has no case for.
    if ((paths.ImportKpf && ActionTimer == 2) || programModeFlags().MissingVehicle || programModeFlags().BatchRefused)
        StartActionTimer();
}

void frmZQtab::ListShapeScripts()
{
    calc::ListShapeScripts();
    std::size_t scripts = 0;
    for (const auto& list : calc::shapeScriptLists())
        scripts += list.size();
    // The list is three entries longer than the number of scripts, so 10 scripts give 13 entries.
    // The same 3 is passed to the fill call below, and the two must be changed together.
    calc::ProductTypeList().assign(scripts + 3, {});
    calc::FillShapeProductTypes(3, false);
    calc::LoadPrimaryPackTypes();
}

// Leaves the current vehicle record alone when no vehicle file is named or EnsureVehicleFile
// refuses it. A record that cannot be read is reported, but the method goes on, and in batch mode
// the restrictions are still read.
void frmZQtab::readVehicleFile(bool keepHeight)
{
    std::string name = platform::text::trim(currentFileNames().VehicleFile);
    if (name.empty())
        return;
    if (!calc::EnsureVehicleFile(name))
        return;
    // Stored back because EnsureVehicleFile works on the local copy of the name and may have
    // changed it.
    currentFileNames().VehicleFile = name;
    if (const auto path = calc::FindVehicleFile(name)) {
        if (const auto outcome = calc::ReadTruckRecord(*path, keepHeight); !outcome.read())
            BeepMsgBox(outcome.error, MB_OK, MB_ICONCRITICAL, GetPhrase(3725));
    }
    if (pathTable().NifMode)
        ReadTruckRestrictions();
}

void frmZQtab::FillTruckCombo()
{
    m_vehicleTab->FillTruckCombo();
}

// The chooser is filled before the fields, so the list of vehicles is there when the fields are
// set.
void frmZQtab::TruckRest_Fields()
{
    m_vehicleTab->FillTruckCombo();
    m_vehicleTab->TruckRest_Fields();
}

// Starting a timer that is already running begins its 100 milliseconds again, so two quick
// requests lead to one action, the one ActionTimer names when it fires.
void frmZQtab::StartActionTimer()
{
    m_timer->start();
}

void frmZQtab::RunAction()
{
    // The timer repeats by nature. Stopped first, it fires once for each start; otherwise it would
    // fire again while a dialog opened below is still up.
    m_timer->stop();
    switch (ActionTimer) {
    case 1: EditProduct(); break;
    case 2: OpenProductDatabase(*this); break;
    case 3: // the batch route's end: no user to ask
        AnalysisChanged() = false;
        CloseInputData();
        pathTable().ResultsFlag = true;
        if (UnloadProgram)
            UnloadProgram();
        return;
    default: break;
    }
    QApplication::processEvents();
}

// Any value other than zero counts as 1. The flag is handed to the program and the vehicle tab
// together, and the status panel, image scale and load properties follow from it.
// InputOptionsCommand relies on the vehicle tab's flag staying at the old units until this runs.
void frmZQtab::SetUnits()
{
    const int16_t units = pathTable().Units != 0 ? 1 : 0;
    SetProgramUnits(units);
    calc::TruckTabUnits() = units;
    m_units->setText(PhraseText(units ? 37 : 36));
    StoreImageScale(0);
    WriteLoadProperties();
}

// Sets up headings, column widths and the number of rows, but puts nothing in the cells. Callers
// follow it with GetLoadingObj.
void frmZQtab::Fillspreadsheet()
{
    m_grid->setUpdatesEnabled(false);
    m_grid->setColumnCount(kProductColumns);
    m_grid->setRowCount(ProductCount());
    const QFontMetrics metrics(m_grid->font());
    // A scale of zero would shrink the columns to nothing, so 1 is used in its place.
    const double scaleX = screenLayout().ScaleX > 0 ? screenLayout().ScaleX : 1.0;
    for (int c = 0; c < kProductColumns; ++c) {
        m_grid->setHorizontalHeaderItem(c, new QTableWidgetItem(QtText(ProductColumnHeader(c))));
        // The width is measured on a run of the letter W: a column with a sampleWs of 8 is as wide
        // as eight of them in the grid's font, times the screen scale.
        const int sample =
            metrics.horizontalAdvance(QString(productColumns()[static_cast<std::size_t>(c)].sampleWs, 'W'));
        m_grid->setColumnWidth(c, static_cast<int>(sample * scaleX));
    }
    m_grid->setColumnHidden(16, !programModeFlags().ShowDescriptions);
    m_grid->verticalHeader()->hide();
    m_grid->setUpdatesEnabled(true);
}

// The index counts from 0. The grid takes ownership of each new item and deletes the one it
// replaces, so pointers to items do not survive a refill.
void frmZQtab::fillRow(int i)
{
    const auto texts = ProductRowTexts(i);
    for (int c = 0; c < kProductColumns; ++c) {
        auto* item = new QTableWidgetItem(QtText(texts[static_cast<std::size_t>(c)]));
        // Only quantity and sequence can be typed in. These are the two columns that
        // Product_Values reads back.
        if (c != 9 && c != 10)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(i, c, item);
    }
    const auto colour = static_cast<uint32_t>(shapeRecord(i).Colour);
    // Has to follow the loop, which creates the item that is coloured here.
    m_grid->item(i, 2)->setBackground(common::QtColour(colour));
}

// Rebuilds the rows from the product records and selects the first one. Typed figures that are to
// survive must be in the records before the call, and callers that want another row selected must
// do it afterwards.
void frmZQtab::GetLoadingObj()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_grid->setUpdatesEnabled(false);
    m_grid->setRowCount(ProductCount());
    for (int i = 0; i < ProductCount(); ++i)
        fillRow(i);
    if (ProductCount() > 0)
        RowClick(1);
    m_grid->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

void frmZQtab::UpdateSpread()
{
    GetLoadingObj();
    if (m_grid->isEnabled())
        m_grid->setFocus();
    // A product that was just added is the last row. GetLoadingObj has selected the first, so this
    // has to come after it.
    selectRow(m_grid->rowCount());
}

// Counts from 1, and gives 0 when no cell is current, because the grid then reports -1.
int frmZQtab::currentRow() const
{
    return m_grid->currentRow() + 1;
}

// Takes a row counted from 1 and ignores one outside the grid. Moving the current cell makes a
// selection of its own, so that is cleared before the wanted range is set.
void frmZQtab::selectRow(int row)
{
    if (row < 1 || row > m_grid->rowCount())
        return;
    m_grid->setCurrentCell(row - 1, 0);
    m_grid->clearSelection();
    m_grid->setRangeSelected(QTableWidgetSelectionRange(row - 1, 0, row - 1, 1), true);
    refreshRowLabel();
}

void frmZQtab::refreshRowLabel()
{
    m_rowLabel->setText(QString::number(currentRow()) + " " + PhraseText(1024) + " " + QString::number(m_grid->rowCount()));
}

void frmZQtab::RowClick(int row)
{
    if (row >= 1)
        selectRow(row);
}

void frmZQtab::RowDoubleClick(int row)
{
    if (row < 1)
        return;
    selectRow(row);
    // The dialog is opened by the timer and not from within the click, so the grid can finish
    // handling the double click first.
    ActionTimer = 1;
    StartActionTimer();
}

// Raises the product count and prepares the new record before the dialog opens, since the dialog
// works on the product that CurrentProductIndex() names.
void frmZQtab::AddProduct()
{
    if (ProductCount() >= kMaxProducts) {
        BeepMsgBox(GetPhrase(1990), MB_OK, MB_ICONINFORMATION, GetPhrase(2644));
        return;
    }
    // While nothing has been entered, the one row present is an empty place and is used for the
    // first product. Otherwise, with four products, the count becomes 5 and the new index 4.
    const int count = NoProductsEntered() ? 1 : ProductCount() + 1;
    SetProductCount(count);
    CurrentProductIndex() = static_cast<int16_t>(count - 1);
    InitNewProduct();
    UseModelData = false;
    showProductDialog(*this, 1, 1);
    // UseModelData was cleared before the dialog, so a set flag comes from this run. The "or"
    // keeps a change made earlier marked even when this dialog changes nothing.
    AnalysisChanged() = AnalysisChanged() || UseModelData;
    if (UseModelData)
        UpdateSpread();
    else if (m_grid->isEnabled())
        m_grid->setFocus();
    m_tabs->setCurrentIndex(0);
    refreshRowLabel();
}

// Edits the current product, or the first when no row is current. With nothing entered yet it
// prepares a new product and opens the dialog in mode 1, the mode AddProduct uses.
void frmZQtab::EditProduct()
{
    QApplication::processEvents();
    CurrentProductIndex() = static_cast<int16_t>(std::max(0, currentRow() - 1));
    int uMode = 2;
    if (NoProductsEntered()) {
        InitNewProduct();
        uMode = 1;
    }
    UseModelData = false;
    showProductDialog(*this, uMode, 1);
    AnalysisChanged() = AnalysisChanged() || UseModelData;
    if (UseModelData) {
        Fillspreadsheet();
        GetLoadingObj();
    }
    m_tabs->setCurrentIndex(0);
    QApplication::processEvents();
    // The row is selected again because refilling the grid moves the selection to the first row.
    // The test allows for a grid with fewer rows than the index expects.
    if (m_grid->rowCount() >= CurrentProductIndex() + 1) {
        if (m_grid->isEnabled())
            m_grid->setFocus();
        selectRow(CurrentProductIndex() + 1);
    }
}

void frmZQtab::DeleteProduct()
{
    const int row = currentRow();
    if (row <= 0) {
        if (m_grid->rowCount() > 0)
            BeepMsgBox(GetPhrase(7020), MB_OK, MB_ICONINFORMATION, GetPhrase(7021));
        return;
    }
    // No is the default button, so pressing Enter by habit deletes nothing.
    if (BeepMsgBox(GetPhrase(3344), MB_YESNO | MB_DEFBUTTON2, MB_ICONQUESTION, GetPhrase(7021)) != IDYES)
        return;
    AnalysisChanged() = true;
    auto& records = loadrecords::loadRecords();
    // The last product is not taken away but replaced by an empty one numbered 1. The arrays and
    // the grid always keep one entry, which the other methods count on when they use index 0.
    if (m_grid->rowCount() < 2) {
        ResizeProductArrays(1);
        productRecord(0).setInteger(loadrecords::ProductRecord::kNumber, 1);
        GetLoadingObj();
        DeleteProductModel(1, true);
        return;
    }
    // Moves the products behind the deleted one down a place together with their rules and shapes,
    // while each place keeps its own number. Deleting row 2 of 4 copies the third product to the
    // second place and the fourth to the third.
    for (int i = row - 1; i <= ProductCount() - 2; ++i) {
        const auto u = static_cast<std::size_t>(i);
        const int16_t number = records.products[u].integer(loadrecords::ProductRecord::kNumber);
        records.products[u] = records.products[u + 1];
        records.products[u].setInteger(loadrecords::ProductRecord::kNumber, number);
        records.rules[u] = records.rules[u + 1];
        records.shapes[u] = records.shapes[u + 1];
    }
    DeleteProductModel(row, true);
    // The models count from 1 and follow the same shift. Going upwards, each move lands on a place
    // that has just been freed: with row 2 of 4 deleted, 3 goes to 2 and then 4 to 3.
    for (int i = row; i <= ProductCount() - 1; ++i)
        MoveProductModel(i + 1, i);
    // Reduced last, because both loops above run to the old count.
    SetProductCount(ProductCount() - 1);
    GetLoadingObj();
}

void frmZQtab::ImportFromDatabase()
{
    if (ProductCount() >= kMaxProducts) {
        BeepMsgBox(GetPhrase(1990), MB_OK, MB_ICONINFORMATION, GetPhrase(2644));
        return;
    }
    if (!ChooseProductDatabase(*this))
        return;
    UseModelData = false;
    ShowDatabasePicker(*this);
    AnalysisChanged() = AnalysisChanged() || UseModelData;
    if (UseModelData)
        UpdateSpread();
    // Runs whether or not a product was taken over, but not when choosing the database was
    // cancelled.
    ReadProductDbPath();
}

void frmZQtab::InputOptionsCommand()
{
    frmInputOptions dialog(this);
    dialog.ICalledBy = 0;
    runModal(dialog);
    AnalysisChanged() = AnalysisChanged() || dialog.result() == QDialog::Accepted;
    // The vehicle tab still has the old units here, so a difference means the dialog changed them.
    // The typed values are stored, converted and shown again before SetUnits moves the flag on;
    // the other way round, the change could no longer be seen and the figures would keep their old
    // scale.
    if ((pathTable().Units != 0 ? 1 : 0) != calc::TruckTabUnits()) {
        m_vehicleTab->SaveInputDataTruck();
        m_vehicleTab->ConvertUnits();
        m_vehicleTab->SetInputDataTruck();
    }
    if (pathTable().Units != programUnits().Flag)
        SetUnits();
    Fillspreadsheet();
    GetLoadingObj();
    m_tabs->setCurrentIndex(0);
}

void frmZQtab::ProblemNameAndCode()
{
    frmprobdef dialog(this);
    runModal(dialog);
    AnalysisChanged() = AnalysisChanged() || dialog.result() == QDialog::Accepted;
    QApplication::processEvents();
}

void frmZQtab::LoadingOptions()
{
    // An analysis without options gets the defaults first, so the dialog has something to show.
    if (platform::text::trim(loadrecords::loadRecords().input.wizardOptions()).empty())
        SetDefaultWizardOptions();
    calc::frmWizOptions dialog(this);
    runModal(dialog);
    AnalysisChanged() = AnalysisChanged() || dialog.result() == QDialog::Accepted;
}

// The wait cursor is pushed once here and popped once on the way out, so a branch that lifts it
// for a dialog must push it again. Exceptions from any command end here as a message, which lets
// the commands throw instead of reporting failures themselves.
void frmZQtab::mnuFile_Click(int index)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        switch (index) {
        case 0:
            if (MayDropAnalysis())
                fileNew();
            break;
        case 1:
            if (MayDropAnalysis())
                openInputCommand();
            break;
        case 2: exitProgram(false); break;
        case 3:
        // The separators have positions of their own and do nothing.
        case 8:
        case 11:
        case 16:
        case 21: break;
        case 4:
        case 5:
        case 6:
        case 7:
            QApplication::processEvents();
            if (CalculateCommand)
                CalculateCommand(index);
            QApplication::processEvents();
            break;
        case 9:
            if (MayDropAnalysis())
                fileOpenDefault();
            break;
        case 10: saveInputTemplate(); break;
        case 12:
            // The dialog is the user's to work in, not a wait.
            QApplication::restoreOverrideCursor();
            reports::ShowSettingsCommand(this, 3);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            break;
        case 13:
        case 14:
            QApplication::restoreOverrideCursor();
            showInputDataReport(*this, index == 13); // 13 prints, 14 previews
            QApplication::setOverrideCursor(Qt::WaitCursor);
            break;
        case 15: ShowPrinterDialog(this, 1); break;
        case 17:
        case 18:
        case 19:
        case 20:
            if (MayDropAnalysis())
                openRecentFile(index);
            break;
        case 22: exitProgram(true); break;
        default: QApplication::beep(); break;
        }
    } catch (const std::exception& error) {
        QApplication::restoreOverrideCursor();
        // A calculation switches the frame off while it runs. If it fails halfway, this gives the
        // window back to the user.
        setEnabled(true);
        ShowRunTimeError(1, error.what());
        return;
    }
    QApplication::restoreOverrideCursor();
}

// True is the Exit item, which closes the input data and sets ResultsFlag before unloading. False
// is the return to the main menu, which only unloads. Nothing is closed if the user cancels or the
// save fails.
void frmZQtab::exitProgram(bool exitFlag)
{
    if (!MayDropAnalysis())
        return;
    AnalysisChanged() = false; // answered: the frame's close asks no more
    if (exitFlag) {
        CloseInputData();
        pathTable().ResultsFlag = true;
    }
    if (UnloadProgram)
        UnloadProgram();
}

// Returns true when the caller may replace the analysis: nothing has changed, a batch run has no
// user to ask, the answer is No, or it is Yes and the save succeeds. Cancel and a failed save both
// return false, so the work stays open.
bool frmZQtab::MayDropAnalysis()
{
    if (!AnalysisChanged() || pathTable().NifMode)
        return true;
    // The menu handler has set the wait cursor. The arrow is laid over it for the question and
    // taken off again, which brings the wait cursor back.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer =
        BeepMsgBox(GetPhrase(9610) + "\r\n" + GetPhrase(9611), MB_YESNOCANCEL, MB_ICONQUESTION, GetPhrase(2643));
    QApplication::restoreOverrideCursor();
    if (answer == IDNO)
        return true;
    return answer == IDYES && SaveAnalysis();
}

// Saves without calculating and without the checks of SaveCheck, so unfinished work can be kept.
// The input goes into the working file first, and its bytes are then written to the user's file.
// False means that the dialog was cancelled or a failure has been shown.
bool frmZQtab::SaveAnalysis()
{
    auto& paths = pathTable();
    if (platform::text::trim(paths.LoadFilePath).empty() && !ShowInputFileDialog(this))
        return false;
    paths.LoadFilePath = InputDataFileName(paths.LoadFilePath);
    std::string error;
    try {
        VehicleFieldsToRecord(*this);
        // Under the fixed wizard Product_Values would put 32000 in the first quantity. A plain
        // save skips it and leaves the stored quantity alone.
        if (programModeFlags().WizardType != calc::FixedOptionsWizard)
            Product_Values(*this);
        SaveTabCaptions(*this);
        SaveInputData();
        const auto bytes = platform::files::readAll(WorkingFilePath());
        if (!bytes)
            error = WorkingFilePath() + ": cannot be read";
        else if (!platform::files::writeAtomic(paths.LoadFilePath, *bytes, &error) && error.empty())
            error = "cannot be written";
    } catch (const std::exception& failure) {
        // A quantity that is not a whole number throws from Product_Values and arrives here, so it
        // is shown as the reason the save failed.
        error = failure.what();
    }
    if (!error.empty()) {
        BeepMsgBox(GetPhrase(9612) + "\r\n" + paths.LoadFilePath + "\r\n" + error, MB_OK, MB_ICONCRITICAL,
                   GetPhrase(2643));
        return false;
    }
    // Cleared only after the file has been written; on the failure paths above the work still
    // counts as unsaved.
    AnalysisChanged() = false;
    PushRecentFile(paths.LoadFilePath);
    RefreshRecentFileMenu();
    setWindowTitle(QString::fromStdString(platform::text::toLowerAscii(paths.LoadFilePath)));
    return true;
}

void frmZQtab::fileNew()
{
    pathTable().LoadFilePath.clear();
    pathTable().LoadFileName.clear();
    pathTable().LoadFileTitle.clear();
    m_message->clear();
    // The new analysis has no file: the caption says so, and Save will ask for a name.
    setWindowTitle(PhraseText(4535));
    NewInputData();
    ResetInputRecords();
    GetLoadingObj();
    TruckRest_Fields();
    // Set after TruckRest_Fields, which fills the fields and would otherwise have the last word.
    vehicleField(4).setText("0.0000");
    vehicleField(5).setText("0.0000");
}

// The steps shared by the ways of opening a file. The count is at least 1, so the grid has a row
// even for a file without products. Callers refill the grid and the vehicle fields afterwards,
// once count, units and vehicle are in place.
void frmZQtab::afterOpen()
{
    ProductCount() = std::max<int16_t>(1, loadrecords::loadRecords().input.productCount());
    setWindowTitle(QString::fromStdString(pathTable().LoadFilePath));
    SetUnits();
    readVehicleFile(true);
}

void frmZQtab::openInputCommand()
{
    // An input-data file that does not open brings the dialog back for another choice. Cancelling,
    // a successful open and an old-format file, opened or not, all leave the loop.
    for (;;) {
        auto& params = fileDialogParams();
        params.DialogTitle = GetPhrase(68);
        params.Filter = GetPhrase(6725) + "|*.NLF|" + GetPhrase(3427) + "|*.C01";
        params.FilterIndex = 1;
        params.InitDir = pathTable().PrivateFolder;
        params.FileName.clear();
        params.Flags = OFN_FILEMUSTEXIST | 0x4 | 0x200000;
        params.Mode = 2;
        const bool nothingChosen = ShowFileDialog(this);
        // Comes before the test for a cancel, so the directory is set back in both cases.
        SetCurrentDirToApp();
        if (nothingChosen)
            return;
        const std::string path = params.FullPath;
        if (!isInputDataFileName(path)) {
            if (openOldInputFile(path))
                afterOldOpen();
            return;
        }
        if (!OpenInputData(path))
            continue;
        afterOpen();
        PushRecentFile(pathTable().LoadFilePath);
        RefreshRecentFileMenu();
        GetLoadingObj();
        TruckRest_Fields();
        m_tabs->setCurrentIndex(0);
        return;
    }
}

// Starts from an empty analysis, so nothing from the earlier one mixes with what the old file
// holds. A failed read therefore leaves an empty analysis with no file name, and callers have to
// ask about unsaved work beforehand.
bool frmZQtab::openOldInputFile(const std::string& path)
{
    NewInputData();
    ResetInputRecords();
    if (!ReadLoadFile2(path)) {
        pathTable().LoadFilePath.clear();
        pathTable().LoadFileName.clear();
        pathTable().LoadFileTitle.clear();
        return false;
    }
    // Saved again, the analysis becomes an input-data file of the same name.
    auto& paths = pathTable();
    const std::string name = FileNamePart(path);
    // Cuts off the dot and a three-letter extension, so "old.C01" gives the title "old". A name of
    // four characters or fewer gives an empty title.
    paths.LoadFileTitle = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
    paths.LoadFileName = withInputDataExtension(name);
    paths.LoadFilePath = withInputDataExtension(path);
    return true;
}

// Reads from loadFile but takes its names from source, overwriting those openOldInputFile has just
// set. False means the user kept the current analysis or the file could not be read.
bool frmZQtab::OpenImportedInputFile(const std::string& loadFile, const std::string& source)
{
    if (!MayDropAnalysis())
        return false;
    if (!openOldInputFile(loadFile))
        return false;
    // Saved, the analysis goes beside the imported file, not into the temporary folder.
    auto& paths = pathTable();
    const std::string name = FileNamePart(source);
    paths.LoadFileTitle = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
    paths.LoadFileName = withInputDataExtension(name);
    paths.LoadFilePath = withInputDataExtension(source);
    afterOldOpen();
    // Comes after afterOldOpen, which puts the full path in the title.
    setWindowTitle(QString::fromStdString(name));
    return true;
}

// The rest of an open without the recent files: an old file stays off that list.
void frmZQtab::afterOldOpen()
{
    afterOpen();
    RefreshRecentFileMenu();
    GetLoadingObj();
    TruckRest_Fields();
    m_tabs->setCurrentIndex(0);
}

// Opens the user's template as a new analysis with today's date. PrepareUserTemplate has to leave
// the template's path in LoadFilePath, because that is what is opened next.
void frmZQtab::fileOpenDefault()
{
    if (!PrepareUserTemplate())
        return;
    if (!OpenInputData(pathTable().LoadFilePath))
        return;
    problemTexts().Date = TodaysDate().substr(0, 10);
    pathTable().LoadFilePath.clear();
    pathTable().LoadFileName.clear();
    pathTable().LoadFileTitle.clear();
    afterOpen();
    GetLoadingObj();
    TruckRest_Fields();
    // afterOpen has just set the title from the cleared path, so the program's caption is put back
    // here.
    setWindowTitle(PhraseText(4535));
    m_tabs->setCurrentIndex(0);
}

// Runs no checks, so an unfinished analysis can serve as a template.
void frmZQtab::saveInputTemplate()
{
    VehicleFieldsToRecord(*this);
    SaveInputDataAs(UserTemplateFile());
}

// False means the user has already seen a message or the open itself reported failure. Exceptions
// are turned into a message here, so callers only need the result. The steps of afterOpen are left
// to the caller.
bool frmZQtab::openInputFileByName(const std::string& path)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        BeepMsgBox(GetPhrase(3438), MB_OK, MB_ICONINFORMATION, GetPhrase(3440));
        return false;
    }
    try {
        return isInputDataFileName(path) ? OpenInputData(path) : openOldInputFile(path);
    } catch (const std::exception& failure) {
        constexpr int kPathFileAccessError = 75;
        BeepMsgBox(GetPhrase(3439) + " " + std::to_string(kPathFileAccessError) + ".\r\n" + failure.what(), MB_OK,
                   MB_ICONCRITICAL, GetPhrase(3440));
        return false;
    }
}

void frmZQtab::openRecentFile(int index)
{
    // Read afresh, so the slot is looked up in the list as it is stored now. Index 17 is slot 0
    // and 20 is slot 3.
    LoadRecentFiles();
    const std::string path = recentFiles()[static_cast<std::size_t>(index - 17)];
    if (path.empty() || !openInputFileByName(path))
        return;
    afterOpen();
    PushRecentFile(pathTable().LoadFilePath);
    RefreshRecentFileMenu();
    GetLoadingObj();
    TruckRest_Fields();
    setWindowTitle(QString::fromStdString(platform::text::toLowerAscii(pathTable().LoadFilePath)));
    m_tabs->setCurrentIndex(0);
}

// Hides the slots that hold no file, and with all four empty the separator goes too, so two lines
// never stand together above Exit. Call it after PushRecentFile, or the menu keeps showing the old
// order.
void frmZQtab::RefreshRecentFileMenu()
{
    LoadRecentFiles();
    bool any = false;
    for (int slot = 0; slot < 4; ++slot) {
        QAction* item = fileItem(17 + slot);
        const bool used = !recentFiles()[static_cast<std::size_t>(slot)].empty();
        item->setVisible(used);
        if (used)
            item->setText(QString::fromStdString(RecentFileMenuLabel(slot)));
        any = any || used;
    }
    fileItem(21)->setVisible(any);
}

} // namespace planner
