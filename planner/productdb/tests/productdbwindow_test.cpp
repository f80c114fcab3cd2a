/*
 * Drives the product database window, its product dialog, its pickers and the main window's
 * database commands against a scratch database. A test usually stores rows with addRows, lets
 * open() build the window, calls the handlers directly, and reads the outcome from the grid, the
 * stored rows, the settings or the messages. A modal runner, scripted message box or scripted file
 * dialog stands in for the user and must be set before the handler that needs it. The path table,
 * the analysis products and the kernel model are shared with the window, so tests prepare them
 * first.
 */
#include "productdbfixture.h"
#include "windowfixture.h"

#include "productdb/analysisproducts.h"
#include "productdb/frmexportdb.h"
#include "productdb/frmimport.h"
#include "productdb/frmproddb.h"
#include "productdb/install.h"
#include "productdb/location.h"
#include "productdb/productlist.h"
#include "productdb/schema.h"

#include "planner/frmzqtab.h"
#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/optiondialogs.h"
#include "planner/productkeys.h"
#include "planner/productforms.h"
#include "planner/zqmdi.h"

#include "products/frmaddproduct.h"

#include "calc/shapescripts.h"
#include "calc/vehiclemodel.h"
#include "calc/wizardoptions.h"

#include "common/filedialog.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "platform/spreadgrid.h"

#include "platform/screenshot.h"

#include "loadrecords/records.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>

#include <filesystem>
#include <fstream>

// The rows of the tables below leave their last fields at the defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace productdb::testing {
namespace {

namespace fs = std::filesystem;
using platform::db::Value;

// Follows two rows from storage to the grid text. The name is shown in lower case, the location
// loses its outer blanks, a wall of 0 becomes a dash, and the weight 12.346 is rounded to two
// decimals but printed with four, giving 12.3500. Hidden column 16 carries the row's identifier.
TEST_F(WindowTest, TheListShowsEachRowInBothLayouts)
{
    addRows({{"BigBox", 0, 254, 127, 100, 0, 12.346, 0, "LBL", 0x00ff00, "SKU-1", "  shelf 4  "},
             {"Tray", 3, 10, 5, 4, 1.5, 3, 1, "T", 255}});
    frmProdDB& w = open();
    ASSERT_EQ(w.grid().rows(), 2);
    const auto& columns = w.grid().sheet().columns();
    ASSERT_EQ(columns.size(), 18u);
    EXPECT_EQ(columns[1].heading.toStdString(), common::GetPhrase(4965) + " " + common::GetPhrase(5175));
    EXPECT_TRUE(columns[16].hidden);
    EXPECT_EQ(columns[10].widthSample, 21);
    EXPECT_EQ(cell(0, 0), "1");
    EXPECT_EQ(cell(0, 1), "bigbox");
    EXPECT_EQ(cell(0, 2), "LBL");
    EXPECT_EQ(*w.grid().sheet().cell(0, 2).background, QColor(0, 255, 0));
    EXPECT_EQ(cell(0, 4), " " + common::GetPhrase(1214) + " ");
    EXPECT_EQ(cell(1, 4), " " + common::GetPhrase(1213) + " ");
    EXPECT_EQ(cell(0, 5), "254.0000");
    EXPECT_EQ(cell(0, 8), " - ");
    EXPECT_EQ(cell(1, 8), "1.5000");
    EXPECT_EQ(cell(0, 9), "12.3500");
    EXPECT_EQ(cell(0, 15), "shelf 4");
    EXPECT_EQ(cell(0, 16), "1");
    EXPECT_EQ(cell(1, 3), common::GetPhrase(1650));

    // Layout 2 moves the columns: the name goes from 1 to 2, the label with its colour from 2 to
    // 3, and the weight from 9 to 10. Code that addresses a column by number has to know the
    // layout.
    w.LayoutClick(2);
    EXPECT_EQ(setting("ProdDB_Format"), "2");
    EXPECT_EQ(w.grid().sheet().columns()[1].heading.toStdString(), common::GetPhrase(2673));
    EXPECT_EQ(cell(0, 2), "bigbox");
    EXPECT_EQ(cell(0, 10), "12.3500");
    EXPECT_EQ(*w.grid().sheet().cell(0, 3).background, QColor(0, 255, 0));
    w.grid().selectRow(0);
    platform::ui::saveScreenshot(w, "frmProdDB-format2");
}

// With no row there is nothing to select, so deleting and exporting must both return without a
// question or a message.
TEST_F(WindowTest, AnEmptyTableGivesHeadingsAndNoRow)
{
    frmProdDB& w = open();
    EXPECT_EQ(w.grid().rows(), 0);
    EXPECT_EQ(w.grid().sheet().columns().size(), 18u);
    w.DeleteClick();
    w.ExportToAnalysis();
    EXPECT_TRUE(messages().empty());
}

// Item 0 is left out because it sorts by several columns at once; the size test below covers it.
TEST_F(WindowTest, SortItemsSortTheirColumnsInBothLayouts)
{
    addRows({{"b", 4, 30, 1, 1, 0, 5}, {"c", 0, 10, 2, 2, 0, 9}, {"a", 3, 20, 3, 3, 0, 1}});
    frmProdDB& w = open();
    for (int16_t layout : {1, 2}) {
        w.LayoutClick(layout);
        for (int item = 1; item < kSortItems; ++item) {
            w.ProccessSortBy(item);
            const int column = SortItemColumns(item, layout).front();
            // The expected order is made by sorting a copy of the shown texts, so a wrongly sorted
            // grid differs from its own copy. Number columns are compared by value, because as
            // text 10.0000 would come before 5.0000.
            auto texts = columnTexts(column);
            auto sorted = texts;
            std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& x, const auto& y) {
                return w.grid().sheet().columns()[static_cast<std::size_t>(column)].type == platform::ui::CellType::Text
                           ? QString::fromStdString(x).compare(QString::fromStdString(y), Qt::CaseInsensitive) < 0
                           : std::stod(x) < std::stod(y);
            });
            EXPECT_EQ(texts, sorted) << "layout " << layout << " item " << item;
            EXPECT_TRUE(w.sortItem(item)->isChecked());
            EXPECT_EQ(setting("SORTBY"), std::to_string(item));
        }
    }
}

