/*
 * Writes container pages and catalogue indexes into the fixture's catalogue folder, reads them
 * back and compares them with golden files. Extra searches pin the fragments that matter most,
 * such as singular and plural phrases, breaks between links and escaped captions. The fixture
 * supplies the context and the path of the index page, so a test only chooses its entries and,
 * where needed, a prefix.
 */
#include "webpub/webpages.h"

#include "cataloguetest.h"

#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class WebPages : public webpubtest::CatalogueTest {
protected:
    webpub::CatalogueContext catalogue(const std::string& prefix = "share") const
    {
        // Only the prefix varies between tests; "AB" ends up in lower case in the links, as in
        // "ab5_2.html".
        return {catalogueFolder(), "Spring Orders", webpub::kSharedCatalogue, "", prefix, 1};
    }
    std::string page() const { return catalogueFolder() + "catalogue/catalogue.html"; }
};

TEST_F(WebPages, TheContainerPageShowsItsPictureInLowerCaseAndIsWrittenAnew)
{
    const std::string path = catalogueFolder() + "catalogue/share7_1.html";
    // Leaves an older page at the path, so the golden comparison below fails if the second write
    // keeps any of it.
    ASSERT_TRUE(webpub::WriteContainerPage("old.jpg", path, 1, 1));

    ASSERT_TRUE(webpub::WriteContainerPage("Share7_1.JPG", path, 748, 1032));

    expectGolden(platform::files::readText(path).value_or(""), "share7_1.html");
    // A size of zero is written out as it is, not dropped from the tag.
    EXPECT_NE(webpub::ContainerPageText("a.jpg", 0, 0).find("width=\"0\" height=\"0\""), std::string::npos);
}

TEST_F(WebPages, AContainerPageThatCannotBeWrittenIsReported)
{
    // The folder "gone" is not made here, so the page has nowhere to go.
    EXPECT_FALSE(webpub::WriteContainerPage("a.jpg", root().string() + "/gone/a.html", 748, 900));
}

TEST_F(WebPages, OneOrderOfOneContainerHasOneLinkAndTheSingularPhrases)
{
    const webpub::PageEntries entries = {{"Order one", 1, "a.nlf", "03/14/2026", 1}};

    ASSERT_TRUE(webpub::WriteCatalogueIndex(catalogue(), 1, entries, programFolder()));

    const std::string text = platform::files::readText(page()).value_or("");
    expectGolden(text, "catalogue-one-order.html");
    EXPECT_NE(text.find("P6728 1 P6729</font>\r\n"), std::string::npos);
    // One container has one link, and a break stands only between links.
    EXPECT_EQ(text.find("<br>\r\n"), std::string::npos);
}

TEST_F(WebPages, TwoOrdersOfThreeContainersUseThePluralPhrasesAndBreakBetweenLinks)
{
    // The page numbers 2 and 5 differ from the positions 1 and 2, so a link built from the
    // position would be caught.
    const webpub::PageEntries entries = {{"First", 2, "a.nlf", "03/01/2026", 3}, {"A&B <b>", 5, "b.nlf", "03/02/2026", 3}};

    ASSERT_TRUE(webpub::WriteCatalogueIndex(catalogue("AB"), 2, entries, programFolder()));

    const std::string text = platform::files::readText(page()).value_or("");
    expectGolden(text, "catalogue-two-orders.html");
    EXPECT_NE(text.find("P6943 2 P6944</font></p>\r\n"), std::string::npos);
    // Link 2 of 3 is followed by a break; the last link, checked next, ends its line without one.
    EXPECT_NE(text.find("\"ab5_2.html\"onClick=\"createWindow('ab5_2.html'); return false\">Container #2</A><br>"),
              std::string::npos);
    EXPECT_NE(text.find("Container #3</A>\r\n"), std::string::npos);
    EXPECT_NE(text.find("<td>A&amp;B &lt;b&gt;</td>"), std::string::npos);
}

TEST_F(WebPages, TheLogoIsCopiedBesideThePageWhenTheProgramFolderHasOne)
{
    const webpub::PageEntries entries = {{"Order", 1, "a.nlf", "d", 1}};
    fs::remove(programFolder() + "nwpplogo.gif"); // the site's own
    ASSERT_TRUE(webpub::WriteCatalogueIndex(catalogue(), 1, entries, programFolder()));
    EXPECT_FALSE(fs::exists(catalogueFolder() + "catalogue/nwpplogo.gif"));
    EXPECT_NE(platform::files::readText(page()).value_or("").find("<img src=\"nwpplogo.gif\""), std::string::npos);

    // The upper-case name shows that the logo is found in any letter case, while the copy keeps
    // the lower-case name the page refers to.
    ASSERT_TRUE(platform::files::writeAtomic(programFolder() + "NWPPLOGO.GIF", "GIF89a"));
    ASSERT_TRUE(webpub::WriteCatalogueIndex(catalogue(), 1, entries, programFolder()));

    EXPECT_EQ(platform::files::readText(catalogueFolder() + "catalogue/nwpplogo.gif").value_or(""), "GIF89a");
}

} // namespace
