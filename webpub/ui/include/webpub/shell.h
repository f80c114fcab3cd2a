#pragma once
// The desktop's "open" for the publisher: catalogue pages, XML files and web
// addresses go to the user's browser.

#include <functional>
#include <string>

namespace webpub {

// Hands a file, a file:// address or a web address to the desktop's opener;
// false when nothing could open it.
bool OpenWithShell(const std::string& target);
// Tests: an opener in place of the desktop's (empty: the desktop's again).
void setShellOpener(std::function<bool(const std::string&)> opener);

} // namespace webpub
