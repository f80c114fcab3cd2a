/*
 * Runs whole publishing requests against real folders below a temporary root and checks the
 * answer, the files and the release of the catalogue. SetUp points the shared path table at these
 * folders, saves a stored solution and two pictures, and prepares a request that would succeed.
 * Each test changes some keys or files, calls run() and then looks at the [returns] section and
 * the web folders. The refusals are gathered in one table of cases, each started from a fresh
 * state.
 */
#include "webpub/batchrequest.h"

#include "cataloguetest.h"

#include "reports/publisherrequest.h"

#include "common/cataloguelist.h"
#include "common/pathtable.h"
#include "common/registers.h"

#include "platform/files.h"
#include "platform/ini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace ini = platform::ini;

// The request of user u01 as the requester writes it: a stored solution of two
// containers and its two pictures in the temporary folder.
class BatchRequest : public webpubtest::CatalogueTest {
protected:
    // The order matters: the path table is filled before the solution is saved into its temporary
    // folder and before defaultRequest() builds a path from it.
    void SetUp() override
    {
        CatalogueTest::SetUp();
        auto& p = common::pathTable();
        p.UserId = "u01";
        p.UserName = "Uma";
        p.SystemFolder = systemFolder();
        p.TempFolder = root().string() + "/tmp/";
        p.PrivateWebFolder = root().string() + "/web/private/u01/";
        p.SharedWebFolder = root().string() + "/web/shared/";
        p.GlobalWebFolder = root().string() + "/web/global/";
        for (const std::string& f : {p.TempFolder, p.PrivateWebFolder, p.SharedWebFolder, p.GlobalWebFolder})
            fs::create_directories(f);
        buildFixture();
        ASSERT_EQ(GkFileSave(fixture().file, (p.TempFolder + "wppmvg.nlf").c_str()), 0);
        // Plain text is enough for a picture, because publishing copies the files without decoding
        // them; the text also tells the two apart.
        for (int i = 1; i <= 2; ++i)
            writeFile(p.TempFolder + "wppmvg" + std::to_string(i) + ".jpg", "picture " + std::to_string(i));
        m_request = defaultRequest();
    }
    // Describes a new shared catalogue, version 1 and mode 2. The keys are in lower case although
    // the reader asks for "Name" or "picWidth", so the tests also rely on keys matching in any
    // letter case.
    static ini::SectionKeys defaultRequest()
    {
        const auto& p = common::pathTable();
        return {{"version", "1"}, {"mode", "2"},      {"name", "Spring"},  {"nlf", p.TempFolder + "wppmvg.nlf"},
                     {"nlfname", "Order7.NLF"}, {"pn", "Fixture Order"}, {"pc", "FX-100"}, {"picwidth", "748"},
                     {"picheight", "1032"}, {"numtrks", "2"}};
    }
    // Changes a key in place, or adds one the default request lacks, such as "path", so no key
    // occurs twice.
    void set(const std::string& key, const std::string& value)
    {
        for (auto& [k, v] : m_request)
            if (k == key) {
                v = value;
                return;
            }
        m_request.emplace_back(key, value);
    }
    // With false no request file is written, which is how the case of a missing file is run.
    int run(bool writeRequest = true)
    {
        if (writeRequest) {
            EXPECT_TRUE(ini::writeSection(reports::PublisherRequestPath(), "newpage", m_request));
        }
        return webpub::RunBatchRequest();
    }
    std::string returned(const char* key) const
    {
        // The marker keeps a key that is absent apart from one with an empty value.
        return ini::findValue(reports::PublisherRequestPath(), "returns", key).value_or("<none>");
    }
    std::string shared(const std::string& file = {}) const
    {
        return common::pathTable().SharedWebFolder + "Spring/" + file;
    }
    // Every file below the web folders, with its bytes.
    std::map<std::string, std::string> webTree() const
    {
        std::map<std::string, std::string> tree;
        // Folders are recorded as "/", so even a new empty folder makes two trees differ.
        for (const auto& e : fs::recursive_directory_iterator(root() / "web"))
            tree[e.path().string()] = e.is_regular_file() ? platform::files::readText(e.path()).value_or("?") : "/";
        return tree;
    }

    ini::SectionKeys m_request;
};

