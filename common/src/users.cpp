#include "common/users.h"

#include "common/folders.h"
#include "common/pathtable.h"
#include "common/setupfile.h"

#include "platform/ini.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdlib>

namespace ini = platform::ini;
using platform::text::trim;

namespace common {
namespace {

// More users than a site could ever have: a damaged count must not spin the scan.
constexpr long kMaxUsers = 9999;

bool hasSection(const std::string& file, const std::string& section)
{
    std::vector<std::string> names = ini::sectionNames(file);
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return platform::text::equalsNoCase(name, section); });
}

int16_t numberOfUsers(const ini::Profile& users)
{
    long count = users.getInt("NetworkAdmin", "NumofUsers", 0);
    return static_cast<int16_t>(std::clamp(count, 0L, kMaxUsers));
}

} // namespace

std::string usersFilePath()
{
    return pathTable().SystemFolder + "zqusers.nul";
}

int16_t GetNumUsers()
{
    return numberOfUsers(ini::Profile::read(usersFilePath()));
}

bool FindUser(const std::string& userId, std::string& name, std::string& privateFolder, int& index)
{
    // Read once: a site may list thousands of users, and this runs at every start.
    const ini::Profile users = ini::Profile::read(usersFilePath());
    const std::string wanted = trim(userId);
    const int16_t count = numberOfUsers(users);
    bool found = false;
    for (int n = 1; n <= count; ++n) {
        std::string section = "User" + std::to_string(n);
        if (!platform::text::equalsNoCase(users.getString(section, "ID", "", 255), wanted))
            continue;
        name = trim(users.getString(section, "Name", "User Name Omitted", 255));
        // An empty path counts as none: the folder must be one that ends in '/'.
        // A relative path stands below the program folder, which the programs
        // work in, whatever folder they were started from.
        std::string path = users.getString(section, "PrivatePath", "", 255);
        if (path.empty())
            path = "private";
        privateFolder = AddBackslash(path.front() == '/' ? path : appFolder() + path);
        index = n;
        found = true;
    }
    return found;
}

void CopyUserTexts(const std::string& settingsFile, const std::string& defaults)
{
    std::vector<int> sections =
        GetSetupCharSet(appFolder()) == 2 ? std::vector<int>{2, 6} : std::vector<int>{1, 2, 3, 4, 5};
    for (int s : sections) {
        std::string section = "usertext" + std::to_string(s);
        // A section that holds nothing counts as missing.
        if (hasSection(settingsFile, section) && !ini::keyNames(settingsFile, section).empty())
            continue;
        for (int k = 1; k <= 6; ++k) {
            std::string key = "text" + std::to_string(k);
            ini::writeString(settingsFile, section, key, ini::getString(defaults, section, key, "", 100));
        }
    }
}

void CopyDefaultUserTexts(const std::string& settingsFile)
{
    CopyUserTexts(settingsFile, appFolder() + "setupdefs.nuf");
}

int16_t GetNifPrompt()
{
    // Read into a buffer of 5, so at most 4 characters count.
    std::string text = ini::getString(pathTable().UserSettingsPath, "Main-Viewer", "NifPrompt", "0", 5);
    long prompt = std::strtol(text.c_str(), nullptr, 10);
    return prompt >= 0 && prompt <= 2 ? static_cast<int16_t>(prompt) : 0;
}

} // namespace common
