// The report engine with small reports built here: how sections, frames and
// page breaks become pages, what the hooks see, and the renderers' output.
#include "platform/report.h"
#include "platform/reportfonts.h"
#include "platform/reportpreview.h"
#include "platform/reportrender.h"
#include "platform/screenshot.h"

#include <testsupport/scratchfolder.h>

#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform::report;

// Lets gtest print a QString readably in failures. It must stay in the global namespace, where
// QString lives, because gtest finds it through the argument's type; inside the unnamed namespace
// below it would not be found.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Lengths are in twips, 1440 to the inch and 15 to a pixel at 96 dpi. A letter page is 15840 high,
// so with a margin of 720 the content ends at 15120.
constexpr int kPageBottom = kLetterHeight - 720;

// n detail rows 300 high, each showing "row k" through a bound text box.
class RowsReport : public Report {
public:
    explicit RowsReport(int rows)
        : Report("rows")
        , m_rows(rows)
    {
        Section& detail = section(Section::Kind::Detail);
        // The same height as the text box, so the rows follow each other without a gap, which the
        // position checks count on.
        detail.height = 300;
        detail.add<TextBox>("txtRow", QRect(0, 0, 3000, 300), "Row");
    }

protected:
    void dataInitialize() override { addField("Row"); }
    void fetchData(bool& endOfData) override
    {
        // Decided before a field is set: the call after the last row reports the end and leaves
        // the field alone. With no rows the very first call ends the data.
        endOfData = m_next >= m_rows;
        if (!endOfData)
            setField("Row", QString("row %1").arg(++m_next));
    }

private:
    int m_rows;
    int m_next = 0;
};

// A report whose one detail row is laid out by the test.
class PlainReport : public Report {
public:
    explicit PlainReport(QString name = "plain")
        : Report(std::move(name))
    {
    }
    Section& detail() { return section(Section::Kind::Detail); }
    // Runs at the start of the report and receives the report itself, so a test can look at values
    // that exist only during a run. May be left empty.
    std::function<void(PlainReport&)> onStart;

protected:
    void reportStart() override
    {
        if (onStart)
            onStart(*this);
    }
};

// Pages count from 0; page -1 means that the text was not found.
struct Found {
    int page = -1;
    QRect rect;
};

// Returns the first item, in page order, whose whole text is equal; a part of a longer text does
// not match.
Found findText(const Document& doc, const QString& text)
{
    for (int i = 0; i < doc.pageCount(); ++i)
        for (const Primitive& p : doc.pages[static_cast<std::size_t>(i)].items)
            if (p.kind == Primitive::Kind::Text && p.text == text)
                return { i, p.rect };
    return {};
}

void addPageFooter(Report& report)
{
    Section& footer = report.section(Section::Kind::PageFooter);
    footer.height = 510;
    footer.add<Label>("lblPage", QRect(3685, 142, 850, 283), "Page").align = Qt::AlignRight;
    // Filled by the engine for each page, not by a bound field. The page count below is harder,
    // since it is known only when the last page has been laid out.
    footer.add<TextBox>("txtPage", QRect(4535, 142, 709, 283)).pageField = PageField::PageNumber;
    footer.add<Label>("lblof", QRect(5244, 142, 567, 283), "of");
    footer.add<TextBox>("txtPages", QRect(5811, 142, 567, 283)).pageField = PageField::PageCount;
}

} // namespace

