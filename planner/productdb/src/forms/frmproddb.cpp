/*
 * Shows the products of the current database in a sortable grid and runs the commands on them,
 * from editing and searching to exchange with the analysis and with KPF files. rdProduct holds
 * either the whole Products table or a search result; after a change the record count is renewed
 * first and the grid is then refilled by Fillspreadsheet. Sorting rearranges the grid alone, so a
 * row is tied to its record by the identifier column and not by position. Form_Load must succeed
 * before the window is shown, and File menu commands run inside fileCommand, which cleans up after
 * a failure.
 */
#include "productdb/frmproddb.h"

#include "productdb/analysisproducts.h"
#include "productdb/frmduplicates.h"
#include "productdb/frmimport.h"
#include "productdb/frmolddb.h"
#include "productdb/frmsearchzq.h"
#include "productdb/kpffile.h"
#include "productdb/location.h"
#include "productdb/productdatabase.h"
#include "productdb/productlist.h"
#include "productdb/rptproductsdatabase.h"
#include "productdb/schema.h"

#include "planner/frmzqtab.h"
#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/layeredproducts.h"
#include "planner/mainform.h"
#include "planner/optiondialogs.h"
#include "planner/productdelete.h"
#include "planner/productforms.h"
#include "planner/productmodels.h"

#include "products/frmaddproduct.h"

#include "calc/vehiclemodel.h"
#include "calc/wizardoptions.h"

#include "common/formplacement.h"
#include "common/frmabout.h"
#include "common/help.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/printer.h"
#include "common/qttext.h"
#include "common/screenmode.h"
#include "common/waitcursor.h"

#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/placement.h"
#include "platform/spreadgrid.h"
#include "platform/text.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace productdb {

using common::GetPhrase;
using common::QtText;

namespace {

constexpr int kWindowWidthTwips = 9600;
constexpr int kWindowHeightTwips = 7200;

// Lets the grid and the dialogs repaint without taking the user's next click.
void yield()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The style packs two values: the low four bits go to the button argument and the next four to the
// icon argument. A style of 64 is passed on as 0 and 64, and 16 as 0 and 16.
void message(int phrase, int style, int title = 1618)
{
    common::BeepMsgBox(GetPhrase(phrase), style & 0x0f, style & 0xf0, GetPhrase(title));
}

QString menuText(int phrase)
{
    return QtText(GetPhrase(phrase));
}

} // namespace

// One instance for the whole program, created at the first call. A hook may be empty, so it is
// tested before it is called.
ProductDbWindowHooks& productDbWindowHooks()
{
    static ProductDbWindowHooks hooks;
    return hooks;
}

frmProdDB::frmProdDB(planner::MainForm* main, QWidget* parent)
    : QMainWindow(parent), m_main(main), m_grid(new platform::ui::SpreadGrid), m_units(new QLabel),
      m_timer(new QTimer(this))
{
    setObjectName("frmProdDB");
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    // Phrases and actions are paired by index with m_buttons, so the two arrays have to be changed
    // together. Index 5 closes the window and also receives the Escape shortcut below.
    const std::array<int, 6> phrases{573, 4104, 575, 3136, 7024, 855};
    const std::array<std::function<void()>, 6> actions{
        [this] { AddClick(); },   [this] { EditClick(); },   [this] { DeleteClick(); },
        [this] { SelectAll(); },  [this] { SearchClick(); }, [this] { close(); },
    };
    for (std::size_t b = 0; b < m_buttons.size(); ++b) {
        m_buttons[b] = new QPushButton(platform::text::trim(GetPhrase(phrases[b])).empty()
                                           ? QString()
                                           : QtText(GetPhrase(phrases[b])).remove('&'));
        connect(m_buttons[b], &QPushButton::clicked, this, actions[b]);
        buttons->addWidget(m_buttons[b]);
    }
    m_buttons[5]->setShortcut(Qt::Key_Escape);
    layout->addLayout(buttons);
    setCentralWidget(central);
    statusBar()->addWidget(new QLabel(QtText("Select Preferred Dimensions")), 1);
    statusBar()->addPermanentWidget(m_units);
    m_timer->setSingleShot(true);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, [this] { TimerDatabase_Timer(); });
    connect(m_grid, &platform::ui::SpreadGrid::headingClicked, this, [this](int column) { HeadingClick(column); });
    // m_row counts from 1 and 0 means that no row is chosen, so a click on the grid's first row
    // stores 1.
    connect(m_grid, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { RowClick(i.row() + 1); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { RowDoubleClick(); });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int) { RowDoubleClick(); });
    buildMenus();
}

