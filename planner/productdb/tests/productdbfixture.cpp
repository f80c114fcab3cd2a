/*
 * Supplies the tests with database files in the current, older and pre-conversion layouts, and
 * with a private set of folders, dialogs and message boxes. The writers build tables directly from
 * the field definitions, so they can produce states that the product's own create function
 * doesn't. SetUp points the process-wide path table at the test's folder and swaps in scripted
 * backends, and TearDown puts the earlier backends back. An ASSERT that fails in a writer leaves
 * only that writer, and the calling test goes on.
 */
#include "productdbfixture.h"

#include "productdb/schema.h"

#include "calc/vehiclemodel.h"

#include "common/pathtable.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace productdb::testing {

using platform::db::Database;
using platform::db::FieldDef;
using platform::db::Key;
using platform::db::TableDef;

void writeVersionedDatabase(const std::string& path, const VersionedFile& file)
{
    // Comes before the create call, which uses the password key.
    UsePasswordSetting();
    Database db;
    ASSERT_FALSE(Database::create(path, Key::Password, db));
    // Products of v1.05: the fields up to Link.
    std::vector<FieldDef> fields(kProductsTable.fields.begin(), kProductsTable.fields.begin() + 24);
    // Versions other than v1.05 get both fields, including an unknown or empty one.
    if (file.version != kVersion105) {
        fields.push_back(kQuantityField);
        fields.push_back(kPiecesField);
    }
    if (file.arrangementId)
        fields.push_back(kArrangementIdField);
    ASSERT_FALSE(db.createTable(TableDef{"Products", fields, "Products_Identifier", "Identifier"}));
    if (file.arrangements) {
        ASSERT_FALSE(db.createTable(kArrangementsTable));
    }
    // An empty version writes no property at all, which is how a file without a version is made.
    if (!file.version.empty()) {
        ASSERT_FALSE(db.setProperty(kVersionProperty, file.version));
    }
    for (int i = 1; i <= file.rows; ++i)
        ASSERT_FALSE(db.execute("INSERT INTO Products (Name, UnitofMeasure, Length, Width, Height, Weight, "
                                "ProductType, Identifier) VALUES (?, 0, 100, 50, 25, 2, 0, ?)",
                                {"P" + std::to_string(i), int64_t(i)}));
}

// Creates the file without a password. Units, sizes, weight and location come from the row; style
// 100, colour 3, face 'b' and a tray wall of 20 percent are the same in each, and the conversion
// test relies on them.
void writeOldDatabase(const std::string& path, const std::vector<OldRow>& rows)
{
    Database db;
    ASSERT_FALSE(Database::create(path, Key::None, db));
    ASSERT_FALSE(db.createTable(kOldProductsTable));
    for (const auto& row : rows)
        ASSERT_FALSE(db.execute("INSERT INTO Products (ProductID, UnitsOfMeasure, Dim1, Dim2, Dim3, Weight, Location, "
                                "StyleCode, ColorCode, ControlFace, NumPerLayer, NumLayers, OrientationCode, "
                                "PriorityCode, StackRestriction, LoadCode, TrayWallPct) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, 100, 3, 'b', 4, 5, 3, 1, 9999, 0, 20)",
                                {row.productId, row.units, row.dim1, row.dim2, row.dim3, row.weight, row.location}));
}

void writeProductDatabase(const std::string& path, const std::vector<int>& identifiers)
{
    ASSERT_FALSE(CreateProductDatabase(path));
    Database db;
    ASSERT_FALSE(Database::open(path, Key::Password, db));
    // One transaction covers the inserts. A repeated identifier would break the unique index and
    // stop the writer before the commit.
    ASSERT_FALSE(db.begin());
    for (int id : identifiers)
        ASSERT_FALSE(db.execute("INSERT INTO Products (UnitofMeasure, Length, Width, Height, Weight, ProductType, "
                                "Identifier) VALUES (0, 1, 1, 1, 1, 0, ?)",
                                {int64_t(id)}));
    ASSERT_FALSE(db.commit());
}

// Binary mode keeps line ends as they are. A file that can't be opened gives an empty string, so
// two missing files would compare equal.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void ProductDbTest::SetUp()
{
    std::filesystem::create_directories(m_folder.path() / "db");
    common::appFolder() = m_folder.path().string() + "/";
    common::pathTable().UserDatabaseFolder = userFolder();
    common::pathTable().UserSettingsPath = m_folder.file("nzqabc.ini");
    common::pathTable().PrivateFolder = m_folder.path().string() + "/";
    common::pathTable().ProductDatabaseFile.clear();
    calc::currentFileNames().ProductDatabaseFolder.clear();
    // Follows the change of appFolder, so a password setting left by an earlier test isn't carried
    // into this one.
    ReloadPasswordSetting();
    m_boxes = std::make_shared<common::ScriptedMessageBox>();
    m_oldBoxes = common::setMessageBoxBackend(m_boxes);
    m_dialogs = std::make_shared<common::ScriptedFileDialog>();
    m_oldDialogs = common::setFileDialogBackend(m_dialogs);
}

void ProductDbTest::TearDown()
{
    common::setMessageBoxBackend(m_oldBoxes);
    common::setFileDialogBackend(m_oldDialogs);
}

// Replaces the recorder as well as its answers, so boxes shown earlier are no longer in m_boxes.
// m_oldBoxes isn't touched, and TearDown still restores the original backend.
void ProductDbTest::scriptAnswers(std::vector<int> answers)
{
    m_boxes = std::make_shared<common::ScriptedMessageBox>(std::move(answers));
    common::setMessageBoxBackend(m_boxes);
}

std::string ProductDbTest::userFolder() const
{
    return m_folder.path().string() + "/db/";
}

void ProductDbTest::answerDialog(const std::string& path)
{
    m_dialogs->answer({0, {}, path, 1});
}

// Builds a multiple selection as one string: folder "d" with names "a" and "b" becomes d, NUL, a,
// NUL, b. The NUL needs the counted constructor, because appending the literal "\0" would add
// nothing.
void ProductDbTest::answerDialog(const std::string& folder, const std::vector<std::string>& names)
{
    std::string answer = folder;
    for (const auto& name : names)
        answer += std::string(1, '\0') + name;
    m_dialogs->answer({0, {}, answer, 1});
}

} // namespace productdb::testing
