// The editor as the main program starts it: the start-up on its command line,
// the menu bar, the document's file kind, Save and Update, Exit, the idle hint,
// and the document's commands with their rules and hints.
#include "editorfixture.h"

#include <loadedit/blocklists.h>
#include <loadedit/jwview.h>
#include <loadedit/loadfile.h>
#include <loadedit/menubar.h>
#include <loadedit/messages.h>

#include <platform/files.h>

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>

namespace {

using namespace loadedit;
using loadedit::testing::columnLoad;
using loadedit::testing::EditorTest;
using loadedit::testing::FileFixture;
using loadedit::testing::HintRecorder;

using StartUp = EditorTest;

// Leaving the [Dictionary] section out makes phrase lookups fall back to "***", and start() must
// still return true. Entries are checked one level deep: a submenu counts by its own caption.
TEST_F(StartUp, WithoutADictionaryEveryCaptionIsStarsAndTheEditorStarts)
{
    writeProfile(kColours, false);
    writeLoad(columnLoad());

    ASSERT_TRUE(start(commandLine()));

    EXPECT_EQ(prompts().front(), "Error opening dictionary.");
    const QList<QAction*> menus = frame().menuBar()->actions();
    ASSERT_EQ(menus.size(), 6);
    for (QAction* menu : menus) {
        EXPECT_EQ(menu->text(), "***");
        for (QAction* entry : menu->menu()->actions())
            EXPECT_TRUE(entry->isSeparator() || entry->text() == "***");
    }
}

// Flattens the menus depth first and compares them row by row with the table. A submenu adds no
// row for itself: its entries stand where it hangs, under its own title. So the rows of 2214 and
// 2236 come between those of 2168 and 2169.
TEST_F(StartUp, TheMenuBarIsTheTableOfPhrasesAndCommands)
{
    // (menu phrase, entry phrase, command); a submenu's entries carry its phrase
    // as their menu; 0 stands for a separator.
    const int golden[][3] = {
        {5, 2201, 57607}, {5, 2202, 57609}, {5, 2203, 57606}, {5, 0, 0}, {5, 2204, 32769}, {5, 0, 0},
        {5, 2206, 57665}, {2168, 2208, 32772}, {2168, 2209, 32773}, {2168, 2210, 32774}, {2168, 2211, 32775},
        {2168, 2212, 32770}, {2168, 2213, 32771}, {2168, 2257, 32783}, {2214, 2241, 4018}, {2214, 2242, 4019},
        {2214, 2243, 4020}, {2236, 2237, 4014}, {2236, 2238, 4015}, {2236, 2239, 4016}, {2236, 2240, 4017},
        {2169, 2217, 59393}, {2169, 2218, 32777}, {2169, 2219, 32779}, {2169, 2171, 32778}, {2169, 2232, 32784},
        {2169, 2247, 32785}, {2169, 2248, 32786}, {2169, 2256, 32789}, {2400, 2216, 32780}, {2170, 2222, 57650},
        {2170, 2223, 57652}, {7, 2225, 57666}, {7, 0, 0}, {7, 2227, 57664}};
    ASSERT_TRUE(start(columnLoad()));
    std::vector<std::array<QString, 3>> shown;
    std::vector<QString> bar;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->menu())
                walk(a->menu());
            else
                shown.push_back({menu->title(), a->isSeparator() ? "" : a->text(), a->data().toString()});
        }
    };

    for (QAction* menu : frame().menuBar()->actions()) {
        bar.push_back(menu->text());
        walk(menu->menu());
    }

    EXPECT_EQ(bar, (std::vector<QString>{PhraseQString(5), PhraseQString(2168), PhraseQString(2169),
                                         PhraseQString(2400), PhraseQString(2170), PhraseQString(7)}));
    ASSERT_EQ(shown.size(), std::size(golden));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i][0], PhraseQString(golden[i][0]));
        EXPECT_EQ(shown[i][1], golden[i][1] ? PhraseQString(golden[i][1]) : QString());
        EXPECT_EQ(shown[i][2], golden[i][2] ? QString::number(golden[i][2]) : QString());
    }
    // Both sides above come from the same lookup, so a phrase missing from the dictionary would
    // match as stars against stars. This line rules that out for 2257.
    EXPECT_NE(PhraseText(2257), "***") << "the overhang entry has its phrase";
}

