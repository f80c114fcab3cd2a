#pragma once
// The example installation of the source tree in a test's own folder, as the
// suite's programs find one: the site with the staged dictionary in its system
// folder, a registry store naming it, the user's data, Windows and temporary
// folders below the test's folder (environment variables put back when the
// object goes), and a users file of the given users with their private folders
// made. For tests that start a program's whole start-up, in process or as a
// process.

#include "testsupport/scopedenvironment.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct SiteUser {
    std::string id; // as the users file holds it, "U01"
    std::string name;
    std::string privatePath; // below the site, "private/u01"
};

class ExampleSite {
public:
    ExampleSite(const std::filesystem::path& folder, const std::vector<SiteUser>& users);
    ExampleSite(const ExampleSite&) = delete;
    ExampleSite& operator=(const ExampleSite&) = delete;

    std::string site() const { return m_site.string() + "/"; } // the program folder
    // The private temporary folder the programs of this user account take.
    std::string tempFolder() const { return m_temp; }

private:
    std::filesystem::path m_site;
    std::string m_temp;
    std::vector<std::unique_ptr<ScopedEnvironment>> m_environment;
};

} // namespace testsupport
