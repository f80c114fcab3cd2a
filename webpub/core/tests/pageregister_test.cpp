/*
 * Exercises the catalogue register, an ini file that holds page entries and hands out page
 * numbers. A number comes from the reserve of freed numbers if it has a usable one, otherwise from
 * the Next counter, and a failed add can give its number back. Most tests prepare the file by
 * hand, call one function and read the keys again, so they fix the stored format as well as the
 * results. The rest covers reading entries, copy names, captions, page sizes, failed saves and
 * short dates.
 */
#include "webpub/pageregister.h"

#include "cataloguetest.h"

#include "platform/files.h"
#include "platform/ini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

namespace {

namespace ini = platform::ini;
using webpub::EntryOrder;

class PageRegister : public webpubtest::CatalogueTest {
protected:
    // A failed take records a test failure and returns -99, a value that matches no expected
    // number, so the test can carry on.
    long take()
    {
        const auto taken = webpub::TakePageNumber(registerFile());
        EXPECT_TRUE(taken.has_value());
        return taken ? taken->number : -99;
    }
    void writeReserve(const std::string& reserve)
    {
        ASSERT_TRUE(ini::writeString(registerFile(), "genNum", "Reserve", reserve));
    }
};

TEST_F(PageRegister, NumbersComeFromNextUntilTheReserveHoldsSomeLastFreedFirst)
{
    EXPECT_EQ(take(), 1); // a new catalogue
    EXPECT_EQ(value("genNum", "Next"), "2");
    EXPECT_EQ(take(), 2);
    EXPECT_EQ(value("genNum", "Next"), "3");

    // Each reserve entry is a number closed by "a", and the last is taken first: "5a12a" gives 12,
    // then 5. Once it is used up the key reads as absent, and Next has not moved.
    writeReserve("5a12a");
    EXPECT_EQ(take(), 12);
    EXPECT_EQ(value("genNum", "Reserve"), "5a");
    EXPECT_EQ(take(), 5);
    EXPECT_EQ(value("genNum", "Reserve"), "<none>");
    EXPECT_EQ(value("genNum", "Next"), "3");

    writeReserve("7"); // one character: empty
    EXPECT_EQ(take(), 3);
    EXPECT_EQ(value("genNum", "Next"), "4");

    // The bad entry "x" is skipped and the 9 before it is used.
    writeReserve("9axa"); // a hand-edited entry that is no number is dropped
    EXPECT_EQ(take(), 9);
    // With only a bad entry the reserve runs empty, so the number comes from Next, which stood at
    // 4.
    writeReserve("xa");
    EXPECT_EQ(take(), 4);
    EXPECT_EQ(value("genNum", "Reserve"), "<none>");
    writeReserve(std::string(160, '7')); // past the limit with no "a": empty
    EXPECT_EQ(take(), 5);

    ASSERT_TRUE(ini::writeString(registerFile(), "genNum", "Next", "0")); // hand-edited
    // With Next at 0 the register has to look at its sections: page 8 exists, so 9 is the first
    // number above it.
    ASSERT_TRUE(ini::writeString(registerFile(), "page#8", "caption", "x"));
    EXPECT_EQ(take(), 9); // after the highest page held
}

// Covers how a freed number is appended. A reserve of exactly 150 characters is left alone and the
// number is not stored, while a longer one is first cut back to its last complete entry.
TEST_F(PageRegister, RecycledNumbersGoIntoTheReserveUnlessItIsFull)
{
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    const std::string full(150, '1');
    // 161 characters: the 20 twos after the "a" are an unfinished entry and get cut, which leaves
    // room for "9a".
    const std::string over = std::string(140, '1') + "a" + std::string(20, '2');
    const Case cases[] = {
        {"empty", "", "9a"},
        {"one number", "3a", "3a9a"},
        {"without its last a", "3", "3a9a"},
        {"exactly full", full, full},
        {"over the limit, cut after its last a", over, std::string(140, '1') + "a9a"},
        {"over the limit without a", std::string(160, '1'), "9a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts without a register, so the "empty" case also covers a file that does
        // not exist yet.
        std::filesystem::remove(registerFile());
        if (!c.before.empty())
            writeReserve(c.before);

        ASSERT_TRUE(webpub::recycleNum(registerFile(), 9));

        EXPECT_EQ(value("genNum", "Reserve"), c.after.empty() ? "<none>" : c.after);
    }
}

TEST_F(PageRegister, AGivenBackNumberIsTakenAgain)
{
    // Page 1 stays taken. The next take gets 2 from Next, and giving it back makes 2 the next
    // number again.
    ASSERT_EQ(take(), 1);
    const auto fromNext = webpub::TakePageNumber(registerFile());
    ASSERT_TRUE(fromNext && !fromNext->fromReserve);
    ASSERT_TRUE(webpub::GivePageNumberBack(registerFile(), *fromNext));
    EXPECT_EQ(take(), 2);

    writeReserve("4a6a");
    const auto fromReserve = webpub::TakePageNumber(registerFile());
    ASSERT_TRUE(fromReserve && fromReserve->fromReserve);
    EXPECT_EQ(fromReserve->number, 6);
    // A number from the reserve goes back to the end it came from, so "4a6a" is restored exactly.
    ASSERT_TRUE(webpub::GivePageNumberBack(registerFile(), *fromReserve));
    EXPECT_EQ(value("genNum", "Reserve"), "4a6a");
}

// Random takes, give-backs and deletions are checked against a set of the numbers in use. The seed
// is fixed so that a failure can be repeated.
TEST_F(PageRegister, ANumberIsNeverIssuedWhileItIsInUse)
{
    std::mt19937 random(20261228);
    std::set<long> inUse;
    for (int step = 0; step < 600; ++step) {
        const int action = std::uniform_int_distribution<int>(0, 9)(random);
        // Actions 0 to 4 take a number and 5 to 9 free one, so the set stays small and freed
        // numbers soon come round again. An empty set forces a take, which also keeps size() - 1
        // below from wrapping.
        if (action < 5 || inUse.empty()) {
            const auto taken = webpub::TakePageNumber(registerFile());
            ASSERT_TRUE(taken.has_value());
            ASSERT_GE(taken->number, 1);
            ASSERT_EQ(inUse.count(taken->number), 0u) << "step " << step << " issued " << taken->number;
            // The number was never added to inUse, so a later step may be issued it again.
            if (action == 4) { // the add failed after the take
                ASSERT_TRUE(webpub::GivePageNumberBack(registerFile(), *taken));
                continue;
            }
            ASSERT_TRUE(webpub::WritePageEntry(registerFile(), 2, taken->number, {"x.nlf", "c", "d", 1, 1, "p", 1},
                                               EntryOrder::Batch));
            inUse.insert(taken->number);
        } else {
            auto it = inUse.begin();
            std::advance(it, std::uniform_int_distribution<std::size_t>(0, inUse.size() - 1)(random));
            // The page's section goes before its number enters the reserve; otherwise a reused
            // number could meet the old entry.
            ASSERT_TRUE(ini::deleteSection(registerFile(), "page#" + std::to_string(*it)));
            ASSERT_TRUE(webpub::recycleNum(registerFile(), *it));
            inUse.erase(it);
        }
    }
}

TEST_F(PageRegister, BothEntryWritersKeepTheirRoadsKeyOrder)
{
    // Both entries share these values, so apart from the numbers passed, only the order argument
    // can make their sections differ.
    const webpub::PageEntryValues values{"Order.nlf", "A & B", "03/14/2026", 748, 1032, "share7", 2};

    ASSERT_TRUE(webpub::WritePageEntry(registerFile(), 2, 7, values, EntryOrder::Batch));
    ASSERT_TRUE(webpub::WritePageEntry(registerFile(), 3, 8, values, EntryOrder::Catalogue));

    expectGolden(platform::files::readText(registerFile()).value_or(""), "two-entries.map");
}

TEST_F(PageRegister, PageEntriesAreReadInPageOrderWithinTheSectionsPresent)
{
    // The sections are out of order and Number is far above the four present. Page 2 carries the
    // $EMPTY$ caption and is left out, so pages 1, 3 and 4 remain.
    ASSERT_TRUE(platform::files::writeAtomic(registerFile(),
                                             "[general]\r\nNumber=50\r\n"
                                             "[page#4]\r\ncaption=Fourth\r\ndate=01/02/2026\r\nnlf=d.nlf\r\ntrucks=3\r\n"
                                             "[page#1]\r\ncaption=First\r\ndate=x\r\nnlf=a.nlf\r\ntrucks=1\r\n"
                                             "[page#2]\r\ncaption=$EMPTY$\r\n"
                                             "[page#3]\r\ncaption=Third\r\n"));

    const webpub::PageEntries entries = webpub::ReadPageEntries(registerFile());

    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].caption, "First");
    EXPECT_EQ(entries[0].date, "03/14/2026"); // shorter than 2 characters: today
    EXPECT_EQ(entries[1].pageNumber, 3);
    // Page 3 has no nlf key, so the default stands in.
    EXPECT_EQ(entries[1].nlf, "$Empty$");
    EXPECT_EQ(entries[2].pageNumber, 4);
    EXPECT_EQ(entries[2].trucks, 3);
    // Number also limits the read: three usable sections, but two entries.
    ASSERT_TRUE(ini::writeString(registerFile(), "general", "Number", "2"));
    EXPECT_EQ(webpub::ReadPageEntries(registerFile()).size(), 2u);
}