frmProdDB::~frmProdDB() = default;

void frmProdDB::buildMenus()
{
    buildFileMenu();
    buildOptionsMenu();
    buildLayoutMenu();
    buildHelpMenu();
}

// File: items 5-7 are submenus (KPF export and import, the KCF import), each of
// two entries.
void frmProdDB::buildFileMenu()
{
    QMenu* file = menuBar()->addMenu(menuText(5));
    // The index in this array is the command number that mnuFile_Click switches on, and 0 makes a
    // separator. Inserting an entry shifts the numbers behind it, including the submenu range 5 to
    // 7 and the shortcut on 13.
    const std::array<int, 18> filePhrases{3409, 3334, 0, 3335, 3336, 3337, 3455, 4349, 0,
                                          3543, 0,    7019, 0, 2290, 2202, 2203, 0,    865};
    for (int item = 0; item < 18; ++item) {
        const int phrase = filePhrases[static_cast<std::size_t>(item)];
        if (!phrase) {
            m_fileItems[static_cast<std::size_t>(item)] = file->addSeparator();
            continue;
        }
        if (item >= 5 && item <= 7) {
            QMenu* sub = file->addMenu(menuText(phrase));
            m_fileItems[static_cast<std::size_t>(item)] = sub->menuAction();
            const bool kpfExport = item == 5;
            const QString first = kpfExport ? QString("Entire Database") : menuText(3269);
            const QString second = kpfExport ? QString("Current Recordset") : menuText(3270);
            for (const bool firstItem : {true, false})
                connect(sub->addAction(firstItem ? first : second), &QAction::triggered, this, [this, item, firstItem] {
                    fileCommand([this, item, firstItem] {
                        // The remaining item, 7, goes to the KCF hook and does nothing when no
                        // hook is installed.
                        if (item == 5)
                            ExportKpfClick(firstItem);
                        else if (item == 6)
                            ImportKpfClick(firstItem);
                        else if (productDbWindowHooks().importKcf)
                            productDbWindowHooks().importKcf(*this, firstItem);
                    });
                });
            continue;
        }
        QAction* action = file->addAction(menuText(phrase));
        if (item == 13)
            action->setShortcut(QKeySequence("Ctrl+P"));
        connect(action, &QAction::triggered, this, [this, item] { mnuFile_Click(item); });
        m_fileItems[static_cast<std::size_t>(item)] = action;
    }
}

void frmProdDB::buildOptionsMenu()
{
    QMenu* options = menuBar()->addMenu(menuText(4412));
    QMenu* sortBy = options->addMenu(menuText(3339));
    // The index of a pair is the sort item that is written to the settings, so changing the order
    // would change the meaning of a stored choice. A second phrase of 0 leaves the caption with
    // one phrase.
    const std::array<std::pair<int, int>, 6> sortPhrases{{{3340, 0}, {4965, 7220}, {3316, 0}, {3341, 0}, {5130, 0}, {2674, 0}}};
    for (int item = 0; item < kSortItems; ++item) {
        const auto [first, second] = sortPhrases[static_cast<std::size_t>(item)];
        const std::string text = GetPhrase(first) + (second ? " " + GetPhrase(second) : std::string());
        QAction* action = sortBy->addAction(QtText(text));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, item] {
            common::WaitCursor wait;
            ProccessSortBy(item);
        });
        m_sortItems[static_cast<std::size_t>(item)] = action;
    }
    QMenu* order = options->addMenu(menuText(1391));
    for (int i = 0; i < 2; ++i) {
        QAction* action = order->addAction(menuText(i == 0 ? 6896 : 6897));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, i] { SortOrderClick(i == 0); });
        m_orderItems[static_cast<std::size_t>(i)] = action;
    }
    connect(options->addAction(menuText(712)), &QAction::triggered, this, [this] { SearchClick(); });
    connect(options->addAction(menuText(3343)), &QAction::triggered, this, [this] { ShowAllRecords(); });
    connect(options->addAction(menuText(3136)), &QAction::triggered, this, [this] { SelectAll(); });
    connect(options->addAction(menuText(3272)), &QAction::triggered, this, [this] { UnSelectAll(); });
    m_showDescriptions = options->addAction("Show Descriptions");
    m_showDescriptions->setCheckable(true);
    // The action stays out of sight but is still created and connected, so ShowDescriptionsClick
    // can rely on the pointer.
    m_showDescriptions->setVisible(false);
    connect(m_showDescriptions, &QAction::triggered, this, [this] { ShowDescriptionsClick(); });
}