TEST(ReportEngine, DetailGrowingWithSixtyRowsContinuesOnTheNextPage)
{
    PlainReport master;
    master.detail().add<Label>("lblTitle", QRect(0, 0, 5000, 300), "Title");
    // The frame is designed only 300 high and has to grow to 60 * 300 = 18000 for its rows. That
    // is more than a page holds: from 1120 down to 15120 there is room for 46 rows at most, and
    // the rest goes on to the second page.
    master.detail().add<SubReport>("subRows", QRect(0, 400, 10080, 300)).setReport(std::make_unique<RowsReport>(60));

    const Document doc = master.run();

    ASSERT_EQ(doc.pageCount(), 2);
    int previousPage = 0, previousTop = 0;
    for (int row = 1; row <= 60; ++row) {
        SCOPED_TRACE(row);
        const Found found = findText(doc, QString("row %1").arg(row));
        // Also catches a missing row, whose page is -1. Pages may only go up from one row to the
        // next.
        ASSERT_GE(found.page, previousPage);
        // The first row stands at the top margin plus the frame's own offset, 720 + 400. A row
        // that opens a new page starts at the margin itself, as the offset was used up on the page
        // before.
        if (found.page == previousPage)
            EXPECT_EQ(found.rect.top(), row == 1 ? 720 + 400 : previousTop + 300);
        else
            EXPECT_EQ(found.rect.top(), 720);
        // A row moves to the next page whole; none may be split by the bottom margin.
        EXPECT_LE(found.rect.top() + 300, kPageBottom);
        previousPage = found.page;
        previousTop = found.rect.top();
    }
    EXPECT_EQ(previousPage, 1);
}

