// The custom report template list: the Custom Report submenu built from the
// settings file, and the template manager with scripted dialogs, its writes
// compared with golden files.
#include "reports/customreports.h"

#include "reports/frmtemplate.h"
#include "reports/outputrecords.h"
#include "reports_testkit/reportstest.h"

#include "results/viewerstate.h"

#include "common/filedialog.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"

#include "platform/ini.h"
#include "platform/screenshot.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

// The File menu's entry and the submenu's sixteen items, as the results window has them.
struct MenuHost {
    // The two menus own the actions that the entry and the items of menu point to.
    QMenu file, custom;
    reports::CustomReportMenu menu;
    MenuHost()
    {
        menu.entry = file.addAction("Custom Report");
        for (int i = 0; i <= 15; ++i) {
            // Item 0 opens the template manager and is visible from the start. Items 1 to 15 start
            // hidden and without text until the submenu is built.
            menu.items[static_cast<std::size_t>(i)] = custom.addAction(i == 0 ? "Add Template" : "");
            menu.items[static_cast<std::size_t>(i)]->setVisible(i == 0);
        }
    }
    // Gives the captions of the visible template items in menu order. Item 0 is left out, so an
    // empty result means that no template is shown.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> out;
        for (int i = 1; i <= 15; ++i)
            if (menu.items[static_cast<std::size_t>(i)]->isVisible())
                out.push_back(menu.items[static_cast<std::size_t>(i)]->text().toStdString());
        return out;
    }
};

// Tests write a list into the settings file, then build the submenu or open the manager through
// runManager, and read back the menu, the messages and the file.
class CustomReports : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        common::pathTable().WordTemplatesFolder = templateFolder();
    }
    void TearDown() override
    {
        // The runner set by runManager refers to the script of a call that has ended, so it must
        // not stay in place for another test.
        common::setModalRunner(nullptr);
        ReportsTest::TearDown();
    }
    std::string templateFolder() const { return programFolder() + "CusRpt/Word/"; }
    // The content carries the file's name, so a test can tell a file left as it was from one that
    // has been overwritten.
    void addTemplateFile(const std::string& name) const { writeFile(templateFolder() + name, "template " + name); }

    // n templates "t<n>.docx" with their files; one line of keys each.
    void writeList(int n, const std::string& extra = "")
    {
        // The first section is opened here because it also holds the count, so the loop adds a
        // header from the second template on. For n = 2 the file has [Template1] with
        // TemplateCount=2 and t1.docx, then [Template2] with t2.docx.
        std::string lines = "[Template1]\nTemplateCount=" + std::to_string(n) + "\n";
        for (int i = 1; i <= n; ++i) {
            if (i > 1)
                lines += "[Template" + std::to_string(i) + "]\n";
            lines += "Name=t" + std::to_string(i) + ".docx\nWidth=6\nHeight=8\nUnits=1\nType=2\nPicture=1\n"
                     "cvType1=1\ncvType2=2\nVersionStamp=1\n";
            addTemplateFile("t" + std::to_string(i) + ".docx");
        }
        writeSettings(lines + extra);
    }
    // Shows the manager through the modal runner; script drives it, then it closes.
    void runManager(const std::function<void(reports::frmTemplate&)>& script)
    {
        // The runner stands in for the modal loop, so the script works on the live manager in the
        // middle of the menu click. The cast to a reference throws if some other dialog arrives
        // here.
        common::setModalRunner([&](QDialog& dialog) {
            auto& manager = dynamic_cast<reports::frmTemplate&>(dialog);
            if (script)
                script(manager);
            // A script may have closed the manager itself; otherwise it is closed by its own
            // button. What closing does to the settings and the menu can be checked once
            // runManager returns.
            if (manager.result() != QDialog::Accepted)
                manager.cmdCloseClick();
        });
        reports::mnuCustomClick(m_host.menu, 0, nullptr);
    }
    // Answers queue up and are used in order, so several calls before runManager serve several
    // adds.
    void chooseFile(const std::string& path)
    {
        common::FileDialogAnswer a;
        a.fileName = path;
        m_fileDialog->answer(a);
    }
    // Rows count from 0 while the number column counts from 1, so row 1 is the template shown as
    // 2.
    static void select(reports::frmTemplate& manager, int row)
    {
        manager.lstgTemplate->setCurrentItem(manager.lstgTemplate->topLevelItem(row));
    }
    // Reads the texts from the live widget, so a test that wants them after the manager closes has
    // to copy them inside the script.
    static std::vector<std::string> column(const reports::frmTemplate& manager, int c)
    {
        std::vector<std::string> out;
        for (int i = 0; i < manager.lstgTemplate->topLevelItemCount(); ++i)
            out.push_back(manager.lstgTemplate->topLevelItem(i)->text(c).toStdString());
        return out;
    }
    std::vector<std::string> prompts() const
    {
        std::vector<std::string> out;
        for (const auto& shown : m_box->shown())
            out.push_back(shown.prompt);
        return out;
    }

    MenuHost m_host;
};

