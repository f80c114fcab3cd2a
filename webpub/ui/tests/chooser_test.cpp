/*
 * Tests the catalogue chooser and the address window. A chooser test prepares catalogue folders,
 * sets a script of user steps and calls openCatalogue on the main window, which runs the dialog
 * through the modal runner. The checks then read the current catalogue, the list files, the locks
 * and connections, and the prompts recorded by the message box. The script has to be set before
 * openCatalogue, and it stays in force until another replaces it, because the runner is shared by
 * the whole program.
 */
#include "webpub/frmcatalogadd.h"
#include "webpub/frmwebpub.h"
#include "webpub/shell.h"

#include "windowtest.h"

#include "reports/cataloguechooser.h"

#include "common/cataloguelist.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/registers.h"

#include "platform/ini.h"
#include "platform/screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
namespace ini = platform::ini;
using webpub::CurrentCatalogue;

// User u01's web folders with catalogues listed by the tests; the chooser
// driven by a script of what the user does in it.
class Chooser : public webpubtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        reports::setCatalogueInodeTest(true);
    }
    // A catalogue folder with one page in its register, listed for its kind.
    std::string listed(int kind, const std::string& name, const std::string& where = {})
    {
        // The folder may lie elsewhere, but the entry always goes into the list file of the kind's
        // root. With kind 3, name "alpha" and a place ending in "/anywhere/", the folder is
        // ".../anywhere/alpha/" while the global list names it. The place must end in a slash,
        // since the parts are joined as plain text.
        const std::string rootFolder = common::CatalogueRootFolder(static_cast<int16_t>(kind));
        const std::string folder = (where.empty() ? rootFolder : where) + name + "/";
        fs::create_directories(folder + "catalogue");
        writeFile(folder + "name.map", "[general]\r\nnumber=1\r\ntype=" + std::to_string(kind) +
                                           "\r\n[page#1]\r\nnlf=a.nlf\r\ncaption=A\r\ndate=01/02/2026\r\n"
                                           "trucks=1\r\n");
        EXPECT_TRUE(common::AddCatalogueToList(static_cast<int16_t>(kind), common::CatalogueListFile(rootFolder), name,
                                               folder));
        return folder;
    }
    // The chooser answers by the steps, each on the form as it then stands.
    void script(std::vector<std::function<void(reports::frmOpenPage&)>> steps)
    {
        // The runner keeps its own copy of the steps, so they outlive this call. It does not close
        // the form after the last step, so a script should end with one that opens a catalogue or
        // closes the chooser. A dialog of another type makes the reference cast throw.
        common::setModalRunner([steps](QDialog& dialog) {
            auto& form = dynamic_cast<reports::frmOpenPage&>(dialog);
            for (const auto& step : steps)
                step(form);
        });
    }
    static std::function<void(reports::frmOpenPage&)> choose(int row)
    {
        // The row is looked up when the step runs, so it counts the list as earlier steps left it:
        // once row 1 of three is deleted, choose(1) means the former third. A missing row fails
        // the test and ends this step, but the later steps still run.
        return [row](reports::frmOpenPage& form) {
            QTreeWidgetItem* item = form.list()->topLevelItem(row);
            ASSERT_NE(item, nullptr);
            form.list()->setCurrentItem(item);
            item->setSelected(true);
        };
    }
    static std::function<void(reports::frmOpenPage&)> press(const char* button)
    {
        // A word other than "open", "delete" or "add" presses the close button.
        return [button](reports::frmOpenPage& form) {
            QPushButton* b = std::string(button) == "open"     ? form.openButton()
                           : std::string(button) == "delete" ? form.deleteButton()
                           : std::string(button) == "add"    ? form.addButton()
                                                             : form.closeButton();
            b->click();
        };
    }
    static std::vector<std::string> rows(const reports::frmOpenPage& form, int column)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < form.list()->topLevelItemCount(); ++i)
            texts.push_back(form.list()->topLevelItem(i)->text(column).toStdString());
        return texts;
    }
    // Gives an empty text when nothing was shown, so a comparison fails instead of reading past an
    // empty list.
    std::string lastPrompt() const { return m_box->shown().empty() ? "" : m_box->shown().back().prompt; }
    static bool registered(const std::string& name)
    {
        std::string holder;
        return common::FindCatalogueConnection(name, holder);
    }
    static bool locked(const std::string& folder)
    {
        std::string holder;
        // The check answers true when the folder can be had, so the result is turned round; the
        // holder's name is not needed here.
        return !common::CheckCatalogueLock(folder, holder);
    }
};