// Each row fails in its own way: no count, a count of 300, a count of 2 with Color2 absent, and a
// colour of two numbers instead of three. One box with the code appears and the start still
// succeeds.
TEST_F(StartUp, ColourErrorsAreShownAndTheStartGoesOn)
{
    const std::pair<const char*, const char*> rows[] = {
        {"[Colors]\r\n", "Error: 2800"},
        {"[Colors]\r\nNumColors=300\r\n", "Error: 2801"},
        {"[Colors]\r\nNumColors=2\r\nColor1=1 2 3\r\n", "Error: 2802"},
        {"[Colors]\r\nNumColors=1\r\nColor1=12 34\r\n", "Error: 2803"},
    };
    for (const auto& [colours, shown] : rows) {
        SCOPED_TRACE(shown);
        // Puts in a fresh recorder, so prompts() holds the boxes of this row alone; without it the
        // second row would also see Error: 2800.
        answer({});
        writeProfile(colours);
        writeLoad(columnLoad());

        EXPECT_TRUE(start(commandLine()));

        EXPECT_EQ(prompts(), std::vector<std::string>{shown});
    }
}

// Three starts share one recorder, so the five prompts are read in order. The cut file gives cause
// 3, end of file; the absent one gives cause 1 with system error 2, no such file. Both add the
// line that the file can't be opened, while an empty command line shows just 2700.
TEST_F(StartUp, AFileThatCannotBeReadEndsTheProgramAfterItsMessage)
{
    writeProfile();
    std::vector<uint8_t> cut = loadedit::testing::buildFile(columnLoad());
    // resize() cuts only a longer vector; a fixture under 1000 bytes would be padded with zeros
    // instead and test something else.
    cut.resize(1000);
    m_folder.write("edtruck.c01", std::string(cut.begin(), cut.end()));

    EXPECT_FALSE(start(commandLine()));
    EXPECT_FALSE(start(commandLine("none.c01")));
    EXPECT_FALSE(start(""));

    EXPECT_EQ(prompts(), (std::vector<std::string>{"Archive Error: 3", "Can't open file.", "Archive Error: 1 2",
                                                   "Can't open file.", "Error: 2700"}));
    EXPECT_EQ(m_app->document(), nullptr);
}

// The plan view has to come first in the list, as both flags are worked out from it: the same x
// and a smaller y means above, the same y and a smaller x means beside. Both are checked for each
// kind, so a layout that is neither fails too.
TEST_F(StartUp, AVehicleLoadTilesOneAboveTheOtherAndOthersSideBySide)
{
    for (const auto& [kind, text] : {std::pair{'4', "LSC"}, std::pair{'1', "DPC"}, std::pair{'2', "DPL"}}) {
        SCOPED_TRACE(kind);
        FileFixture f = columnLoad();
        f.kindChar = kind;
        f.kindText = text;
        ASSERT_TRUE(start(f));

        const std::vector<QMdiSubWindow*> w = frame().documentWindows();

        ASSERT_EQ(w.size(), 2u);
        EXPECT_TRUE(frame().isMaximized());
        EXPECT_EQ(w[0]->widget()->objectName(), "PlanView");
        EXPECT_EQ(w[1]->widget()->objectName(), "MainView");
        const bool aboveOther = w[0]->x() == w[1]->x() && w[0]->y() < w[1]->y();
        const bool sideBySide = w[0]->y() == w[1]->y() && w[0]->x() < w[1]->x();
        EXPECT_EQ(aboveOther, kind == '4');
        EXPECT_EQ(sideBySide, kind != '4');
    }
}

using Document = EditorTest;

// The whole extension has to match, not its start: "a.c" is kind 9 but "edtruck.c01" is 0, and
// "a.p" is 8 where "a.pl6" is 6. A name without a dot gives 0 as well.
TEST_F(Document, TheFileKindComesFromTheExtensionWithoutCaseAndLeavesThePath)
{
    const std::pair<const char*, int> kinds[] = {{"a.lsp", 1}, {"a.LSC", 2}, {"A.Lfu", 3}, {"a.lfp", 4},
                                                 {"a.lfc", 5}, {"a.pl6", 6}, {"a.nl2", 7}, {"a.p", 8},
                                                 {"a.c", 9},   {"edtruck.c01", 0}, {"noextension", 0}};
    for (const auto& [path, kind] : kinds)
        EXPECT_EQ(DetermineFileKind(path), kind) << path;

    ASSERT_TRUE(start(columnLoad(), "edTruck.lfu"));
    EXPECT_EQ(doc().load.fileKind, 3);
    EXPECT_EQ(m_app->LoadFilePath, m_folder.file("edTruck.lfu"));
    EXPECT_EQ(frame().toolbarCommands().size(), 27u);
    EXPECT_TRUE(frame().action(cmd::InsertChild)->isEnabled());
    EXPECT_EQ(frame().windowTitle(), PhraseQString(2049));

    ASSERT_TRUE(start(columnLoad()));
    const std::vector<int> bar = frame().toolbarCommands();
    EXPECT_EQ(doc().load.fileKind, 0);
    EXPECT_EQ(bar.size(), 26u);
    EXPECT_EQ(std::count(bar.begin(), bar.end(), cmd::InsertChild), 0);
    EXPECT_EQ(frame().toolBar()->actions().size(), 26);
}

