/*
 * Makes one uniquely named folder on the first call of scratchFolder, returns the same path on
 * later calls, and removes the folder when static objects are destroyed at normal exit.
 */
#include "scratch.h"

#include "platform/files.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fuzz {
namespace {

struct Folder {
    std::string path;
    Folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "cv-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a scratch folder");
        path = pattern + "/";
    }
    ~Folder()
    {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

} // namespace

const std::string& scratchFolder()
{
    static Folder folder;
    return folder.path;
}

std::string writeScratchFile(const std::string& name, std::string_view bytes)
{
    std::string file = scratchFolder() + name;
    if (!platform::files::writeAtomic(file, bytes))
        throw std::runtime_error("cannot write " + file);
    return file;
}

} // namespace fuzz
