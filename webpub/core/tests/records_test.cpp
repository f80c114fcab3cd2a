/*
 * Tests the publisher's shared records: progress steps, page prefixes, the reset of the current
 * catalogue, and the reading and writing done through it. The first fixture starts from cleared
 * records, while the second fills the current catalogue by hand as a shared one inside the test
 * folder. The file tests then follow the path from register to page entries to index page, and
 * from record to catalogue list.
 */
#include "webpub/records.h"

#include "cataloguetest.h"

#include "reports/cataloguechooser.h"

#include "common/pathtable.h"

#include "platform/files.h"

#include <gtest/gtest.h>

namespace {

class PublisherRecords : public webpubtest::CatalogueTest {};

TEST_F(PublisherRecords, ThreeProgressStepsShowAtTheFirstAndTheLast)
{
    struct Step {
        long j;
        int percent;
        bool shown;
    };
    // Percentages are cut, not rounded: 200 / 3 gives 66. The middle marks for 3 steps are 0 and
    // 1, so step 2 stays hidden.
    for (const Step& s : {Step{1, 33, true}, Step{2, 66, false}, Step{3, 100, true}}) {
        SCOPED_TRACE(s.j);

        const webpub::ProgressStep step = webpub::ProgressFor(s.j, 3);

        EXPECT_EQ(step.percent, s.percent);
        EXPECT_EQ(step.showWindow, s.shown);
        EXPECT_EQ(step.caption, std::to_string(s.j) + " P1024 3");
    }
    EXPECT_EQ(webpub::ProgressFor(1, 500).percent, 1); // never below 1
    // 500 * 3 / 10 is 150 and 500 * 6 / 10 is 300; a step has to hit a mark exactly, so 299 does
    // not show.
    EXPECT_TRUE(webpub::ProgressFor(150, 500).showWindow);
    EXPECT_TRUE(webpub::ProgressFor(300, 500).showWindow);
    EXPECT_FALSE(webpub::ProgressFor(299, 500).showWindow);
}

TEST_F(PublisherRecords, PrefixesByKind)
{
    // Spaces are dropped from the user id, which would otherwise end up in file names and links.
    EXPECT_EQ(webpub::PagePrefix(webpub::kPrivateCatalogue, "ab "), "ab");
    EXPECT_EQ(webpub::PagePrefix(webpub::kPrivateCatalogue, "AbC"), "abc");
    EXPECT_EQ(webpub::PagePrefix(webpub::kSharedCatalogue, "ab "), "share");
    EXPECT_EQ(webpub::PagePrefix(webpub::kGlobalCatalogue, "ab "), "global");
}

TEST_F(PublisherRecords, WithNoCatalogueOpenTheCurrentOneKeepsItsKindRootAndList)
{
    // Has to be set before the reset, which reads the root folder and derives the list file from
    // it.
    common::pathTable().PrivateWebFolder = "/site/WebPages/abc/";

    webpub::ResetCurrentCatalogue();

    const webpub::CurrentCatalogueRecord& c = webpub::CurrentCatalogue();
    EXPECT_FALSE(c.open());
    EXPECT_EQ(c.name, "");
    EXPECT_EQ(c.folder, "");
    EXPECT_EQ(c.kind, webpub::kPrivateCatalogue);
    EXPECT_EQ(c.rootFolder, "/site/WebPages/abc/");
    EXPECT_EQ(c.listFile, "/site/WebPages/abc/List.nwp");
    EXPECT_EQ(c.rootFolder, reports::CatalogueTypeFolder(1)); // the main program's private catalogues
}

} // namespace

namespace {

class CurrentCatalogueFiles : public webpubtest::CatalogueTest {
protected:
    void SetUp() override
    {
        // The base set-up clears the publisher records, so it must run before they are filled
        // here.
        CatalogueTest::SetUp();
        common::pathTable().SharedWebFolder = root().string() + "/";
        webpub::CurrentCatalogueRecord& c = webpub::CurrentCatalogue();
        c.kind = webpub::kSharedCatalogue;
        c.rootFolder = root().string() + "/";
        c.listFile = c.rootFolder + "List.nwp";
        c.name = "Cat";
        c.folder = catalogueFolder();
        c.prefix = "share";
    }
};

// Walks through the empty cases first and then a real one, with the same page file throughout.
TEST_F(CurrentCatalogueFiles, AnEmptyPageListLeavesTheCataloguePageAndTheEntriesAsTheyWere)
{
    const std::string page = catalogueFolder() + "catalogue/catalogue.html";
    ASSERT_TRUE(platform::files::writeAtomic(page, "old"));
    // A leftover entry shows that a failed fill does not clear the list.
    webpub::pageEntries() = {{"Kept", 1, "a.nlf", "d", 1}};
    ASSERT_TRUE(platform::files::writeAtomic(registerFile(), "[general]\r\nNumber=0\r\n"));

    EXPECT_FALSE(webpub::FillPageList());
    EXPECT_EQ(webpub::pageEntries().size(), 1u);

    // Cleared by hand to reach the case with no entries, where the write reports success but the
    // old page stays.
    webpub::pageEntries().clear();
    EXPECT_TRUE(webpub::WriteCurrentCatalogueIndex(programFolder()));
    EXPECT_EQ(platform::files::readText(page).value_or(""), "old");

    // Number counts the pages and is not the highest page number: one page, numbered 2, is found
    // and linked as share2_1.html.
    ASSERT_TRUE(platform::files::writeAtomic(registerFile(), "[general]\r\nNumber=1\r\n[page#2]\r\ncaption=New\r\ntrucks=1\r\n"));
    ASSERT_TRUE(webpub::FillPageList());
    ASSERT_TRUE(webpub::WriteCurrentCatalogueIndex(programFolder()));
    EXPECT_NE(platform::files::readText(page).value_or("").find("share2_"), std::string::npos);
}

// The record's kind picks the section, and the list stores the name without its folder.
TEST_F(CurrentCatalogueFiles, ANewCatalogueIsAddedToTheListOfItsKind)
{
    ASSERT_TRUE(webpub::AddCurrentCatalogueToList("Autumn"));

    EXPECT_EQ(platform::files::readText(root().string() + "/List.nwp").value_or(""),
              "[Shared-Catalogues]\r\nNumCatalog=1\r\n1=Autumn\r\n");
}

} // namespace
