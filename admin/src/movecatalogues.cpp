#include "admin/movecatalogues.h"

#include "common/cataloguelist.h"
#include "common/messagebox.h"
#include "common/phrases.h"
#include "common/registers.h"
#include "common/waitcursor.h"

#include "platform/files.h"
#include "platform/text.h"
#include "platform/wildcard.h"

#include <QCoreApplication>

#include <filesystem>
#include <optional>
#include <system_error>

namespace admin {
namespace {

namespace fs = std::filesystem;

// One file into the other folder: a rename on one file system, else a copy
// (atomic, so a half-copied file never stands in the new folder) and a delete.
bool moveFile(const std::string& from, const std::string& to)
{
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec)
        return true;
    if (ec != std::errc::cross_device_link)
        return false;
    if (!platform::files::copyAtomic(from, to))
        return false;
    return fs::remove(from, ec) && !ec;
}

// The plain files of a folder: regular files whose names do not start with '.'
// (hidden); pending window messages run after each one moved.
bool movePlainFiles(const std::string& fromFolder, const std::string& toFolder)
{
    for (const std::string& name : platform::wildcard::list(fromFolder, "*")) {
        if (name.starts_with('.'))
            continue;
        if (!moveFile(fromFolder + name, toFolder + name))
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}

bool makeFolder(const std::string& folder)
{
    std::error_code ec;
    return fs::create_directory(folder, ec) && !ec;
}

// Removes an empty folder; false when it is missing or not empty.
bool removeFolder(const std::string& folder)
{
    std::error_code ec;
    return fs::is_directory(folder, ec) && fs::remove(folder, ec) && !ec;
}

// The subfolder "catalogue" of a catalogue folder in any letter case, as it is
// spelled on disk; nullopt when there is none.
std::optional<std::string> catalogueSubfolder(const std::string& folder)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (platform::text::toLowerAscii(name) == "catalogue" && it->is_directory(ec))
            return folder + name + "/";
    }
    return std::nullopt;
}

bool moveOneCatalogue(const std::string& oldCatalogue, const std::string& newCatalogue)
{
    if (!makeFolder(newCatalogue) || !movePlainFiles(oldCatalogue, newCatalogue))
        return false;
    const std::string newSub = newCatalogue + "catalogue/";
    if (!makeFolder(newSub))
        return false;
    // A catalogue without its subfolder fails on its removal, as a missing
    // folder that cannot be emptied would.
    const std::optional<std::string> oldSub = catalogueSubfolder(oldCatalogue);
    if (!oldSub || !movePlainFiles(*oldSub, newSub) || !removeFolder(*oldSub))
        return false;
    return removeFolder(oldCatalogue);
}

bool moveAll(const std::string& oldFolder, const std::string& newFolder)
{
    const std::string listFile = common::CatalogueListFile(oldFolder);
    if (common::CatalogueListCount(2, listFile) <= 0)
        return true;
    const common::WaitCursor wait;
    for (const common::CatalogueListEntry& entry : common::ReadCatalogueList(2, oldFolder, listFile)) {
        // An empty entry, or a name that is no plain folder name, is passed over.
        if (!entry.usable)
            continue;
        if (!moveOneCatalogue(entry.folder, newFolder + entry.name + "/"))
            return false;
    }
    return movePlainFiles(oldFolder, newFolder) && removeFolder(oldFolder);
}

} // namespace

bool MoveCatalogues(const std::string& oldFolder, const std::string& newFolder)
{
    if (moveAll(oldFolder, newFolder))
        return true;
    common::BeepMsgBox(common::GetPhrase(3582), common::MB_OK, common::MB_ICONCRITICAL, "Network Admin");
    return false;
}

bool MoveDatabases(const std::string& oldFolder, const std::string& newFolder)
{
    for (const std::string& name : platform::wildcard::list(oldFolder, "*.MDB")) {
        if (!moveFile(oldFolder + name, newFolder + name))
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}

int16_t numLoggedCatalog()
{
    return common::ReadRecordCount(common::catalogueRegisterPath());
}

} // namespace admin