TEST_F(CustomReports, TwentyTemplatesShowTheFirstFifteenAtSetUpAndAfterTheManagerCloses)
{
    // Twenty is above both limits: the submenu has room for fifteen, and the manager refuses to
    // add beyond sixteen. A list that is already longer is still shown in full by the manager.
    writeList(20);
    const std::vector<std::string> fifteen = {"T1.DOCX",  "T2.DOCX",  "T3.DOCX",  "T4.DOCX",  "T5.DOCX",
                                              "T6.DOCX",  "T7.DOCX",  "T8.DOCX",  "T9.DOCX",  "T10.DOCX",
                                              "T11.DOCX", "T12.DOCX", "T13.DOCX", "T14.DOCX", "T15.DOCX"};

    reports::BuildCustomReportMenu(m_host.menu);

    EXPECT_EQ(m_host.shown(), fifteen);
    EXPECT_TRUE(m_host.menu.entry->isVisible());
    EXPECT_EQ(results::viewerState().WordReportMode, 2);

    int rows = 0;
    runManager([&](reports::frmTemplate& manager) { rows = manager.lstgTemplate->topLevelItemCount(); });

    EXPECT_EQ(rows, 20);
    // Closing the manager brings the submenu up to date again, and the limit of fifteen has to
    // hold there too.
    EXPECT_EQ(m_host.shown(), fifteen);
}

TEST_F(CustomReports, TheManagerTakesASixteenthTemplateThatTheMenuNeverShows)
{
    writeList(15);
    addTemplateFile("t16.docx");
    // The answer must be queued before the manager opens, since the add asks for its file in the
    // middle of the script.
    chooseFile(templateFolder() + "t16.docx");
    int rows = 0;

    runManager([&](reports::frmTemplate& manager) {
        manager.cmdAddClick();
        rows = manager.lstgTemplate->topLevelItemCount();
    });

    EXPECT_EQ(rows, 16);
    // The count is kept in the first section, whichever section the new template goes to.
    EXPECT_EQ(platform::ini::getString(settingsFile(), "Template1", "TemplateCount", ""), "16");
    EXPECT_EQ(platform::ini::getString(settingsFile(), "Template16", "Name", ""), "t16.docx");
    EXPECT_EQ(m_host.shown().size(), 15u);
    EXPECT_EQ(m_host.shown().back(), "T15.DOCX");
    // The menu was right after closing; building it afresh from the file with sixteen entries must
    // give the same fifteen.
    reports::BuildCustomReportMenu(m_host.menu);
    EXPECT_EQ(m_host.shown().size(), 15u);
}

