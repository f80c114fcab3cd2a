#pragma once
// What the system parameters do with the files of a folder that changed: the
// shared web catalogues follow the shared web folder; the product databases may
// follow the shared database folder. Folders end in '/'.

#include <cstdint>
#include <string>

namespace admin {

// Moves every catalogue of the old folder's shared list ("List.nwp" in any
// letter case), each with its "catalogue" subfolder (found in any letter case,
// made as "catalogue"), then the old folder's own plain files, the list among
// them, into newFolder, and removes the old folders. A list entry that is no
// plain folder name is passed over. A list without catalogues moves nothing.
// A file is renamed when both folders lie on one file system, else copied and
// deleted; hidden files (a name starting with '.') and other subfolders stay.
// The first failure (a folder to make that exists, a folder to remove that is
// not empty, a file that can not be moved) stops the move with phrase 3582
// under "Network Admin" and gives false; what moved stays moved.
bool MoveCatalogues(const std::string& oldFolder, const std::string& newFolder);

// Every "*.MDB" file (letters without case) of oldFolder moved into newFolder;
// false at the first file that could not be moved.
bool MoveDatabases(const std::string& oldFolder, const std::string& newFolder);

// The count of the catalogue connection register (record 1).
int16_t numLoggedCatalog();

} // namespace admin
