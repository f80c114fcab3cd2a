/*
 * Keeps the numbered lists of catalogues, one INI file for each root folder. Type 1 is private, 2
 * shared and 3 global, and the type decides both the root folder and the form of the list. Private
 * and shared lists hold the names in one section under the keys 1 to n, with the folder derived
 * from the name; the global list has a section of its own for each catalogue, with name and path.
 * Entries are numbered from 1 without gaps, and NumCatalog has to agree with them, so adding and
 * rewriting update both in a single change of the file.
 */
#include "common/cataloguelist.h"

#include "common/folders.h"
#include "common/pathtable.h"

#include <platform/changelock.h>
#include <platform/ini.h>
#include <platform/paths.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace common {

namespace {

namespace ini = platform::ini;

// A list index is 16-bit; a count beyond it comes from a damaged list file.
constexpr long kMaxCatalogues = 32767;
constexpr const char* kListName = "List.nwp";

const char* sectionOf(int16_t type)
{
    return type == 1 ? "Catalogues" : type == 3 ? "general" : "Shared-Catalogues";
}

std::string globalSection(long k)
{
    return "catalogue#" + std::to_string(k);
}

// A missing or negative count gives 0, and a larger one is cut to the limit, so loops over the
// list stay bounded.
long countIn(const ini::Profile& list, int16_t type)
{
    return std::clamp(list.getInt(sectionOf(type), "NumCatalog", 0), 0L, kMaxCatalogues);
}


} // namespace

std::string CatalogueRootFolder(int16_t type)
{
    const PathTable& paths = pathTable();
    return AddBackslash(type == 1 ? paths.PrivateWebFolder : type == 2 ? paths.SharedWebFolder : paths.GlobalWebFolder);
}

std::string CatalogueListFile(const std::string& rootFolder)
{
    if (const auto found = platform::paths::findShipped(rootFolder, kListName))
        return found->string();
    // If no list is found, the result is the path where a new one would be created, so callers
    // cannot take it as proof that the file exists.
    return rootFolder + kListName;
}

// Returns one entry for each number up to the count, including the unusable ones, so that
// positions still match the numbers in the file.
std::vector<CatalogueListEntry> ReadCatalogueList(int16_t type, const std::string& rootFolder,
                                                  const std::string& listFile)
{
    const ini::Profile list = ini::Profile::read(listFile);
    std::vector<CatalogueListEntry> entries;
    const long n = countIn(list, type);
    for (long i = 1; i <= n; ++i) {
        CatalogueListEntry entry;
        entry.index = i;
        if (type == 3) {
            entry.name = list.getString(globalSection(i), "name", "", 256);
            if (!entry.name.empty())
                entry.folder = AddBackslash(list.getString(globalSection(i), "path", "", 256));
        } else {
            entry.name = list.getString(sectionOf(type), std::to_string(i), "", 257);
            // With the root "/web/" and the name "Parts" the folder becomes "/web/Parts/".
            if (!entry.name.empty())
                entry.folder = rootFolder + entry.name + "/";
        }
        // The name must be a single path component, because it is used to build a folder. A name
        // such as "../x" is therefore kept in the list, but marked unusable and left without a
        // folder.
        entry.usable = !entry.name.empty() && platform::paths::isPlainComponent(entry.name) && !entry.folder.empty();
        if (!entry.usable)
            entry.folder.clear();
        entries.push_back(std::move(entry));
    }
    return entries;
}

long CatalogueListCount(int16_t type, const std::string& listFile)
{
    return countIn(ini::Profile::read(listFile), type);
}

bool AddCatalogueToList(int16_t type, const std::string& listFile, const std::string& name,
                        const std::string& folder)
{
    bool written = true;
    const bool saved = platform::changeIniFile(listFile, [&](ini::Editor& edit) {
        // The count is read inside the change, so that the new number belongs to the same state of
        // the file that is then written. A count of 4 gives entry 5, and a negative one starts
        // again at 1.
        const long n = std::max(0L, edit.getInt(sectionOf(type), "NumCatalog", 0)) + 1;
        written = edit.writeString(sectionOf(type), "NumCatalog", std::to_string(n));
        if (type == 3) {
            // The write stands before "&& written", so it is carried out even if an earlier one
            // failed, and the failure is still remembered.
            written = edit.writeString(globalSection(n), "name", name) && written;
            written = edit.writeString(globalSection(n), "path", folder) && written;
        } else {
            written = edit.writeString(sectionOf(type), std::to_string(n), name) && written;
        }
    });
    return saved && written;
}

// Renumbers the remaining entries from 1, so index values from an earlier ReadCatalogueList no
// longer apply afterwards.
bool RewriteCatalogueList(int16_t type, const std::string& listFile, const std::vector<CatalogueListEntry>& remaining)
{
    return platform::changeIniFile(listFile, [&](ini::Editor& edit) {
        if (type != 3) {
            // Deleting the whole section also removes the keys above the new count, which would
            // otherwise stay behind.
            edit.deleteSection(sectionOf(type));
            edit.writeString(sectionOf(type), "NumCatalog", std::to_string(remaining.size()));
            long k = 0;
            for (const CatalogueListEntry& entry : remaining)
                edit.writeString(sectionOf(type), std::to_string(++k), entry.name);
            return;
        }
        // The old count must be read before it is replaced below, since it tells how many sections
        // to delete. With three catalogues and the second removed, sections 1 to 3 are deleted,
        // then 1 and 2 are written and the count becomes 2.
        const long old = std::clamp(edit.getInt("general", "NumCatalog", 0), 0L, kMaxCatalogues);
        for (long i = 1; i <= old; ++i)
            edit.deleteSection(globalSection(i));
        long k = 0;
        for (const CatalogueListEntry& entry : remaining) {
            edit.writeString(globalSection(++k), "name", entry.name);
            edit.writeString(globalSection(k), "path", entry.folder);
        }
        // The general section is not deleted, so its other keys survive; only the count is
        // replaced.
        edit.writeString("general", "NumCatalog", std::to_string(remaining.size()));
    });
}

} // namespace common
