// The front menu's recent files and Open: how the list reorders and what it
// leaves unwritten, the entries it shows, and which program each chosen file
// starts (played by the test support's fake program).

#include "launchersite.h"

#include "launcher/frmfront.h"
#include "launcher/frmzqmdi.h"
#include "launcher/launchprogram.h"
#include "launcher/recentfiles.h"

#include "common/filedialog.h"
#include "common/numbers.h"
#include "common/pathtable.h"
#include "common/phrases.h"

#include "platform/ini.h"

#include "testsupport/fakeprogram.h"
#include "testsupport/scopedenvironment.h"

#include <scenecore/gk.h>

#include <QAction>

#include <chrono>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Starts the launcher as user u01 with fake programs in place of the planner and the viewer, so a
// test can trigger menu entries and then read from fake.log what was started. The scripted file
// dialog answers Open with what choose queued. TearDown clears the launcher's process-wide launch
// state, which would otherwise reach the next test, before the base class takes the window down.
class RecentFilesTest : public LauncherSite {
protected:
    void SetUp() override
    {
        LauncherSite::SetUp();
        ASSERT_TRUE(start({"/useid=u01"}));
        for (const char* name : {"loadplanner", "solutionviewer"})
            testsupport::installFakeProgram(root() / "bin", name);
        // The launcher is pointed at the folder of the fakes just installed, so its starts go to
        // them.
        common::pathTable().ExeFolder = (root() / "bin").string() + "/";
        // Kept in m_env because a local would end with SetUp, before a program is started.
        m_env.push_back(std::make_unique<testsupport::ScopedEnvironment>("CV_FAKE_SETTINGS", settings().c_str()));
        m_env.push_back(std::make_unique<testsupport::ScopedEnvironment>("CV_FAKE_LOG", (root() / "fake.log").c_str()));
        m_env.push_back(std::make_unique<testsupport::ScopedEnvironment>("CV_FAKE_SCENARIO", "loaded,sleep:300,connected:2"));
        m_files = std::make_shared<common::ScriptedFileDialog>();
        common::setFileDialogBackend(m_files);
        launcher::launchTimes() = {5000ms, 200ms};
    }
    void TearDown() override
    {
        common::setFileDialogBackend(nullptr);
        launcher::handshakeWatch().reset();
        launcher::fileToOpen().clear();
        launcher::launchState() = 0;
        launcher::launchTimes() = {};
        LauncherSite::TearDown();
    }
    static std::string settings() { return common::pathTable().UserSettingsPath; }
    // Fills the list without going through AddRecentFile: recent[0] becomes MRUFile1, recent[3]
    // becomes MRUFile4, and an empty string is an unused slot. A menu that already exists needs
    // ShowRecentFiles to pick the change up.
    static void writeSlots(const launcher::RecentFiles& recent)
    {
        platform::ini::SectionKeys keys;
        for (std::size_t i = 0; i < recent.size(); ++i)
            keys.emplace_back("MRUFile" + std::to_string(i + 1), recent[i]);
        ASSERT_TRUE(platform::ini::writeSection(settings(), "FrontMenu", keys));
    }
    // Read in binary, so a comparison of two readings covers line ends too.
    static std::string settingsText()
    {
        std::ifstream in(settings(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Queues one answer for the next Open. Triggering Open with none queued counts as cancelled,
    // which the last test uses.
    void choose(const std::string& path)
    {
        common::FileDialogAnswer answer;
        answer.fileName = path;
        m_files->answer(answer);
    }
    // Needs a successful start first, and relies on the front menu being the frame's central
    // widget.
    launcher::frmFront& front() { return *static_cast<launcher::frmFront*>(m_frame->centralWidget()); }
    // The program each start went to, oldest first.
    std::vector<std::string> programs() const
    {
        std::vector<std::string> names;
        // Joins the program's name and its first argument, which carries the type code, the user
        // and the file in one string. A start without arguments makes at(0) throw.
        for (const testsupport::FakeStart& s : testsupport::readFakeLog(root() / "fake.log"))
            names.push_back(s.program + " " + s.arguments.at(0));
        return names;
    }

    std::vector<std::unique_ptr<testsupport::ScopedEnvironment>> m_env;
    std::shared_ptr<common::ScriptedFileDialog> m_files;
};

// AddRecentFile tells whether it wrote the list, and the table checks that answer along with the
// order left behind. A listed file moves to slot 1 and only the slots above its old place shift
// down: from One, two, three, four, opening three gives three, One, two, four. A new file shifts
// all four, so the last falls out.
TEST_F(RecentFilesTest, AnOpenedFileGoesToTheTopAndAPathKeepsItsSpelling)
{
    const launcher::RecentFiles full = {"/l/One.nlf", "/l/two.nlf", "/l/three.nlf", "/l/four.nlf"};
    struct Case {
        const char* name;
        launcher::RecentFiles before;
        std::string file;
        bool written;
        launcher::RecentFiles after;
    };
    const std::vector<Case> cases = {
        {"already at the top", full, "/l/One.nlf", false, full},
        {"nothing to add", full, "", false, full},
        {"slot 2 changes places with slot 1",
         full,
         "/l/two.nlf",
         true,
         {"/l/two.nlf", "/l/One.nlf", "/l/three.nlf", "/l/four.nlf"}},
        {"slot 3 moves up, slot 4 stays",
         full,
         "/l/three.nlf",
         true,
         {"/l/three.nlf", "/l/One.nlf", "/l/two.nlf", "/l/four.nlf"}},
        {"slot 4 moves up", full, "/l/four.nlf", true, {"/l/four.nlf", "/l/One.nlf", "/l/two.nlf", "/l/three.nlf"}},
        {"a fifth file drops slot 4",
         full,
         "/l/Five.nlf",
         true,
         {"/l/Five.nlf", "/l/One.nlf", "/l/two.nlf", "/l/three.nlf"}},
        {"another spelling is another file",
         full,
         "/l/ONE.nlf",
         true,
         {"/l/ONE.nlf", "/l/One.nlf", "/l/two.nlf", "/l/three.nlf"}},
        {"into an empty list", {}, "/l/a.nlf", true, {"/l/a.nlf", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case lays down its own slots, so the result of the case before does not carry over.
        writeSlots(c.before);
        const std::string text = settingsText();

        EXPECT_EQ(launcher::AddRecentFile(c.file), c.written);

        EXPECT_EQ(launcher::ReadRecentFiles(), c.after);
        // Without a write the whole settings file must be unchanged, not just the four slots.
        if (!c.written) {
            EXPECT_EQ(settingsText(), text);
        }
    }
}

// Entries mnuFile7 to mnuFile10 belong to slots 1 to 4, and mnuFile11 is the separator that
// appears with them.
TEST_F(RecentFilesTest, TheMenuShowsTheFilledSlotsAndTheirSeparator)
{
    // No slot has been written yet, so the separator has to be hidden as well.
    front().ShowRecentFiles();
    for (const char* entry : {"mnuFile7", "mnuFile8", "mnuFile9", "mnuFile10", "mnuFile11"})
        EXPECT_FALSE(front().actions.at(entry)->isVisible()) << entry;

    const std::string longPath = "/l/a-very-long-folder-name/with-a-long-file-name-1.nlf";
    // Slots 2 and 4 are left empty to show that a gap is not closed: slot 3 keeps its own entry
    // and the number 3 in its text.
    writeSlots({"/l/a.nlf", "", longPath, ""});
    front().ShowRecentFiles();

    EXPECT_EQ(front().actions.at("mnuFile7")->text().toStdString(), "&1. /l/a.nlf");
    EXPECT_FALSE(front().actions.at("mnuFile8")->isVisible());
    EXPECT_TRUE(front().actions.at("mnuFile9")->isVisible());
    EXPECT_EQ(front().actions.at("mnuFile9")->text().toStdString(), "&3. " + common::ShortenLoadFilePath(longPath));
    EXPECT_TRUE(front().actions.at("mnuFile11")->isVisible());
    EXPECT_TRUE(front().actions.at("mnuFile7")->isEnabled());

    // A user id of blanks counts as none. The id is changed before a second menu is built, and
    // that menu's entries must come up disabled.
    common::pathTable().UserId = "   ";
    launcher::frmFront blank(nullptr);
    EXPECT_FALSE(blank.actions.at("mnuFile7")->isEnabled());
}

// Open hands a file to the planner with code 200 whatever its type, while a recent entry goes by
// the type stored in the file: 201 starts the viewer, 200 the planner. The stored solution is
// therefore launched both ways.
TEST_F(RecentFilesTest, OpenStartsThePlannerAndTheRecentEntryTheViewerForAStoredSolution)
{
    const std::string solution = loadFile("Stored.nlf", 201);
    const std::string input = loadFile("input.nlf", 200);
    m_frame->show();

    choose(solution);
    front().actions.at("mnuFile1")->trigger();
    // Waiting out each launch keeps the starts from overlapping, so the order in the log is the
    // order of the choices.
    ASSERT_TRUE(finishLaunch());
    ASSERT_EQ(m_files->requests().size(), 1u);
    EXPECT_EQ(m_files->requests()[0].initDir, common::pathTable().PrivateFolder);
    EXPECT_EQ(m_files->requests()[0].title, common::GetPhrase(1662));

    choose(input);
    front().actions.at("mnuFile1")->trigger();
    ASSERT_TRUE(finishLaunch());
    // The dialog starts where it started the first time, whatever was opened since.
    EXPECT_EQ(m_files->requests()[1].initDir, common::pathTable().PrivateFolder);
    // The file opened last is on top, so in the next steps mnuFile8 is the stored solution and
    // mnuFile7 the input.
    EXPECT_EQ(launcher::ReadRecentFiles(), (launcher::RecentFiles{input, solution, "", ""}));
    EXPECT_TRUE(front().actions.at("mnuFile8")->isVisible());

    front().actions.at("mnuFile8")->trigger();
    ASSERT_TRUE(finishLaunch());
    front().actions.at("mnuFile7")->trigger();
    ASSERT_TRUE(finishLaunch());

    EXPECT_EQ(programs(),
              (std::vector<std::string>{"loadplanner 200\"u01\"" + solution, "loadplanner 200\"u01\"" + input,
                                        "solutionviewer 201\"u01\"" + solution, "loadplanner 200\"u01\"" + input}));
    // A recent entry does not reorder the list.
    EXPECT_EQ(launcher::ReadRecentFiles(), (launcher::RecentFiles{input, solution, "", ""}));
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(m_frame->isVisible());
}

// A missing file and one of type 12 each end in a message instead of a start, and the list keeps
// both entries.
TEST_F(RecentFilesTest, AFileGoneOrOfAForeignTypeStartsNothing)
{
    const std::string foreign = loadFile("pallet.nlf", 12);
    const std::string gone = (root() / "gone.nlf").string();
    writeSlots({gone, foreign, "", ""});
    front().ShowRecentFiles();

    front().actions.at("mnuFile7")->trigger();
    front().actions.at("mnuFile8")->trigger();
    choose(foreign);
    front().actions.at("mnuFile1")->trigger();
    front().actions.at("mnuFile1")->trigger(); // cancelled: nothing happens

    // One message comes from the missing file in slot 1, one from the foreign file in slot 2 and
    // one from the same file through Open; the cancelled Open adds none.
    ASSERT_EQ(messages().size(), 3u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(1811));
    EXPECT_EQ(messages()[0].title, common::GetPhrase(5908));
    // The foreign file gets the same wording from the recent entry and from Open, with its path
    // after the phrase.
    for (int i : {1, 2}) {
        EXPECT_EQ(messages()[i].prompt, common::GetPhrase(1665) + " " + foreign);
        EXPECT_EQ(messages()[i].title, common::GetPhrase(48));
    }
    EXPECT_TRUE(programs().empty());
    // No refused path may stay behind here, nor may the refused Open have moved its file to the
    // top of the list.
    EXPECT_EQ(launcher::fileToOpen(), "");
    EXPECT_EQ(launcher::ReadRecentFiles(), (launcher::RecentFiles{gone, foreign, "", ""}));
}

} // namespace
