#pragma once
// What the site administrator knows before its log-on: the calling user of its
// command line, and the service log-on a site may switch on.

#include <array>
#include <string>

class QLabel;

namespace admin {

// The whole command line (the arguments after the program's name joined with a
// blank); its first 3 characters are the calling user's id, blank-padded when
// shorter. An empty line, or an id that is anything but letters and digits (a
// padding blank aside), names no calling user: the id goes into file names.
struct SiteAdminCommandLine {
    bool HasCallingUser = false;
    std::string UserId; // 3 characters
    std::string UserSettingsFile; // the system folder, "nzq", the id in lower case, ".ini"
};
SiteAdminCommandLine ReadSiteAdminCommandLine(const std::string& line, const std::string& systemFolder);

// The service log-on: off unless the site's zqsetup.ini says [SiteAdmin]
// ServiceLogon=1. When on, the day's service password is taken as well as the
// administrator's.
bool ServiceLogonEnabled(const std::string& setupFile);
// The day's service password (8 letters and digits) of a day of the month
// (1 to 31) and a month (1 to 12). Never written, shown or logged.
std::string BuildServicePassword(int day, int month);

// The tool tips of a five-panel status bar (status text, units, time, Caps
// Lock, Num Lock).
void SetStatusBarTips(const std::array<QLabel*, 5>& panels);
// Whether the site is set up for a double-byte character set.
bool IsDoubleByteSetup();

} // namespace admin