TEST_F(WindowTest, SizeSortOrdersByLengthThenWidthHeightAndWallKeepingTies)
{
    addRows({{"p1", 3, 10, 5, 5, 2}, {"p2", 0, 10, 5, 4}, {"p3", 0, 5, 9, 9}, {"p4", 3, 10, 5, 5, 1},
             {"p5", 3, 10, 5, 5, 1}});
    frmProdDB& w = open();
    w.ProccessSortBy(0);
    // p3 leads with length 5. The others share length 10 and width 5, so p2 follows with height 4.
    // Of the three with height 5, p4 and p5 have wall 1 and keep their stored order, and p1 comes
    // last with wall 2.
    EXPECT_EQ(columnTexts(1), (std::vector<std::string>{"p3", "p2", "p4", "p5", "p1"}));
    EXPECT_TRUE(w.sortItem(0)->isChecked());
}

TEST_F(WindowTest, HeadingClicksMarkTheirItemAndSettingsComeBack)
{
    addRows({{"b"}, {"a"}});
    frmProdDB& w = open();
    // In layout 1 column 1 is the name, which belongs to sort item 3. The click must both tick the
    // item and write its number to the settings.
    w.HeadingClick(1);
    EXPECT_TRUE(w.sortItem(3)->isChecked());
    EXPECT_EQ(setting("SORTBY"), "3");
    // Rows are counted from 1 here, and 0 means that no row is remembered. A heading click forgets
    // the row even when its column has no sort item; it then clears the ticks but leaves the
    // stored SORTBY as it was.
    w.RowClick(1);
    w.HeadingClick(2); // the label column has no item
    for (int item = 0; item < kSortItems; ++item)
        EXPECT_FALSE(w.sortItem(item)->isChecked());
    EXPECT_EQ(setting("SORTBY"), "3");
    EXPECT_EQ(w.rememberedRow(), 0);

    // With no item ticked there is no column to sort by, so a message appears and the rows stay
    // put. The descending choice is stored all the same, as the reopened window shows.
    w.SortOrderClick(false);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(3308) + " " + common::GetPhrase(3311) + "\r\n"
                                        + common::GetPhrase(3312));
    EXPECT_EQ(columnTexts(1), (std::vector<std::string>{"a", "b"})); // nothing sorted yet
    w.LayoutClick(2);
    // The first window has to go before a new one is opened, so that layout, order and sort item
    // can only come from the settings. The rows now read b, a: item 3 applied in descending order.
    m_window.reset();
    frmProdDB& again = open();
    EXPECT_EQ(again.layout(), 2);
    EXPECT_TRUE(again.layoutItem(2)->isChecked());
    EXPECT_TRUE(again.orderItem(false)->isChecked());
    EXPECT_TRUE(again.sortItem(3)->isChecked());
    EXPECT_EQ(columnTexts(2), (std::vector<std::string>{"b", "a"}));
}

// An unknown order word counts as ascending, and an unknown format number falls back to layout 1
// without ticking either layout item.
TEST_F(WindowTest, OddSettingsMeanAscendingAndFormatOne)
{
    addRows({{"b"}, {"a"}});
    platform::ini::writeString(common::pathTable().UserSettingsPath, "ZQLAYOUT", "SORTORDER", "descending");
    platform::ini::writeString(common::pathTable().UserSettingsPath, "ZQLAYOUT", "ProdDB_Format", "3");
    // This setting is valid, so the list really is sorted. The rows are stored as b, a, and seeing
    // a first proves the ascending direction.
    platform::ini::writeString(common::pathTable().UserSettingsPath, "ZQLAYOUT", "SORTBY", "3");
    frmProdDB& w = open();
    EXPECT_EQ(w.layout(), 1);
    EXPECT_FALSE(w.layoutItem(1)->isChecked());
    EXPECT_FALSE(w.layoutItem(2)->isChecked());
    EXPECT_EQ(columnTexts(1), (std::vector<std::string>{"a", "b"}));
}

