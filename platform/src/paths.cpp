/*
 * Joins and splits slash-separated paths as plain strings, finds shipped files whatever the case
 * of their names, and sets up a private temporary folder for the current user. Folder strings
 * carry a trailing slash, so a name can be appended directly. The temporary folder either passes
 * its checks or ends in an exception, while the lookups fall back to an empty result or "./".
 */
#include "platform/paths.h"

#include "platform/text.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace platform::paths {
namespace {

std::string temporaryRoot()
{
    const char* dir = std::getenv("TMPDIR");
    return withTrailingSlash(dir && *dir ? dir : "/tmp");
}

[[noreturn]] void refuse(const std::string& folder, const std::string& why)
{
    throw std::runtime_error("private temporary folder " + folder + ": " + why);
}

// Opens the folder without following a link, so the checks and the mode change
// apply to the folder itself even if someone swaps the name meanwhile.
void checkPrivateFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // ELOOP means the name is a link and ENOTDIR that it is no folder; both get the same text,
    // other errors the system's own.
    if (fd < 0)
        refuse(folder, errno == ELOOP || errno == ENOTDIR ? "not a plain folder" : std::strerror(errno));
    struct stat st {};
    bool statted = ::fstat(fd, &st) == 0;
    // The problem is collected first and thrown only after close, so the descriptor does not leak.
    // Another owner is refused, while a mode other than 0700 on the user's own folder is
    // corrected.
    std::string problem;
    if (!statted)
        problem = std::strerror(errno);
    else if (st.st_uid != ::geteuid())
        problem = "owned by another user";
    else if ((st.st_mode & 0777) != 0700 && ::fchmod(fd, 0700) != 0)
        problem = "its mode cannot be set to 0700";
    ::close(fd);
    if (!problem.empty())
        refuse(folder, problem);
}

} // namespace

// An empty folder stays empty; a slash added there would turn a relative name into one at the
// root.
std::string withTrailingSlash(std::string_view folder)
{
    std::string out(folder);
    if (!out.empty() && out.back() != '/')
        out += '/';
    return out;
}

// Leading slashes of the name are dropped only when there is a folder: "a" and "/b" give "a/b",
// while an empty folder leaves "/b" as it is.
std::string join(std::string_view folder, std::string_view name)
{
    while (!folder.empty() && !name.empty() && name.front() == '/')
        name.remove_prefix(1);
    return withTrailingSlash(folder) + std::string(name);
}

// "/a/b.tar.gz" gives "/a/", "b.tar" and "gz". Only a dot after the last slash counts, and the dot
// itself is dropped, so "a" and "a." split alike. ".profile" has an empty name and the extension
// "profile".
SplitName split(std::string_view fullName)
{
    SplitName parts;
    std::size_t slash = fullName.rfind('/');
    std::string_view last = fullName;
    if (slash != std::string_view::npos) {
        parts.folder = std::string(fullName.substr(0, slash + 1));
        last = fullName.substr(slash + 1);
    }
    std::size_t dot = last.rfind('.');
    if (dot == std::string_view::npos) {
        parts.name = std::string(last);
    } else {
        parts.name = std::string(last.substr(0, dot));
        parts.extension = std::string(last.substr(dot + 1));
    }
    return parts;
}

// Tries the exact name first and then searches its folder without regard to case. Only the last
// component is matched this way; the folders above it must be spelled exactly. A folder that
// cannot be listed gives an empty result, not an exception.
std::optional<std::filesystem::path> findShipped(const std::filesystem::path& folder, std::string_view name)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exact = folder / fs::path(name);
    if (fs::exists(exact, ec))
        return exact;
    fs::path parent = exact.parent_path();
    std::string wanted = exact.filename().string();
    std::optional<fs::path> best;
    // Several names may match without case; the smallest keeps the choice stable.
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (text::equalsNoCase(candidate, wanted) && (!best || candidate < best->filename().string()))
            best = it->path();
    }
    return best;
}

std::string privateTempFolder()
{
    std::string folder = temporaryRoot() + "cargovane-" + std::to_string(::geteuid());
    // A folder left by an earlier run is fine here; the check that follows decides whether it can
    // be used.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        refuse(folder, std::strerror(errno));
    checkPrivateFolder(folder);
    return folder + '/';
}

bool isPlainComponent(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        // Plain char may be signed, and bytes from 0x80 up would then be negative and fall under
        // the control character test.
        auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

std::string programFolder()
{
    std::vector<char> buffer(PATH_MAX + 1);
    // readlink adds no terminating zero, so the string is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return "./";
    std::string exe(buffer.data(), static_cast<std::size_t>(n));
    return split(exe).folder;
}

} // namespace platform::paths
