/*
 * Drives the solution list dialog through its own handlers and checks its widgets, the message
 * box, the folder browser, the cache file and the settings. A test fills a folder, queues the
 * answers that loading will need, then calls load(). Loading lists from the cache file when there
 * is a usable one and otherwise scans the folder; a scan that finds nothing viewable leads on to
 * the folder browser. Select writes the cache that the next dialog reads, so two dialogs in one
 * test share state through that file.
 */
#include "viewer/frmfiltersolns.h"

#include "viewersite.h"

#include "results/frmsecondaryaction.h"

#include "common/pathtable.h"
#include "common/phrases.h"

#include "platform/files.h"
#include "platform/screenshot.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using viewer::frmFilterSolns;

class SolutionDialog : public viewertest::ViewerSite {
protected:
    void SetUp() override
    {
        ViewerSite::SetUp();
        useSiteWithoutStart();
        // The trailing slash is needed because file names are appended directly. The capital S
        // matters to the test that offers this folder again in another case.
        m_folder = root().string() + "/Solutions/";
        fs::create_directories(m_folder);
    }
    // Form_Load may already open the folder browser or a message box, so their answers must be
    // queued before this call. show() does not block, which lets the test go on and call the click
    // handlers itself.
    std::unique_ptr<frmFilterSolns> load(const std::string& folder)
    {
        auto dialog = std::make_unique<frmFilterSolns>(folder);
        dialog->Form_Load();
        dialog->show();
        return dialog;
    }
    // Reads the first column from top to bottom, so the result shows the sort order as well as the
    // content.
    static std::vector<std::string> reportNames(const frmFilterSolns& d)
    {
        std::vector<std::string> names;
        for (int i = 0; i < d.reportView()->topLevelItemCount(); ++i)
            names.push_back(d.reportView()->topLevelItem(i)->text(0).toStdString());
        return names;
    }
    static std::vector<std::string> iconNames(const frmFilterSolns& d)
    {
        std::vector<std::string> names;
        for (int i = 0; i < d.iconView()->count(); ++i)
            names.push_back(d.iconView()->item(i)->text().toStdString());
        return names;
    }

    std::string m_folder;
};

TEST_F(SolutionDialog, ListsTheViewableSolutionsWholeInTheReportViewAndSplitInTheIconView)
{
    viewertest::fillMixedFolder(m_folder);

    auto dialog = load(m_folder);

    // Five files are in the folder and three are viewable. Capitals sort before small letters,
    // hence UPPER.NLF first. The check must stop the test on failure, as topLevelItem() gives null
    // for a row that is not there.
    ASSERT_EQ(reportNames(*dialog), (std::vector<std::string>{"UPPER.NLF", "inch.nlf", "metric-order.nlf"}));
    const QTreeWidgetItem* inch = dialog->reportView()->topLevelItem(1);
    EXPECT_EQ(inch->text(1).toStdString(), common::GetPhrase(37));
    EXPECT_EQ(inch->text(2).toStdString(), "FX-100");
    EXPECT_EQ(inch->text(3).toStdString(), "Fixture Order");
    EXPECT_EQ(dialog->reportView()->topLevelItem(0)->text(1).toStdString(), common::GetPhrase(36));
    EXPECT_EQ(dialog->reportView()->headerItem()->text(3).toStdString(), common::GetPhrase(7454));
    // At 96 dpi a pixel is 15 twips: 1600 / 15 = 106.67, rounded to 107.
    EXPECT_EQ(dialog->reportView()->columnWidth(0), 107); // 1600 twips
    EXPECT_EQ(dialog->reportView()->currentItem(), dialog->reportView()->topLevelItem(0));
    EXPECT_TRUE(dialog->CmdSelect()->isEnabled());
    EXPECT_EQ(dialog->lblFolder()->text().toStdString(), "3 " + common::GetPhrase(1298) + " (" + m_folder + ")");
    EXPECT_TRUE(dialog->progressWasShown());
    EXPECT_EQ(results::secondaryActionWindow(), nullptr);
    EXPECT_EQ(setting("zqFront", "programLoaded"), "0");
    platform::ui::saveScreenshot(*dialog, "solution-list-report-view");

    // The change of index alone must swap the views. isVisible() can tell them apart because
    // load() has shown the dialog that contains them.
    dialog->cbogtype()->setCurrentIndex(1);

    EXPECT_TRUE(dialog->iconView()->isVisible());
    EXPECT_FALSE(dialog->reportView()->isVisible());
    // The two spaces belong to the icon text: 16 characters are split after the ninth, "metric-or"
    // and "der.nlf".
    EXPECT_EQ(iconNames(*dialog), (std::vector<std::string>{"UPPER.NLF", "inch.nlf", "metric-or  der.nlf"}));
    platform::ui::saveScreenshot(*dialog, "solution-list-icon-view");
}