TEST_F(BatchRequest, EveryRefusalIsAnsweredAndLeavesNoTrace)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int code;
        std::string holder;
        // False where the run gets as far as the guard with a new catalogue: by then it has been
        // listed and its folder made, so the tree does change.
        bool treeUntouched;
    };
    const Case cases[] = {
        {"no request file", [this] { m_request.clear(); }, 1, "<none>", true},
        {"name not a plain file name", [this] { set("name", "../x"); }, 1, "<none>", true},
        {"no solution", [this] { set("nlf", ""); }, 2, "<none>", true},
        {"no containers", [this] { set("numtrks", "0"); }, 3, "<none>", true},
        {"second picture missing",
         [this] {
             set("numtrks", "3");
         },
         8, "<none>", true},
        {"global without path", [this] { set("mode", "3"); }, 6, "<none>", true},
        {"global path not absolute",
         [this] {
             set("mode", "3");
             set("path", "relative/Plans/");
         },
         6, "<none>", true},
        {"shared catalogue held by another user",
         [this] {
             // The connection is recorded under the current user name, so the name is switched to
             // Bea for this one call and then back.
             common::pathTable().UserName = "Bea";
             common::AddCatalogueConnection("Spring");
             common::pathTable().UserName = "Uma";
         },
         4, "Bea", false},
        {"shared catalogue held by the user's own publisher",
         [] { common::AddCatalogueConnection("Spring"); }, 4, "Uma", false},
        {"global catalogue locked without a name",
         [this] {
             // The lock holds a user id but no name, hence the expected "Unknown User". The
             // catalogue folder must exist and the version be 2, so that the run passes
             // prepareCatalogue without making anything and is stopped by the lock.
             const std::string folder = root().string() + "/Plans/";
             fs::create_directories(folder + "catalogue");
             writeFile(folder + "name.map", "[general]\r\ntype=3\r\n[connected]\r\nuser=u02\r\n");
             set("mode", "3");
             set("version", "2");
             set("path", folder);
         },
         7, "Unknown User", true},
        {"existing catalogue missing", [this] { set("version", "2"); }, 9, "<none>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes folders, register and request of the case before, so that a held catalogue or an
        // old answer cannot decide the next one.
        fs::remove_all(root() / "web/shared");
        fs::create_directories(root() / "web/shared");
        fs::remove(common::catalogueRegisterPath());
        fs::remove(reports::PublisherRequestPath());
        m_request = defaultRequest();
        c.arrange();
        // Taken after arrange(), so that only changes made by the run itself count.
        const auto before = webTree();

        EXPECT_EQ(run(!m_request.empty()), c.code);

        EXPECT_EQ(returned("error"), std::to_string(c.code));
        EXPECT_EQ(returned("name"), c.holder);
        if (c.treeUntouched) {
            EXPECT_EQ(webTree(), before);
        }
        std::string user;
        // With answer 4 the connection must still be there: a refused guard may not release what
        // another holds. In the other cases none may be left.
        EXPECT_EQ(common::FindCatalogueConnection("Spring", user), c.code == 4) << user;
        if (c.name == std::string("no request file")) {
            EXPECT_EQ(ini::sectionNames(reports::PublisherRequestPath()), std::vector<std::string>{"returns"});
        }
    }
}

TEST_F(BatchRequest, APublishedOrderAddsOnePageSetAndItsEntriesAndAnswersNothing)
{
    ASSERT_EQ(run(), 0);

    EXPECT_EQ(returned("error"), "<none>");
    // The first copy keeps the requested name with its capitals and is the same byte for byte as
    // the solution in the temporary folder.
    EXPECT_EQ(readFile(shared("Order7.NLF")), readFile(common::pathTable().TempFolder + "wppmvg.nlf"));
    for (const char* file : {"share1_1.html", "share1_2.html", "catalogue.html", "sitemap.xml", "webpages.xml"})
        EXPECT_TRUE(fs::exists(shared("catalogue/") + file)) << file;
    EXPECT_EQ(readFile(shared("catalogue/share1_2.jpg")), "picture 2");
    EXPECT_EQ(ini::getString(shared("name.map"), "page#1", "caption", ""), "Fixture Order");
    EXPECT_EQ(ini::getString(shared("name.map"), "page#1", "pagename", ""), "share1");
    // Read as kind 2; the new catalogue must be listed exactly once.
    EXPECT_EQ(common::ReadCatalogueList(2, common::pathTable().SharedWebFolder,
                                        common::pathTable().SharedWebFolder + "List.nwp").size(),
              1u);
    std::string user;
    EXPECT_FALSE(common::FindCatalogueConnection("Spring", user)); // released

    // The same name again is taken: the copy gets the copy name in lower case;
    // the second order appends to the order description.
    set("version", "2");
    // Version 2 names an existing catalogue, so this run adds to the folders of the first and must
    // find them there.
    ASSERT_EQ(run(), 0);
    EXPECT_TRUE(fs::exists(shared("p1354 order7.nlf")));
    EXPECT_EQ(ini::getString(shared("name.map"), "general", "number", ""), "2");
    const std::string xml = readFile(shared("catalogue/webpages.xml"));
    // The id comes from the register's number, which the second publish has raised to 2.
    EXPECT_NE(xml.find("<order id=\"2\""), std::string::npos) << xml.substr(0, 400);
}