void frmProdDB::buildLayoutMenu()
{
    QMenu* layoutMenu = menuBar()->addMenu(menuText(2168));
    for (int16_t l = 1; l <= 2; ++l) {
        QAction* action = layoutMenu->addAction(QtText(GetPhrase(3617) + " " + std::to_string(l)));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, action, l] {
            // Qt has flipped the mark before triggered arrives. Flipping it back lets LayoutClick
            // see the state from before the click, where a set mark means that this layout is
            // already shown.
            action->setChecked(!action->isChecked()); // the window decides the mark
            LayoutClick(l);
        });
        m_layoutItems[static_cast<std::size_t>(l - 1)] = action;
    }
}

void frmProdDB::buildHelpMenu()
{
    QMenu* help = menuBar()->addMenu(menuText(4223));
    const std::array<int, 7> helpPhrases{20, 38, 19, 159, 5383, 0, 4419};
    for (int item = 0; item < 7; ++item) {
        const int phrase = helpPhrases[static_cast<std::size_t>(item)];
        QAction* action = phrase ? help->addAction(menuText(phrase)) : help->addSeparator();
        // The hidden item keeps its place so that the numbers used by mnuHelp_Click do not shift.
        if (item == 2)
            action->setVisible(false);
        if (phrase)
            connect(action, &QAction::triggered, this, [this, item] { mnuHelp_Click(item); });
        m_helpItems[static_cast<std::size_t>(item)] = action;
    }
}

// A false result leaves the window unusable, and the caller deletes it. The order of the steps
// counts: the table is opened, then counted, then shown, because Fillspreadsheet shows no rows
// while iNumRecords is 0.
bool frmProdDB::Form_Load()
{
    common::WaitCursor wait;
    const auto scale = common::FormScale();
    resize(platform::ui::twipsToPixels(kWindowWidthTwips, scale.x),
           platform::ui::twipsToPixels(kWindowHeightTwips, scale.y));
    common::CentreOnScreen(this);
    SetUnits();
    if (!OpenProductDatabase(m_database, CurrentProductDatabasePath()))
        return false;
    if (platform::db::Error e = m_database.openTable("Products", &kProductsTable, rdProduct)) {
        common::ShowRunTimeError(e.code, e.text);
        return false;
    }
    ReadNoProducts();
    SetCaption();
    Fillspreadsheet();
    if (common::ModeFillsScreen(common::screenLayout(), common::currentScreenFacts()))
        common::MoveClearOfTaskbar(this);
    const bool ascending = ReadSortOrder();
    m_orderItems[0]->setChecked(ascending);
    m_orderItems[1]->setChecked(!ascending);
    // This sets just the menu marks; the grid has already taken its layout from
    // ReadProductListLayout. Without a stored value layout 1 is marked.
    SetSpreadLayOut(static_cast<int16_t>(
        platform::ini::getInt(common::pathTable().UserSettingsPath, "ZQLAYOUT", "ProdDB_Format", 1)));
    // Fillspreadsheet has already sorted once, but before the order marks were set, and with
    // neither mark set the sort is ascending. This second call applies the stored direction.
    ReadSortBy();
    return true;
}

void frmProdDB::SetUnits()
{
    const bool english = common::pathTable().Units == 1;
    m_units->setText(QtText(GetPhrase(english ? 37 : 36)));
    planner::SetProgramUnits(english ? 1 : 0);
}

void frmProdDB::SetCaption()
{
    setWindowTitle(QtText(GetPhrase(1618) + " - (" + common::pathTable().ProductDatabaseFile + ")"));
}

void frmProdDB::Fillspreadsheet()
{
    m_layout = ReadProductListLayout();
    std::vector<platform::ui::GridRow> rows;
    // Without a file name or without records the grid gets its headings alone, so iNumRecords has
    // to be up to date before this method is called.
    if (!platform::text::trim(common::pathTable().ProductDatabaseFile).empty() && iNumRecords > 0)
        rows = ProductListRows(rdProduct, ProductListKind::Window, m_layout);
    const auto& sign = common::regionalSymbols().DecimalSign;
    m_grid->sheet().setDecimalSign(sign.empty() ? QChar('.') : QChar(sign[0]));
    const auto scale = common::FormScale();
    m_grid->fill(ProductListColumns(ProductListKind::Window, m_layout), std::move(rows), scale.x, scale.y);
    // The new rows arrive in the order of the recordset, so the stored sort item is applied again.
    // When that item is valid this also resets m_row, and a row has to be clicked anew.
    ReadSortBy();
}

