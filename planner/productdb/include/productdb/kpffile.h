#pragma once
// The product text file (KPF): products of a database as INI sections, written
// from a recordset in the current layout, and read back from either layout into
// the current database with every value checked and the faults listed in an
// import log beside the file. Numbers are written with "." and read with "." or
// a lone ",", whatever the regional settings.

#include "platform/db/database.h"
#include "platform/ini.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace productdb {

// Writes [record] "Field #" field = value into the document.
bool ExportDB2ASCII(platform::ini::Document& kpf, long record, int field, const std::string& value);
// [INFO] NumProducts = count, then every row of products from the first, in the
// current layout's key order with only the keys of each row's product type.
platform::ini::Document KpfExportDocument(platform::db::Recordset& products, int count);
// The document written whole to path; false after a message naming the file and
// the reason, the file as it was.
bool WriteKpfFile(const std::string& path, const platform::ini::Document& kpf);

// One product section of a file being imported, as read: texts at their fixed widths.
struct KpfImportRecord {
    bool error = false;
    std::string name, description, label, shapeName, sku, location, link, units, controlFace;
    int32_t colour = 0, quantity = 0, pieces = 0;
    double length = 0, width = 0, height = 0, trayWall = 0, weight = 0;
    int16_t productType = 0, sequence = 1, orient = 3, priority = 1, stack = 9999, loadCode = -1;
    int16_t perLayer = 1, layers = 1;
    int16_t styleCode = 0, trayWallPercent = 0; // old layout
};
std::vector<KpfImportRecord>& kpfImportRecords();

// The log of an import from path: path without its last four characters, ".LOG".
std::string ImportLogPath(const std::string& kpfPath);

bool IsOldKpfLayout(const std::string& path);
// Read and check every section; true when at least one has no fault. Faults go
// to the import log, which is then opened after message 3430.
bool CheckKpfFile(const std::string& path);
bool CheckKpfFileOldLayout(const std::string& path);
// The checked records without fault as new rows of the current database, in one
// transaction with a savepoint a row; false when the database cannot be opened.
bool WriteKpfProducts();
bool WriteKpfProductsOldLayout();
// The file at the KPF path into the current database: true when it held at least
// one good product (all good products are then added).
bool ImportKpfFile();

// Names the new database of an import after the KPF file (a free numbered name
// when the current folder holds it), creates it and makes it current.
bool CreateKpfImportDatabase();
void DeleteFailedImportDatabase();

// The file dialogs: the export's target and the import's source, both starting in
// the private folder; true with the KPF path and name set.
bool SaveAsKPF(QWidget* form);
bool ChooseKpfFile(QWidget* form);

// Opens a file in the program the desktop gives its kind; tests replace it.
std::function<void(const std::string&)>& openWithShellHook();
void OpenWithShell(const std::string& path);

} // namespace productdb
