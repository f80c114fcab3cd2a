/*
 * Resolves the log path lazily: setPath only stores a string, and path() fills in the default
 * whenever that string is empty, so error() follows a changed path at its next call.
 */
#include "core/log.h"

#include "platform/paths.h"

#include <cstdio>
#include <exception>

namespace gk::log {
namespace {

std::string& current()
{
    // Built on first use, so logging works even while other files' statics are still being
    // initialised.
    static std::string p;
    return p;
}

} // namespace

std::string defaultPath()
{
    return platform::paths::privateTempFolder() + "scenecore.log";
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