// Runs edits and additions through the product dialog without a user: the window opens it as
// usual, and the modal runner fills it and presses a button.
class DialogTest : public WindowTest {
protected:
    // The real product dialog, filled by fill and confirmed (or cancelled).
    void scriptDialog(std::function<void(products::frmAddProduct&)> fill, bool ok = true)
    {
        // The runner keeps its own copy of fill, since it is called long after scriptDialog has
        // returned. Variables that fill captures by reference must still be alive then. The cast
        // is unchecked, so while this runner is set the window may open no other kind of dialog.
        common::setModalRunner([fill, ok](QDialog& d) {
            auto& dialog = static_cast<products::frmAddProduct&>(d);
            dialog.show();
            fill(dialog);
            (ok ? dialog.cmdOK : dialog.CmdCancel)->click();
        });
    }
};

// Texts go into the table trimmed when added, but an edit writes them back at full field width: 12
// characters for the name (3 + 9 blanks) and 25 for the description (3 + 22). Neither path may
// leave a product behind in the analysis, hence the two checks of the count.
TEST_F(DialogTest, AddStoresTrimmedTextsAndEditPadsThem)
{
    calc::programModeFlags().ShowDescriptions = true;
    frmProdDB& w = open();
    const int16_t count = planner::ProductCount();
    scriptDialog([](products::frmAddProduct& d) {
        d.cbogProdName->setEditText("abc");
        d.txtcDescInfo->setText("xyz");
        d.txtcLabel->setText("L1");
        d.txtcProdDim[0]->setText("100");
        d.txtcProdDim[1]->setText("50");
        d.txtcProdDim[2]->setText("40");
        d.txtcProdDim[3]->setText("5");
    });
    w.AddClick();
    EXPECT_EQ(planner::ProductCount(), count);
    auto rows = stored("Name, ProductDesc, Label, Identifier, UnitofMeasure, Length");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(platform::db::asText(rows[0][0]), "abc");
    EXPECT_EQ(platform::db::asText(rows[0][1]), "xyz");
    EXPECT_EQ(platform::db::asNumber(rows[0][3]), 1);
    EXPECT_EQ(platform::db::asNumber(rows[0][5]), 100);

    scriptDialog([](products::frmAddProduct&) {});
    // An edit that ran here would have padded the name, so the bare "abc" shows that nothing was
    // written.
    w.EditClick(); // no row clicked since the list was sorted
    EXPECT_EQ(platform::db::asText(stored("Name")[0][0]), "abc");
    w.RowClick(1);
    w.EditClick();
    rows = stored("Name, ProductDesc");
    EXPECT_EQ(platform::db::asText(rows[0][0]), "abc" + std::string(9, ' '));
    EXPECT_EQ(platform::db::asText(rows[0][1]), "xyz" + std::string(22, ' '));
    EXPECT_EQ(planner::ProductCount(), count);
}

// The row is stored in metric units while the program works in unit set 1. The dialog must show
// 254 as 10 and 45.3597 as about 100, and saving writes the converted numbers together with unit
// 1, so that the flag and the sizes still agree. The eight-character label comes back cut to five.
TEST_F(DialogTest, EditLoadsBothUnitSetsAndStoresTheProgramsUnits)
{
    addRows({{"m", 0, 254, 127, 100, 0, 45.3597, 0, "EIGHTCHR"}});
    common::pathTable().Units = 1;
    frmProdDB& w = open();
    std::string shownLength, shownWeight;
    scriptDialog([&](products::frmAddProduct& d) {
        shownLength = d.txtcProdDim[0]->text().toStdString();
        shownWeight = d.txtcProdDim[3]->text().toStdString();
    });
    w.RowClick(1);
    w.EditClick();
    EXPECT_EQ(std::stod(shownLength), 10);
    EXPECT_NEAR(std::stod(shownWeight), 100, 1e-3);
    const auto rows = stored("UnitofMeasure, Length, Label");
    EXPECT_EQ(platform::db::asNumber(rows[0][0]), 1);
    EXPECT_NEAR(platform::db::asNumber(rows[0][1]), 10, 1e-5);
    EXPECT_EQ(platform::db::asText(rows[0][2]), "EIGHT");
}

