/*
 * Checks what launcher::WriteExchangeFiles() leaves on disk for a sister program, in the user's
 * link folder below XDG_DATA_HOME and in a Windows folder. The fixture resets the process-wide
 * path table, points both folders into a scratch folder through the environment and records
 * message boxes. A test lays out the starting files, calls the function once and compares whole
 * files with kXchange and kExt, so key order and CRLF line ends count as well as values. An
 * nqext.ini in the Windows folder decides whether anything is written there.
 */
#include "launcher/exchangefiles.h"

#include "common/globalsreset.h"
#include "common/messagebox.h"
#include "common/pathtable.h"

#include "platform/files.h"

#include "testsupport/scopedenvironment.h"
#include "testsupport/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The sister program's files as the launcher leaves them for a user of the site
// /srv/site/ whose launcher lies in /opt/cargovane/bin/.
const std::string kXchange = "[Paths]\r\n"
                             "CargoVane Private=/srv/site/private/u01/\r\n"
                             "CargoVanePath=/srv/site/\r\n"
                             "ZQSetupFile=/srv/site/zqsetup.ini\r\n"
                             "[general]\r\n"
                             "openCmdLineZQ=/opt/cargovane/bin/launchgate\r\n";
const std::string kExt = "[general]\r\n"
                         "CargoVanePath=/srv/site/\r\n"
                         "openCmdLineZQ=/opt/cargovane/bin/launchgate\r\n"
                         "ZQSetupFile=/srv/site/zqsetup.ini\r\n";

class ExchangeFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, or it would wipe the values set below. WriteExchangeFiles() takes
        // no arguments and finds its paths in these globals.
        common::resetGlobalsForTests();
        common::appFolder() = "/srv/site/";
        common::pathTable().PrivateFolder = "/srv/site/private/u01/";
        common::pathTable().ExeFolder = "/opt/cargovane/bin/";
        common::programTitle() = "CARGOVANE Front Menu";
        fs::create_directories(m_root.path() / "windows");
        common::setMessageBoxBackend(m_box);
    }
    void TearDown() override { common::setMessageBoxBackend(nullptr); }
    std::string read(const fs::path& file) { return platform::files::readText(file).value_or("<none>"); }
    fs::path link() const { return m_root.path() / "data/norq pack"; }
    fs::path windows() const { return m_root.path() / "windows"; }

    // Declared before the two environment settings because their initialisers use its path, and
    // members are built in order of declaration.
    testsupport::ScratchFolder m_root{"cv-exchange"};
    testsupport::ScopedEnvironment m_data{"XDG_DATA_HOME", (m_root.path() / "data").c_str()};
    testsupport::ScopedEnvironment m_windows{"CARGOVANE_WINDOWS_DIR", (m_root.path() / "windows").c_str()};
    std::shared_ptr<common::ScriptedMessageBox> m_box = std::make_shared<common::ScriptedMessageBox>();
};

} // namespace

TEST_F(ExchangeFilesTest, OnlyTheLinkFolderIsWrittenWhenTheWindowsFolderHasNoExtFile)
{
    fs::create_directories(m_root.path() / "data");

    launcher::WriteExchangeFiles();

    EXPECT_EQ(read(link() / "nqXchange.ini"), kXchange);
    EXPECT_EQ(read(link() / "nqext.ini"), kExt + "ZQVersion=v2.13\r\n");
    EXPECT_FALSE(fs::exists(windows() / "nqXchange.ini"));
    EXPECT_TRUE(m_box->shown().empty());
}

TEST_F(ExchangeFilesTest, AWindowsExtFileGetsTheKeysButNoVersionAndAnswersAreCleared)
{
    fs::create_directories(link());
    ASSERT_TRUE(platform::files::writeAtomic(link() / "NQEXT.INI", std::string_view("[general]\r\nActiveConnectionZQ=1\r\n"
                                                                                    "[returns]\r\nfile1=a.jpg\r\n")));
    ASSERT_TRUE(platform::files::writeAtomic(windows() / "nqext.ini", std::string_view("[returns]\r\nfile1=b.jpg\r\n")));

    launcher::WriteExchangeFiles();

    // substr(11) drops the nine characters of [general] and its CRLF, as the section is there
    // already. The new keys follow ActiveConnectionZQ, and the whole [returns] section is gone.
    EXPECT_EQ(read(link() / "NQEXT.INI"),
              "[general]\r\nActiveConnectionZQ=1\r\n" + kExt.substr(11) + "ZQVersion=v2.13\r\n");
    // The file was found under its capital spelling and kept it; a second one in small letters
    // would split the keys over two files.
    EXPECT_FALSE(fs::exists(link() / "nqext.ini"));
    EXPECT_EQ(read(link() / "nqXchange.ini"), kXchange);
    EXPECT_EQ(read(windows() / "nqext.ini"), kExt);
    EXPECT_EQ(read(windows() / "nqXchange.ini"), kXchange);
}

TEST_F(ExchangeFilesTest, NoLinkFolderIsToldAndNothingIsWritten)
{
    // A file where the user's data folder should be: no link folder can be made.
    ASSERT_TRUE(platform::files::writeAtomic(m_root.path() / "data", std::string_view("x")));
    ASSERT_TRUE(platform::files::writeAtomic(windows() / "nqext.ini", std::string_view("")));

    launcher::WriteExchangeFiles();

    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].title, "CARGOVANE Front Menu");
    EXPECT_FALSE(fs::exists(windows() / "nqXchange.ini"));
    // Still empty, so the missing link folder stops the run before the Windows folder has its
    // turn.
    EXPECT_EQ(read(windows() / "nqext.ini"), "");
}