void frmProdDB::ReadNoProducts()
{
    // An open recordset that has an Identifier field is kept, even if it is a search result.
    // Callers that want the whole table therefore close rdProduct first.
    if (!rdProduct.isOpen() || !rdProduct.hasField("Identifier"))
        m_database.openTable("Products", &kProductsTable, rdProduct);
    GetNumRecordsOnly();
}

// Unlike ReadNoProducts this reopens the table in every case, and it forgets the last search, so a
// later export of the entire database has no search to go back to.
void frmProdDB::GetAllProducts()
{
    rdProduct.close();
    if (platform::db::Error e = m_database.openTable("Products", &kProductsTable, rdProduct))
        common::ShowRunTimeError(e.code, e.text);
    GetNumRecordsOnly();
    LastSQL = {};
}

void frmProdDB::GetNumRecordsOnly()
{
    // Both ends at once mean an empty recordset, which has no record to move to.
    if (rdProduct.bof() && rdProduct.eof()) {
        iNumRecords = 0;
        return;
    }
    // Going to the end first lets the count cover the whole recordset; afterwards the first record
    // is current again.
    rdProduct.moveLast();
    iNumRecords = static_cast<int16_t>(rdProduct.recordCount());
    rdProduct.moveFirst();
}

// The query runs into a local recordset that replaces rdProduct if it has rows. After an error or
// an empty result rdProduct keeps its earlier records while iNumRecords is 0, so a refill would
// show an empty list.
bool frmProdDB::ExecLastSearch(const ProductSearch& search)
{
    platform::db::Recordset found;
    if (m_database.openQuery(search.sql, search.params, found) || found.recordCount() == 0) {
        iNumRecords = 0;
        return false;
    }
    rdProduct = std::move(found);
    GetNumRecordsOnly();
    return true;
}

// An item outside the range clears every mark, which is what HeadingClick needs for a column that
// belongs to no sort item.
void frmProdDB::markSortItem(int item)
{
    for (int i = 0; i < kSortItems; ++i)
        m_sortItems[static_cast<std::size_t>(i)]->setChecked(i == item);
}

void frmProdDB::ReadSortBy()
{
    const int16_t item = StoredSortBy();
    if (item >= 0 && item < kSortItems)
        ProccessSortBy(item);
}

void frmProdDB::ProccessSortBy(int item)
{
    // Descending needs its own mark set and the ascending one clear. With neither set, as during
    // the first fill, the result is ascending.
    const bool ascending = m_orderItems[0]->isChecked() || !m_orderItems[1]->isChecked();
    // The columns are sorted one after another, so the last one decides the main order.
    for (int column : SortItemColumns(item, m_layout))
        m_grid->sortBy(column, ascending);
    markSortItem(item);
    WriteSortBy(static_cast<int16_t>(item));
    // After sorting, the old row number may belong to another product. Zero makes EditClick do
    // nothing until a row is clicked again.
    m_row = 0;
}

void frmProdDB::HeadingClick(int column)
{
    const bool ascending = m_orderItems[0]->isChecked() || !m_orderItems[1]->isChecked();
    m_grid->sortBy(column, ascending);
    const int item = SortItemOfColumn(column, m_layout);
    markSortItem(item);
    // A column without a sort item is sorted for the moment, and the stored choice stays as it
    // was.
    if (item >= 0)
        WriteSortBy(static_cast<int16_t>(item));
    m_row = 0;
}

void frmProdDB::RowClick(int row)
{
    m_row = row;
}

// Editing is put off to the timer, 100 ms later, so that the grid can finish its own double-click
// handling before a modal dialog opens. ActionTimer set to 1 marks the waiting request.
void frmProdDB::RowDoubleClick()
{
    yield();
    ActionTimer = 1;
    m_timer->start();
    yield();
}

void frmProdDB::TimerDatabase_Timer()
{
    m_timer->stop();
    if (ActionTimer == 1) {
        // Cleared before EditClick, which runs a dialog with its own event loop, so that the
        // request is served once.
        ActionTimer = 0;
        yield();
        EditClick();
        yield();
    }
}