TEST_F(DialogTest, CancelMissingObjectFilesAndNoDatabaseChangeNothing)
{
    addRows({{"pal", 9, 10, 10, 10, 0, 1, 0, "P", 255, "", "", -1, "gone.ZQP"}, {"box"}});
    frmProdDB& w = open();
    const int16_t count = planner::ProductCount();
    // Reading every column makes the later comparison catch a change to any field, not just to
    // those the dialog shows.
    const auto before = stored("*");
    bool shown = false;
    scriptDialog([&](products::frmAddProduct&) { shown = true; }, false);
    w.RowClick(1);
    w.EditClick(); // the object file is missing: no dialog
    EXPECT_FALSE(shown);
    EXPECT_EQ(planner::ProductCount(), count);
    w.RowClick(2);
    w.EditClick();
    EXPECT_TRUE(shown);
    w.AddClick();
    EXPECT_EQ(stored("*"), before);
    EXPECT_EQ(planner::ProductCount(), count);

    // Without a database name an addition has nowhere to go, so it must stop with its message
    // before the dialog opens.
    common::pathTable().ProductDatabaseFile.clear();
    shown = false;
    answerWith({});
    w.AddClick();
    EXPECT_FALSE(shown);
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back().prompt, common::GetPhrase(3535));
}

// Product a refers to arrangement 5, while b and c hold 0 and -1, which refer to none. Deleting a
// and b must therefore remove arrangement 5 and leave 6, which no deleted row names.
TEST_F(WindowTest, DeleteTakesTheArrangementRowsOfTheSelectedProducts)
{
    addRows({{"a", 100, 1, 1, 1, 0, 1, 0, "A", 1, "", "", 5}, {"b", 0, 1, 1, 1, 0, 1, 0, "B", 1, "", "", 0},
             {"c", 0, 1, 1, 1, 0, 1, 0, "C", 1, "", "", -1}});
    {
        // The inner block ends this connection's life before the window opens the same file.
        Database db;
        ASSERT_TRUE(OpenProductDatabase(db, path()));
        for (int id : {5, 6})
            ASSERT_FALSE(db.execute("INSERT INTO Arrangements (Identifier, ArrangementX, ArrangementY, ArrangementZ, "
                                    "ShapePath, ArrangeString, ShapeName, Level, BDimX, BDimY, BDimZ, ODimX, ODimY, "
                                    "ODimZ) VALUES (?, 1, 1, 1, 'p', 's', 'n', 1, 1, 1, 1, 1, 1, 1)",
                                    {int64_t(id)}));
    }
    frmProdDB& w = open();
    // The search is set but not run, so the grid still lists the whole table. After the deletion
    // the grid shows c, which this search would not find, and the search itself must still be
    // remembered.
    w.LastSQL = {"SELECT * FROM Products WHERE Name = ?", {std::string("a")}, "Name = a"};
    answerWith({common::IDYES});
    w.grid().selectRow(0);
    // The Select flag adds the second row to the selection; selecting it with selectRow could
    // replace the first one.
    w.grid().selectionModel()->select(w.grid().model()->index(1, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w.DeleteClick();
    EXPECT_EQ(stored("Name").size(), 1u);
    EXPECT_EQ(w.grid().rows(), 1);
    EXPECT_EQ(w.LastSQL.text, "Name = a");
    Database db;
    ASSERT_TRUE(OpenProductDatabase(db, path()));
    std::vector<std::vector<Value>> left;
    db.execute("SELECT Identifier FROM Arrangements", {}, &left);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(platform::db::asNumber(left[0][0]), 6);
}

// Sizes can be read back in either unit set: the metric row's 254 is 10 in English units, and the
// inch row's 10 is 254 in metric. A row that cannot be exported goes on the failure list by name,
// and the rows around it are still added.
TEST_F(WindowTest, ExportToTheAnalysisConvertsUnitsAndListsWhatFailed)
{
    addRows({{"metric", 0, 254, 127, 100, 0, 10}, {"inch", 0, 10, 5, 4, 0, 1, 1},
             {"pallet", 9, 1, 1, 1, 0, 1, 0, "P", 255, "", "", -1, "missing.ZQP"},
             {"slave", 10}, {"escape", 9, 1, 1, 1, 0, 1, 0, "E", 255, "", "", -1, "../x.ZQP"}});
    frmProdDB& w = open();
    w.ProccessSortBy(4);
    // A dialog opened by the export returns at once, so the test does not wait for a user.
    common::setModalRunner([](QDialog&) {});
    w.grid().selectAllRows();
    w.ExportToAnalysis();
    ASSERT_EQ(planner::ProductCount(), 2); // the empty first slot is reused
    const auto metric = planner::EnglishSize(planner::productRecord(0));
    EXPECT_FLOAT_EQ(metric.Length, 10);
    EXPECT_FLOAT_EQ(metric.Width, 5);
    EXPECT_FLOAT_EQ(metric.Height, float(100 / 25.4));
    EXPECT_FLOAT_EQ(metric.Weight, float(10 * 2.2046));
    EXPECT_FLOAT_EQ(planner::MetricSize(planner::productRecord(1)).Length, 254);
    EXPECT_EQ(planner::productRecord(0).styleCode(), "00001010100000000010");
    const auto& failed = planner::FailedExportList();
    ASSERT_EQ(failed.size(), 3u);
    EXPECT_EQ(failed[0].Text, "pallet");
    EXPECT_EQ(failed[1].Text, "slave");
    EXPECT_EQ(failed[2].Text, "escape");
    EXPECT_TRUE(w.productsAdded());
}

// Each product type reaches the analysis with its model and style code; a shape
// row loads its arrangement only when its ArrangementID is positive. The models
// are read back through the kernel dump tool.
TEST_F(WindowTest, EachTypeGetsItsModelStyleCodeAndArrangement)
{
    // The scratch installation gets its own tray script and object file before ListShapeScripts
    // runs, so that the list is built from a folder that already holds the script.
    auto& paths = common::pathTable();
    paths.TrayShapesFolder = (root() / "Trays").string() + "/";
    fs::create_directories(root() / "Trays");
    fs::copy_file(sourceDir() / "data/site/Trays/Tray.nsf", root() / "Trays/Tray.nsf");
    fs::copy_file(root() / "system/UsLoad.ZQP", root() / "private/UsLoad.ZQP");
    calc::ListShapeScripts();
    {
        // Arrangement 5 fits the shape rows below: 4 x 3 x 1 makes 12 pieces, and with outer sizes
        // of 100 x 100 x 150 they fill 400 x 300 x 150 exactly, the size stored for those rows.
        Database db;
        ASSERT_TRUE(OpenProductDatabase(db, path()));
        ASSERT_FALSE(db.execute("INSERT INTO Arrangements (Identifier, ArrangementX, ArrangementY, ArrangementZ, "
                                "NumPPperSP, ShapePath, TypeShape, ArrangeString, ShapeName, Level, BDimX, BDimY, "
                                "BDimZ, ODimX, ODimY, ODimZ) VALUES (5, 4, 3, 1, 12, 'Trays/Tray.nsf', 5, '4x3x1', "
                                "'Display tray', 1, 95, 95, 140, 100, 100, 150)"));
    }
    struct Case {
        const char* name;
        Row row;
        const char* style;
        int16_t type; // as the analysis holds it
        bool arranged;
    };
    const char* box = "00001010100000000010";
    const char* layered = "30000100100000110010";
    // The position in this table matters: the row at index k is stored with identifier k + 1, and
    // the dump at the end asks for identifier 6, the arranged shape. Put new cases at the end. The
    // last case shows that a shape row without a script arrives as type 0, a plain box.
    const std::vector<Case> cases{
        {"box", {"box", 0}, box, 0, false},
        {"tray", {"tray", 3, 100, 50, 25, 10}, box, 3, false},
        {"cylinder", {"cyl", 4}, "20001010100000000010", 4, false},
        {"layered", {"lay", 6}, layered, 6, false},
        {"pallet load", {"pal", 9, 1, 1, 1, 0, 1, 0, "P", 255, "", "", -1, "UsLoad.ZQP"}, layered, 9, false},
        {"shape arranged", {"s5", 100, 400, 300, 150, 100, 3, 0, "S", 255, "", "", 5}, box, 100, true},
        {"shape, arrangement 0", {"s0", 100, 400, 300, 150, 100, 3, 0, "S", 255, "", "", 0}, box, 100, false},
        {"shape, arrangement -1", {"s-1", 100, 400, 300, 150, 100, 3, 0, "S", 255, "", "", -1}, box, 100, false},
        {"shape without script", {"blank", 101}, box, 0, false},
    };
    std::vector<Row> rows;
    for (const auto& c : cases)
        rows.push_back(c.row);
    addRows(rows);
    {
        Database db;
        ASSERT_TRUE(OpenProductDatabase(db, path()));
        // The pattern picks the three shape rows by the s their names begin with. A further case
        // named with an s would get the script too; "blank" has to stay without one.
        ASSERT_FALSE(db.execute("UPDATE Products SET ShapeName = 'Tray.nsf' WHERE Name LIKE 's%'"));
    }
    frmProdDB& w = open();
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        // Starting empty each time puts the row into the first slot, so record 0 and ProductKey(1)
        // belong to the current case, and a model left by the case before cannot satisfy the
        // checks.
        ClearAllProducts();
        SeekProductByIdentifier(w.rdProduct, static_cast<int32_t>(k + 1));

        ASSERT_TRUE(AddDatabaseProductToAnalysis(w.rdProduct, w.database()));

        EXPECT_EQ(planner::productRecord(0).styleCode(), cases[k].style);
        EXPECT_EQ(planner::shapeRecord(0).ProductType, cases[k].type);
        // This release builds no model from an object file yet (the main window says so).
        EXPECT_EQ(outer(planner::ProductKey(1)) != 0, cases[k].type != 9);
        EXPECT_EQ(outer("nqAZQ1") != 0, cases[k].arranged);
    }

    ClearAllProducts();
    SeekProductByIdentifier(w.rdProduct, 6); // the arranged shape row
    ASSERT_TRUE(AddDatabaseProductToAnalysis(w.rdProduct, w.database()));
    // The model is saved to a file and read by a separate program, so the check does not depend on
    // the kernel calls that built it. The value 400 looked for in the dump is the row's stored
    // length.
    const std::string file = (root() / "tmp/dump.nlf").string();
    ASSERT_EQ(GkFileSave(common::inputFileHandles().KernelFile, file.c_str()), 0);
    QProcess dumper;
    dumper.start(QStringLiteral(CV_GKDUMP), {QString::fromStdString(file)});
    ASSERT_TRUE(dumper.waitForFinished(10000));
    const std::string text = dumper.readAllStandardOutput().toStdString();
    EXPECT_NE(text.find("\"" + planner::ProductKey(1) + "\""), std::string::npos);
    EXPECT_NE(text.find("\"nqAZQ1\""), std::string::npos);
    EXPECT_NE(text.find("property 1001 CPropertyDouble 400\n"), std::string::npos);
}

TEST_F(WindowTest, TheAnalysisLimitStopsTheExport)
{
    addRows({{"a"}, {"b"}, {"c"}});
    // The analysis holds 200 products at most. With 199 taken only one of the three selected rows
    // fits, and the next one brings the message. Slot 0 is filled because an empty first slot
    // would be reused and would change the count.
    setProductCount(199);
    setProduct(0, 0, 100, 50, 25);
    frmProdDB& w = open();
    w.grid().selectAllRows();
    w.ExportToAnalysis();
    EXPECT_EQ(planner::ProductCount(), 200);
    ASSERT_GE(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(1991));
}

TEST_F(WindowTest, TickedAnalysisProductsBecomeRowsInTheirOrder)
{
    setProductCount(5);
    // Both unit settings are changed before the sizes are set, so the 10 is entered in unit 1 and
    // must reach the table as 10 with unit 1, unconverted.
    common::pathTable().Units = 1;
    planner::SetProgramUnits(1);
    for (int i = 0; i < 5; ++i) {
        planner::productRecord(i).setText(loadrecords::ProductRecord::kName, 12, "prod" + std::to_string(i + 1));
        planner::SetInputSize(planner::productRecord(i), {10, 5, 4, 2});
    }
    // Records are counted from 0 and products from 1, so record 3 is prod4. Its script name has
    // outer blanks that must be gone in the table.
    planner::shapeRecord(3).ProductType = 100;
    planner::shapeRecord(3).ShapeScript = "  TRAY1  ";
    planner::shapeRecord(2).ProductType = 4;
    planner::shapeRecord(1).ProductType = 9; // its object file named by its build outer
    planner::shapeRecord(4).ProductType = 9; // no build outer
    // The build outer is found by its key, whose number is the product's place counted from 1:
    // nqBuild2 belongs to prod2. prod5 is of the same type but has no such outer, so its Link
    // stays null.
    const GkHandle build = GkLoadNewBoxOuter(common::inputFileHandles().CurrentLoad);
    common::SetStringProp(build, common::PropKey, "nqBuild2");
    common::SetStringProp(build, common::PropLinkFile, "UsLoad.ZQP");
    addRows({{"kept", 3}});
    frmProdDB& w = open();
    // An active search narrows the list to type 3 before the import. The import has to drop it,
    // otherwise the new rows of other types would not be listed.
    w.LastSQL = {"SELECT * FROM Products WHERE ProductType = ?", {int64_t(3)}, "ProductType = 3"};
    ASSERT_TRUE(w.ExecLastSearch(w.LastSQL));
    frmImport picker(1, w.rdProduct, &w);
    for (int r : {1, 2, 3, 4})
        picker.grid().sheet().cell(r, 2).checked = true;

    picker.OK();

    EXPECT_TRUE(w.UpdateProduct);
    EXPECT_TRUE(w.LastSQL.empty()); // the whole table was listed first
    // Row 0 is the product that was already there, with identifier 1. The four ticked products
    // follow in analysis order with identifiers 2 to 5, and the unticked prod1 is not among them.
    const auto rows = stored("Name, Identifier, UnitofMeasure, Length, ShapeName, Link");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(platform::text::trim(platform::db::asText(rows[1][0])), "prod2");
    EXPECT_EQ(platform::text::trim(platform::db::asText(rows[3][0])), "prod4");
    EXPECT_EQ(platform::db::asNumber(rows[1][1]), 2);
    EXPECT_EQ(platform::db::asNumber(rows[3][1]), 4);
    EXPECT_EQ(platform::db::asNumber(rows[1][2]), 1);
    EXPECT_EQ(platform::db::asNumber(rows[1][3]), 10);
    EXPECT_TRUE(platform::db::isNull(rows[1][4]));
    EXPECT_EQ(platform::db::asText(rows[3][4]), "TRAY1");
    EXPECT_TRUE(platform::db::isNull(rows[2][4])); // a cylinder has no script
    EXPECT_EQ(platform::db::asText(rows[1][5]), "UsLoad.ZQP");
    EXPECT_TRUE(platform::db::isNull(rows[4][5]));
    platform::ui::saveScreenshot(picker, "frmImport-mode1");
}

// The picker opens the current database itself and needs no window behind it. Only the second row
// is ticked, and it lands in the empty first slot, which is why the count is 1. Names are trimmed
// because the record pads them to 12 characters.
TEST_F(WindowTest, ThePickerAddsTickedRows)
{
    addRows({{"one"}, {"two"}});
    frmExportDB picker(nullptr);
    ASSERT_TRUE(picker.Form_Load());
    ASSERT_EQ(picker.grid().rows(), 2);
    picker.grid().sheet().cell(1, CheckColumn(ProductListKind::Picker)).checked = true;
    platform::ui::saveScreenshot(picker, "frmExportDB");
    picker.OK();
    EXPECT_TRUE(picker.productsAdded());
    EXPECT_EQ(planner::ProductCount(), 1);
    EXPECT_EQ(platform::text::trim(planner::productRecord(0).text(loadrecords::ProductRecord::kName, 12)), "two");
}

TEST_F(WindowTest, HelpItemsOutsideTheTableBeep)
{
    frmProdDB& w = open();
    // A backend of its own starts with no beeps counted, so the one heard after item 9 cannot come
    // from opening the window.
    auto box = std::make_shared<common::ScriptedMessageBox>();
    common::setMessageBoxBackend(box);
    w.mnuHelp_Click(2);
    EXPECT_EQ(box->beeps(), 0);
    w.mnuHelp_Click(9);
    EXPECT_EQ(box->beeps(), 1);
}

// A double-click only starts a timer, and the edit runs when it fires, so the test has to process
// events before it counts dialogs.
TEST_F(DialogTest, ADoubleClickEditsThroughTheTimerAndASecondOneWaits)
{
    addRows({{"b"}, {"a"}});
    frmProdDB& w = open();
    int dialogs = 0;
    scriptDialog([&](products::frmAddProduct&) {
        ++dialogs;
        // The second double-click comes while the first dialog is open, and events are processed
        // long enough for its timer to fire. If that started another edit, the runner would be
        // entered again and the count would pass 1.
        w.RowDoubleClick(); // while the edit runs
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 300)
            QApplication::processEvents();
    }, false);
    auto waitForTimer = [] {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 400)
            QApplication::processEvents();
    };
    w.HeadingClick(1); // a double-click on a heading sorts first: no row remembered
    w.RowDoubleClick();
    waitForTimer();
    EXPECT_EQ(dialogs, 0);
    w.RowClick(1);
    w.RowDoubleClick();
    waitForTimer();
    EXPECT_EQ(dialogs, 1);
}