// The violation question comes first and settles the matter: the first row has a violation and no
// items, yet a Yes saves without the second question. A No leaves the file unchanged and the
// editor open.
TEST_F(Document, SaveAndUpdateAsksAboutViolationsThenAnEmptyLoad)
{
    // The values index the questions list below, so both must keep the same order.
    enum Asked { Nothing, Violations, EmptyLoad };
    struct Row {
        const char* name;
        bool violation, empty;
        int answer;
        Asked asked;
        bool saved;
    };
    const Row rows[] = {
        {"violation in an empty load, Yes", true, true, platform::IDYES, Violations, true},
        {"violation, No", true, false, platform::IDNO, Violations, false},
        {"empty, No", false, true, platform::IDNO, EmptyLoad, false},
        {"empty, Yes", false, true, platform::IDYES, EmptyLoad, true},
        {"nothing to ask", false, false, platform::IDYES, Nothing, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(start(columnLoad()));
        // A save is told by changed bytes. The last row alters nothing in the load, so it relies
        // on the saved file differing from the bytes the fixture built.
        const std::string before = m_folder.read("edtruck.c01");
        if (row.violation)
            doc().load.vehicle.setSingle(159, -1.0f);
        if (row.empty)
            doc().load.layers[1]->blocks.clear();
        answer({row.answer});

        doc().runCommand(cmd::SaveAndUpdate);

        const std::vector<std::vector<std::string>> questions = {
            {}, {PhraseText(2052) + "\n" + PhraseText(2053) + "\n" + PhraseText(2054)},
            {PhraseText(2055) + "\n" + PhraseText(2054)}};
        EXPECT_EQ(prompts(), questions[row.asked]);
        EXPECT_EQ(m_app->ended(), row.saved);
        EXPECT_EQ(m_folder.read("edtruck.c01") != before, row.saved);
    }
}

// The number comes from the digits of the extension: c07 gives 7, and cab, which has none, gives
// 0. Reading the file back checks what was written, not the model in memory.
TEST_F(Document, SaveWritesTheLoadNumberOfTheFileName)
{
    ASSERT_TRUE(start(columnLoad(), "edtruck.c07"));

    doc().runCommand(cmd::SaveAndUpdate);

    CLoadModel saved;
    ASSERT_FALSE(ReadLoadFile(saved, std::filesystem::path(m_folder.file("edtruck.c07"))));
    EXPECT_EQ(saved.loadNumber, 7);
    EXPECT_EQ(CountLoadItems(saved), 2);
    EXPECT_EQ(LoadNumberOfPath("x.cab"), 0);
}

TEST_F(Document, AFailedSaveKeepsTheEditorOpenAndTheOldFileWhole)
{
    ASSERT_TRUE(start(columnLoad()));
    const std::string before = m_folder.read("edtruck.c01");
    {
        // Returning 0 lets a step run, so only the rename fails. The block ends the fault's life
        // before the checks below.
        platform::files::ScopedSaveFault fault(
            [](platform::files::SaveStep step) { return step == platform::files::SaveStep::Rename ? EACCES : 0; });
        doc().runCommand(cmd::SaveAndUpdate);
    }

    EXPECT_FALSE(m_app->ended());
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_NE(prompts()[0].find("edtruck.c01"), std::string::npos) << prompts()[0];
    EXPECT_EQ(m_folder.read("edtruck.c01"), before);
}

// Cancel must change nothing, so the same running editor is asked again and answered with OK. The
// table at the end shows the rule for the deletion: the name is edtruck in either case, the
// extension is c and two digits, and the setup is not ttt.c01. So C12 is deleted, while c1 and cab
// are kept.
TEST_F(Document, ExitDeletesOnlyTheHandedOverFile)
{
    ASSERT_TRUE(start(columnLoad()));
    answer({platform::IDCANCEL});
    doc().runCommand(cmd::Exit);
    EXPECT_FALSE(m_app->ended());
    EXPECT_TRUE(std::filesystem::exists(m_folder.file("edtruck.c01")));
    EXPECT_EQ(m_boxes->shown().at(0).prompt, PhraseText(2056));
    EXPECT_EQ(m_boxes->shown().at(0).title, PhraseText(2070));
    EXPECT_EQ(m_boxes->shown().at(0).buttons, platform::MB_OKCANCEL);

    answer({platform::IDOK});
    doc().runCommand(cmd::Exit);
    EXPECT_TRUE(m_app->ended());
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("edtruck.c01")));

    const struct {
        const char* load;
        const char* setup;
        bool deleted;
    } rows[] = {{"/t/EDTRUCK.C12", "/s/zqsetup.ini", true}, {"/t/edtruck.c01", "ttt.c01", false},
                {"/t/ttt.c01", "/s/zqsetup.ini", false},    {"/u/truck.LSC", "/s/zqsetup.ini", false},
                {"/t/edtruck.c1", "/s/zqsetup.ini", false},  {"/t/edtruck.cab", "/s/zqsetup.ini", false}};
    for (const auto& row : rows)
        EXPECT_EQ(ExitDeletesLoadFile(row.load, row.setup), row.deleted) << row.load << " " << row.setup;
}

