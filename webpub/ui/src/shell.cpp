/*
 * Opens a target through a replaceable opener, or through the platform when none is set.
 */
#include "webpub/shell.h"

#include <platform/process.h>

namespace webpub {

namespace {

std::function<bool(const std::string&)>& shellOpener()
{
    // Starts empty, and passing an empty function later brings the platform call back.
    static std::function<bool(const std::string&)> opener;
    return opener;
}

} // namespace

bool OpenWithShell(const std::string& target)
{
    if (shellOpener())
        return shellOpener()(target);
    return platform::openDocument(target);
}

void setShellOpener(std::function<bool(const std::string&)> opener)
{
    shellOpener() = std::move(opener);
}

} // namespace webpub