TEST_F(CustomReports, TheMenuShowsTemplatesWhoseFilesAreThereAndHidesEmptyNames)
{
    writeList(4);
    // Three templates each test one rule: the second has no file, the third an empty name, and the
    // fourth an ampersand in its name.
    fs::remove(templateFolder() + "t2.docx");
    platform::ini::writeString(settingsFile(), "Template3", "Name", "");
    platform::ini::writeString(settingsFile(), "Template4", "Name", "A&B.docx");
    addTemplateFile("A&B.docx");
    // Made visible beforehand, so the check shows that building hides the item and does not merely
    // leave it hidden.
    m_host.menu.items[3]->setVisible(true);

    reports::BuildCustomReportMenu(m_host.menu);

    // Qt takes a single & in a caption as the mark of a shortcut key, so the text doubles it while
    // the data keeps the plain name. The template also stays in item 4: the gaps left by 2 and 3
    // are not closed.
    EXPECT_EQ(m_host.shown(), (std::vector<std::string>{"T1.DOCX", "A&&B.DOCX"}));
    EXPECT_EQ(m_host.menu.items[4]->data().toString().toStdString(), "A&B.DOCX");
}

TEST_F(CustomReports, AListWithoutAFirstNameIsLoggedAndHidesTheEntry)
{
    // The second template is complete and its file exists, yet the missing name in the first
    // section makes the whole list count as corrupted.
    writeSettings("[Template1]\nTemplateCount=2\n[Template2]\nName=t2.docx\n");
    addTemplateFile("t2.docx");

    reports::BuildCustomReportMenu(m_host.menu);

    EXPECT_FALSE(m_host.menu.entry->isVisible());
    EXPECT_EQ(readFile(systemFolder() + "cusrpt.txt"),
              "template1 section in file " + settingsFile() + " is corrupted.\r\n");
}

TEST_F(CustomReports, AnEmptyListShowsOnlyTheManagerItem)
{
    reports::BuildCustomReportMenu(m_host.menu);

    EXPECT_TRUE(m_host.menu.items[0]->isVisible());
    EXPECT_TRUE(m_host.shown().empty());
    // An empty list is no corruption, so nothing is logged, in contrast to a list whose count is
    // given but whose first name is missing.
    EXPECT_FALSE(fs::exists(systemFolder() + "cusrpt.txt"));
}

