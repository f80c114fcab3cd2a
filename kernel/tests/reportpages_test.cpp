// Report pages through the flat API: page numbering and its cap, the items the
// drawing calls add, and annotation editing (hit test, info, rectangles,
// transfer, delete) without drawing anything.

#include "fixtures.h"

#include "report/pagemapping.h"

#include "core/model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Starts with a report that has no pages and no current page, so a test must call GkRptSetPageNo
// before its drawing calls can add anything.
class ReportPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = GkNewFile();
        m_load = GkFileNewLoad(m_file);
        m_report = GkLoadNewReport(m_load);
    }
    void TearDown() override { GkDeleteFile(m_file); }

    GkHandle page(int32_t index) { return GkRptGetPage(m_report, index); }

    // An annotation of the preview's kind: word-wrapped text, a face of its own.
    GkHandle anno(GkHandle report, int32_t x, int32_t y, int32_t w, int32_t h, int32_t ax, int32_t ay,
                  const char* text = "note")
    {
        // Returns the new item's handle, or 0 when no page is current. The -1 is the bold flag,
        // which the info call reports back as 1.
        return GkRptDrawAnno(report, text, 16, "Arial", 14, -1, x, y, w, h, 0xFAFFFF, 0, 0xFF, ax, ay);
    }

    GkHandle m_file = 0, m_load = 0, m_report = 0;
};

TEST_F(ReportPages, AFullOrderOfThreeContainersNumbersPagesZeroToNine)
{
    constexpr int32_t pagesPerContainer = 3;
    std::vector<std::string> labels;

    for (int32_t container = 1; container <= 3; ++container) {
        for (int32_t k = 0; k < pagesPerContainer; ++k) {
            // Page numbers run on across containers while labels restart at 1: the first page of
            // container 2 is 3 * 1 + 1 + 0 = 4, labelled "Page #1".
            ASSERT_EQ(GkRptSetPageNo(m_report, pagesPerContainer * (container - 1) + 1 + k), GK_OK);
            std::string label = "Page #" + std::to_string(k + 1);
            GkRptDrawText(m_report, label.c_str(), 0, 0, 375, 1044, 750, 16);
        }
    }

    // Going to page 1 first also creates page 0, so nine numbered pages make a count of ten.
    EXPECT_EQ(GkRptGetNumPages(m_report), 10);
    EXPECT_EQ(GkRptPageGetItem(page(0), 0), 0) << "page 0 stays empty";
    for (int32_t p = 1; p <= 9; ++p) {
        char text[32] = {};
        GkRptPageAnnoGetInfo(GkRptPageGetItem(page(p), 0), text, sizeof text, nullptr, nullptr, 0, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        labels.push_back(text);
    }
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Page #1", "Page #2", "Page #3", "Page #1", "Page #2", "Page #3", "Page #1",
                                        "Page #2", "Page #3"}));
}

TEST_F(ReportPages, AWildPageIndexIsRefusedWithoutGrowingTheReport)
{
    struct Case {
        int32_t index;
        GkStatus status;
        int32_t pagesAfter;
    };
    // The cases share one report and depend on their order. Refused indices must leave it at no
    // pages; 9999 is the highest index allowed and creates the pages up to it, and going back to 3
    // afterwards must not shrink the report.
    const Case cases[] = {{-1, GK_OUT_OF_RANGE, 0},
                          {10000, GK_OUT_OF_RANGE, 0},
                          {2000000000, GK_OUT_OF_RANGE, 0},
                          {9999, GK_OK, 10000},
                          {3, GK_OK, 10000}};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(GkRptSetPageNo(m_report, c.index), c.status);
        EXPECT_EQ(GkRptGetNumPages(m_report), c.pagesAfter);
    }
    EXPECT_EQ(GkRptGetPage(m_report, 10000), 0);
    EXPECT_NE(GkRptGetPage(m_report, 9999), 0);
}