// The direction is marked and stored but the grid is not sorted here; the new order shows at the
// next sort or refill. The two actions are not in an exclusive group, so both marks are set by
// hand.
void frmProdDB::SortOrderClick(bool ascending)
{
    m_orderItems[0]->setChecked(ascending);
    m_orderItems[1]->setChecked(!ascending);
    common::BeepMsgBox(GetPhrase(3308) + " " + GetPhrase(ascending ? 3310 : 3311) + "\r\n" + GetPhrase(3312), 0, 64,
                       GetPhrase(1618));
    WriteSortOrder(ascending);
}

// Values other than 1 and 2 leave the marks as they are.
void frmProdDB::SetSpreadLayOut(int16_t layout)
{
    if (layout == 1 || layout == 2) {
        m_layoutItems[0]->setChecked(layout == 1);
        m_layoutItems[1]->setChecked(layout == 2);
    }
}

void frmProdDB::LayoutClick(int16_t layout)
{
    if (m_layoutItems[static_cast<std::size_t>(layout - 1)]->isChecked())
        return; // the marked layout is the one shown
    common::WaitCursor wait;
    SetSpreadLayOut(layout);
    // Stored before the refill, because Fillspreadsheet gets the layout from ReadProductListLayout
    // and not as an argument.
    WriteSolLayout(layout);
    Fillspreadsheet();
}

void frmProdDB::SelectAll()
{
    if (m_grid->rows() > 1)
        m_grid->selectAllRows();
}

void frmProdDB::UnSelectAll()
{
    if (m_grid->rows() > 1)
        m_grid->clearSelectedRows();
}

void frmProdDB::ShowDescriptionsClick()
{
    calc::programModeFlags().ShowDescriptions = m_showDescriptions->isChecked();
    planner::SaveShowDescriptionOption();
    Fillspreadsheet();
}

void frmProdDB::ShowAllRecords()
{
    common::WaitCursor wait;
    GetAllProducts();
    Fillspreadsheet();
}

void frmProdDB::SearchClick()
{
    frmSearchZQ search(this, this);
    search.Form_Load();
    common::runModal(search);
    // The dialog reports through this flag that the window's records have changed. The count is
    // renewed before the refill, and without the flag the list stays as it is.
    if (search.UseModelData) {
        GetNumRecordsOnly();
        Fillspreadsheet(); // sorted by the stored item
    }
}

// The row counts from 0 here while m_row counts from 1, so a clicked row 3 is read as row 2.
// Reading the cell keeps the link to the record intact after sorting.
int32_t frmProdDB::identifierOfRow(int row) const
{
    return static_cast<int32_t>(m_grid->sheet().cell(row, IdentifierColumn(ProductListKind::Window)).value);
}

void frmProdDB::AddClick()
{
    if (platform::text::trim(common::pathTable().ProductDatabaseFile).empty()) {
        message(3535, 16);
        return;
    }
    // Taken before the new product is initialised and alive until the method returns, so it spans
    // the dialog as well as AddProductDB.
    TemporarySlot slot;
    UseModelData = false;
    planner::InitNewProduct();
    products::ShowDatabaseProductDialog(1, UseModelData, this);
    // The flag was cleared before the dialog, which receives it as an argument. If it is still
    // false nothing is written and the list is not reloaded.
    if (UseModelData && AddProductDB(m_database)) {
        rdProduct.close(); // the whole table, with the new row
        ReadNoProducts();
        Fillspreadsheet();
    }
}