TEST_F(SolutionDialog, AHeaderClickSortsByThatColumnsText)
{
    viewertest::saveSolution(m_folder + "b.nlf", viewertest::Stored::Metric);
    viewertest::saveSolution(m_folder + "a.nlf", viewertest::Stored::Inch);
    viewertest::saveSolution(m_folder + "c.nlf", viewertest::Stored::Inch);
    auto dialog = load(m_folder);
    ASSERT_EQ(reportNames(*dialog), (std::vector<std::string>{"a.nlf", "b.nlf", "c.nlf"}));

    // Column 1 holds the units. The signal is emitted directly in place of a mouse click on the
    // header.
    emit dialog->reportView()->header()->sectionClicked(1);

    // "(in/lb)" before "(mm/kg)"; the icon view follows.
    EXPECT_EQ(reportNames(*dialog).back(), "b.nlf");
    EXPECT_EQ(iconNames(*dialog).back(), "b.nlf");
}

// An unsuitable start folder opens the browser without a question first. The question comes once
// the browsed folder fails too, which is why one title and one message are recorded and the prompt
// names the second folder.
TEST_F(SolutionDialog, AFolderWithoutViewableSolutionsAsksAndNoLeavesAnEmptyDisabledList)
{
    viewertest::saveSolution(m_folder + "plain.nlf", viewertest::Stored::NotViewable);
    ASSERT_TRUE(platform::files::writeAtomic(m_folder + "text.nlf", "x"));
    const std::string other = root().string() + "/empty/";
    fs::create_directories(other);
    m_files->answerFolder(other);
    answerWith({common::IDNO});

    auto dialog = load(m_folder);

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt,
              common::GetPhrase(1301) + "\n(" + other + ")\n" + common::GetPhrase(1303));
    EXPECT_EQ(messages()[0].buttons, common::MB_YESNO);
    EXPECT_EQ(m_files->folderTitles(), (std::vector<std::string>{common::GetPhrase(1299)}));
    EXPECT_EQ(dialog->reportView()->topLevelItemCount(), 0);
    EXPECT_FALSE(dialog->reportView()->isEnabled());
    EXPECT_FALSE(dialog->CmdSelect()->isEnabled());
    EXPECT_TRUE(dialog->Cmdpath()->isEnabled());
    EXPECT_TRUE(dialog->CmdCancel()->isEnabled());

    // The direct call bypasses the disabled button, so the handler itself has to cope with an
    // empty selection.
    dialog->CmdSelect_Click(); // nothing selected: nothing happens

    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->chosenFile(), "");
}

TEST_F(SolutionDialog, YesAsksForAnotherFolderUntilOneListsSolutions)
{
    const std::string good = root().string() + "/good/";
    fs::create_directories(good);
    viewertest::saveSolution(good + "one.nlf");
    // This folder lists no solutions, so Yes to the single question brings the browser back, and
    // the second queued answer ends the loop.
    m_files->answerFolder(root().string() + "/tmp"); // no slash: one is added
    m_files->answerFolder(good);
    answerWith({common::IDYES});

    auto dialog = load(m_folder);

    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(dialog->currentFolder(), good);
    EXPECT_EQ(reportNames(*dialog), (std::vector<std::string>{"one.nlf"}));
    EXPECT_TRUE(dialog->CmdSelect()->isEnabled());
}