TEST(ReportEngine, PageBreakStartsANewPageOnlyWhileEnabledAndLeavesNoEmptyPage)
{
    struct Case {
        const char* name;
        bool enabled;
        bool trailingBreak;
        int pages;
        int pageOfB;
    };
    const Case cases[] = {
        { "enabled", true, false, 2, 1 },
        { "disabled", false, false, 1, 0 },
        { "break after the last part", true, true, 2, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlainReport report;
        report.detail().add<Label>("lblA", QRect(0, 0, 2000, 300), "A");
        // Lies between A, which ends at 300, and B, which starts at 500, so it decides alone
        // whether B gets a page of its own.
        report.detail().add<PageBreak>("PageBreak1", 400).enabled = c.enabled;
        report.detail().add<Label>("lblB", QRect(0, 500, 2000, 300), "B");
        // At 900 the second break stands below B, which ends at 800. Nothing follows it, so it
        // must not open a third page.
        if (c.trailingBreak)
            report.detail().add<PageBreak>("PageBreak2", 900);

        const Document doc = report.run();

        EXPECT_EQ(doc.pageCount(), c.pages);
        EXPECT_EQ(findText(doc, "B").page, c.pageOfB);
    }
}

TEST(ReportEngine, FrameWithoutReportKeepsNoHeightButTheGapsAroundIt)
{
    PlainReport report;
    report.detail().add<Label>("lblA", QRect(0, 0, 2000, 300), "A");
    report.detail().add<SubReport>("subEmpty", QRect(0, 400, 10080, 5000));
    report.detail().add<Label>("lblB", QRect(0, 5500, 2000, 300), "B");

    const Document doc = report.run();

    // The margin, the height of A, then the two designed gaps: 400 - 300 above the frame and 5500
    // - 5400 below it. The frame's own 5000 vanish, so B stands at 1220.
    EXPECT_EQ(findText(doc, "B").rect.top(), 720 + 300 + 100 + 100);
}

TEST(ReportEngine, BeforePrintSeesItsSectionWithTheRowBoundAndMayHideIt)
{
    RowsReport report(3);
    std::vector<QString> seen;
    // Runs once per row after the bound text has been filled in, and what it changes on the
    // section counts for the row about to be printed.
    report.section(Section::Kind::Detail).beforePrint = [&](Section& section) {
        const QString text = section.findAs<TextBox>("txtRow")->text;
        seen.push_back(section.name() + ":" + text);
        // Set for each row, not only for the hidden one: the section object is reused, so row 3
        // would stay hidden if this did not turn it on again.
        section.visible = text != "row 2";
    };

    const Document doc = report.run();

    EXPECT_EQ(seen, (std::vector<QString> { "Detail:row 1", "Detail:row 2", "Detail:row 3" }));
    EXPECT_EQ(doc.textsOnPage(0), (std::vector<QString> { "row 1", "row 3" }));
}

TEST(ReportEngine, HeadersShowTheFieldsOfTheFirstRow)
{
    RowsReport report(2);
    // Printed before any detail row, so the engine has to fetch the first row before it lays out
    // the headers, and must not lose that row for the detail section afterwards.
    report.section(Section::Kind::ReportHeader).add<TextBox>("txtFirst", QRect(0, 0, 3000, 300), "Row");
    report.section(Section::Kind::GroupHeader).add<TextBox>("txtGroup", QRect(0, 0, 3000, 300), "Row");

    const Document doc = report.run();

    EXPECT_EQ(doc.textsOnPage(0), (std::vector<QString> { "row 1", "row 1", "row 1", "row 2" }));
}

TEST(ReportEngine, ParentValueReadsZeroWhenTheParentDoesNotSetIt)
{
    PlainReport master("master");
    master.setValue("getCurLoad", 7);
    auto child = std::make_unique<PlainReport>("child");
    // Filled while the child runs and checked after the run, so they live outside the hook.
    QVariant set, unset;
    // Has to be set before the child is moved into the frame below, which takes ownership of it.
    child->onStart = [&](PlainReport& self) {
        set = self.parentValue("getCurLoad");
        unset = self.parentValue("SeqStopIndex");
    };
    master.detail().add<SubReport>("subChild", QRect(0, 0, 10080, 300)).setReport(std::move(child));

    master.run();

    EXPECT_EQ(set.toInt(), 7);
    EXPECT_EQ(unset.toInt(), 0);
    // A report that runs under no parent reads 0 as well, so a child report can also be used
    // alone.
    EXPECT_EQ(PlainReport().parentValue("getCurLoad").toInt(), 0);
}

TEST(ReportEngine, PageNumberAndCountAreRightOnEveryPage)
{
    PlainReport report;
    addPageFooter(report);
    for (int i = 0; i < 3; ++i) {
        // Parts start at 0, 1000 and 2000 with breaks at 500 and 1500 between them, which puts one
        // part on each page.
        report.detail().add<Label>(QString("lbl%1").arg(i), QRect(0, i * 1000, 2000, 300), QString("part %1").arg(i));
        if (i < 2)
            report.detail().add<PageBreak>(QString("PageBreak%1").arg(i), i * 1000 + 500);
    }

    const Document doc = report.run();

    ASSERT_EQ(doc.pageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        // The detail text comes before the footer's, and the footer's follow in the order they
        // were added.
        const std::vector<QString> expected { QString("part %1").arg(page), "Page", QString::number(page + 1), "of", "3" };
        EXPECT_EQ(doc.textsOnPage(page), expected);
        // The footer rests on the bottom margin however short the page's content is: 15120 - 510 +
        // 142 = 14752.
        EXPECT_EQ(findText(doc, "Page").rect.top(), kPageBottom - 510 + 142);
    }
}

TEST(ReportEngine, GrowingTextPushesWhatFollowsAndOpaqueBoxesPaintTheirBack)
{
    PlainReport report;
    auto& text = report.detail().add<Label>("lblUT", QRect(0, 0, 9000, 300), "one\ntwo\nthree");
    // The label is designed for one line but holds three. Each line becomes a text item of its
    // own, which is why they can be looked up one by one.
    text.canGrow = true;
    // Lies over the first line and does not grow, so the height of the section comes from the
    // label alone.
    auto& number = report.detail().add<TextBox>("txtNo", QRect(0, 0, 567, 300));
    number.text = "1";
    number.opaque = true;
    number.backColour = QColor(255, 0, 0);
    report.section(Section::Kind::ReportFooter).add<Label>("lblEnd", QRect(0, 0, 2000, 300), "end");

    const Document doc = report.run();

    const Found one = findText(doc, "one"), three = findText(doc, "three"), end = findText(doc, "end");
    EXPECT_GT(three.rect.top(), one.rect.top());
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, so the next free
    // position is one further.
    EXPECT_EQ(end.rect.top(), three.rect.bottom() + 1);
    const auto& items = doc.pages[0].items;
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const Primitive& p) {
        // The painted back is a filled rectangle without an outline, which an invalid pen colour
        // stands for.
        return p.kind == Primitive::Kind::Rect && p.fill == QColor(255, 0, 0) && !p.pen.isValid();
    }));
}