TEST_F(WindowTest, AFileCommandThatFailsLeavesTheWindowOnItsDatabase)
{
    addRows({{"a"}});
    frmProdDB& w = open();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // window tries to open it as a database.
    std::ofstream(common::pathTable().UserDatabaseFolder + "notes.MDB") << "no database";
    m_dialogs->answer({0, {}, common::pathTable().UserDatabaseFolder + "notes.MDB", 1});
    w.mnuFile_Click(1); // refused with its message, then cancelled
    EXPECT_EQ(CurrentProductDatabasePath(), path());
    EXPECT_EQ(w.grid().rows(), 1);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(w.database().isOpen());
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back().prompt, common::GetPhrase(4275));
}

// Runs the commands that start in the main window. The frame is real, and InstallProductDatabase
// supplies the hooks through which it reaches the database window, so the hooks must be in place
// before the frame is built.
class MainRouteTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        addRows({{"first"}, {"second"}});
        WriteProductDbPath();
        InstallProductDatabase();
        m_frame = std::make_unique<planner::ZQMDI>();
        m_frame->MDIForm_Load();
        main().Form_Load();
        m_frame->show();
    }
    void TearDown() override
    {
        // The windows are collected first and deleted afterwards. Deleting one may take another
        // with it; its QPointer then turns null, and deleting null does nothing.
        std::vector<QPointer<frmProdDB>> windows;
        for (auto* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<frmProdDB*>(w))
                windows.emplace_back(form);
        for (auto& w : windows)
            delete w.data();
        // Windows that asked to be deleted later are destroyed here, while the frame they may
        // refer to still exists. The hooks are cleared only after the frame is gone, so that later
        // tests start without them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_frame.reset();
        planner::setProductDatabaseHooks({});
        WindowTest::TearDown();
    }
    planner::frmZQtab& main() { return m_frame->mainWindow(); }
    frmProdDB* shownWindow()
    {
        // Closed windows may still be in the list of top-level widgets, so only a visible one
        // counts; null means that none is shown.
        for (auto* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<frmProdDB*>(w); form && form->isVisible())
                return form;
        return nullptr;
    }
    // A second database with one row, to be chosen for one action.
    std::string otherDatabase()
    {
        const std::string other = common::pathTable().UserDatabaseFolder + "Other.MDB";
        // The single identifier 7 differs from the row count of 1, so a test can tell whether a
        // new identifier comes from the count or from the highest number.
        writeProductDatabase(other, {7});
        return other;
    }

    std::unique_ptr<planner::ZQMDI> m_frame;
};

