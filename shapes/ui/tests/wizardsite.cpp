/*
 * Gives a test its own installation and resets the process's global state around it. SetUp makes
 * the folders, resets the globals, then installs the scripted message box and file dialog;
 * TearDown takes the scripts out first and deletes the folders last. loadSite is a separate step,
 * for tests that need the path table filled without running the program's start.
 */
#include "wizardsite.h"

#include <cstdlib>

#include "common/globalsreset.h"
#include "common/pathtable.h"
#include "common/singleinstance.h"
#include "common/startup.h"
#include "platform/dict.h"
#include "platform/files.h"
#include "shapes/shape.h"
#include "testsupport/examplesite.h"

namespace fs = std::filesystem;

void WizardSite::SetUp()
{
    m_scratch = std::make_unique<testsupport::ScratchFolder>("cv-shapes");
    // The users the example installation ships.
    m_example = std::make_unique<testsupport::ExampleSite>(root(), std::vector<testsupport::SiteUser>{
                                                                       {"ONE", "Default User", "private"},
                                                                       {"ABC", "Ann Baker", "private/abc"},
                                                                       {"U01", "Uma Olsen", "private/u01"},
                                                                       {"U02", "Ben Hart", "private/u02"},
                                                                   });
    m_site = root() / "site";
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
    // Leaves the test's folder before it is deleted, so the process does not stay in a folder that
    // is gone. The error argument keeps a failure from throwing.
    fs::current_path(fs::temp_directory_path(), error);
    m_example.reset();
    m_scratch.reset();
}

void WizardSite::answerBoxesWith(std::vector<int> answers)
{
    // Replaces the box, so messages() starts empty again.
    m_box = std::make_shared<common::ScriptedMessageBox>(std::move(answers));
    common::setMessageBoxBackend(m_box);
}

void WizardSite::loadSite()
{
    common::LoadSetupPaths();
    common::pathTable().TempFolder = common::GetTempFolder();
    common::InitLanguage();
}
