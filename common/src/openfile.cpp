/*
 * Opens a document through the platform and, when that fails, tells the user which path could not
 * be opened.
 */
#include "common/openfile.h"

#include "common/messagebox.h"
#include "common/phrases.h"

#include "platform/process.h"

namespace common {

bool OpenFileOrTell(const std::string& path, const std::string& title)
{
    if (platform::openDocument(path))
        return true;
    BeepMsgBox(GetPhrase(9615) + "\r\n" + path, MB_OK, MB_ICONEXCLAMATION, title);
    return false;
}

} // namespace common