// The same name stands in all three lists while the private one is open. Neither cancelling nor
// picking the namesake of another kind may replace it.
TEST_F(Chooser, ClosingWithoutAChoiceOrChoosingTheSameNameLeavesTheOpenCatalogueAsItWas)
{
    listed(1, "alpha");
    listed(2, "alpha");
    const std::string globalAlpha = listed(3, "alpha", root().string() + "/anywhere/");
    webpub::FrmWebPub window;
    script({choose(0), press("open")});
    window.openCatalogue(webpub::kPrivateCatalogue);
    ASSERT_EQ(CurrentCatalogue().name, "alpha");
    // This has to be a copy, because CurrentCatalogue() gives access to shared state that the
    // calls below could change.
    const webpub::CurrentCatalogueRecord before = CurrentCatalogue();

    for (int kind : {2, 3}) {
        SCOPED_TRACE(kind);
        // The chooser is asked for kind 2 or 3 and then closed, so whatever was switched for that
        // kind's list must be back at the private values afterwards.
        script({press("close")});
        window.openCatalogue(kind);
        EXPECT_EQ(CurrentCatalogue().kind, before.kind);
        EXPECT_EQ(CurrentCatalogue().listFile, before.listFile);
        EXPECT_EQ(CurrentCatalogue().prefix, "u01");
        EXPECT_EQ(CurrentCatalogue().folder, before.folder);

        script({choose(0), press("open")});
        window.openCatalogue(kind);
        EXPECT_EQ(CurrentCatalogue().kind, webpub::kPrivateCatalogue) << "the other kind's alpha changes nothing";
        EXPECT_EQ(CurrentCatalogue().rootFolder, before.rootFolder);
    }
    // Neither namesake was opened, so no shared connection and no lock on the global folder may be
    // left behind.
    EXPECT_FALSE(registered("alpha"));
    EXPECT_FALSE(locked(globalAlpha));
    EXPECT_EQ(window.lstgweb()->topLevelItemCount(), 1);
    EXPECT_EQ(window.lblcWebName(1)->text().toStdString(), "alpha/1");
}

// A shared catalogue is held by a connection under its name, a global one by a lock on its folder.
// Opening another catalogue or closing the window has to release what was held.
TEST_F(Chooser, SharedAndGlobalCataloguesAreHeldOnlyWhileOpenAndRefusedToOthers)
{
    listed(2, "spring");
    listed(2, "summer");
    const std::string plans = listed(3, "plans", root().string() + "/anywhere/");
    webpub::FrmWebPub window;

    script({choose(0), press("open")});
    window.openCatalogue(webpub::kSharedCatalogue);
    EXPECT_TRUE(registered("spring"));
    script({choose(0), press("open")});
    window.openCatalogue(webpub::kGlobalCatalogue);
    EXPECT_FALSE(registered("spring")) << "the previous catalogue is let go";
    EXPECT_TRUE(locked(plans));

    // Picking the global catalogue that is already open is refused with the user's own name as
    // holder, and the refusal must not drop the existing lock.
    script({choose(0), press("open"), press("close")});
    window.openCatalogue(webpub::kGlobalCatalogue);
    EXPECT_EQ(lastPrompt(), "Uma P6699 plans P6700");
    EXPECT_TRUE(locked(plans));
    EXPECT_EQ(CurrentCatalogue().folder, plans);

    // Another user's publisher holds "summer".
    common::pathTable().UserId = "u02";
    common::pathTable().UserName = "Bea";
    // The user is switched only around this call, so the connection is recorded for Bea. Back as
    // Uma, the chooser meets a catalogue held by somebody else.
    common::AddCatalogueConnection("summer");
    common::pathTable().UserId = "u01";
    common::pathTable().UserName = "Uma";
    // Row 1 is "summer", as "spring" was listed first. Opening and deleting are both refused, each
    // with its own prompt.
    script({choose(1), press("open"), press("delete"), press("close")});
    window.openCatalogue(webpub::kSharedCatalogue);
    // The message box keeps its prompts for the whole test: index 0 is the earlier refusal for
    // "plans", 1 the refused opening and 2 the refused deletion.
    ASSERT_EQ(m_box->shown().size(), 3u);
    EXPECT_EQ(m_box->shown()[1].prompt, "Bea P6699 summer P6700");
    EXPECT_EQ(m_box->shown()[2].prompt, "Bea P6696 'summer' P6697");
    EXPECT_TRUE(fs::exists(common::pathTable().SharedWebFolder + "summer/name.map"));
    EXPECT_EQ(CurrentCatalogue().kind, webpub::kGlobalCatalogue);

    window.close();
    EXPECT_FALSE(locked(plans));
}

