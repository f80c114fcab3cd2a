/*
 * Makes a uniquely named folder on construction and deletes it with its content on destruction.
 * File names given to the methods are taken relative to that folder. Errors while deleting are
 * ignored, since a destructor must not throw.
 */
#include "testsupport/scratchfolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testsupport {
namespace {

// Lets remove_all reach into folders a test made read-only.
void makeWritable(const fs::path& folder)
{
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    // A folder gets its rights when the iterator reaches it, before the next increment goes down
    // into it.
    for (auto it = fs::recursive_directory_iterator(folder, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        // Changing rights follows a symlink, so links are left out to spare targets outside the
        // folder.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
}

} // namespace

ScratchFolder::ScratchFolder(std::string_view prefix)
{
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the six X in place and makes the folder with mode 0700, so pattern then
    // holds the real path.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no scratch folder below " + fs::temp_directory_path().string());
    m_path = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    makeWritable(m_path);
    fs::remove_all(m_path, ignored);
}

void ScratchFolder::write(const std::string& name, const std::string& bytes) const
{
    std::ofstream(file(name), std::ios::binary) << bytes;
}

std::string ScratchFolder::read(const std::string& name) const
{
    std::ifstream in(file(name), std::ios::binary);
    // Reading from a file that did not open ends at once, which gives "".
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool ScratchFolder::exists(const std::string& name) const
{
    return fs::exists(file(name));
}

} // namespace testsupport
