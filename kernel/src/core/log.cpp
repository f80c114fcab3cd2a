#include "core/log.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace gk::log {
namespace {

// The user's own temporary folder, mode 0700; refused when someone else owns
// it or others may enter it, so the log never lands where others can plant links.
std::string privateTempFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp && *tmp ? tmp : "/tmp";
    if (base.back() != '/')
        base += '/';
    std::string folder = base + "cargovane-" + std::to_string(::getuid()) + "/";
    ::mkdir(folder.c_str(), 0700);
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0)
        throw std::runtime_error("no private temporary folder at " + folder);
    return folder;
}

std::string& current()
{
    static std::string p;
    return p;
}

} // namespace

std::string defaultPath()
{
    return privateTempFolder() + "scenecore.log";
}

void setPath(std::string_view p)
{
    current() = std::string(p);
}

const std::string& path()
{
    if (current().empty()) {
        try {
            current() = defaultPath();
        } catch (const std::exception&) {
            // Stays empty: error() then writes nothing.
        }
    }
    return current();
}

void error(std::string_view text)
{
    const std::string& p = path();
    if (p.empty())
        return;
    std::FILE* f = std::fopen(p.c_str(), "ab");
    if (!f)
        return;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fputc('\n', f);
    std::fclose(f);
}

} // namespace gk::log