TEST_F(MainRouteTest, TheUtilityHidesTheFrameAndClosingShowsItOnItsFirstTab)
{
    // Starting on the second tab makes the return to the first one visible when the utility
    // closes.
    main().tabs().setCurrentIndex(1);
    const int rows = main().productList().rowCount();
    planner::OpenProductDatabase(main());
    frmProdDB* window = shownWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(m_frame->isVisible());
    EXPECT_EQ(window->grid().rows(), 2);
    platform::ui::saveScreenshot(*window, "frmProdDB-format1");
    window->close();
    EXPECT_TRUE(m_frame->isVisible());
    EXPECT_EQ(main().tabs().currentIndex(), 0);
    EXPECT_EQ(main().productList().rowCount(), rows);
}

TEST_F(MainRouteTest, ImportFromDatabaseAddsTheTickedRowsAndKeepsTheRememberedDatabase)
{
    const std::string remembered = CurrentProductDatabasePath();
    // The other database is chosen for this one action. Its row must reach the analysis, while the
    // remembered path and the file name in the settings still point to the first database.
    m_dialogs->answer({0, {}, otherDatabase(), 1});
    common::setModalRunner([](QDialog& d) {
        // The checked cast lets other dialogs pass unanswered; rows can be ticked only here,
        // because the picker does not exist before the command runs.
        if (auto* picker = dynamic_cast<frmExportDB*>(&d)) {
            picker->grid().sheet().cell(0, CheckColumn(ProductListKind::Picker)).checked = true;
            picker->OK();
        }
    });
    main().ImportFromDatabase();
    EXPECT_EQ(planner::ProductCount(), 1);
    EXPECT_FALSE(planner::NoProductsEntered());
    EXPECT_EQ(CurrentProductDatabasePath(), remembered);
    EXPECT_EQ(platform::ini::getString(common::pathTable().UserSettingsPath, "ZQProductDB", "Filename", "", 99),
              "Cat.MDB");
}