void frmProdDB::EditClick()
{
    yield();
    // The dialog and the yields process events, so a second request can arrive while an edit is
    // running. The guard turns it away.
    if (m_editGuard)
        return;
    m_editGuard = true;
    // The destructor clears the guard on every way out, the early returns and exceptions included.
    // Without it one abandoned edit would block all later ones.
    struct Release {
        bool& guard;
        ~Release() { guard = false; }
    } release{m_editGuard};
    if (m_row <= 0 || m_row > m_grid->rows())
        return;
    const int32_t identifier = identifierOfRow(m_row - 1);
    TemporarySlot slot;
    // Read after the slot is in place, as i names the working product for the rest of the method.
    const int i = planner::CurrentProductIndex();
    UseModelData = true;
    // ShapeName and Link are read from rdProduct further down, so this call has to leave the
    // recordset on the chosen product.
    if (!FillEditData(rdProduct, identifier))
        return;
    auto& shape = planner::shapeRecord(i);
    const int16_t type = shape.ProductType;
    yield();
    // The type decides how the model is built: above 10 by a shape script, 0 to 3 as a box, 4 as a
    // cylinder, 5 to 8 as a layered product, 9 from an object file. Type 7, for instance, is
    // layered. Type 10 and negative types build nothing here.
    if (type > 10) {
        const std::string script = platform::text::trim(rdProduct.text("ShapeName"));
        if (!script.empty()) {
            shape.ShapeScript = script;
            planner::BuildShapeProduct(script);
        } else {
            // Without a script name the product becomes type 0 and is edited as a box: type 12
            // with a blank ShapeName ends up here.
            shape.ProductType = 0;
            planner::BuildBoxProduct(i);
        }
    } else if (type >= 0 && type <= 3) {
        planner::BuildBoxProduct(i);
    } else if (type == 4) {
        planner::BuildCylinderProduct(i);
    } else if (type >= 5 && type <= 8) {
        planner::BuildLayeredProduct(i);
    } else if (type == 9) {
        // A link that is not a plain file name is replaced by a single control character, so the
        // text from the database is not used as a path. A false result from the replacement ends
        // the edit before the dialog opens.
        std::string link = platform::text::trim(rdProduct.text("Link"));
        // A Link is one file of the pallet-loads folder, never a path elsewhere.
        if (!platform::paths::isPlainComponent(link))
            link = "\x01";
        if (!planner::ReplaceProductWithObjectFile(i, link))
            return;
    }
    products::ShowDatabaseProductDialog(2, UseModelData, this);
    if (UseModelData) {
        yield();
        if (EditProductDB(rdProduct, identifier))
            Fillspreadsheet();
    }
    yield();
    // The model is removed whether or not the changes were stored. Models are numbered from 1 and
    // i counts from 0, so index 4 is model 5.
    planner::DeleteProductModel(i + 1, false);
    yield();
}

void frmProdDB::DeleteClick()
{
    if (m_grid->rows() == 0)
        return;
    common::WaitCursor wait;
    const std::vector<int> rows = m_grid->selectedRows();
    if (rows.empty()) {
        message(3536, 64);
        return;
    }
    if (common::BeepMsgBox(GetPhrase(3537), common::MB_YESNO, common::MB_ICONQUESTION, GetPhrase(1618))
        != common::IDYES)
        return;
    platform::db::Recordset arrangements;
    // The grid is not refilled until the loop has ended, so the selected row numbers stay valid
    // while records disappear from the table.
    for (int row : rows) {
        SeekProductByIdentifier(rdProduct, identifierOfRow(row));
        if (rdProduct.eof())
            continue;
        const double arrangement = rdProduct.number("ArrangementID");
        // A value above 0 refers to a record in the Arrangements table, which is deleted along
        // with its product. It is read before the product's own record goes. The table is opened
        // for the first product that needs it and then reused.
        if (arrangement > 0) {
            if (!arrangements.isOpen())
                m_database.openTable("Arrangements", &kArrangementsTable, arrangements);
            SeekProductByIdentifier(arrangements, static_cast<int32_t>(arrangement));
            if (arrangements.isOpen() && !arrangements.eof())
                arrangements.deleteCurrent();
        }
        // An error is reported for this product and the loop carries on with the next one.
        if (platform::db::Error e = rdProduct.deleteCurrent())
            common::ShowRunTimeError(e.code, e.text);
        yield();
    }
    rdProduct.close(); // the whole table again; LastSQL stays
    ReadNoProducts();
    Fillspreadsheet();
}

void frmProdDB::ExportToAnalysis()
{
    if (m_grid->rows() == 0)
        return;
    common::WaitCursor wait;
    const std::vector<int> rows = m_grid->selectedRows();
    if (rows.empty()) {
        message(3542, 64);
        return;
    }
    // A full analysis is reported before the failure list is cleared, so the entries of an earlier
    // export remain.
    if (planner::ProductCount() >= planner::kMaxProducts) {
        message(1991, 64, 2644);
        return;
    }
    auto& failed = planner::FailedExportList();
    failed.clear();
    bool stopped = false;
    for (int row : rows) {
        // Tested again for each row, because every product added uses up room. The flag moves the
        // message behind the loop, after which products already added are still reported.
        if (planner::ProductCount() >= planner::kMaxProducts) {
            stopped = true;
            break;
        }
        const int32_t identifier = identifierOfRow(row);
        SeekProductByIdentifier(rdProduct, identifier);
        if (rdProduct.eof())
            continue;
        if (AddDatabaseProductToAnalysis(rdProduct, m_database)) {
            // closeEvent reads this flag to decide whether the main window's list needs refilling,
            // so it is not reset after the export.
            m_productsAdded = true;
        } else {
            const std::string name = rdProduct.text("Name");
            failed.push_back({identifier, platform::text::padFixed(name, 12), name});
        }
    }
    if (stopped)
        message(1991, 64, 2644);
    if (m_productsAdded)
        message(3332, 64);
    if (!failed.empty()) {
        planner::frmFailedProducts list(this);
        common::runModal(list);
    }
}

