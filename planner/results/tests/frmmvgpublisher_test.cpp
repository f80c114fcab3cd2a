/*
 * Runs the results window's export and catalogue commands for a user "abc", with the calling
 * program replaced by an ini file under the test's root. The base fixture opens the window first;
 * the folders and the user id are put in place after that, for the commands to find. One test
 * follows the answer written back to the caller, the other the user's registration, which must be
 * gone after either outcome.
 */
#include "openwindowtest.h"

#include "results/viewerstate.h"

#include "reports/publisherrequest.h"

#include "common/pathtable.h"
#include "common/registers.h"

#include <platform/ini.h>
#include <testsupport/scopedenvironment.h>

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The exchange file of the calling program in a Windows folder of the test's own,
// with an empty link folder.
class ResultsPublisher : public viewertest::OpenWindowTest {
protected:
    void SetUp() override
    {
        OpenWindowTest::SetUp();
        fs::create_directories(root() / "windows");
        m_windows.set((root() / "windows").c_str());
        m_data.set((root() / "data").c_str());
        common::pathTable().UserId = "abc";
    }
    std::string exchangeFile() const { return (root() / "windows/nqExt.ini").string(); }

    testsupport::ScopedEnvironment m_windows{"CARGOVANE_WINDOWS_DIR"};
    testsupport::ScopedEnvironment m_data{"XDG_DATA_HOME"};
};

TEST_F(ResultsPublisher, ExportAndExitAnswersTheCallerAndClosesTheWindow)
{
    // The request stands both in the file and in the link state. The command answers in the file
    // and sets returnType from 1 back to 0.
    writeFile(exchangeFile(), "[general]\r\nActiveConnectionZQ=1\r\nreturnType=1\r\n");
    common::linkState().Active = true;
    common::linkState().ReturnType = 1;

    m_window->menuItem("mnuFile", 18)->trigger();
    QApplication::processEvents();

    EXPECT_EQ(platform::ini::getString(exchangeFile(), "returns", "trucks", ""), "2");
    EXPECT_EQ(platform::ini::getString(exchangeFile(), "general", "returnType", ""), "0");
    EXPECT_TRUE(fs::is_regular_file(common::pathTable().TempFolder + "test #2.jpg"));
    // The pointer turns null only when the window object is destroyed; a hidden window would not
    // pass.
    EXPECT_TRUE(m_window.isNull());
}

TEST_F(ResultsPublisher, CatalogueCommandsRunForARegisteredUserAndReleaseIt)
{
    m_window->menuItem("mnuCatalogNew", 1)->trigger();

    ASSERT_FALSE(m_box->shown().empty());
    EXPECT_EQ(m_box->shown().front().prompt.rfind("P2604\n", 0), 0u);
    EXPECT_FALSE(common::IsPublisherUserConnected("abc"));
    EXPECT_FALSE(fs::exists(reports::PublisherRequestPath()));

    // Registering the user gets past the P2604 message. The new box starts with an empty list, so
    // the count below covers this command alone.
    common::AddPublisherUser("abc");
    m_box = std::make_shared<common::ScriptedMessageBox>(std::vector<int>{common::IDNO});
    common::setMessageBoxBackend(m_box);

    m_window->menuItem("mnuCatalog", 2)->trigger();

    ASSERT_EQ(m_box->shown().size(), 1u); // the question alone: no chooser followed
    EXPECT_FALSE(common::IsPublisherUserConnected("abc"));
}

} // namespace
