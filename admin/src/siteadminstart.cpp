/*
 * Holds start-up helpers that depend on the command line, the setup file or the date, along with
 * the status bar tips. Apart from the tips, each hands its result back to the caller and changes
 * no shared state.
 */
#include "admin/siteadminstart.h"

#include "common/commandline.h"
#include "common/pathtable.h"
#include "common/phrasetext.h"
#include "common/setupfile.h"

#include "platform/ini.h"
#include "platform/text.h"

#include <QLabel>

#include <array>

namespace admin {

SiteAdminCommandLine ReadSiteAdminCommandLine(const std::string& line, const std::string& systemFolder)
{
    SiteAdminCommandLine command;
    if (line.empty())
        return command;
    // The ID is exactly three characters, filled with blanks: "AB" becomes "AB " and its settings
    // file "nzqab .ini". An ID with a blank at the front or in the middle is refused, and the
    // command then reports no calling user.
    std::string id = line.substr(0, 3);
    id.resize(3, ' ');
    const std::string bare = platform::text::trimRight(id);
    if (bare.empty() || bare.find(' ') != std::string::npos || !common::isValidUserId(bare))
        return command;
    command.HasCallingUser = true;
    command.UserId = id;
    command.UserSettingsFile = systemFolder + "nzq" + platform::text::toLowerAscii(id) + ".ini";
    return command;
}

// Only the value 1 switches it on; a missing entry counts as 0.
bool ServiceLogonEnabled(const std::string& setupFile)
{
    return platform::ini::getInt(setupFile, "SiteAdmin", "ServiceLogon", 0) == 1;
}

std::string BuildServicePassword(int day, int month)
{
    // Each character from the day or the month by a rule of its own: an offset
    // into the letters or the digits.
    struct Rule {
        bool fromDay;
        char base;
        int span;
        int offset;
    };
    constexpr std::array<Rule, 8> rules{{
        {true, 'A', 26, 7},
        {false, 'a', 26, 3},
        {true, '0', 10, 4},
        {false, 'K', 16, 9},
        {true, 'c', 24, 13},
        {false, '2', 8, 5},
        {true, 'P', 11, 2},
        {false, 'm', 14, 11},
    }};
    std::string password;
    for (const Rule& r : rules) {
        const int input = r.fromDay ? day : month;
        password += static_cast<char>(r.base + (input + r.offset) % r.span);
    }
    return password;
}

void SetStatusBarTips(const std::array<QLabel*, 5>& panels)
{
    // Tips run from phrase 5260 to 5264 by position, so a null panel is skipped without shifting
    // the others.
    for (std::size_t i = 0; i < panels.size(); ++i)
        if (panels[i])
            panels[i]->setToolTip(common::PhraseText(5260 + static_cast<int>(i)));
}

bool IsDoubleByteSetup()
{
    return common::GetSetupCharSet(common::appFolder()) == 2;
}

} // namespace admin