TEST_F(Document, ExitWhenTheFileCannotBeDeletedSaysSoAndStaysOpen)
{
    ASSERT_TRUE(start(columnLoad()));
    // A folder that is not empty where the file was: no user, root included, can
    // delete it as a file.
    const std::filesystem::path file = m_folder.file("edtruck.c01");
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    m_folder.write("edtruck.c01/kept", "x");
    answer({platform::IDOK});
    doc().runCommand(cmd::Exit);
    EXPECT_FALSE(m_app->ended());
    ASSERT_EQ(prompts().size(), 2u);
    EXPECT_EQ(prompts()[1].rfind("Archive Error:", 0), 0u) << prompts()[1];
    EXPECT_TRUE(std::filesystem::exists(m_folder.file("edtruck.c01/kept")));
    EXPECT_NE(m_app->document(), nullptr);
}

// The line has three pieces parted by quotes where commandLine() writes two. The second is
// ttt.c01, for which ExitDeletesLoadFile says no, so Exit ends the editor and keeps a file whose
// name would otherwise have it deleted.
TEST_F(Document, ExitKeepsTheFileWhenTheSetupPieceIsTheTestName)
{
    writeProfile();
    writeLoad(columnLoad());
    ASSERT_TRUE(start(m_folder.file("edtruck.c01") + "\"ttt.c01\"" + m_folder.file("zqsetup.ini")));

    doc().runCommand(cmd::Exit);

    EXPECT_TRUE(m_app->ended());
    EXPECT_TRUE(std::filesystem::exists(m_folder.file("edtruck.c01")));
}

// A count of 0 begins an idle period and sends the hint; 1 continues it and sends nothing. The
// third call begins a new period, but the printing flag holds the hint back, so three calls leave
// one hint.
TEST_F(Document, TheIdleHintGoesOutOncePerIdlePeriodAndNotWhilePrinting)
{
    ASSERT_TRUE(start(columnLoad()));
    HintRecorder views;
    // The document is given a pointer to a local and lives until TearDown, so the view has to be
    // removed before the body ends.
    doc().addView(&views);

    m_app->OnIdle(0);
    m_app->OnIdle(1);
    m_app->printing = true;
    m_app->OnIdle(0);

    EXPECT_EQ(views.hints, std::vector<int>{HintIdle});
    EXPECT_EQ(frame().planView()->lastHint(), 0) << "the views change nothing on it";
    doc().removeView(&views);
}

// The first run switches the update off and sends no hint, the second switches it on and sends the
// refresh, so two runs leave exactly one hint.
TEST_F(Document, AutomaticUpdateOnAgainSendsARefreshAndCarriesItsMark)
{
    ASSERT_TRUE(start(columnLoad()));
    HintRecorder views;
    doc().addView(&views);
    QAction* entry = frame().action(cmd::AutoUpdate);
    EXPECT_TRUE(entry->isChecked());

    frame().runCommand(cmd::AutoUpdate);
    EXPECT_FALSE(entry->isChecked());
    frame().runCommand(cmd::AutoUpdate);

    EXPECT_TRUE(entry->isChecked());
    EXPECT_EQ(views.hints, std::vector<int>{HintRefresh});
    doc().removeView(&views);
}

} // namespace