// Without a current page the text and line calls answer with a status, while the annotation call,
// which returns a handle, answers 0. No page may be created on the side.
TEST_F(ReportPages, DrawingBeforeAnyPageIsCurrentAddsNothing)
{
    EXPECT_EQ(GkRptDrawText(m_report, "x", 0, 0, 0, 0, 10, 10), GK_OUT_OF_RANGE);
    EXPECT_EQ(GkRptDrawLine(m_report, 0, 0, 10, 0), GK_OUT_OF_RANGE);
    EXPECT_EQ(anno(m_report, 0, 0, 10, 10, 5, 20), 0);
    EXPECT_EQ(GkRptGetNumPages(m_report), 0);
    EXPECT_EQ(GkRptDrawText(0, "x", 0, 0, 0, 0, 10, 10), GK_BAD_LOAD);
}

// The returned number is the index that drawing calls take as their font, so it must not shift.
// Fonts that share a face are still separate entries.
TEST_F(ReportPages, FontsAreNumberedInTheOrderOfAdding)
{
    EXPECT_EQ(GkRptAddFont(m_report, 8, 16, 400, "Courier New"), 0);
    EXPECT_EQ(GkRptAddFont(m_report, 9, 18, 400, "Times New Roman"), 1);
    EXPECT_EQ(GkRptAddFont(m_report, 9, 16, 800, "Courier New"), 2);
}

TEST_F(ReportPages, LoadItemsTakeOnlyAContextOfTheirOwnLoad)
{
    GkRptSetPageNo(m_report, 1);
    GkHandle own = GkLoadNewContext(m_load);
    // This context is valid but belongs to another load of the same file, so checking the handle's
    // kind alone would not catch it. The load handle tried below covers the wrong kind.
    GkHandle foreign = GkLoadNewContext(GkFileNewLoad(m_file));

    EXPECT_EQ(GkRptDrawLoad(m_report, own, 5, 2, 700, 400), GK_OK);
    EXPECT_EQ(GkRptDrawLoad(m_report, 0, 5, 2, 700, 400), GK_OK) << "a null context draws nothing";
    EXPECT_EQ(GkRptDrawLoad(m_report, foreign, 5, 2, 700, 400), GK_BAD_CONTEXT);
    EXPECT_EQ(GkRptDrawLoad(m_report, m_load, 5, 2, 700, 400), GK_BAD_CONTEXT);
    EXPECT_NE(GkRptPageGetItem(page(1), 1), 0);
    // The two accepted calls made items 0 and 1; the refused ones must not have added a third.
    EXPECT_EQ(GkRptPageGetItem(page(1), 2), 0);
}

// The hit test on one page: an annotation at (100, 100) 200 x 50 anchored at
// (150, 170), a table box at (10, 10) 34 x 18 with no anchor, and a second
// annotation overlapping the first.
TEST_F(ReportPages, HitTestFindsBoxesByBodyAndAnnotationsByAnchor)
{
    GkRptSetPageNo(m_report, 1);
    // Hit coordinates are page units without margins: (120, 120) lies in the box from (100, 100)
    // to (300, 150). The margins are set so that a test which added them would fail.
    GkRptSetMargins(m_report, 50, 30);
    // Covers the whole area the cases probe and comes first in the list, so if texts could be hit
    // the misses below would return it.
    GkRptDrawText(m_report, "plain text is never hit", 0, 0, 0, 0, 750, 900);
    GkHandle first = anno(m_report, 100, 100, 200, 50, 150, 170);
    GkRptDrawRect(m_report, "1", 0, 0, 10, 10, 34, 18, 0xFF, 0, 0);
    // Item 2, after the text and the first annotation, because the rectangle call returns no
    // handle.
    GkHandle box = GkRptPageGetItem(page(1), 2);
    GkHandle second = anno(m_report, 250, 120, 100, 100, 400, 400);
    struct Case {
        const char* name;
        int32_t x, y;
        GkHandle expected;
        int16_t onAnchor;
    };
    // The anchor is hit within 8 units on each axis: (158, 162) is 8 away on both and counts,
    // (159, 170) is 9 away and does not. The point (2, 2) is only 3 from (-1, -1), yet it misses
    // because that pair marks a box without an anchor.
    const Case cases[] = {
        {"inside the first box", 120, 120, first, 0},
        {"on the first anchor", 150, 170, first, 1},
        {"8 units off the anchor on both axes", 158, 162, first, 1},
        {"9 units off the anchor", 159, 170, 0, -1},
        {"on the box edge, not strictly inside", 100, 120, 0, -1},
        {"where both boxes overlap the first added wins", 270, 130, first, 0},
        {"inside only the second", 320, 200, second, 0},
        {"inside the table box", 20, 20, box, 0},
        {"near the table box's (-1, -1) anchor", 2, 2, 0, -1},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // -1 is neither of the two answers, so it shows that a miss leaves the out value
        // unwritten.
        int16_t onAnchor = -1;
        EXPECT_EQ(GkRptPageGetAnnotation(page(1), c.x, c.y, &onAnchor), c.expected);
        EXPECT_EQ(onAnchor, c.onAnchor);
    }
}