TEST_F(MainRouteTest, ExportCurrentProductsFillsTheChosenDatabaseOnly)
{
    setProduct(0, 0, 100, 50, 25);
    const std::string remembered = CurrentProductDatabasePath();
    const std::string other = otherDatabase();
    m_dialogs->answer({0, {}, other, 1});
    common::setModalRunner([](QDialog& d) {
        if (auto* picker = dynamic_cast<frmImport*>(&d)) {
            platform::ui::saveScreenshot(*picker, "frmImport-mode2");
            picker->grid().sheet().cell(0, 2).checked = true;
            picker->OK();
        }
    });
    planner::ExportProductsToDatabase(main());
    EXPECT_EQ(CurrentProductDatabasePath(), remembered);
    Database db;
    ASSERT_TRUE(OpenProductDatabase(db, other));
    std::vector<std::vector<Value>> rows;
    // Ordering by rowid gives the stored order, so the second row is the exported one. The final
    // count of 2 shows that the remembered database received nothing.
    db.execute("SELECT Identifier FROM Products ORDER BY rowid", {}, &rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(platform::db::asNumber(rows[1][0]), 2); // the count plus one is free
    EXPECT_EQ(stored("Name").size(), 2u);
}

// The Database menu's import and the start-up's: a new database in the per-user
// folder and the question titled for the main window.
TEST_F(MainRouteTest, AProductTextFileBecomesANewDatabaseFromTheMenuOrTheCommandLine)
{
    const std::string file = (root() / "private/Stock.KPF").string();
    ASSERT_TRUE(platform::files::writeAtomic(file, "[INFO]\r\nNumProducts=1\r\n[1]\r\nField #1=Box\r\n"
                                                   "Field #6=10\r\nField #7=5\r\nField #8=4\r\nField #9=2\r\n"
                                                   "Field #13=M\r\n"));
    m_dialogs->answer({0, {}, file, 1});
    // Answering no still creates Stock.MDB but leaves Cat.MDB as the current database.
    answerWith({common::IDNO});

    planner::ImportKpfToNewDatabase(main());

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].title, common::GetPhrase(3280));
    EXPECT_EQ(common::pathTable().ProductDatabaseFile, "Cat.MDB");
    EXPECT_TRUE(fs::exists(common::pathTable().UserDatabaseFolder + "Stock.MDB"));

    // The second import takes the path from the path table instead of a dialog. Stock.MDB exists
    // by now, so the new file becomes Stock_(1).MDB, and answering yes makes it the current one.
    common::pathTable().KpfImportPath = file;
    answerWith({common::IDYES});
    main().ActionTimer = 0;

    planner::MacroKPF(main());

    EXPECT_EQ(main().ActionTimer, 2); // the load sequence's end opens the window
    EXPECT_EQ(common::pathTable().ProductDatabaseFile, "Stock_(1).MDB");
    EXPECT_EQ(messages()[0].title, common::GetPhrase(3280));
}

} // namespace
} // namespace productdb::testing
