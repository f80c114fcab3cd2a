/*
 * Builds an example site below a given folder: a copy of data/site with the staged dictionary laid
 * over it, a registry file that points to it, and a list of users. Four environment variables are
 * then turned to places in that folder, each held by a ScopedEnvironment in m_environment. The
 * copy comes first, since the dictionary and the user list are both written into its system
 * folder.
 */
#include "testsupport/examplesite.h"

#include "testsupport/shippeddictionary.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

void writeText(const fs::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // A file that could not be opened also ends here, since writing to an unopened stream sets its
    // fail state.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace

ExampleSite::ExampleSite(const fs::path& folder, const std::vector<SiteUser>& users) : m_site(folder / "site")
{
    const char* source = std::getenv("CV_SOURCE_DIR");
    fs::copy(fs::path(source && *source ? source : ".") / "data/site", m_site, fs::copy_options::recursive);
    // data/site may bring a dictionary of the same name, and without overwrite_existing copy_file
    // would then report an error.
    fs::copy_file(shippedDictionary(), m_site / "system/zqlang1.lan", fs::copy_options::overwrite_existing);
    const fs::path store = folder / "registry.ini";
    writeText(store, "[HKLM\\SOFTWARE\\cargovane\\paths]\r\nAppPath=" + m_site.string() + "\r\n");
    const std::pair<const char*, fs::path> variables[] = {
        {"CARGOVANE_REGISTRY", store},
        {"XDG_DATA_HOME", folder / "data"},
        {"CARGOVANE_WINDOWS_DIR", folder / "windows"},
        {"TMPDIR", folder / "tmp"},
    };
    for (const auto& [name, value] : variables) {
        // The registry is a file and already written; the other three values are folders that have
        // to be made.
        if (name != std::string("CARGOVANE_REGISTRY"))
            fs::create_directories(value);
        m_environment.push_back(std::make_unique<ScopedEnvironment>(name, value.c_str()));
    }
    // For user id 1000 this gives "<folder>/tmp/cargovane-1000/", inside the TMPDIR set above.
    m_temp = (folder / "tmp").string() + "/cargovane-" + std::to_string(::geteuid()) + "/";
    fs::create_directories(m_temp);
    fs::permissions(m_temp, fs::perms::owner_all);
    std::string text = "[NetworkAdmin]\r\nNumofUsers=" + std::to_string(users.size()) + "\r\n";
    for (std::size_t i = 0; i < users.size(); ++i) {
        // Sections count from 1 while the vector counts from 0, so users[0] becomes [User1].
        text += "[User" + std::to_string(i + 1) + "]\r\nID=" + users[i].id + "\r\nName=" + users[i].name +
            "\r\nPrivatePath=" + users[i].privatePath + "\r\n";
        fs::create_directories(m_site / users[i].privatePath);
    }
    writeText(m_site / "system/zqusers.nul", text);
}

} // namespace testsupport