TEST_F(ReportPages, InfoIsBoundedByTheCallersBuffersAndCarriesTheMargins)
{
    GkRptSetPageNo(m_report, 1);
    GkRptSetMargins(m_report, 50, 30);
    // Longer than an annotation may hold, so two limits are seen at work: the stored text is cut
    // to 4095 bytes, and the copy is cut again to the caller's buffer.
    std::string longText(5000, 'a');
    GkHandle item = GkRptDrawAnno(m_report, longText.c_str(), 16, "Times New Roman", 14, -1, 100, 100, 200, 50,
                                  0xFAFFFF, 0x1, 0x2, 150, 170);
    char text[256], face[8];
    int32_t textLength = 0, faceLength = 0, height = 0, l = 0, t = 0, r = 0, b = 0, ax = 0, ay = 0;
    int16_t bold = 0;
    uint32_t back = 0, fore = 0, line = 0;

    int32_t n = GkRptPageAnnoGetInfo(item, text, sizeof text, &textLength, face, sizeof face, &faceLength, &height,
                                     &bold, &back, &fore, &line, &l, &t, &r, &b, &ax, &ay);

    EXPECT_EQ(n, 4095) << "the text was cut when the annotation was made";
    EXPECT_EQ(textLength, 4095);
    // A 256-byte buffer holds 255 characters and the terminator, just as the 8-byte face buffer
    // holds "Times N". The reported lengths stay those of the stored strings, 4095 and 15.
    EXPECT_EQ(std::string(text), std::string(255, 'a'));
    EXPECT_EQ(std::string(face), "Times N");
    EXPECT_EQ(faceLength, 15);
    EXPECT_EQ(height, 14);
    EXPECT_EQ(bold, 1);
    EXPECT_EQ(back, 0xFAFFFFu);
    EXPECT_EQ(fore, 0x1u);
    EXPECT_EQ(line, 0x2u);
    // The rectangle comes back as edges with the margins added, 100 + 50 to 300 + 50 and 100 + 30
    // to 150 + 30, while the anchor is returned as it was given.
    EXPECT_EQ((std::vector<int32_t>{l, t, r, b, ax, ay}), (std::vector<int32_t>{150, 130, 350, 180, 150, 170}));
}