TEST_F(Chooser, DeletingRenumbersTheListAndRefusesTheOnlyAndTheOpenCatalogue)
{
    for (const char* name : {"one", "two", "three"})
        listed(1, name);
    // Read before a catalogue is opened; the checks below rely on this being the private list.
    const std::string list = CurrentCatalogue().listFile;
    webpub::FrmWebPub window;
    script({choose(0), press("open")});
    window.openCatalogue(webpub::kPrivateCatalogue);

    std::vector<std::string> numbers;
    // Row 0 is the open catalogue, so its deletion is refused with P6695. Row 1, "two", is deleted
    // without a prompt, which is why just one is expected. The rows are read while the form still
    // exists.
    script({choose(0), press("delete"), choose(1), press("delete"),
            [&numbers](reports::frmOpenPage& form) {
                numbers = rows(form, 0);
                platform::ui::saveScreenshot(form, "frmOpenPage-private");
            },
            press("close")});
    window.openCatalogue(webpub::kPrivateCatalogue);

    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].prompt, "P6695");
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(ini::getString(list, "Catalogues", "NumCatalog", ""), "2");
    // The entries 1=one, 2=two, 3=three become 1=one, 2=three. The count drops to 2 and the
    // left-over key 3 is removed.
    EXPECT_EQ(ini::getString(list, "Catalogues", "1", ""), "one");
    EXPECT_EQ(ini::getString(list, "Catalogues", "2", ""), "three");
    EXPECT_FALSE(ini::findValue(list, "Catalogues", "3").has_value());
    EXPECT_FALSE(fs::exists(common::pathTable().PrivateWebFolder + "two"));

    // Row 1 is now "three", and deleting it leaves "one" alone. That one is both the open and the
    // only catalogue, and the prompt is P6694, so being the only one takes precedence.
    script({choose(1), press("delete"), choose(0), press("delete"), press("close")});
    window.openCatalogue(webpub::kPrivateCatalogue);
    EXPECT_EQ(m_box->shown().back().prompt, "P6694");
    EXPECT_TRUE(fs::exists(common::pathTable().PrivateWebFolder + "one/name.map"));
}

TEST_F(Chooser, GlobalFoldersAreAddedOnceAndOnlyWhenTheyHoldACatalogue)
{
    const std::string first = root().string() + "/anywhere/First/";
    const std::string second = root().string() + "/anywhere/Second/";
    const std::string none = root().string() + "/anywhere/none/";
    // The comma expression creates the folders first and then yields the path, so the directory
    // exists before the file is written.
    for (const std::string& f : {first, second})
        writeFile((fs::create_directories(f + "catalogue"), f + "name.map"), "[general]\r\ntype=3\r\nnumber=0\r\n");
    fs::create_directories(none);
    // This folder has a name.map too, but neither a type entry nor a catalogue folder, so finding
    // the file alone must not be enough.
    writeFile(none + "name.map", "[general]\r\nnumber=4\r\n");
    // The four presses of "add" take these answers in order: "none" is refused with P6298, "First"
    // is added, "First" again is refused with P6693, and "Second" is added.
    for (const std::string& f : {none, first, first, second})
        m_fileDialog->answerFolder(f);
    webpub::FrmWebPub window;

    std::vector<std::string> names;
    script({press("add"), press("add"), press("add"), press("add"),
            [&names](reports::frmOpenPage& form) {
                names = rows(form, 1);
                platform::ui::saveScreenshot(form, "frmOpenPage-global");
            },
            choose(1), press("delete"), choose(0), press("open")});
    window.openCatalogue(webpub::kGlobalCatalogue);

    ASSERT_EQ(m_box->shown().size(), 2u);
    EXPECT_EQ(m_box->shown()[0].prompt, "(none) P6298");
    EXPECT_EQ(m_box->shown()[1].prompt, "(first) P6693");
    // Taken before the deletion, so both rows are there, with the folder names in lower case.
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second"}));
    // Deleting removes the folder itself, even though it lies at a place the user picked.
    EXPECT_FALSE(fs::exists(second));
    EXPECT_EQ(CurrentCatalogue().folder, first);
    EXPECT_TRUE(locked(first));
    const std::string list = common::CatalogueListFile(common::pathTable().GlobalWebFolder);
    // The global list keeps its count under "general" and a section with a path for each
    // catalogue, unlike the private list, which has numbered names under "Catalogues".
    EXPECT_EQ(ini::getString(list, "general", "NumCatalog", ""), "1");
    EXPECT_EQ(ini::getString(list, "catalogue#1", "path", ""), first);
}

