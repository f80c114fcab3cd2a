/*
 * Gives each test a fresh, empty product database and a window to open on it. SetUp points the
 * shared folders, file dialog backend and current database at the test's own folder; a test then
 * normally calls addRows before open, because the window loads in open. The grid readers need an
 * open window, while stored reads the database through its own connection and so shows what was
 * really written. TearDown undoes the shared hooks after the window is gone.
 */
#pragma once
// The Product Database window's tests share a planner installation with a
// current database "Cat.MDB" in the per-user folder, rows written straight into
// it, and the window opened on it.

#include "plannerfixture.h"

#include "productdb/frmproddb.h"
#include "productdb/location.h"
#include "productdb/productdatabase.h"

#include "common/filedialog.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"

#include "platform/ini.h"
#include "platform/spreadgrid.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The rows of the tables leave their last fields at the defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace productdb::testing {

namespace fs = std::filesystem;
using platform::db::Value;

// Tests fill this by position, as in {"b", 0, 30} for name, type and length, so a new field
// belongs at the end.
struct Row {
    std::string name;
    int type = 0;
    double length = 100, width = 50, height = 25, wall = 0, weight = 2;
    int units = 0;
    std::string label = "LB";
    int64_t colour = 255;
    std::string sku;
    std::string location;
    int arrangement = -1;
    std::string link;
};

class WindowTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        fs::create_directories(root() / "db");
        common::pathTable().UserDatabaseFolder = (root() / "db").string() + "/";
        common::appFolder() = root().string() + "/";
        ReloadPasswordSetting();
        m_dialogs = std::make_shared<common::ScriptedFileDialog>();
        common::setFileDialogBackend(m_dialogs);
        // Must come before path() is used, which returns whatever database is current.
        SetCurrentProductDatabase(common::pathTable().UserDatabaseFolder, "Cat.MDB");
        // A true result means failure here, as with db.execute below.
        ASSERT_FALSE(CreateProductDatabase(path()));
    }
    void TearDown() override
    {
        // The window goes first, while the dialog backend and the installation it was opened on
        // still exist.
        m_window.reset();
        common::setFileDialogBackend(nullptr);
        common::setModalRunner(nullptr);
        PlannerTest::TearDown();
    }
    std::string path() const { return CurrentProductDatabasePath(); }

    void addRows(const std::vector<Row>& rows)
    {
        Database db;
        ASSERT_TRUE(OpenProductDatabase(db, path()));
        std::vector<std::vector<Value>> count;
        db.execute("SELECT count(*) FROM Products", {}, &count);
        // Identifiers continue from the row count: with two rows stored, the next gets 3. This
        // relies on the existing rows being numbered from 1 without gaps.
        int64_t id = static_cast<int64_t>(platform::db::asNumber(count[0][0]));
        for (const auto& r : rows)
            ASSERT_FALSE(db.execute("INSERT INTO Products (Name, Label, Colour, UnitofMeasure, Length, Width, Height, "
                                    "TrayWallHeight, Weight, ProductType, SKUCode, Location, ArrangementID, Link, "
                                    "Identifier) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                    {r.name, r.label, r.colour, int64_t(r.units), r.length, r.width, r.height, r.wall,
                                     r.weight, int64_t(r.type), r.sku, r.location, int64_t(r.arrangement),
                                     r.link.empty() ? Value{} : Value(r.link), ++id}));
    }
    // A second call replaces the window, so references from an earlier call become invalid. A
    // failed load is reported with EXPECT because ASSERT works only in functions returning void.
    frmProdDB& open()
    {
        m_window = std::make_unique<frmProdDB>();
        EXPECT_TRUE(m_window->Form_Load());
        return *m_window;
    }
    // Gives the text as the grid shows it, not the stored value; rows count from 0.
    std::string cell(int row, int column) const { return m_window->grid().sheet().shown(row, column).toStdString(); }
    std::vector<std::string> columnTexts(int column) const
    {
        std::vector<std::string> texts;
        for (int r = 0; r < m_window->grid().rows(); ++r)
            texts.push_back(cell(r, column));
        return texts;
    }
    std::string setting(const char* key) const
    {
        return platform::ini::getString(common::pathTable().UserSettingsPath, "ZQLAYOUT", key, "", 99);
    }
    // The Products rows as the database holds them, in stored order.
    std::vector<std::vector<Value>> stored(const std::string& fields)
    {
        // fields is pasted into the statement as its column list, so each result row holds its
        // values in that order.
        Database db;
        EXPECT_TRUE(OpenProductDatabase(db, path()));
        std::vector<std::vector<Value>> rows;
        EXPECT_FALSE(db.execute("SELECT " + fields + " FROM Products ORDER BY rowid", {}, &rows));
        return rows;
    }

    // Shared with the dialog backend, so a test can script the answers through this pointer.
    std::shared_ptr<common::ScriptedFileDialog> m_dialogs;
    // Null until open() is called.
    std::unique_ptr<frmProdDB> m_window;
};

} // namespace productdb::testing
