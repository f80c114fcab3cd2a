/*
 * Turns typed names, folders and hosts into the forms a deployment uses, and moves the log-on
 * details between the settings file and one record the whole program shares. The cleaning and path
 * functions depend only on their arguments. ReadFtpDetails fills the shared record, while
 * WriteFtpDetails stores the values passed to it and does not touch the record.
 */
#include "webpub/deployment.h"

#include <platform/changelock.h>
#include <platform/ini.h>
#include <platform/text.h>

#include <algorithm>

namespace webpub {

namespace {

constexpr const char* kSection = "FTP details for WPP";
const std::string kReplaced = std::string(",.\\/|<>?!") + '\xA3' + "$%^&*()+=;'#:@~[]{}`\" ";

std::string replaced(std::string text, bool keepSlash)
{
    for (char& c : text)
        if (kReplaced.find(c) != std::string::npos && !(keepSlash && c == '/'))
            c = '_';
    return text;
}

bool startsNoCase(const std::string& text, const std::string& start)
{
    return text.size() >= start.size() && platform::text::equalsNoCase(text.substr(0, start.size()), start);
}

} // namespace

// The slash is replaced too, so the result is one folder name: "Spring/Summer 24" gives
// "spring_summer_24".
std::string CleanCatalogueName(const std::string& name)
{
    return platform::text::toLowerAscii(replaced(name, false));
}

std::string CleanFolderName(const std::string& folder)
{
    return replaced(platform::text::trim(folder), true);
}

// "/a/b" becomes "a/b/"; both an empty path and "/" come out as "/".
std::string NormaliseRemotePath(const std::string& path)
{
    std::string p = path;
    if (!p.empty() && p.front() == '/')
        p.erase(0, 1);
    if (p.empty() || p.back() != '/')
        p += '/';
    return p;
}

std::vector<std::string> SplitRemoteFolder(const std::string& folder)
{
    const std::string p = NormaliseRemotePath(folder);
    std::vector<std::string> segments;
    std::size_t from = 0;
    for (std::size_t at = p.find('/'); at != std::string::npos; at = p.find('/', from)) {
        // Empty parts are skipped: "a//b" gives "a/" and "b/", and an empty folder gives no
        // segments.
        if (at > from)
            segments.push_back(p.substr(from, at - from + 1));
        from = at + 1;
    }
    return segments;
}

std::string HostWithoutScheme(const std::string& typed)
{
    std::string host = platform::text::trim(typed);
    if (startsNoCase(host, "ftp:")) {
        host.erase(0, 4);
        for (int i = 0; i < 2 && !host.empty() && (host.front() == '/' || host.front() == '\\'); ++i)
            host.erase(0, 1);
    }
    return host;
}

FtpSiteDetailsRecord::~FtpSiteDetailsRecord()
{
    forgetPassword();
}

void FtpSiteDetailsRecord::forgetPassword()
{
    // Writing through a volatile pointer keeps the compiler from dropping the zeros as useless. It
    // must happen before clear(), which sets the size to 0.
    volatile char* p = password.data();
    for (std::size_t i = 0; i < password.size(); ++i)
        p[i] = 0;
    password.clear();
}

FtpSiteDetailsRecord& FtpSiteDetails()
{
    static FtpSiteDetailsRecord record;
    return record;
}

void ReadFtpDetails(const std::string& settingsFile)
{
    const platform::ini::Profile profile = platform::ini::Profile::read(settingsFile);
    FtpSiteDetailsRecord& d = FtpSiteDetails();
    auto take = [&](const char* key, std::string& member, bool lower) {
        const std::string value = profile.getString(kSection, key, "", 256);
        if (!value.empty())
            member = lower ? platform::text::toLowerAscii(value) : value;
    };
    take("HostName", d.hostName, true);
    take("UserName", d.userName, false);
    take("TargetFolder", d.targetFolder, true);
    // Unlike the texts above, this member is set on every read: an absent key gives 1, as does any
    // number but 0 and 2.
    const long tls = profile.getInt(kSection, "UseTLS", 1);
    d.useTls = tls == 0 || tls == 2 ? static_cast<int>(tls) : 1;
}

bool WriteFtpDetails(const std::string& settingsFile, const std::string& host, const std::string& user,
                     const std::string& folder)
{
    return platform::changeIniFile(settingsFile, [&](platform::ini::Editor& edit) {
        edit.writeString(kSection, "HostName", host);
        edit.writeString(kSection, "Username", user);
        edit.writeString(kSection, "TargetFolder", folder);
    });
}

// Nothing is put between host and folder or folder and name, so both must bring their own final
// "/": folder "shop/" and name "spring" end in "shop/spring/catalogue.html".
std::string CatalogueWebAddress(const std::string& host, const std::string& user, const std::string& folder,
                                const std::string& remoteName)
{
    if (startsNoCase(host, "www."))
        return "http://" + host + folder + remoteName + "/catalogue.html";
    return "http://" + host + platform::text::trim(user) + "/" + folder + remoteName + "/catalogue.html";
}

} // namespace webpub
