#pragma once
// The three lists of web catalogues, "List.nwp" in the root folder of its type:
// the user's private catalogues ([Catalogues] NumCatalog and names "1".."n"),
// the site's shared ones ([Shared-Catalogues], the same keys) and the global
// ones ([general] NumCatalog, one [catalogue#k] a catalogue with its name and
// path). The main program's chooser, the web publisher and the site
// administrator all read and write them through this one place.
//
// A private or shared catalogue's folder is its root folder and its name, so a
// name read from the list that is not one plain path component is read and
// shown but marked unusable: no caller builds a folder from it, opens,
// deletes or moves it. Every change goes under the list's change lock in one
// atomic save, so two programs that add at once both keep their entry.

#include <cstdint>
#include <string>
#include <vector>

namespace common {

struct CatalogueListEntry {
    long index = 0; // from 1
    std::string name; // "" for an index without an entry
    std::string folder; // with a trailing '/'; "" when the entry is unusable or empty
    bool usable = false;
};

// The root folder of a type (1 private, 2 shared, 3 global) with a trailing
// '/': the path table's private, shared or global web folder.
std::string CatalogueRootFolder(int16_t type);
// "List.nwp" of the folder, found in any letter case; the name to create else.
std::string CatalogueListFile(const std::string& rootFolder);

// Entries 1 to NumCatalog (a missing or negative count reads as 0, a count
// beyond 32767 as 32767), in list order.
std::vector<CatalogueListEntry> ReadCatalogueList(int16_t type, const std::string& rootFolder,
                                                  const std::string& listFile);
long CatalogueListCount(int16_t type, const std::string& listFile);

// Appends the catalogue as entry NumCatalog + 1, whatever the list holds
// already; a missing list is created. A global entry's path is the folder as
// it stands, with its trailing '/'. False when the list could not be written.
bool AddCatalogueToList(int16_t type, const std::string& listFile, const std::string& name,
                        const std::string& folder);
// After a catalogue was deleted: a private or shared list's section rewritten
// whole with the remaining names from "1"; a global list's old entry sections
// removed and the remaining entries written again from 1, then NumCatalog.
bool RewriteCatalogueList(int16_t type, const std::string& listFile, const std::vector<CatalogueListEntry>& remaining);

} // namespace common
