/*
 * Writes site maps into a catalogue folder and checks the file's text, against a golden file and
 * for single passages. The golden file fixes the whole layout; the passages name the rules that
 * matter if it is ever renewed.
 */
#include "webpub/sitemap.h"

#include "cataloguetest.h"

#include "platform/files.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class SiteMap : public webpubtest::CatalogueTest {};

TEST_F(SiteMap, NoOrdersWriteNothingAndAnOldMapStays)
{
    const std::string map = catalogueFolder() + "catalogue/sitemap.xml";
    writeFile(map, "old");

    ASSERT_TRUE(webpub::WriteSiteMap(catalogueFolder(), "Spring", 0, "share", {}));

    EXPECT_EQ(readFile(map), "old");
}

TEST_F(SiteMap, OrdersListTheirContainersWithEscapedValuesAndTheCommentInLowerCase)
{
    const webpub::PageEntries entries = {{"A&B", 3, "Order <7>.nlf", "03/14/2026", 2}, {"Plain", 5, "b.nlf", "d", 1}};

    ASSERT_TRUE(webpub::WriteSiteMap(catalogueFolder(), "Spring -- Plans", 2, "Share", entries));

    const std::string text = readFile(catalogueFolder() + "catalogue/sitemap.xml");
    expectGolden(text, "sitemap.xml");
    // XML forbids two hyphens in a row inside a comment, so they are parted there, while the
    // element below keeps them as typed.
    EXPECT_NE(text.find("   <!--p1764 'spring - - plans' p6707-->\r\n"), std::string::npos);
    EXPECT_NE(text.find("<catalogue_name>Spring -- Plans</catalogue_name>"), std::string::npos);
    EXPECT_NE(text.find("<caption>A&amp;B</caption>"), std::string::npos);
    // Entry number 3 with 2 containers ends at "share3_2", its stem in lower case although "Share"
    // was passed.
    EXPECT_NE(text.find("      <container_2>\r\n         <name>share3_2.html</name>\r\n         <link>share3_2.jpg</link>"),
              std::string::npos);
    QXmlStreamReader xml(QByteArray::fromStdString(text));
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

} // namespace