TEST_F(Chooser, AListedNameThatIsNoPlainFolderNameIsShownButNeverUsed)
{
    listed(1, "good");
    const std::string list = CurrentCatalogue().listFile;
    ini::writeString(list, "Catalogues", "NumCatalog", "2");
    // Written straight into the list, as a damaged or hand-edited file would have it. Followed as
    // a path, the name leads out of the private web folder.
    ini::writeString(list, "Catalogues", "2", "../outside");
    // The folder really exists, so a deletion that followed the name would have something to
    // remove and the check below would notice.
    fs::create_directories(common::pathTable().PrivateWebFolder + "../outside/catalogue");
    webpub::FrmWebPub window;

    std::vector<std::string> names;
    script({[&names](reports::frmOpenPage& form) { names = rows(form, 1); }, choose(1), press("delete"), choose(1),
            press("open"), press("close")});
    window.openCatalogue(webpub::kPrivateCatalogue);

    EXPECT_EQ(names, (std::vector<std::string>{"good", "../outside"}));
    // One prompt for the refused deletion and one for the refused opening.
    EXPECT_EQ(m_box->shown().size(), 2u);
    EXPECT_FALSE(CurrentCatalogue().open());
    EXPECT_TRUE(fs::exists(common::pathTable().PrivateWebFolder + "../outside/catalogue"));
    EXPECT_EQ(ini::getString(list, "Catalogues", "2", ""), "../outside");
}

TEST_F(Chooser, ACatalogueWithoutPagesOrPageFolderIsRefusedAfterTheChooser)
{
    const std::string folder = listed(1, "bare");
    // Removed after listing, so the list still offers "bare" and the trouble shows only once it is
    // chosen.
    fs::remove_all(folder);
    webpub::FrmWebPub window;
    script({choose(0), press("open")});

    window.openCatalogue(webpub::kPrivateCatalogue);

    ASSERT_EQ(m_box->shown().size(), 1u);
    // Searching backwards from position 0 tests whether the prompt starts with this text; what
    // follows it is left open.
    EXPECT_EQ(m_box->shown()[0].prompt.rfind("(bare) P6742\nP6743\nCatalogue's Name/Path is \n", 0), 0u);
    EXPECT_FALSE(CurrentCatalogue().open());
}

TEST_F(Chooser, TheAddressWindowVisitsOnlyWebAddressesAndCataloguePages)
{
    fs::create_directories(root() / "copy");
    const std::string page = root().string() + "/copy/catalogue.html";
    writeFile(page, "<html></html>");
    writeFile(root().string() + "/copy/other.html", "<html></html>");
    struct Case {
        uint8_t kind;
        std::string address;
        bool opened;
    };
    const Case cases[] = {
        {1, "", false},
        {1, "httpx://host/catalogue.html", false},
        {1, "http", false},
        {1, "HTTPS://host/spring/catalogue.html", true},
        {2, root().string() + "/copy/other.html", false},
        {2, page, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        m_opened.clear();
        // The window takes its kind and address from this shared record, so it is filled before
        // the window is built.
        webpub::CatalogueAddress() = {c.kind, c.address};
        webpub::frmCatalogAdd window;
        EXPECT_EQ(window.cmdclose()->isEnabled(), !c.address.empty());
        if (c.address.empty()) {
            EXPECT_EQ(window.txtAddress()->text().toStdString(), "P6964");
            platform::ui::saveScreenshot(window, "frmCatalogAdd");
        }

        // Called directly instead of through a button, so the empty address reaches the check as
        // well.
        window.launchClick();

        ASSERT_EQ(m_opened.size(), c.opened ? 1u : 0u);
        if (c.opened)
            EXPECT_EQ(m_opened[0], c.kind == 2 ? "file://" + page : c.address);
        else
            EXPECT_EQ(lastPrompt(), "P6968");
    }
}

} // namespace