TEST_F(PageRegister, CopyNamesCaptionsAndPageSizes)
{
    ASSERT_TRUE(platform::files::writeAtomic(catalogueFolder() + "Order.NLF", "x"));
    EXPECT_EQ(webpub::UniqueCopyName("Free.NLF", catalogueFolder()), "Free.NLF");
    // The test dictionary answers "P1354" for phrase 1354, and the copy's name is lowered as a
    // whole. A free name, as above, keeps its case.
    EXPECT_EQ(webpub::UniqueCopyName("Order.NLF", catalogueFolder()), "p1354 order.nlf");
    ASSERT_TRUE(platform::files::writeAtomic(catalogueFolder() + "p1354 order.nlf", "x"));
    // When the first copy name is taken too, the copies are numbered, starting at 2.
    EXPECT_EQ(webpub::UniqueCopyName("Order.NLF", catalogueFolder()), "p414 (2) p1024 order.nlf");

    EXPECT_EQ(webpub::MakeDefaultCaption(registerFile(), "Order").value_or(""), "Order(1)");
    // comHeader holds the number for the next caption, so it reads 2 once "Order(1)" has been
    // handed out.
    EXPECT_EQ(value("general", "comHeader"), "2");
    EXPECT_EQ(webpub::MakeDefaultCaption(registerFile(), "Order").value_or(""), "Order(2)");

    EXPECT_EQ(webpub::NextLoadFileNumber(registerFile()).value_or(0), 1);
    EXPECT_EQ(webpub::NextLoadFileNumber(registerFile()).value_or(0), 2);

    // Page 1 gets a height but no width. The missing width falls back to 748, and a missing height
    // to the value the caller passes.
    ASSERT_TRUE(ini::writeString(registerFile(), "page#1", "height", "900"));
    EXPECT_EQ(webpub::ReadPageWidth(registerFile(), 1), 748);
    EXPECT_EQ(webpub::ReadPageHeight(registerFile(), 1, 1032), 900);
    EXPECT_EQ(webpub::ReadPageHeight(registerFile(), 2, 1032), 1032);
}

TEST_F(PageRegister, AChangeThatCannotBeSavedIsReported)
{
    // The folder "gone" does not exist, so no save can succeed. Each call has to report that, and
    // none may leave a file behind.
    const std::string missing = root().string() + "/gone/name.map";

    EXPECT_FALSE(webpub::TakePageNumber(missing).has_value());
    EXPECT_FALSE(webpub::recycleNum(missing, 3));
    EXPECT_FALSE(webpub::MakeDefaultCaption(missing, "x").has_value());
    EXPECT_FALSE(webpub::WritePageEntry(missing, 1, 1, {}, EntryOrder::Batch));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(ShortDate, ThePatternsLettersTakeTheDate)
{
    // Doubled letters pad to two digits and single ones do not; "yy" keeps the last two digits of
    // the year. An empty pattern falls back to month/day/year.
    EXPECT_EQ(webpub::FormatShortDate("MM/dd/yyyy", 2026, 3, 4), "03/04/2026");
    EXPECT_EQ(webpub::FormatShortDate("d.M.yy", 2026, 3, 4), "4.3.26");
    EXPECT_EQ(webpub::FormatShortDate("", 2026, 12, 25), "12/25/2026");
}

} // namespace
