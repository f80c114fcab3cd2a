/*
 * Checks the functions beneath the solution list: reading a folder into rows, splitting icon text,
 * and writing, parsing and rereading the cache. Folder scans and cached names both end in rows
 * read from the files themselves, so a file that is gone or not viewable yields no row. The cache
 * stores just the folder and the names, and its text is checked before a name is used. The fixture
 * sets up the paths without starting the viewer.
 */
#include "viewer/solutionlist.h"

#include "viewersite.h"

#include "common/phrases.h"

#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using viewer::NLFRec;

class SolutionList : public viewertest::ViewerSite {
protected:
    void SetUp() override
    {
        ViewerSite::SetUp();
        useSiteWithoutStart();
        m_folder = root().string() + "/solutions/";
        std::filesystem::create_directories(m_folder);
    }

    std::string m_folder;
};

TEST_F(SolutionList, AFolderListsItsViewableSolutionsWithUnitsCodeAndName)
{
    viewertest::fillMixedFolder(m_folder);
    // A viewable solution under another extension; the expected count of 3 shows that the
    // extension decides first.
    viewertest::saveSolution(m_folder + "other.nlx");

    const std::vector<NLFRec> rows = viewer::ReadSolutionFolder(m_folder);

    ASSERT_EQ(rows.size(), 3u);
    // The second value is the phrase number of the units text: 36 for metric, 37 for inch.
    const std::pair<const char*, int> expected[] = {{"UPPER.NLF", 36}, {"inch.nlf", 37}, {"metric-order.nlf", 36}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(rows[i].name, expected[i].first);
        EXPECT_EQ(rows[i].units, common::GetPhrase(expected[i].second));
        EXPECT_EQ(rows[i].ProductCode, "FX-100");
        EXPECT_EQ(rows[i].ProductName, "Fixture Order");
    }
    EXPECT_TRUE(viewer::FolderHoldsSolutionFiles(m_folder));
}

TEST_F(SolutionList, FilesThatAreNoViewableSolutionAreLeftOutSilently)
{
    viewertest::saveSolution(m_folder + "plain.nlf", viewertest::Stored::NotViewable);
    ASSERT_TRUE(platform::files::writeAtomic(m_folder + "text.nlf", "GKF1 cut short"));
    ASSERT_TRUE(platform::files::writeAtomic(m_folder + "empty.nlf", ""));

    EXPECT_TRUE(viewer::ReadSolutionFolder(m_folder).empty());
    EXPECT_FALSE(viewer::ReadSolutionRow(m_folder, "missing.nlf").has_value());
    // True although no file here is viewable: this check does not depend on the content, unlike
    // the row reading above.
    EXPECT_TRUE(viewer::FolderHoldsSolutionFiles(m_folder));
    EXPECT_TRUE(viewer::ReadSolutionFolder(m_folder + "nowhere/").empty());
}

TEST_F(SolutionList, IconTextSplitsNamesOfTwelveCharactersOrMoreAfterTheNinth)
{
    // The limit lies between 11 and 12 characters: "elevenc.nlf" stays whole, "twelvec.nlf1"
    // becomes "twelvec.n", two spaces and "lf1".
    const std::pair<const char*, const char*> cases[] = {
        {"inch.nlf", "inch.nlf"}, {"elevenc.nlf", "elevenc.nlf"}, {"twelvec.nlf1", "twelvec.n  lf1"},
        {"metric-order.nlf", "metric-or  der.nlf"}, {"", ""}};
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(viewer::IconViewText(name), shown) << name;
}

TEST_F(SolutionList, TheCacheHoldsTheFolderAndNamesInCrlfLines)
{
    // Units, code and name stay empty because the cache does not keep them; they are read from the
    // files again later.
    const std::vector<NLFRec> rows = {{"a.nlf", "", "", ""}, {"Order B.NLF", "", "", ""}};

    ASSERT_TRUE(viewer::WriteSolutionListCache("/data/Loads/", rows));

    EXPECT_EQ(platform::files::readText(cacheFile()).value_or(""), "/data/Loads/\r\na.nlf\r\nOrder B.NLF\r\n");
    const auto cache = viewer::ReadSolutionListCache();
    ASSERT_TRUE(cache.has_value());
    EXPECT_EQ(cache->folder, "/data/Loads/");
    EXPECT_EQ(cache->names, (std::vector<std::string>{"a.nlf", "Order B.NLF"}));
}

TEST_F(SolutionList, ACachedNameThatIsNoPlainFileNameIsDropped)
{
    struct Case {
        const char* name;
        const char* bytes;
        const char* folder;
        std::vector<std::string> names;
    };
    // Lines may end in CRLF or a bare LF, and blanks around them are cut. A folder must be
    // absolute; without a usable one the names are dropped as well. A backslash rules out a name,
    // but in the folder it is an ordinary character, so "/d/x\" still gets its slash.
    const Case cases[] = {
        {"trimmed, slash added", "  /data/x  \r\n a.nlf \r\n", "/data/x/", {"a.nlf"}},
        {"parent and absolute", "/data/x/\r\n../x.nlf\r\n/etc/y.nlf\r\nsub/z.nlf\r\nb.nlf\r\n", "/data/x/", {"b.nlf"}},
        {"dot, empty and backslash", "/d/\n.\n\n..\\w.nlf\nc.nlf", "/d/", {"c.nlf"}},
        {"relative folder", "data/x/\r\na.nlf\r\n", "", {}},
        {"folder ending in a backslash", "/d/x\\\r\na.nlf\r\n", "/d/x\\/", {"a.nlf"}},
        {"no folder", "\r\na.nlf\r\n", "", {}},
        {"nothing", "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);

        const viewer::SolutionListCache cache = viewer::ParseSolutionListCache(c.bytes);

        EXPECT_EQ(cache.folder, c.folder);
        EXPECT_EQ(cache.names, c.names);
    }
}

TEST_F(SolutionList, CachedRowsAreReadAgainAndFilesGoneSinceDropOut)
{
    viewertest::saveSolution(m_folder + "a.nlf");
    viewertest::saveSolution(m_folder + "b.nlf", viewertest::Stored::Inch);
    // The names are deliberately unsorted: the rows must keep the order of the cache, with
    // gone.nlf left out.
    const viewer::SolutionListCache cache{m_folder, {"b.nlf", "gone.nlf", "a.nlf"}};

    const std::vector<NLFRec> rows = viewer::ReadCachedRows(cache);

    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "b.nlf");
    EXPECT_EQ(rows[0].units, common::GetPhrase(37));
    EXPECT_EQ(rows[1].name, "a.nlf");
}

} // namespace
