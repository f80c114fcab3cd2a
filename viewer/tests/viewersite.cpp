#include "viewersite.h"

#include "viewer/solutionviewer.h"

#include "results/frmmvg.h"
#include "results/storedsolution.h"
#include "results/viewerstate.h"

#include "reports_testkit/fixtureload.h"

#include "common/globalsreset.h"
#include "common/kernelaccess.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "common/singleinstance.h"

#include "platform/dict.h"
#include "platform/files.h"
#include "platform/ini.h"


#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <cstdlib>

namespace fs = std::filesystem;

namespace viewertest {

void saveSolution(const std::string& path, Stored kind)
{
    reports_testkit::FixtureLoad fixture =
        reports_testkit::buildFixtureLoad(kind == Stored::Inch ? reports_testkit::FixtureUnits::Inch
                                                               : reports_testkit::FixtureUnits::Metric);
    common::SetWordProp(fixture.load, common::PropLoadType, 201);
    common::SetWordProp(fixture.load, common::PropUnits, kind == Stored::Inch ? 1 : 0);
    // A metric solution becomes not viewable by losing this one entry; the file itself stays a
    // valid kernel file.
    if (kind == Stored::NotViewable)
        GkLoadDeleteOuter(GkLoadFindOuterByString(fixture.load, "nqViewerZQ", common::PropKey));
    // EXPECT and not ASSERT, so that the fixture is freed even when saving fails.
    EXPECT_EQ(GkFileSave(fixture.file, path.c_str()), 0) << path;
    reports_testkit::freeFixtureLoad(fixture);
}

// Three viewable solutions, one that is not viewable and one that is no kernel file. They are
// saved out of name order, so a sorted list cannot come about by the order of writing.
void fillMixedFolder(const std::string& folder)
{
    saveSolution(folder + "metric-order.nlf", Stored::Metric);
    saveSolution(folder + "inch.nlf", Stored::Inch);
    saveSolution(folder + "UPPER.NLF", Stored::Metric);
    saveSolution(folder + "plain.nlf", Stored::NotViewable);
    ASSERT_TRUE(platform::files::writeAtomic(folder + "text.nlf", "not a kernel file\r\n"));
}

void ViewerSite::SetUp()
{
    // Taken before the site is built, because TearDown has to return to it.
    m_workingFolder = fs::current_path();
    m_example = std::make_unique<testsupport::ExampleSite>(
        root(), std::vector<testsupport::SiteUser>{{"U01", "Uma", "private/u01"}});
    m_site = root() / "site";
    m_temp = m_example->tempFolder();
    common::resetGlobalsForTests();
    results::resetViewerGlobals();
    platform::dict::resetForTests();
    viewer::resetViewerProgram();
    results::viewerHostHooks() = {};
    m_box = std::make_shared<common::ScriptedMessageBox>();
    common::setMessageBoxBackend(m_box);
    m_files = std::make_shared<common::ScriptedFileDialog>();
    common::setFileDialogBackend(m_files);
    // Takes the place of a blocking dialog loop. The count is raised first, since handlers use it
    // to tell which showing they serve; without a handler the dialog is left unanswered.
    common::setModalRunner([this](QDialog& dialog) {
        ++m_dialogs;
        if (m_dialog)
            m_dialog(dialog);
    });
}

void ViewerSite::TearDown()
{
    viewer::resetViewerProgram();
    // Windows are deleted before the kernel file is freed and the hooks are cleared, so no window
    // outlives what it was opened with.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<results::frmMVG*>(w))
            delete window;
    QApplication::processEvents();
    results::FreeInputKernelFile();
    results::viewerHostHooks() = {};
    results::secondaryActionDisplay() = {};
    common::setModalRunner(nullptr);
    common::setMessageBoxBackend(nullptr);
    common::setFileDialogBackend(nullptr);
    common::releaseInstance();
    common::resetGlobalsForTests();
    platform::dict::resetForTests();
    std::error_code ignored;
    // With the error code a failure does not throw out of TearDown.
    fs::current_path(m_workingFolder, ignored);
}

std::string ViewerSite::setting(const char* section, const char* key) const
{
    return platform::ini::getString(settingsFile(), section, key, "<none>");
}

// Must follow SetUp, which creates the site and sets m_temp.
void ViewerSite::useSiteWithoutStart()
{
    common::PathTable& p = common::pathTable();
    p.UserId = "u01";
    p.SystemFolder = site() + "system/";
    p.UserSettingsPath = settingsFile();
    p.PrivateFolder = privateFolder();
    p.TempFolder = m_temp;
    common::appFolder() = site();
    platform::dict::SetLangFile((site() + "system/zqlang1.lan").c_str());
}

void ViewerSite::answerWith(std::vector<int> answers)
{
    // Replaces the box installed by SetUp, so it has to be called before the code that asks.
    m_box = std::make_shared<common::ScriptedMessageBox>(std::move(answers));
    common::setMessageBoxBackend(m_box);
}

void ViewerSite::closeResultsWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<results::frmMVG*>(w); window && window->isVisible())
            window->close();
    for (int i = 0; i < 3; ++i) {
        // processEvents() alone may leave deferred deletions waiting, so they are sent explicitly.
        // Several rounds are run because handling one event can post others, such as those that
        // bring up the next list and window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

} // namespace viewertest