TEST(ReportEngine, ControlsPaintInTheirDesignOrderWhateverTheirTops)
{
    // A heading put a little above the filled box it was designed on stays
    // visible: the box is painted first although the label's top is higher.
    PlainReport report;
    report.detail().add<Rect>("shpHeading", QRect(0, 600, 3000, 567));
    report.detail().add<Label>("lblHigh", QRect(100, 567, 1500, 567), "Volume");
    report.detail().add<Label>("lblLow", QRect(1600, 600, 1400, 567), "Width");

    const Document doc = report.run();

    const auto& items = doc.pages[0].items;
    // Gives the place in the painting order; for an item that is not there it gives the number of
    // items, which is what the first check below rules out for the box.
    auto at = [&](auto match) { return std::find_if(items.begin(), items.end(), match) - items.begin(); };
    const auto box = at([](const Primitive& p) { return p.kind == Primitive::Kind::Rect; });
    const auto high = at([](const Primitive& p) { return p.text == "Volume"; });
    const auto low = at([](const Primitive& p) { return p.text == "Width"; });
    ASSERT_LT(box, static_cast<long>(items.size()));
    EXPECT_LT(box, high);
    EXPECT_LT(box, low);
}

TEST(ReportEngine, ClosedReportAndReportWithoutRowsPrintNothing)
{
    class Closing : public Report {
    public:
        Closing()
            : Report("closing")
        {
            section(Section::Kind::Detail).add<Label>("lbl", QRect(0, 0, 100, 100), "x");
        }

    protected:
        // Closes the report before any row is asked for, so the label above is never printed.
        void dataInitialize() override { closeReport(); }
    };
    EXPECT_EQ(Closing().run().pageCount(), 0);
    EXPECT_EQ(RowsReport(0).run().pageCount(), 0);
}

TEST(ReportEngine, DumpIsIdenticalOnTwoRunsAndListsEveryKind)
{
    // Builds the report anew on each call, so that two equal dumps cannot come from state kept by
    // the first run.
    auto makeDoc = [] {
        PlainReport report;
        addPageFooter(report);
        Section& d = report.detail();
        d.add<Line>("Line1", QPoint(10, 1650), QPoint(10050, 1650));
        d.add<Rect>("Box", QRect(0, 1700, 5000, 567));
        auto& canvas = d.add<Canvas>("ucPictureBox1", QRect(135, 2400, 9510, 3825));
        // Draws in pixels, not twips: the engine hands over an image sized for 96 dpi, here 9510 /
        // 15 = 634 by 3825 / 15 = 255.
        canvas.draw = [](QImage& image) {
            QPainter painter(&image);
            painter.fillRect(10, 10, 100, 50, Qt::blue);
        };
        auto& image = d.add<Image>("imgLogo", QRect(142, 142, 1275, 1417));
        image.picture = QImage(500, 100, QImage::Format_RGB32);
        image.picture.fill(Qt::green);
        return report.run();
    };

    const Document a = makeDoc(), b = makeDoc();

    EXPECT_EQ(a.dump(), b.dump());
    const std::string dump = a.dump();
    // The design positions moved by the margins of 720: 10 becomes 730, 1650 becomes 2370 and
    // 10050 becomes 10770.
    EXPECT_NE(dump.find("line 730 2370 10770 2370 15"), std::string::npos) << dump;
    EXPECT_NE(dump.find("image 855 3120 9510 3825 634x255"), std::string::npos) << dump;
    // The picture is five times as wide as high, so the frame's width of 1275 gives a height of
    // 1275 / 5 = 255, not the frame's 1417.
    EXPECT_NE(dump.find("image 862 862 1275 255 500x100"), std::string::npos) << dump; // zoomed, shape kept
    EXPECT_NE(dump.find("mark plain"), std::string::npos);
}

