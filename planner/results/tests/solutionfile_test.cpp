#include "results/solutionfile.h"

#include "reports_testkit/reportstest.h"

#include "common/filedialog.h"
#include "common/pathtable.h"

#include <platform/ini.h>

#include <gtest/gtest.h>

namespace {

class SolutionFileTest : public reports_testkit::ReportsTest {
protected:
    const common::FileDialogRequest& lastRequest() const { return m_fileDialog->requests().back(); }
};

// The first save offers the file the solution came from; a cancelled choice
// changes nothing; a chosen file is offered again at the next save.
TEST_F(SolutionFileTest, TheFileOfferedIsTheSolutionsOwnThenTheOneLastChosen)
{
    common::PathTable& paths = common::pathTable();
    const std::string folder = root().string() + "/orders/";
    paths.LoadFilePath = folder + "Spring.nlf";
    results::SolutionFile file;

    EXPECT_EQ(file.askName(nullptr), 0);
    EXPECT_EQ(lastRequest().initDir, folder);
    EXPECT_EQ(lastRequest().fileName, "Spring");
    EXPECT_TRUE(lastRequest().save);
    EXPECT_EQ(paths.LoadFilePath, folder + "Spring.nlf");

    m_fileDialog->answer({0, {}, root().string() + "/summer/Summer Order.nlf", 1});
    EXPECT_EQ(file.askName(nullptr), -1);
    EXPECT_EQ(paths.LoadFilePath, root().string() + "/summer/Summer Order.nlf");
    EXPECT_EQ(paths.LoadFileTitle, "SUMMER ORDER");

    EXPECT_EQ(file.askName(nullptr), 0);
    EXPECT_EQ(lastRequest().initDir, root().string() + "/summer/");
    EXPECT_EQ(lastRequest().fileName, "Summer Order");
}

TEST_F(SolutionFileTest, ASolutionWithoutAFileIsOfferedTheUsersDatabaseFolder)
{
    common::pathTable().LoadFilePath.clear();
    common::pathTable().UserDatabaseFolder = root().string() + "/db/";
    results::SolutionFile file;

    EXPECT_EQ(file.askName(nullptr), 0);

    EXPECT_EQ(lastRequest().initDir, root().string() + "/db/");
    EXPECT_EQ(lastRequest().fileName, "");
}

// Turned off by the user, neither alert asks: a save goes on and a close does
// not save. Restoring them turns them on in the user's settings.
TEST_F(SolutionFileTest, AlertsTurnedOffAskNothingAndComeBackWhenRestored)
{
    writeSettings("[Main-Viewer]\nCloseAlert=-1\nSaveAlert=-1\n");

    EXPECT_EQ(results::AskSaveConfirmation(), -1);
    EXPECT_EQ(results::AskSaveOnClose(), 2);

    results::RestoreSolutionAlert(1);
    results::RestoreSolutionAlert(2);
    EXPECT_EQ(platform::ini::getString(settingsFile(), "Main-Viewer", "CloseAlert", ""), "0");
    EXPECT_EQ(platform::ini::getString(settingsFile(), "Main-Viewer", "SaveAlert", ""), "0");
}

} // namespace
