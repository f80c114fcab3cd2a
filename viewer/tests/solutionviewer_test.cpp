/*
 * Runs the viewer's main routine inside the test process and follows it from the start line to the
 * end of the program. The number that begins the line decides the course: 205 opens one file and
 * ends with its window, while 201 opens the file named, if there is one, and then keeps asking for
 * the next. Asking goes through the list dialog or the standard file dialog, depending on the
 * SolDialog setting. Closing the results window is what drives the program on, so the tests
 * alternate between closing it and checking what appeared.
 */
#include "viewer/solutionviewer.h"

#include "viewer/frmfiltersolns.h"

#include "viewersite.h"

#include "results/frmmvg.h"
#include "results/storedsolution.h"
#include "results/viewerstate.h"

#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/programend.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/screenshot.h"

#include <QApplication>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class SolutionViewer : public viewertest::ViewerSite {
protected:
    // False has two causes, a plain return from Main and a ProgramEnd thrown on the way;
    // m_endedInStart tells them apart.
    bool start(const std::string& line)
    {
        try {
            return viewer::Main({line});
        } catch (const common::ProgramEnd&) {
            m_endedInStart = true;
            return false;
        }
    }
    // A closed window may still exist until its deferred deletion, so visibility is checked as
    // well as the type.
    static results::frmMVG* shownWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<results::frmMVG*>(w); window && window->isVisible())
                return window;
        return nullptr;
    }
    void writeSolDialog(const char* value)
    {
        platform::ini::writeString(settingsFile(), "Main-Viewer", "SolDialog", value);
    }
    // The list dialog's user picks the row of that name, or cancels with "".
    void pickInList(std::vector<std::string> names)
    {
        // The modal runner raises m_dialogs before it calls this, so the first dialog takes
        // names[0]. at() throws if more dialogs open than there are names. A name that is not
        // listed leaves the current row selected, and that row is then chosen.
        m_dialog = [this, names = std::move(names)](QDialog& d) {
            auto& dialog = static_cast<viewer::frmFilterSolns&>(d);
            const std::string name = names.at(static_cast<std::size_t>(m_dialogs - 1));
            m_listed.push_back(dialog.rows().size());
            for (int i = 0; i < dialog.reportView()->topLevelItemCount(); ++i)
                if (dialog.reportView()->topLevelItem(i)->text(0).toStdString() == name)
                    dialog.reportView()->setCurrentItem(dialog.reportView()->topLevelItem(i));
            if (name.empty())
                dialog.CmdCancel_Click();
            else
                dialog.CmdSelect_Click();
        };
    }

    bool m_endedInStart = false;
    // Row count of the list at each showing, in order.
    std::vector<std::size_t> m_listed;
};

TEST_F(SolutionViewer, TheDialogModeIsOneOnlyWhenSetToOne)
{
    useSiteWithoutStart();
    const std::pair<const char*, int16_t> cases[] = {{nullptr, 2}, {"0", 2}, {"1", 1}, {"2", 2}, {"3", 2}, {"list", 2}};
    for (const auto& [value, mode] : cases) {
        SCOPED_TRACE(value ? value : "absent");
        // Each case starts without a settings file, so a value from the case before cannot carry
        // over.
        fs::remove(settingsFile());
        if (value)
            writeSolDialog(value);

        EXPECT_EQ(viewer::ReadSolutionDialogMode(), mode);
    }
}

TEST_F(SolutionViewer, TheStandardDialogStartsInTheSameFolderTheSecondTime)
{
    useSiteWithoutStart();
    const std::string chosen = root().string() + "/elsewhere/a.nlf";
    // Only one answer is queued; the second request finds none and counts as cancelled. The chosen
    // file lies outside the private folder, so a dialog that remembered its last folder would fail
    // the initDir check.
    m_files->answer({0, "", chosen, 1});

    EXPECT_EQ(viewer::ChooseStoredSolutionFile(), chosen);
    EXPECT_EQ(viewer::ChooseStoredSolutionFile(), ""); // cancelled

    ASSERT_EQ(m_files->requests().size(), 2u);
    for (const auto& request : m_files->requests()) {
        EXPECT_EQ(request.initDir, privateFolder());
        EXPECT_EQ(request.title, common::GetPhrase(696));
        EXPECT_EQ(request.defaultExt, ".nlf");
        EXPECT_FALSE(request.save);
    }
    EXPECT_EQ(m_files->requests()[0].filter, common::GetPhrase(3738) + "|*.nlf");
}