TEST_F(SolutionDialog, SelectWritesTheCacheAndTheNextShowingListsItWithoutAScan)
{
    viewertest::fillMixedFolder(m_folder);
    auto dialog = load(m_folder);
    // Row 1 is inch.nlf; loading left row 0 current, so the chosen file proves that the selection
    // is used.
    dialog->reportView()->setCurrentItem(dialog->reportView()->topLevelItem(1));

    dialog->CmdSelect_Click();

    EXPECT_EQ(dialog->chosenFile(), m_folder + "inch.nlf");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(platform::files::readText(cacheFile()).value_or(""),
              m_folder + "\r\nUPPER.NLF\r\ninch.nlf\r\nmetric-order.nlf\r\n");
    // Cancel writes "2" to this key; after Select it must still be absent.
    EXPECT_EQ(setting("zqFront", "Connected"), "<none>");

    // These two changes tell the cache from a scan: a scan would find added.nlf, while the cached
    // UPPER.NLF has to drop out because its file is gone.
    viewertest::saveSolution(m_folder + "added.nlf");
    fs::remove(m_folder + "UPPER.NLF");
    // The folder passed in differs from the cached one, and the cached one wins.
    auto again = load(root().string() + "/elsewhere/");

    EXPECT_FALSE(again->progressWasShown());
    EXPECT_EQ(again->currentFolder(), m_folder);
    EXPECT_EQ(reportNames(*again), (std::vector<std::string>{"inch.nlf", "metric-order.nlf"}));
    EXPECT_TRUE(again->CmdSelect()->isEnabled());
}

TEST_F(SolutionDialog, ACacheNamingFilesOutsideItsFolderListsNone)
{
    viewertest::fillMixedFolder(m_folder);
    const std::string sub = m_folder + "sub/";
    fs::create_directories(sub);
    // Both names lead to existing viewable files, so a missing file cannot explain the empty list;
    // the names themselves must be refused. The cache still counts as read, hence no scan and no
    // progress display.
    ASSERT_TRUE(platform::files::writeAtomic(cacheFile(), sub + "\r\n../inch.nlf\r\n" + m_folder + "UPPER.NLF\r\n"));

    auto dialog = load(m_folder);

    EXPECT_EQ(dialog->reportView()->topLevelItemCount(), 0);
    EXPECT_FALSE(dialog->CmdSelect()->isEnabled());
    EXPECT_FALSE(dialog->progressWasShown());
}

TEST_F(SolutionDialog, CancelWritesConnectedBeforeTheCallerLearnsNothingWasChosen)
{
    viewertest::fillMixedFolder(m_folder);
    auto dialog = load(m_folder);

    dialog->CmdCancel_Click();

    EXPECT_EQ(dialog->chosenFile(), "");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(setting("zqFront", "Connected"), "2");
    // The cache is written by Select, so a cancelled first showing leaves no file behind.
    EXPECT_FALSE(fs::exists(cacheFile()));
}

TEST_F(SolutionDialog, TheCurrentFolderChosenAgainOrACancelledBrowserKeepsTheList)
{
    viewertest::fillMixedFolder(m_folder);
    auto dialog = load(m_folder);
    fs::remove(m_folder + "inch.nlf"); // a rescan would show it gone
    std::string sameOtherCase = m_folder;
    // The path ends in "Solutions/", 10 characters; replacing 9 from there changes the name and
    // keeps the slash. The folder comparison has to ignore case for this to count as the current
    // folder.
    sameOtherCase.replace(sameOtherCase.size() - 10, 9, "SOLUTIONS");
    m_files->answerFolder(sameOtherCase);
    m_files->answerFolder(std::nullopt);

    // The queued answers are used in order: the respelled folder in the first pass, the cancelled
    // browser in the second.
    for (const char* how : {"same folder", "cancelled"}) {
        SCOPED_TRACE(how);

        dialog->Cmdpath_Click();

        EXPECT_EQ(reportNames(*dialog), (std::vector<std::string>{"UPPER.NLF", "inch.nlf", "metric-order.nlf"}));
        EXPECT_TRUE(dialog->CmdSelect()->isEnabled());
        // The count stays 3 although inch.nlf is deleted, since nothing was read again. The
        // wording is phrase 1304 here, where loading used 1298.
        EXPECT_EQ(dialog->lblFolder()->text().toStdString(), "3 " + common::GetPhrase(1304) + " (" + m_folder + ")");
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(SolutionDialog, ChangePathToAFolderWithoutSolutionsAndNoClearsAndDisablesTheList)
{
    viewertest::fillMixedFolder(m_folder);
    auto dialog = load(m_folder);
    const std::string empty = root().string() + "/empty/";
    fs::create_directories(empty);
    m_files->answerFolder(empty);
    answerWith({common::IDNO});

    dialog->Cmdpath_Click();

    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(dialog->reportView()->topLevelItemCount(), 0);
    // Both views are filled from the same list, so both must be emptied whichever one is visible.
    EXPECT_EQ(dialog->iconView()->count(), 0);
    EXPECT_FALSE(dialog->CmdSelect()->isEnabled());
    EXPECT_TRUE(dialog->Cmdpath()->isEnabled());
}

} // namespace
