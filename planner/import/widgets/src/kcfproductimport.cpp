/*
 * Brings the products of a chosen KCF file into a product database, either the current one or a
 * newly made file. The KCF file is chosen and read first; both routes then write what was read
 * with StoreKcfProducts. The route to a new file moves the current database path to that file
 * while it works, and moves it back unless the user decides to keep the new one. A route that has
 * stored rows ends by reopening the window's database.
 */
#include "palletimport/kcfproductimport.h"

#include "palletimport/kcffile.h"
#include "palletimport/kcfimport.h"

#include "productdb/frmproddb.h"
#include "productdb/location.h"

#include "calc/vehiclemodel.h"

#include "common/folders.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/waitcursor.h"

#include <filesystem>

namespace palletimport {

namespace {

constexpr int kTitle = 1618;

// A name for the new database that no file has yet; false when the user gave up.
bool chooseUnusedDatabaseName(productdb::frmProdDB& window)
{
    for (;;) {
        if (!productdb::ChooseNewDatabaseFile(&window))
            return false;
        std::error_code ec;
        if (!std::filesystem::exists(productdb::CurrentProductDatabasePath(), ec))
            return true;
        common::BeepMsgBox(common::GetPhrase(3291), common::MB_OK, common::MB_ICONCRITICAL, common::GetPhrase(kTitle));
    }
}

void storeAsNewDatabase(productdb::frmProdDB& window)
{
    // Taken as copies before the choice below, which changes the current database path; they are
    // the only way back to the old one.
    const std::string folder = calc::currentFileNames().ProductDatabaseFolder;
    const std::string file = common::pathTable().ProductDatabaseFile;
    if (!chooseUnusedDatabaseName(window)) {
        productdb::SetCurrentProductDatabase(folder, file);
        return;
    }
    common::SetCurrentDirToApp();
    const std::string name = common::pathTable().ProductDatabaseFile;
    // The window's database is closed before the new file is made, so from here on every outcome
    // must reach the reopening at the end.
    window.rdProduct.close();
    window.database().close();
    bool stored = false;
    {
        common::WaitCursor wait;
        stored = CreateKcfImportDatabase() && StoreKcfProducts();
    }
    // The question is put only when both creating and storing succeeded; a failure takes the same
    // way back as the answer No.
    const bool keep = stored && common::BeepMsgBox(common::GetPhrase(3277) + " " + name + " " + common::GetPhrase(3278),
                                                   common::MB_YESNO, common::MB_ICONQUESTION,
                                                   common::GetPhrase(kTitle)) == common::IDYES;
    if (keep)
        productdb::WriteProductDbPath();
    else
        productdb::SetCurrentProductDatabase(folder, file); // the new file stays where it was made
    window.ReopenCurrentDatabase();
}

} // namespace

void ImportKcfToProductDatabase(productdb::frmProdDB& window, bool asNewDatabase)
{
    if (!productdb::ChooseKcfFile(&window))
        return;
    if (!ImportKcfFile())
        return;
    if (asNewDatabase) {
        storeAsNewDatabase(window);
        return;
    }
    common::SetCurrentDirToApp();
    // Reopened before storing as well, so that nothing is written when the current database cannot
    // be opened.
    if (!window.ReopenCurrentDatabase())
        return;
    {
        common::WaitCursor wait;
        StoreKcfProducts();
    }
    window.ReopenCurrentDatabase(); // the new rows listed
}

void InstallKcfImport()
{
    productdb::productDbWindowHooks().importKcf = [](productdb::frmProdDB& window, bool asNewDatabase) {
        ImportKcfToProductDatabase(window, asNewDatabase);
    };
    InstallKcfAnalysisImport();
}

} // namespace palletimport