void frmProdDB::ImportFromAnalysis()
{
    if (planner::NoProductsEntered()) {
        message(3538, 16);
        return;
    }
    GetAllProducts();
    // frmImport sets the flag when it stores a product. Clearing it first keeps an earlier import
    // from causing a reload after a cancelled one.
    UpdateProduct = false;
    frmImport picker(1, rdProduct, this, this);
    common::runModal(picker);
    if (UpdateProduct) {
        ReadNoProducts();
        Fillspreadsheet();
    }
}

void frmProdDB::DatabaseExport(bool entire)
{
    common::WaitCursor wait;
    if (entire) {
        rdProduct.close(); // the whole table; LastSQL stays for the return
        ReadNoProducts();
    }
    WriteKpfFile(calc::currentFileNames().KpfPath, KpfExportDocument(rdProduct, iNumRecords));
    // The grid still shows the search result, so the search is run again to bring rdProduct back
    // in line with it. An empty LastSQL means the whole table was shown anyway.
    if (entire && !LastSQL.empty())
        ExecLastSearch(LastSQL);
}

void frmProdDB::ExportKpfClick(bool entire)
{
    if (SaveAsKPF(this))
        DatabaseExport(entire);
}

void frmProdDB::ImportKpfClick(bool asNewDatabase)
{
    if (!ChooseKpfFile(this))
        return;
    yield();
    // Copied before the import can change the shared values, so that the earlier database can be
    // made current again.
    const std::string folder = calc::currentFileNames().ProductDatabaseFolder;
    const std::string file = common::pathTable().ProductDatabaseFile;
    // The window lets go of its database for the length of the import, recordset first.
    // ReopenCurrentDatabase opens whichever database is current afterwards, on both branches.
    rdProduct.close();
    m_database.close();
    if (asNewDatabase) {
        bool keep = false;
        if (CreateKpfImportDatabase()) {
            common::WaitCursor wait;
            if (ImportKpfFile()) {
                // Takes the wait cursor off while the question is on screen.
                QApplication::restoreOverrideCursor();
                keep = common::BeepMsgBox(GetPhrase(3277) + " " + common::pathTable().ProductDatabaseFile + " "
                                              + GetPhrase(3278),
                                          common::MB_YESNO, common::MB_ICONQUESTION, GetPhrase(1618))
                       == common::IDYES;
            } else {
                DeleteFailedImportDatabase();
            }
        }
        if (keep)
            WriteProductDbPath();
        else
            SetCurrentProductDatabase(folder, file); // a database made for No stays in its folder
    } else {
        common::WaitCursor wait;
        ImportKpfFile();
    }
    ReopenCurrentDatabase();
    // Makes the first row current, so that Edit works without a click.
    if (iNumRecords > 0)
        m_row = 1;
}

// If opening fails the database stays closed, and the grid and caption still show the earlier
// state. mnuFile_Click then restores the earlier path and calls this again.
bool frmProdDB::ReopenCurrentDatabase()
{
    rdProduct.close();
    m_database.close();
    if (!OpenProductDatabase(m_database, CurrentProductDatabasePath()))
        return false;
    ReadNoProducts();
    Fillspreadsheet();
    SetCaption();
    return true;
}

void frmProdDB::fileCommand(const std::function<void()>& command)
{
    // One handler for the File menu: whatever fails, the pointer is normal again,
    // the window enabled and still on its database.
    try {
        command();
    } catch (const std::exception& e) {
        common::ShowRunTimeError(platform::db::kEngineError, e.what());
    }
    // Qt stacks override cursors, and a failed command can leave more than one behind, so they are
    // removed until none is left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    setEnabled(true);
}

