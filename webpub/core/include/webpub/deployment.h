#pragma once
// The names and addresses of a catalogue's deployment: the remote folder a
// catalogue is uploaded into, the target folder as typed, remote paths and the
// web address written to the register afterwards; and the log-on details of
// [FTP details for WPP] in the user's settings file (host, user name, target
// folder, whether TLS is used; never the password).

#include <cstdint>
#include <string>
#include <vector>

namespace webpub {

// , . \ / | < > ? ! £ $ % ^ & * ( ) + = ; ' # : @ ~ [ ] { } ` " and blank as
// "_", then lower case. The pound sign is byte 163 (Windows-1252).
std::string CleanCatalogueName(const std::string& name);
// The same list without "/", after trimming; the case as given.
std::string CleanFolderName(const std::string& folder);
// One leading "/" gone, a trailing "/" added.
std::string NormaliseRemotePath(const std::string& path);
// The normalised folder cut after every "/": "a/b/" gives "a/", "b/".
std::vector<std::string> SplitRemoteFolder(const std::string& folder);
// The host as typed, trimmed, without an "ftp:" scheme and up to two slashes
// or backslashes after it.
std::string HostWithoutScheme(const std::string& typed);

struct FtpSiteDetailsRecord {
    std::string hostName; // remote-path form during a session
    std::string targetFolder; // remote-path form during a session
    std::string userName;
    std::string password; // in memory only
    int useTls = 1; // 0 none, 1 when offered, 2 required
    ~FtpSiteDetailsRecord();
    void forgetPassword();
};
FtpSiteDetailsRecord& FtpSiteDetails();

// Keys absent or empty leave the members as they were.
void ReadFtpDetails(const std::string& settingsFile);
// HostName, Username and TargetFolder as given.
bool WriteFtpDetails(const std::string& settingsFile, const std::string& host, const std::string& user,
                     const std::string& folder);

// "http://" host folder name "/catalogue.html" for a "www." host; otherwise the
// user name stands first after the host.
std::string CatalogueWebAddress(const std::string& host, const std::string& user, const std::string& folder,
                                const std::string& remoteName);

} // namespace webpub