TEST_F(BatchRequest, CopiesWithoutAGivenNameTakeTheNextNumberAndNeverReplaceAFile)
{
    set("nlfname", "");
    set("mode", "1");
    const std::string folder = common::pathTable().PrivateWebFolder + "Spring/";
    fs::create_directories(folder);
    // Occupies the name that number 1 would give, so the run has to go on to number 2.
    writeFile(folder + "wpp1u01.nlf", "a load file a page still uses");

    ASSERT_EQ(run(), 0);

    EXPECT_EQ(readFile(folder + "wpp1u01.nlf"), "a load file a page still uses");
    EXPECT_TRUE(fs::exists(folder + "wpp2u01.nlf"));
    // The private prefix is the user id: "u01", page 1 and container 1 give "u011_1.html".
    EXPECT_TRUE(fs::exists(folder + "catalogue/u011_1.html"));
}

TEST_F(BatchRequest, OnlyTheBaseNameOfTheStoredNameIsUsed)
{
    set("nlfname", "../../y.nlf");

    ASSERT_EQ(run(), 0);

    EXPECT_TRUE(fs::exists(shared("y.nlf")));
    // Seen from the folder "web/shared/Spring", the full name would have led to "web/y.nlf".
    EXPECT_FALSE(fs::exists(root() / "web/y.nlf"));
}

TEST_F(BatchRequest, TheCodeColumnWithoutACodeGivesANumberedCaption)
{
    // Selects the code as caption. The request still carries the product name "Fixture Order",
    // which must not step in for the empty code.
    writeSettings("[WPPSettings]\ndesc-column=2\n");
    set("pc", "");

    ASSERT_EQ(run(), 0);

    EXPECT_EQ(ini::getString(shared("name.map"), "page#1", "caption", ""), "P6902(1)");
}

// Shows how far a run gets with a bad solution: copy, pages, register entry, index and site map
// are done before the file is first opened as a solution.
TEST_F(BatchRequest, AnUnreadableSolutionIsAnsweredAfterThePagesWithTheDescriptionUnchanged)
{
    ASSERT_EQ(run(), 0);
    const std::string before = readFile(shared("catalogue/webpages.xml"));
    // The test file is overwritten after a good first run, so there is a description that must
    // stay as it was.
    writeFile(common::pathTable().TempFolder + "wppmvg.nlf", "no kernel file");
    set("version", "2");

    EXPECT_EQ(run(), 5);

    EXPECT_EQ(returned("error"), "5");
    EXPECT_EQ(readFile(shared("catalogue/webpages.xml")), before);
    EXPECT_TRUE(fs::exists(shared("catalogue/share2_2.html")));
    // The order is counted although its description is missing, since the site map is built from
    // the register.
    EXPECT_NE(readFile(shared("catalogue/sitemap.xml")).find("<number_of_orders>2</number_of_orders>"),
              std::string::npos);
    std::string user;
    EXPECT_FALSE(common::FindCatalogueConnection("Spring", user));
}

TEST_F(BatchRequest, ACatalogueThatCannotBeWrittenIsAnsweredNineAndReleased)
{
    ASSERT_EQ(run(), 0);
    set("version", "2");
    // The folder can still be read and entered, so the check for an existing catalogue passes and
    // the failure comes later, when the load file is to be copied into it.
    fs::permissions(shared(), fs::perms::owner_read | fs::perms::owner_exec);

    const int code = run();

    // Given back before the checks, so that the folder can be written and removed again even if
    // one of them fails.
    fs::permissions(shared(), fs::perms::owner_all);
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    EXPECT_EQ(code, 9);
    std::string user;
    // Answer 9 arises while the guard is held, so this proves the release on a failing way out.
    EXPECT_FALSE(common::FindCatalogueConnection("Spring", user));
}

} // namespace