namespace {

Document threePages()
{
    PlainReport report;
    addPageFooter(report);
    for (int i = 0; i < 3; ++i) {
        auto& label = report.detail().add<Label>(QString("lbl%1").arg(i), QRect(0, i * 1000, 9000, 600));
        label.text = QString("Part %1").arg(i + 1);
        label.style.points = 16;
        label.style.bold = true;
        // The rule lies 50 below the label and 50 above the break, so it stays on the page of its
        // label.
        report.detail().add<Line>(QString("Line%1").arg(i), QPoint(0, i * 1000 + 650), QPoint(10000, i * 1000 + 650));
        if (i < 2)
            report.detail().add<PageBreak>(QString("PageBreak%1").arg(i), i * 1000 + 700);
    }
    return report.run();
}

} // namespace

TEST(ReportRendering, PageImageIsLetterAt96DpiWithTheRuleDrawn)
{
    const Document doc = threePages();

    const QImage page = pageImage(doc, 0);

    // 8.5 by 11 inches at 96 dpi.
    EXPECT_EQ(page.size(), QSize(816, 1056));
    // The rule lies at 720 + 650 = 1370 twips, which is pixel row 91.
    EXPECT_LT(qGray(page.pixel(400, (720 + 650) / 15)), 128);
    // Row 30 lies in the top margin, which is 720 / 15 = 48 pixels high, so it must be blank
    // paper.
    EXPECT_EQ(page.pixelColor(400, 30), QColor(Qt::white));
    EXPECT_EQ(stackedPages(doc).size(), QSize(816, 3 * 1056));
}

TEST(ReportRendering, PdfHasTheDocumentsPageCount)
{
    testsupport::ScratchFolder scratch;
    const QString file = QString::fromStdString((scratch.path() / "report.pdf").string());
    const Document doc = threePages();

    ASSERT_TRUE(writePdf(doc, file, "Report"));

    QProcess info;
    info.start("pdfinfo", { file });
    ASSERT_TRUE(info.waitForFinished(10000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QRegularExpression("Pages:\\s+3\\b"))) << out.toStdString();
    // Letter size in points, 72 to the inch.
    EXPECT_TRUE(out.contains("612 x 792 pts")) << out.toStdString();
    EXPECT_FALSE(writePdf(Document {}, file)); // nothing to write: the old file stays
    EXPECT_TRUE(std::filesystem::exists(scratch.path() / "report.pdf"));
}

TEST(ReportPreview, ShowsPagesZoomsAndHandsPrintingToTheCaller)
{
    PreviewDialog dialog(threePages());
    int printed = 0;
    dialog.setPrintHandler([&](QWidget*) { ++printed; });
    dialog.setWindowTitle("Print Preview");
    dialog.resize(900, 700);
    bool ran = false;
    // Takes the place of the usual way of showing the dialog, so the test can work its controls
    // without a user. The old runner is kept because the setting outlives the test.
    const PreviewRunner old = setPreviewRunner([&](PreviewDialog& shown) {
        ran = true;
        shown.show();
        // Rows and pages count from 0, so this is the second page.
        shown.pageList()->setCurrentRow(1);
        shown.setZoom(75);
        shown.printButton()->click();
        platform::ui::saveScreenshot(shown, "report-preview");
        shown.accept();
    });

    runPreview(dialog);

    // Put back before the test ends: the runner refers to local variables that are gone
    // afterwards.
    setPreviewRunner(old);
    EXPECT_TRUE(ran);
    EXPECT_EQ(dialog.currentPage(), 1);
    EXPECT_EQ(dialog.zoom(), 75);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(dialog.pageList()->count(), 3);
}

TEST(ReportFonts, DesignerFacesResolveToInstalledFaces)
{
    // The expected faces must be installed where the test runs. The lower-case "tahoma" shows that
    // case does not matter in a face name.
    EXPECT_EQ(resolveFace("Arial"), "Liberation Sans");
    EXPECT_EQ(resolveFace("tahoma"), "DejaVu Sans");
    EXPECT_EQ(resolveFace("MS Sans Serif"), "DejaVu Sans");
    EXPECT_EQ(resolveFace("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(resolveFace("Courier New"), "Liberation Mono");
    // 11.5 points at 20 twips each are 230. The size is set in pixels so that one font pixel
    // equals one twip of the page layout.
    EXPECT_EQ(twipsFont({ "Arial", 11.5 }).pixelSize(), 230);
}