TEST_F(SolutionViewer, StartedByThePublisherOpensTheFileWithoutADialogAndEndsWithTheWindow)
{
    const std::string path = privateFolder() + "Page Order.nlf";
    viewertest::saveSolution(path);

    ASSERT_TRUE(start("205\"u01\"" + path));

    EXPECT_EQ(m_dialogs, 0);
    EXPECT_TRUE(m_files->requests().empty());
    results::frmMVG* window = shownWindow();
    ASSERT_NE(window, nullptr);
    // The title is the bare phrase here; a file opened from the launcher's line has its path
    // added.
    EXPECT_EQ(window->windowTitle().toStdString(), common::GetPhrase(3845));
    EXPECT_EQ(results::viewerState().ViewerOnly, -1);
    EXPECT_EQ(setting("zqFront", "programLoaded"), "0");

    closeResultsWindow();

    EXPECT_TRUE(viewer::programEnded());
    EXPECT_EQ(m_dialogs, 0);
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_EQ(setting("zqFront", "Connected"), "<none>");
}

TEST_F(SolutionViewer, AFileOnTheLaunchersLineOpensAtOnceThenTheListAsksUntilNothingIsChosen)
{
    const std::string first = privateFolder() + "first.nlf";
    viewertest::saveSolution(first);
    viewertest::saveSolution(privateFolder() + "second.nlf", viewertest::Stored::Inch);
    // One entry for each showing of the list; the empty one cancels and so ends the program.
    pickInList({"second.nlf", "first.nlf", ""});

    ASSERT_TRUE(start("201\"u01\"" + first));

    EXPECT_EQ(m_dialogs, 0);
    ASSERT_NE(shownWindow(), nullptr);
    EXPECT_EQ(shownWindow()->windowTitle().toStdString(), common::GetPhrase(3845) + " - " + first);
    platform::ui::saveScreenshot(*shownWindow(), "solution-viewer-results");

    closeResultsWindow(); // the list: second.nlf chosen

    EXPECT_EQ(m_dialogs, 1);
    ASSERT_NE(shownWindow(), nullptr);
    // second.nlf was stored in inches, which saveSolution writes as units 1, so this shows that
    // the new file has replaced the metric one.
    EXPECT_EQ(common::pathTable().Units, 1);
    EXPECT_TRUE(fs::exists(cacheFile()));

    // The deletion tells the cached list's rereading at work: the next showing has one row instead
    // of two.
    fs::remove(privateFolder() + "second.nlf");
    closeResultsWindow(); // the cached list without second.nlf: first.nlf chosen

    EXPECT_EQ(m_dialogs, 2);
    ASSERT_NE(shownWindow(), nullptr);
    EXPECT_FALSE(viewer::programEnded());

    closeResultsWindow(); // cancelled

    // Two rows from the first scan, then one in each of the later showings, after second.nlf was
    // deleted.
    EXPECT_EQ(m_listed, (std::vector<std::size_t>{2, 1, 1}));
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_TRUE(viewer::programEnded());
    EXPECT_EQ(setting("zqFront", "Connected"), "2");
    EXPECT_FALSE(fs::exists(cacheFile()));
}

TEST_F(SolutionViewer, NothingChosenAtStartEndsWithConnectedTwo)
{
    viewertest::saveSolution(privateFolder() + "one.nlf");
    pickInList({""});

    EXPECT_FALSE(start("201\"u01\""));

    // Main returned normally; cancelling is an ordinary end and not a ProgramEnd.
    EXPECT_FALSE(m_endedInStart);
    EXPECT_EQ(m_dialogs, 1);
    EXPECT_TRUE(viewer::programEnded());
    EXPECT_EQ(setting("zqFront", "Connected"), "2");
    EXPECT_EQ(setting("zqFront", "programLoaded"), "0");
    EXPECT_EQ(shownWindow(), nullptr);
}

TEST_F(SolutionViewer, ANotViewableFileFromTheStandardDialogAsksAndYesShowsTheDialogAgain)
{
    const std::string plain = privateFolder() + "plain.nlf";
    viewertest::saveSolution(plain, viewertest::Stored::NotViewable);
    // Selects the standard file dialog, which is why m_dialogs stays 0 below.
    writeSolDialog("1");
    m_files->answer({0, "", plain, 1});
    answerWith({common::IDYES});

    EXPECT_FALSE(start("201\"u01\""));

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(2616) + "\n" + common::GetPhrase(2617) + "\n\n" +
                                        common::GetPhrase(2618));
    EXPECT_EQ(messages()[0].title, common::GetPhrase(3845));
    // Yes leads to a second request; with no answer left it is cancelled, and the program ends as
    // if nothing had been chosen.
    EXPECT_EQ(m_files->requests().size(), 2u);
    EXPECT_EQ(m_dialogs, 0);
    EXPECT_EQ(setting("zqFront", "Connected"), "2");
}

} // namespace
