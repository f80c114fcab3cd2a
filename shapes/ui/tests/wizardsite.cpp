#include "wizardsite.h"

#include <cstdlib>

#include "common/globalsreset.h"
#include "common/pathtable.h"
#include "common/singleinstance.h"
#include "common/startup.h"
#include "platform/dict.h"
#include "platform/files.h"
#include "shapes/shape.h"
#include "testsupport/shippeddictionary.h"

namespace fs = std::filesystem;

void WizardSite::SetUp()
{
    const char* source = std::getenv("CV_SOURCE_DIR");
    m_scratch = std::make_unique<testsupport::ScratchFolder>("cv-shapes");
    m_site = root() / "site";
    fs::copy(fs::path(source && *source ? source : ".") / "data/site", m_site, fs::copy_options::recursive);
    fs::copy_file(testsupport::shippedDictionary(), m_site / "system/zqlang1.lan",
                  fs::copy_options::overwrite_existing);
    const std::string store = (root() / "registry.ini").string();
    ASSERT_TRUE(platform::files::writeAtomic(store, "[HKLM\\SOFTWARE\\cargovane\\paths]\r\nAppPath=" + m_site.string() +
                                                         "\r\n"));
    const std::pair<const char*, std::string> variables[] = {
        {"CARGOVANE_REGISTRY", store},
        {"XDG_DATA_HOME", (root() / "data").string()},
        {"CARGOVANE_WINDOWS_DIR", (root() / "windows").string()},
    };
    for (const auto& [name, value] : variables)
        m_environment.push_back(std::make_unique<testsupport::ScopedEnvironment>(name, value.c_str()));
    fs::create_directories(root() / "data");
    fs::create_directories(root() / "windows");
    common::resetGlobalsForTests();
    platform::dict::resetForTests();
    shapes::resetShape();
    m_box = std::make_shared<common::ScriptedMessageBox>();
    common::setMessageBoxBackend(m_box);
    m_files = std::make_shared<common::ScriptedFileDialog>();
    common::setFileDialogBackend(m_files);
}

void WizardSite::TearDown()
{
    common::setFileDialogBackend(nullptr);
    common::setMessageBoxBackend(nullptr);
    common::releaseInstance();
    shapes::resetShape();
    std::error_code error;
    fs::current_path(fs::temp_directory_path(), error);
    m_environment.clear();
    m_scratch.reset();
}

void WizardSite::answerBoxesWith(std::vector<int> answers)
{
    m_box = std::make_shared<common::ScriptedMessageBox>(std::move(answers));
    common::setMessageBoxBackend(m_box);
}

void WizardSite::loadSite()
{
    common::LoadSetupPaths();
    common::pathTable().TempFolder = common::GetTempFolder();
    common::InitLanguage();
}
