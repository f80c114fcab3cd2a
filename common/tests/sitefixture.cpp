/*
 * Builds a test's site on disk, leads the library to it through environment variables and resets
 * the global records, then undoes this in TearDown. Between the two, tests change files with
 * writeFile, script the message boxes with answerWith and run the early start-up steps with
 * loadSite. runSecondStart stands apart from the fixture and keeps this process's events going
 * while a helper process runs.
 */
#include "sitefixture.h"

#include "common/globalsreset.h"
#include "common/pathtable.h"
#include "common/startup.h"

#include "platform/dict.h"
#include "platform/files.h"

#include "testsupport/shippeddictionary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path fromEnvironment(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as missing and gives the fallback.
    return fs::path(value && *value ? value : fallback);
}

} // namespace

fs::path sourceDir()
{
    return fromEnvironment("CV_SOURCE_DIR", ".");
}

void SiteTest::SetUp()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_scratch = std::make_unique<testsupport::ScratchFolder>(std::string("cv-common-") + info->test_suite_name() + "-" +
                                                             info->name());
    m_root = m_scratch->path();
    m_site = m_root / "site";
    fs::copy(sourceDir() / "data/site", m_site, fs::copy_options::recursive);
    std::error_code error;
    // The error code keeps a failed copy from throwing, so tests that need no dictionary can still
    // run.
    fs::copy_file(testsupport::shippedDictionary(), m_site / "system/zqlang1.lan", error);
    writeFile(registryFile(), "[HKLM\\SOFTWARE\\cargovane\\paths]\r\nAppPath=" + m_site.string() + "\r\n");
    const std::pair<const char*, std::string> variables[] = {
        {"CARGOVANE_REGISTRY", registryFile()},
        {"XDG_DATA_HOME", (m_root / "data").string()},
        {"CARGOVANE_WINDOWS_DIR", (m_root / "windows").string()},
    };
    for (const auto& [name, value] : variables)
        m_environment.push_back(std::make_unique<testsupport::ScopedEnvironment>(name, value.c_str()));
    fs::create_directories(m_root / "data");
    fs::create_directories(m_root / "windows");
    common::resetGlobalsForTests();
    common::programTitle() = "loadplanner";
    platform::dict::resetForTests();
    m_box = std::make_shared<common::ScriptedMessageBox>();
    common::setMessageBoxBackend(m_box);
}

void SiteTest::TearDown()
{
    common::setMessageBoxBackend(nullptr);
    std::error_code error;
    // A test may have left the process inside the scratch folder, so it steps out before the
    // folder is removed.
    fs::current_path(fs::temp_directory_path(), error);
    m_environment.clear();
    m_scratch.reset();
}

void SiteTest::answerWith(std::vector<int> answers)
{
    // The new box replaces the old one, so messages() starts empty again after this call.
    m_box = std::make_shared<common::ScriptedMessageBox>(std::move(answers));
    common::setMessageBoxBackend(m_box);
}

void SiteTest::writeFile(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes on.
    ASSERT_TRUE(platform::files::writeAtomic(path, bytes));
}

std::string SiteTest::readFile(const std::string& path) const
{
    return platform::files::readText(path).value_or("<missing>");
}

void SiteTest::loadSite()
{
    common::LoadSetupPaths();
    common::pathTable().TempFolder = common::GetTempFolder();
    // Fixed signs make the result independent of the machine's locale, and as they differ from
    // each other no question comes up.
    common::CheckRegionalSettings(common::RegionalInput{".", ",", "MM/dd/yyyy"});
}

int runSecondStart(const std::vector<std::string>& args, const std::function<bool()>& done)
{
    QStringList arguments;
    for (const std::string& arg : args)
        arguments << QString::fromStdString(arg);
    QProcess second;
    second.start(CV_SECOND_START, arguments);
    EXPECT_TRUE(second.waitForStarted(5000));
    QElapsedTimer clock;
    clock.start();
    // Waiting for the process alone would block the event loop, and the second start's knock could
    // not be answered. The loop also goes on after the process has ended until done() holds, since
    // the activation may arrive later.
    while ((second.state() != QProcess::NotRunning || !done()) && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
}