// A null item must return before touching any out value, so both the text and the height keep what
// they held.
TEST_F(ReportPages, InfoOfANullItemWritesNothing)
{
    char text[4] = "abc";
    int32_t height = 12;

    EXPECT_EQ(GkRptPageAnnoGetInfo(0, text, sizeof text, nullptr, nullptr, 0, nullptr, &height, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              0);

    EXPECT_EQ(std::string(text), "abc");
    EXPECT_EQ(height, 12);
}

TEST_F(ReportPages, ATableBoxTellsItsReportFont)
{
    GkRptAddFont(m_report, 8, 16, 400, "Courier New");
    GkRptAddFont(m_report, 9, 16, 800, "Courier New");
    GkRptSetPageNo(m_report, 1);
    // The 1 after the flags is the font index. Both fonts have the same face and height, so only
    // the bold flag, from the weight of 800, shows that the second one was used.
    GkRptDrawRect(m_report, "12", 0, 1, 7, 40, 34, 18, 0xFF, 0, 0);
    char face[80];
    int32_t height = 0, ax = 0, ay = 0;
    int16_t bold = 0;

    GkRptPageAnnoGetInfo(GkRptPageGetItem(page(1), 0), nullptr, 0, nullptr, face, sizeof face, nullptr, &height, &bold,
                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &ax, &ay);

    EXPECT_EQ(std::string(face), "Courier New");
    EXPECT_EQ(height, 16);
    EXPECT_EQ(bold, 1);
    EXPECT_EQ(ax, -1);
    EXPECT_EQ(ay, -1);
}

TEST_F(ReportPages, TransferCopiesOnlyAnchoredBoxesOfTheCurrentPage)
{
    GkRptSetPageNo(m_report, 2);
    anno(m_report, 100, 100, 200, 50, 150, 170, "one");
    GkRptDrawRect(m_report, "box", 0, 0, 10, 10, 34, 18, 0xFF, 0, 0);
    GkRptDrawText(m_report, "text", 0, 0, 0, 0, 100, 16);
    // An anchor at (0, 0) is a real anchor; only the (-1, -1) of a table box means none, so this
    // annotation must be copied too.
    anno(m_report, 300, 300, 50, 50, 0, 0, "two");
    GkRptSetPageNo(m_report, 1);
    anno(m_report, 1, 1, 5, 5, 9, 9, "on another page");
    // The transfer reads the source's current page, so page 2 is made current again; the
    // annotation on page 1 must stay behind.
    GkRptSetPageNo(m_report, 2);
    GkHandle pool = GkLoadNewReport(m_load);
    GkRptSetPageNo(pool, 0);
    GkRptSetMargins(pool, 0, 0);
    GkRptSetMargins(m_report, 50, 30);

    EXPECT_EQ(GkRptTransferAnno(m_report, pool), 2);

    GkHandle poolPage = GkRptGetPage(pool, 0);
    std::vector<std::string> texts;
    // An index past the last item gives handle 0, which ends the loop.
    for (int32_t i = 0; GkHandle item = GkRptPageGetItem(poolPage, i); ++i) {
        char text[32];
        GkRptPageAnnoGetInfo(item, text, sizeof text, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        texts.push_back(text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"one", "two"}));
    int32_t l = 0, t = 0, r = 0, b = 0;
    GkRptPageAnnoGetRect(GkRptPageGetItem(poolPage, 0), &l, &t, &r, &b);
    // Items keep plain page units and each report adds its own margins on reading. The same box
    // would read (150, 130) to (350, 180) in the source report.
    EXPECT_EQ((std::vector<int32_t>{l, t, r, b}), (std::vector<int32_t>{100, 100, 300, 150}))
        << "the pool has no margins";
    EXPECT_EQ(GkRptTransferAnno(m_report, GkLoadNewReport(m_load)), 0) << "a target without a current page";
    EXPECT_EQ(GkRptTransferAnno(0, pool), 0);
}

// Source and target are the same list here, so the copies land in the list being read. The
// transfer must not pick up its own copies, or it would go on past one.
TEST_F(ReportPages, TransferOntoItsOwnPageCopiesEachAnnotationOnce)
{
    GkRptSetPageNo(m_report, 1);
    anno(m_report, 100, 100, 200, 50, 150, 170);

    EXPECT_EQ(GkRptTransferAnno(m_report, m_report), 1);

    EXPECT_NE(GkRptPageGetItem(page(1), 1), 0);
    EXPECT_EQ(GkRptPageGetItem(page(1), 2), 0);
}

TEST_F(ReportPages, AnItemIsDeletedOnlyFromItsOwnPage)
{
    GkRptSetPageNo(m_report, 1);
    GkHandle item = anno(m_report, 100, 100, 200, 50, 150, 170);
    GkRptSetPageNo(m_report, 2);

    // Deleting goes by the page handle given, not by the current page. An item of another page and
    // a handle that is no item at all get the same answer, and neither call may remove anything.
    EXPECT_EQ(GkRptPageDeleteItem(page(2), item), GK_NOT_IN_LIST);
    EXPECT_EQ(GkRptPageDeleteItem(page(1), page(2)), GK_NOT_IN_LIST);
    EXPECT_EQ(GkRptPageDeleteItem(page(1), item), GK_OK);

    EXPECT_EQ(GkRptPageGetItem(page(1), 0), 0);
    // The handle outlives its item, so later calls must recognise it as gone instead of reaching
    // for the deleted object.
    EXPECT_EQ(GkRptPageAnnoGetRect(item, nullptr, nullptr, nullptr, nullptr), GK_NOT_IN_LIST) << "stale";
}

TEST_F(ReportPages, AnnotationsComeBackFromAKernelFileOnTheirPage)
{
    gktest::TempDir dir;
    // Marks the report with a string property, by which it is found again below; handles from the
    // saved file do not carry over to the loaded one.
    GkSetString(m_report, 5005, "nqReportZQ");
    GkRptSetPageNo(m_report, 3);
    GkRptSetMargins(m_report, 50, 30);
    anno(m_report, 100, 100, 200, 50, 150, 170, "kept");
    ASSERT_EQ(GkFileSave(m_file, dir.file("anno.gkf").c_str()), GK_OK);
    GkHandle loaded = GkNewFile();

    ASSERT_EQ(GkFileLoad(loaded, dir.file("anno.gkf").c_str()), GK_OK);

    GkHandle report = GkLoadFindReportByString(GkFileGetLoad(loaded, 0), "nqReportZQ", 5005);
    int16_t onAnchor = -1;
    // The point is below the box, which ends at y = 150, so the hit proves that the anchor was
    // saved as well as the rectangle.
    GkHandle item = GkRptPageGetAnnotation(GkRptGetPage(report, 3), 150, 170, &onAnchor);
    ASSERT_NE(item, 0);
    EXPECT_EQ(onAnchor, 1);
    char text[16];
    int32_t l = 0, t = 0, r = 0, b = 0;
    GkRptPageAnnoGetInfo(item, text, sizeof text, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, &l, &t, &r, &b, nullptr, nullptr);
    EXPECT_EQ(std::string(text), "kept");
    // The edges include 50 and 30, so the margins came back with the report.
    EXPECT_EQ((std::vector<int32_t>{l, t, r, b}), (std::vector<int32_t>{150, 130, 350, 180}));
    // A transfer needs a current page on both sides. No page was set on the loaded report, so the
    // count of 1 shows that its current page was stored in the file.
    EXPECT_EQ(GkRptTransferAnno(report, m_report), 1) << "the loaded report's current page is page 3";
    // This second file is not the fixture's, so TearDown would not delete it.
    GkDeleteFile(loaded);
}

// Page units to pixels: the preview at zoom offsets, scrolled, and printing.
TEST(PageMapping, PreviewAndPrintPlaceAPagePointAsTheCallersExpect)
{
    struct Case {
        const char* name;
        gk::ReportGeometry geometry;
        bool print;
        double px, py;
        double expectedX, expectedY;
    };
    gk::ReportGeometry plain;
    plain.marginLeft = 50, plain.marginTop = 30;
    // The variants start as copies of the plain geometry so that the margins of 50 and 30 apply to
    // them as well.
    gk::ReportGeometry zoomed = plain;
    zoomed.zoom = -40;
    gk::ReportGeometry scrolled = plain;
    scrolled.originX = -100, scrolled.originY = 200, scrolled.displayX = 7, scrolled.displayY = 3;
    // Scrolled: 100 + 50 - 100 + 7 = 57 and 200 + 30 - 200 + 3 = 33, with the horizontal origin
    // added and the vertical one subtracted. Printing the same geometry uses only the margins and
    // the resolution: 150 * 6 = 900 and 230 * 6 = 1380.
    const Case cases[] = {
        {"zoom 0: one unit a pixel, plus the margins", plain, false, 100, 200, 150, 230},
        {"zoom -40: 60 %", zoomed, false, 100, 200, 90, 138},
        {"scrolled right and down inside a display rectangle", scrolled, false, 100, 200, 57, 33},
        {"printing at 600 dpi ignores origin and display", scrolled, true, 100, 200, 900, 1380},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gk::PageMapping m =
            c.print ? gk::PageMapping::forPrint(c.geometry, 600, 600) : gk::PageMapping::forPreview(c.geometry);
        EXPECT_DOUBLE_EQ(m.x(c.px), c.expectedX);
        EXPECT_DOUBLE_EQ(m.y(c.py), c.expectedY);
    }
}

} // namespace
