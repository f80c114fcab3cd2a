/*
 * Creates, opens and upgrades the password-protected product database, and finds free product
 * identifiers. Each function here that opens a file first makes sure the password source is
 * installed. Creation and upgrade run their schema steps inside one transaction, and a version is
 * written only after the fields and tables it stands for, so a failed step leaves no half-changed
 * file. The identifier code works on an open recordset and moves its current record.
 */
#include "productdb/productdatabase.h"

#include "productdb/schema.h"

#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"

#include "platform/ini.h"
#include "platform/text.h"

#include <filesystem>

namespace productdb {

using platform::db::Error;
using platform::db::Key;

namespace {

// The value every installation had before the password became a setting.
constexpr const char* kDefaultPassword = "CartonBayQ";

// The flag is returned by reference so that both password functions share the one static.
bool& passwordInstalled()
{
    static bool installed = false;
    return installed;
}

// Runs steps in one transaction: all of them, or none when one fails.
template <class Steps>
Error inTransaction(const Database& database, Steps steps)
{
    // When begin fails there is nothing to roll back. When a step fails, the caller gets that
    // step's error, whatever the rollback does.
    if (Error e = database.begin())
        return e;
    Error e = steps();
    if (e) {
        database.rollback();
        return e;
    }
    return database.commit();
}

Error addFieldWhenMissing(const Database& database, const platform::db::FieldDef& field)
{
    // A field that is already there counts as success, in any letter case, so the callers can run
    // again on a table that has been partly extended.
    for (const auto& name : database.fieldNames("Products"))
        if (platform::text::equalsNoCase(name, field.name))
            return {};
    return database.addField("Products", field);
}

// The version "v1.07" stands only on a Products table that has ArrangementID.
Error setCurrentVersion(const Database& database)
{
    if (Error e = addFieldWhenMissing(database, kArrangementIdField))
        return e;
    return database.setProperty(kVersionProperty, kVersion107);
}

void showNotAProductDatabase(int phrase)
{
    common::BeepMsgBox(common::GetPhrase(phrase), 64, 0, common::programTitle());
}

} // namespace

void UsePasswordSetting()
{
    if (!passwordInstalled())
        ReloadPasswordSetting();
}

void ReloadPasswordSetting()
{
    passwordInstalled() = true;
    // The ini file is read when the source is called, not here.
    platform::db::setPasswordSource([] {
        return platform::ini::getString(common::appFolder() + "zqsetup.ini", "ProductDatabase", "Password",
                                        kDefaultPassword, 255);
    });
}

Error CreateArrangementsTable(const Database& database)
{
    if (Error e = database.createTable(kArrangementsTable))
        return e;
    return setCurrentVersion(database);
}

Error AddArrangementIdField(const Database& database)
{
    return addFieldWhenMissing(database, kArrangementIdField);
}

Error AddQuantityAndPiecesFields(const Database& database)
{
    Error e = addFieldWhenMissing(database, kQuantityField);
    if (!e)
        e = addFieldWhenMissing(database, kPiecesField);
    // The UPDATE below has no WHERE and sets existing quantities to 0 as well, so this belongs
    // only on files older than v1.06.
    if (!e)
        e = database.setProperty(kVersionProperty, kVersion106);
    if (!e)
        e = database.execute("UPDATE Products SET Quantity = 0, Pieces = 0");
    return e;
}

Error CreateProductDatabase(const std::string& path)
{
    UsePasswordSetting();
    Database database;
    // A failed create returns before the removal further down, so whatever stands at the path is
    // not deleted.
    if (Error e = Database::create(path, Key::Password, database))
        return e;
    Error e = inTransaction(database, [&] {
        Error step = database.createTable(kProductsTable);
        // This v1.06 is replaced by v1.07 in CreateArrangementsTable, within the same transaction.
        if (!step)
            step = database.setProperty(kVersionProperty, kVersion106);
        if (!step)
            step = CreateArrangementsTable(database);
        return step;
    });
    // The file is closed first because Windows does not normally delete an open one. The
    // error_code overload keeps a failed removal from throwing and hiding the first error.
    database.close();
    if (e) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    return e;
}

bool OpenProductDatabase(Database& database, const std::string& path)
{
    UsePasswordSetting();
    const Error e = Database::open(path, Key::Password, database);
    if (!e)
        return true;
    // The user has been told of the failure by the time false is returned.
    if (e.code == platform::db::kFileInUse)
        common::BeepMsgBox(e.text, 16, 0, common::GetPhrase(3325));
    else
        common::ShowRunTimeError(e.code, e.text);
    return false;
}

bool UpgradeProductDatabase(const std::string& path)
{
    UsePasswordSetting();
    Database database;
    Error e = Database::open(path, Key::Password, database);
    std::string version;
    if (!e)
        e = database.property(kVersionProperty, version);
    if (!e) {
        if (version == kVersion107)
            return true;
        if (version != kVersion106 && version != kVersion105) {
            database.close();
            showNotAProductDatabase(4276);
            return false;
        }
        // A v1.05 file without Arrangements gets Quantity and Pieces, v1.06, the new table,
        // ArrangementID and then v1.07, all in one commit.
        e = inTransaction(database, [&] {
            if (version == kVersion105) {
                if (Error step = AddQuantityAndPiecesFields(database))
                    return step;
                // With Arrangements already there the file stays at v1.06 until its next upgrade.
                return DatabaseHasTable(database, "Arrangements") ? Error{} : CreateArrangementsTable(database);
            }
            // With the table already present only the field and the version are added.
            return DatabaseHasTable(database, "Arrangements") ? setCurrentVersion(database)
                                                                : CreateArrangementsTable(database);
        });
    }
    database.close();
    if (!e)
        return true;
    if (e.code == platform::db::kNotProductDatabase || e.code == platform::db::kPropertyNotFound)
        showNotAProductDatabase(4275);
    else
        common::ShowRunTimeError(e.code, e.text);
    return false;
}

bool DatabaseHasTable(const Database& database, std::string_view table)
{
    for (const auto& name : database.tableNames())
        if (platform::text::toLowerAscii(name) == platform::text::toLowerAscii(table))
            return true;
    return false;
}

ProductIdentifierAllocator::ProductIdentifierAllocator(Recordset& products)
{
    for (products.moveFirst(); !products.eof(); products.moveNext()) {
        const double id = products.number("Identifier");
        // Identifiers outside 1 to 32767 are skipped, as they could not be handed out and would
        // miss the range of m_used.
        if (id >= 1 && id <= 32767)
            m_used[static_cast<std::size_t>(id)] = true;
    }
    m_count = products.recordCount();
}

std::optional<int16_t> ProductIdentifierAllocator::next()
{
    // The first guess is one past the record count, which is right for a table without gaps. With
    // identifiers 1, 2 and 4 the guess is 4, which is taken, so the scan for a gap runs.
    // m_firstFree only moves forward, since marks are never cleared.
    long candidate = m_count + 1;
    if (candidate > 32767 || m_used[static_cast<std::size_t>(candidate)]) {
        while (m_firstFree <= 32767 && m_used[static_cast<std::size_t>(m_firstFree)])
            ++m_firstFree;
        if (m_firstFree > 32767)
            return std::nullopt;
        candidate = m_firstFree;
    }
    // Marking the number and raising the count lets the next call give another one before any
    // record has been written.
    m_used[static_cast<std::size_t>(candidate)] = true;
    ++m_count;
    return static_cast<int16_t>(candidate);
}

std::optional<int16_t> NextProductIdentifier(Recordset& products)
{
    // Nothing is reserved here, unlike in the allocator: a second call without a new record gives
    // the same number. An empty result means either that the index could not be set or that all
    // numbers are taken.
    if (products.bof() && products.eof())
        return int16_t(1);
    if (products.setIndex("Identifier"))
        return std::nullopt;
    products.moveLast();
    const long candidate = products.recordCount() + 1;
    if (candidate <= 32767) {
        products.seek(int64_t(candidate));
        if (products.noMatch())
            return static_cast<int16_t>(candidate);
    }
    // Reached when the guess is taken or too large; the lowest gap wins, so 1, 2 and 4 give 3.
    for (int value = 1; value <= 32767; ++value) {
        products.seek(int64_t(value));
        if (products.noMatch())
            return static_cast<int16_t>(value);
    }
    return std::nullopt;
}

void ShowProductDatabaseFull()
{
    common::BeepMsgBox(common::GetPhrase(9841), 48, 0, common::programTitle());
}

void SeekProductByIdentifier(Recordset& products, int32_t identifier)
{
    // Walks the records one by one. If none matches, the recordset is left at eof, which the
    // caller has to test before reading.
    products.moveFirst();
    while (!products.eof() && products.number("Identifier") != identifier)
        products.moveNext();
}

} // namespace productdb