// The item is the index in the phrase array of buildFileMenu: 13 is the entry with Ctrl+P and 17
// closes the window. Items 5 to 7 have their own handlers there.
void frmProdDB::mnuFile_Click(int item)
{
    fileCommand([this, item] {
        // Copied before any case runs, since choosing a database can change the shared values that
        // keepCurrent puts back.
        const std::string folder = calc::currentFileNames().ProductDatabaseFolder;
        const std::string file = common::pathTable().ProductDatabaseFile;
        auto keepCurrent = [&] { SetCurrentProductDatabase(folder, file); };
        switch (item) {
        case 0:
            rdProduct.close();
            m_database.close();
            // The path is stored after the new database has opened. On a cancelled choice or a
            // failed open the earlier one is made current and reopened, so the window does not
            // stay without a database.
            if (ChooseNewProductDatabase(this) && ReopenCurrentDatabase()) {
                WriteProductDbPath();
            } else {
                keepCurrent();
                ReopenCurrentDatabase();
            }
            break;
        case 1:
            rdProduct.close();
            m_database.close();
            if (ChooseProductDatabase(this) && ReopenCurrentDatabase()) {
                WriteProductDbPath();
            } else {
                keepCurrent();
                ReopenCurrentDatabase();
            }
            break;
        case 3: ExportToAnalysis(); break;
        case 4: ImportFromAnalysis(); break;
        case 9: ConvertOldDatabases(this); break;
        case 11:
            if (PurgeDuplicates(m_database, this)) {
                common::WaitCursor wait;
                // ReadNoProducts would keep an open recordset, so it is closed first to have the
                // table read afresh after the purge.
                rdProduct.close();
                ReadNoProducts();
                Fillspreadsheet();
            }
            break;
        case 13:
        case 14: filePrint(*this, item); break;
        case 15: common::ShowPrinterDialog(this, 1); break;
        case 17: close(); break;
        default: break;
        }
    });
}

void frmProdDB::mnuHelp_Click(int item)
{
    common::WaitCursor wait;
    auto& table = common::helpTopicTable();
    switch (item) {
    case 0:
    case 1:
        common::programHelpFile() = common::pathTable().HelpFolder + table[13].file;
        common::ShowHtmlHelp(item + 1);
        break;
    case 2: break;
    case 3: common::ShowHelpTopic(4, 1); break;
    case 4: planner::showFractionTable(this); break;
    case 6: {
        common::frmAbout about(this);
        common::runModal(about);
        break;
    }
    default: common::MessageBeep(); break;
    }
}

void frmProdDB::closeEvent(QCloseEvent* event)
{
    // Releasing the database and bringing back the main window must happen once, even if a second
    // close event arrives.
    if (!m_closed) {
        m_closed = true;
        if (!platform::text::trim(common::pathTable().ProductDatabaseFile).empty()) {
            rdProduct.close();
            m_database.close();
        }
        if (m_main) {
            // The grid is refilled if this window added products to the analysis and the main form
            // is a frmZQtab; for another kind of form the cast gives null and the step is skipped.
            if (m_productsAdded)
                if (auto* window = dynamic_cast<planner::frmZQtab*>(m_main)) {
                    window->Fillspreadsheet();
                    window->GetLoadingObj();
                }
            // OpenProductDatabaseWindow hid the main window, so it has to be shown again here.
            m_main->widget().window()->show();
            m_main->tabs().setCurrentIndex(0);
        }
    }
    QMainWindow::closeEvent(event);
}

void OpenProductDatabaseWindow(planner::MainForm& main)
{
    const std::string path = CurrentProductDatabasePath();
    const bool current = !platform::text::trim(calc::currentFileNames().ProductDatabaseFolder).empty()
                         && !platform::text::trim(common::pathTable().ProductDatabaseFile).empty();
    // Without a current folder and file, or when the upgrade fails, the user has to pick a
    // database. Cancelling leaves the main window as it was, and a choice is stored before the
    // window opens.
    if (!current || !UpgradeProductDatabase(path)) {
        if (!ChooseProductDatabase(&main.widget()))
            return;
        WriteProductDbPath();
    }
    auto* window = new frmProdDB(&main);
    // The window frees itself when it is closed, so no pointer to it is kept.
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!window->Form_Load()) {
        // A window that was never shown gets no close event to free it, so it is deleted by hand.
        delete window;
        main.widget().window()->show();
        return;
    }
    // The main window is hidden once loading has succeeded, so a failed load does not leave the
    // user without a window.
    main.widget().window()->hide();
    window->show();
}

} // namespace productdb
