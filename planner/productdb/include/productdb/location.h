#pragma once
// The current product database (a folder and a file name, remembered per user
// in [ZQProductDB]) and the file dialogs that choose, name or create one, or
// pick a KCF file. Chosen paths keep their case for every file access.

#include <string>

class QWidget;

namespace productdb {

// The current database's folder followed by its file name.
std::string CurrentProductDatabasePath();
void SetCurrentProductDatabase(const std::string& folder, const std::string& fileName);

void WriteProductDbPath();
// Makes the remembered database current again when it still exists; a remembered
// folder that is gone is dropped from the settings file.
void ReadProductDbPath();

// Picks an existing database (converting an old one on the way) and makes it
// current; false with no current file name when the user gave up.
bool ChooseProductDatabase(QWidget* form);
// Names a new database and creates it, current.
bool ChooseNewProductDatabase(QWidget* form);
// Names a new database file without creating it.
bool ChooseNewDatabaseFile(QWidget* form);

// For a chosen old database: 0 converted under the current name, 1 under a name
// the user chose, 2 the user cancelled and nothing changed.
int ConvertChosenOldDatabase(std::string& oldPath, QWidget* form);

// The chosen KCF file: as chosen, and in lower case for showing and comparing.
// The import (planner/import) fills the rest before and while it reads the file.
struct KcfImportState {
    std::string Path;
    std::string FileName;
    std::string PathLower;
    std::string FileNameLower;
    std::string LoadFilePath; // the input-data file the import writes: TempFolder + "impKCF.KCF"
    std::string InputKind; // "C**": a container problem
    std::string LoadFileFolderPart; // of the file's LDFILE, the private folder when none
    std::string LoadFileNamePart;
};
KcfImportState& kcfImportState();
bool ChooseKcfFile(QWidget* form);

} // namespace productdb
