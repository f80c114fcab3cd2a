/*
 * Copies ticked products of the current database into the running analysis, and carries out the
 * main window's commands that create a product database, fill one from a KPF file or export to
 * one. The picker opens the database in Form_Load, seeks the ticked rows by identifier in OK and
 * closes everything in done. Products that could not be added go to the shared FailedExportList,
 * which ShowExportPicker empties first. The free functions work on a process-wide database folder
 * and file name, so they save and put these back when a new choice is not kept.
 */
#include "productdb/frmexportdb.h"

#include "productdb/analysisproducts.h"
#include "productdb/frmimport.h"
#include "productdb/frmproddb.h"
#include "productdb/kpffile.h"
#include "productdb/location.h"
#include "productdb/productdatabase.h"
#include "productdb/productlist.h"
#include "productdb/schema.h"

#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/mainform.h"
#include "planner/optiondialogs.h"
#include "planner/productforms.h"

#include "calc/vehiclemodel.h"

#include "common/formplacement.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/qttext.h"
#include "common/waitcursor.h"

#include "platform/spreadgrid.h"
#include "platform/text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace productdb {

using common::GetPhrase;
using common::QtText;

frmExportDB::frmExportDB(planner::MainForm* main, QWidget* parent)
    : QDialog(parent), m_main(main), m_grid(new platform::ui::SpreadGrid)
{
    setWindowTitle(QtText(GetPhrase(3338)));
    auto* ok = new QPushButton(QtText(GetPhrase(1)));
    auto* cancel = new QPushButton(QtText(GetPhrase(2)));
    auto* selectAll = new QPushButton(QtText(GetPhrase(3136)));
    connect(ok, &QPushButton::clicked, this, [this] { OK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(selectAll, &QPushButton::clicked, this, [this] { SelectAll(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(selectAll);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(820, 460);
}

frmExportDB::~frmExportDB() = default;

// A false result means the database or its Products table did not open, and the caller then drops
// the dialog without running it. The recordset opened here stays open, because OK seeks in it.
bool frmExportDB::Form_Load()
{
    common::WaitCursor wait;
    if (!OpenProductDatabase(m_database, CurrentProductDatabasePath()))
        return false;
    if (platform::db::Error e = m_database.openTable("Products", &kProductsTable, m_products)) {
        common::ShowRunTimeError(e.code, e.text);
        return false;
    }
    const int16_t layout = ReadProductListLayout();
    const auto& sign = common::regionalSymbols().DecimalSign;
    m_grid->sheet().setDecimalSign(sign.empty() ? QChar('.') : QChar(sign[0]));
    const auto scale = common::FormScale();
    m_grid->fill(ProductListColumns(ProductListKind::Picker, layout),
                 ProductListRows(m_products, ProductListKind::Picker, layout), scale.x, scale.y);
    return true;
}

void frmExportDB::SelectAll()
{
    // With one row or none the command does nothing, so a single product has to be ticked by hand.
    if (m_grid->rows() <= 1)
        return;
    const int check = CheckColumn(ProductListKind::Picker);
    for (int r = 0; r < m_grid->rows(); ++r)
        m_grid->sheet().cell(r, check).checked = true;
    m_grid->viewport()->update();
}

void frmExportDB::OK()
{
    {
        common::WaitCursor wait;
        const int check = CheckColumn(ProductListKind::Picker);
        const int idColumn = IdentifierColumn(ProductListKind::Picker);
        auto& failed = planner::FailedExportList();
        // The list can hold entries before this run. Remembering its size lets the failure window
        // open just when the list has grown, for example from 0 to 2.
        const std::size_t before = failed.size();
        // The seek in the loop looks its value up in the current index, so the index has to be
        // chosen before the first seek.
        if (m_products.isOpen())
            m_products.setIndex("Identifier");
        for (int r = 0; r < m_grid->rows(); ++r) {
            if (!m_grid->sheet().cell(r, check).checked)
                continue;
            // Tested again for every ticked row, since a successful add uses up room. When the
            // limit is reached the remaining ticks are dropped, but products already added stay
            // and the messages after the loop still appear.
            if (planner::ProductCount() >= planner::kMaxProducts) {
                common::BeepMsgBox(GetPhrase(1991), 0, 64, GetPhrase(2644));
                break;
            }
            const auto identifier = static_cast<int32_t>(m_grid->sheet().cell(r, idColumn).value);
            m_products.seek(int64_t(identifier));
            // A product that is no longer in the table is passed over and does not count as
            // failed.
            if (m_products.noMatch())
                continue;
            if (AddDatabaseProductToAnalysis(m_products, m_database)) {
                m_added = true;
            } else {
                const std::string name = m_products.text("Name");
                failed.push_back({identifier, platform::text::padFixed(name, 12), name});
            }
        }
        if (m_added)
            common::BeepMsgBox(GetPhrase(3332), 64, 0, GetPhrase(3325));
        if (failed.size() > before) {
            planner::frmFailedProducts list(this);
            common::runModal(list);
        }
    }
    if (m_added && m_main)
        m_main->UseModelData = true;
    accept();
}

// OK, Cancel and the window's close box all end in QDialog::done, which makes this the one place
// to release the database. The recordset is closed before the database it came from.
void frmExportDB::done(int result)
{
    if (!platform::text::trim(common::pathTable().ProductDatabaseFile).empty()) {
        m_products.close();
        m_database.close();
    }
    QDialog::done(result);
    // Lets the windows behind repaint while clicks and keys stay queued.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ShowExportPicker(planner::MainForm& main)
{
    planner::FailedExportList().clear();
    frmExportDB picker(&main, &main.widget());
    // A database that cannot be opened has said so; the main window stays as it was.
    if (!picker.Form_Load())
        return;
    common::runModal(picker);
}

void ExportCurrentProducts(planner::MainForm& main)
{
    if (planner::NoProductsEntered()) {
        common::BeepMsgBox(GetPhrase(3538), 0, 16, GetPhrase(1618));
        return;
    }
    if (ChooseProductDatabase(&main.widget())) {
        Database database;
        Recordset products;
        if (OpenProductDatabase(database, CurrentProductDatabasePath())) {
            if (platform::db::Error e = database.openTable("Products", &kProductsTable, products))
                common::ShowRunTimeError(e.code, e.text);
            else {
                // A null window makes the picker write straight into this recordset, so products
                // and database have to stay open until the modal run ends.
                frmImport picker(2, products, nullptr, &main.widget());
                common::runModal(picker);
            }
        }
    }
    // Runs on every route past the empty check. The database chosen for the export is not stored
    // with WriteProductDbPath, and reading the path again ends its use as the current one.
    ReadProductDbPath();
}

void CreateDatabaseFromMenu(planner::MainForm& main)
{
    if (!ChooseNewProductDatabase(&main.widget()))
        return;
    WriteProductDbPath();
    OpenProductDatabaseWindow(main);
}

void ImportKpfToNewDatabase(planner::MainForm& main, bool fromCommandLine)
{
    auto& names = calc::currentFileNames();
    if (fromCommandLine) {
        const std::string& path = common::pathTable().KpfImportPath;
        names.KpfPath = path;
        // Keeps what follows the last slash, backslash or colon: "C:\data\a.kpf" gives "a.kpf". A
        // path without any of them is taken whole.
        names.KpfName = path.substr(path.find_last_of("/\\:") == std::string::npos ? 0 : path.find_last_of("/\\:") + 1);
    } else if (!ChooseKpfFile(&main.widget())) {
        return;
    }
    // Copies, not references: the shared values change from the next steps on, and
    // SetCurrentProductDatabase below needs the earlier ones.
    const std::string folder = names.ProductDatabaseFolder;
    const std::string file = common::pathTable().ProductDatabaseFile;
    names.ProductDatabaseFolder = common::pathTable().UserDatabaseFolder;
    bool keep = false;
    if (CreateKpfImportDatabase()) {
        if (ImportKpfFile()) {
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            keep = common::BeepMsgBox(GetPhrase(3277) + " " + common::pathTable().ProductDatabaseFile + " "
                                          + GetPhrase(3278),
                                      common::MB_YESNO, common::MB_ICONQUESTION, GetPhrase(3280))
                   == common::IDYES;
        } else {
            DeleteFailedImportDatabase();
        }
    }
    // keep is true after a database was created, the import succeeded and the user answered Yes.
    // In any other case the earlier folder and file become current again and no window opens.
    if (!keep) {
        SetCurrentProductDatabase(folder, file);
        return;
    }
    WriteProductDbPath();
    if (fromCommandLine)
        main.ActionTimer = 2; // the load sequence's last step opens the window
    else
        OpenProductDatabaseWindow(main);
}

} // namespace productdb
