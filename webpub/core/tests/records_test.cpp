#include "webpub/records.h"

#include "cataloguetest.h"

#include "reports/cataloguechooser.h"

#include "common/pathtable.h"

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
    for (const Step& s : {Step{1, 33, true}, Step{2, 66, false}, Step{3, 100, true}}) {
        SCOPED_TRACE(s.j);

        const webpub::ProgressStep step = webpub::ProgressFor(s.j, 3);

        EXPECT_EQ(step.percent, s.percent);
        EXPECT_EQ(step.showWindow, s.shown);
        EXPECT_EQ(step.caption, std::to_string(s.j) + " P1024 3");
    }
    EXPECT_EQ(webpub::ProgressFor(1, 500).percent, 1); // never below 1
    EXPECT_TRUE(webpub::ProgressFor(150, 500).showWindow);
    EXPECT_TRUE(webpub::ProgressFor(300, 500).showWindow);
    EXPECT_FALSE(webpub::ProgressFor(299, 500).showWindow);
}

TEST_F(PublisherRecords, PrefixesByKind)
{
    EXPECT_EQ(webpub::PagePrefix(webpub::kPrivateCatalogue, "ab "), "ab");
    EXPECT_EQ(webpub::PagePrefix(webpub::kPrivateCatalogue, "AbC"), "abc");
    EXPECT_EQ(webpub::PagePrefix(webpub::kSharedCatalogue, "ab "), "share");
    EXPECT_EQ(webpub::PagePrefix(webpub::kGlobalCatalogue, "ab "), "global");
}

TEST_F(PublisherRecords, WithNoCatalogueOpenTheCurrentOneKeepsItsKindRootAndList)
{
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