TEST_F(CustomReports, TheManagerListsTheTemplatesWithTheirSettings)
{
    useInch(true);
    // The first template is full of values that need correcting: Width 6.5 reads as 6, the missing
    // Height becomes 8, and Units 7, Type 5 and VersionStamp 9 fall back to inches, type 2 and
    // version 1. In the third, Picture 3 becomes JPG.
    writeSettings("[Template1]\nTemplateCount=3\nName=Big.DOCX\nWidth=6.5\nUnits=7\nType=5\nPicture=0\n"
                  "VersionStamp=9\n[Template2]\nName=\n[Template3]\nName=two.docx\nWidth=150\nHeight=90\n"
                  "Units=0\nType=1\nPicture=3\nVersionStamp=2\n");
    reports::frmTemplate manager;

    // The template with the empty name gets no row, but the others keep their section numbers,
    // hence 1 and 3.
    EXPECT_EQ(column(manager, 0), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(column(manager, 1), (std::vector<std::string>{"big.docx", "two.docx"}));
    EXPECT_EQ(column(manager, 2), (std::vector<std::string>{"6", "150"}));
    EXPECT_EQ(column(manager, 3), (std::vector<std::string>{"8", "90"}));
    EXPECT_EQ(column(manager, 4), (std::vector<std::string>{"P1213", "P1214"}));
    EXPECT_EQ(column(manager, 5), (std::vector<std::string>{"P3004", "P2470"}));
    EXPECT_EQ(column(manager, 6), (std::vector<std::string>{"PCX", "JPG"}));
    EXPECT_EQ(column(manager, 7), (std::vector<std::string>{"1", "2"}));
    // The folder is shown without its closing slash.
    EXPECT_EQ(manager.lblTemplatePath->text().toStdString(), "P394 : " + programFolder() + "CusRpt/Word");
    EXPECT_EQ(manager.lstgTemplate->columnCount(), 8);
    platform::ui::saveScreenshot(manager, "frmTemplate");
}

TEST_F(CustomReports, RefusalsAreToldAndLeaveTheListAsItWas)
{
    struct Case {
        const char* name;
        int templates;
        int selected; // -1 none
        std::function<void(reports::frmTemplate&)> click;
        std::string prompt;
    };
    const Case cases[] = {
        {"edit without a selection", 2, -1, [](reports::frmTemplate& m) { m.CmdEditClick(); }, "P380"},
        {"delete without a selection", 2, -1, [](reports::frmTemplate& m) { m.cmdDeleteClick(); }, "P380"},
        {"delete the only template", 1, 0, [](reports::frmTemplate& m) { m.cmdDeleteClick(); }, "P395"},
        {"add a seventeenth", 16, -1, [](reports::frmTemplate& m) { m.cmdAddClick(); }, "P396"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeList(c.templates);
        // Read after the list is written and compared once the manager has closed, so neither the
        // refused click nor the closing may change a byte.
        const std::string before = readFile(settingsFile());
        // Each case gets a new box, so the prompts compared below come from its own click alone.
        m_box = std::make_shared<common::ScriptedMessageBox>();
        common::setMessageBoxBackend(m_box);

        runManager([&](reports::frmTemplate& manager) {
            if (c.selected >= 0)
                select(manager, c.selected);
            c.click(manager);
        });

        EXPECT_EQ(prompts(), std::vector<std::string>{c.prompt});
        EXPECT_TRUE(m_results.templatesShown.empty());
        EXPECT_EQ(readFile(settingsFile()), before);
    }
}

TEST_F(CustomReports, DeletingOneOfThreeRenumbersTheOthersAndClosingRemovesTheThirdSection)
{
    writeList(3);
    // The scripted Yes answers the question asked before a template is deleted.
    m_box = std::make_shared<common::ScriptedMessageBox>(std::vector<int>{common::IDYES});
    common::setMessageBoxBackend(m_box);
    std::vector<std::string> numbers;

    runManager([&](reports::frmTemplate& manager) {
        select(manager, 1);
        manager.cmdDeleteClick();
        // Copied while the manager is still open: the remaining rows are renumbered at once, not
        // on closing.
        numbers = column(manager, 0);
    });

    EXPECT_EQ(prompts(), std::vector<std::string>{"P381 (t2.docx)"});
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2"}));
    expectSettingsGolden("templates-deleted.ini");
    // Deleting takes the template off the list and leaves its file in the folder.
    EXPECT_TRUE(fs::exists(templateFolder() + "t2.docx"));
}

TEST_F(CustomReports, AddingCopiesATemplateFromElsewhereAndTakesOneAlreadyInTheFolder)
{
    writeList(1);
    fs::create_directories(root() / "elsewhere");
    writeFile((root() / "elsewhere/New.docx").string(), "outside template");
    addTemplateFile("Here.DOCX");
    // Three adds take these answers in turn: a file from outside, which is copied in, one that is
    // already in the folder, and T1.docx, which is refused because t1.docx is listed and case does
    // not count.
    chooseFile((root() / "elsewhere/New.docx").string());
    chooseFile(templateFolder() + "Here.DOCX");
    chooseFile(templateFolder() + "T1.docx");
    // Stands in for the edit form and changes the record of each template that gets that far.
    m_results.templateEdit = [](reports::TemplateRecord& r) {
        r.Width = 6.5;
        r.Height = 4;
    };

    runManager([&](reports::frmTemplate& manager) {
        for (int i = 0; i < 3; ++i)
            manager.cmdAddClick();
        EXPECT_EQ(column(manager, 1), (std::vector<std::string>{"t1.docx", "New.docx", "Here.DOCX"}));
    });

    EXPECT_EQ(readFile(templateFolder() + "New.docx"), "outside template");
    EXPECT_EQ(readFile(templateFolder() + "Here.DOCX"), "template Here.DOCX");
    // A stray copy made by one of the adds would raise this count.
    EXPECT_EQ(std::distance(fs::directory_iterator(templateFolder()), fs::directory_iterator()), 4);
    EXPECT_EQ(prompts(), std::vector<std::string>{"T1.docx P2627"});
    // Two forms for three adds: the refused template never reaches the form.
    ASSERT_EQ(m_results.templatesShown.size(), 2u);
    // The record as the form received it, before templateEdit changed it, so these are the values
    // that a new template starts with. EditKind is 2 for an add and 1 for an edit.
    const reports::TemplateRecord& asked = m_results.templatesShown[0];
    EXPECT_EQ(asked.Name, "New.docx");
    EXPECT_EQ(asked.EditKind, 2);
    EXPECT_EQ(asked.ReportType, 2);
    EXPECT_EQ(asked.PictureType, 1);
    EXPECT_EQ(asked.VersionStamp, 1);
    const auto& request = m_fileDialog->requests().front();
    EXPECT_EQ(request.filter, "P388|*.docx;*.dotx;*.dot");
    EXPECT_EQ(request.initDir, templateFolder());
    EXPECT_EQ(request.title, "P389");
    expectSettingsGolden("templates-added.ini");
}

TEST_F(CustomReports, AWidthWithDecimalsReadsWholeWhenTheManagerOpensAgain)
{
    writeList(1);
    addTemplateFile("wide.docx");
    chooseFile(templateFolder() + "wide.docx");
    m_results.templateEdit = [](reports::TemplateRecord& r) {
        r.Width = 6.5;
        r.Height = 4.25;
    };
    runManager([](reports::frmTemplate& manager) { manager.cmdAddClick(); });

    // A second manager reads its rows from the settings file. The file keeps 6.5, but the rows
    // show whole numbers, 6 for 6.5 and 4 for 4.25.
    reports::frmTemplate again;

    EXPECT_EQ(platform::ini::getString(settingsFile(), "Template2", "Width", ""), "6.5");
    EXPECT_EQ(column(again, 2), (std::vector<std::string>{"6", "6"}));
    EXPECT_EQ(column(again, 3), (std::vector<std::string>{"8", "4"}));
}

TEST_F(CustomReports, ATypeTwoTemplateEditedFromTypeOneStoresNoViewKinds)
{
    writeSettings("[Template1]\nTemplateCount=1\nName=t1.docx\nWidth=6\nHeight=8\nUnits=1\nType=1\nPicture=1\n"
                  "cvType1=3\ncvType2=4\nVersionStamp=2\n");
    // The view kinds are left alone here, so their absence from the golden file is due to the
    // change to type 2 and not to the edit.
    m_results.templateEdit = [](reports::TemplateRecord& r) {
        r.ReportType = 2;
        r.Width = 100;
        r.Units = 0;
    };

    runManager([](reports::frmTemplate& manager) {
        select(manager, 0);
        manager.CmdEditClick();
        // The row shows the new type as soon as the edit ends, before the manager is closed.
        EXPECT_EQ(manager.lstgTemplate->topLevelItem(0)->text(5).toStdString(), "P3004");
    });

    ASSERT_EQ(m_results.templatesShown.size(), 1u);
    const reports::TemplateRecord& asked = m_results.templatesShown[0];
    EXPECT_EQ(asked.EditKind, 1);
    EXPECT_EQ(asked.ViewKind1, 3);
    EXPECT_EQ(asked.ViewKind2, 4);
    // The form was given the old width of 6; the 100 was set afterwards by templateEdit.
    EXPECT_EQ(asked.Width, 6);
    EXPECT_EQ(asked.VersionStamp, 2);
    expectSettingsGolden("templates-edited.ini");
}

TEST_F(CustomReports, ANameWithALineBreakIsWrittenOnOneLine)
{
    writeList(1);
    addTemplateFile("two\nlines.docx");
    // An ini value ends with its line, so a name written with the break would lose its second
    // half. The break is stored as a space instead.
    chooseFile(templateFolder() + "two\nlines.docx");

    runManager([](reports::frmTemplate& manager) { manager.cmdAddClick(); });

    EXPECT_EQ(platform::ini::getString(settingsFile(), "Template2", "Name", ""), "two lines.docx");
}

} // namespace
