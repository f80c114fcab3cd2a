// The printed product list: the report's layout in twips, its rows as the list
// shows them in either layout, and the page as a picture.

#include "productdbfixture.h"
#include "windowfixture.h"

#include "productdb/rptproductsdatabase.h"

#include "common/phrases.h"

#include "platform/reportpreview.h"
#include "platform/reportrender.h"
#include "platform/screenshot.h"

#include <QImage>
#include <QProcess>

namespace productdb::testing {
namespace {

// run turns the window's current list into a finished document and lines searches that document's
// text dump, so a test can check positions and texts without painting anything.
class ReportTest : public WindowTest {
protected:
    // The rows come from the window through CollectPrintRows, so its filter and sort order reach
    // the report. Each call builds a new report, which lets one test print the same window twice
    // and compare.
    platform::report::Document run(frmProdDB& w)
    {
        rptProductsDatabase report;
        report.DatabaseName = "Cat.MDB";
        report.SetProductRecords(CollectPrintRows(w));
        return report.run();
    }
    // Despite its name, start may match anywhere in a dump line. No match gives an empty vector.
    static std::vector<std::string> lines(const platform::report::Document& doc, const std::string& start)
    {
        std::vector<std::string> found;
        std::istringstream in(doc.dump());
        for (std::string line; std::getline(in, line);)
            if (line.find(start) != std::string::npos)
                found.push_back(line);
        return found;
    }
};

TEST_F(ReportTest, TheLayoutStandsWhereItsTwipsSay)
{
    addRows({{"BigBox", 0, 254, 127, 100, 0, 12.346, 0, "LBL", 255, "SKU-1"}});
    frmProdDB& w = open();

    const auto doc = run(w);

    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pageSize, QSize(15840, 12240));
    const std::string dump = doc.dump();
    // The 15307 twips of print width are centred on the page: 533 / 2 gives 266 in integer
    // division. The later positions build on this: heading 360 + 924 = 1284, rule 1284 + 794 =
    // 2078, detail row 1284 + 816 = 2100.
    const int left = (15840 - 15307) / 2, top = 360;
    // The title and the database's name, bold 14 point.
    EXPECT_NE(dump.find("text " + std::to_string(left) + " " + std::to_string(top + 340) + " 6236 "),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\"Arial\" 14 bold \"Cat.MDB\""), std::string::npos);
    // The rule under the heading, and the thirteen fields of the row below it.
    const int heading = top + 924;
    EXPECT_NE(dump.find("line " + std::to_string(left) + " " + std::to_string(heading + 794) + " "
                        + std::to_string(left + 15307) + " " + std::to_string(heading + 794)),
              std::string::npos);
    const int detail = heading + 816;
    const std::vector<std::pair<int, std::string>> fields{
        {0, "1"},      {567, "bigbox"},    {2041, "LBL"},     {5216, "254.0000"}, {6236, "127.0000"},
        {7257, "100.0000"}, {9184, "12.3500"}, {13039, "SKU-1"}};
    // For x = 567 the search is "text 833 2100 "; the closing space keeps 2100 from matching a
    // longer number.
    for (const auto& [x, text] : fields)
        EXPECT_FALSE(lines(doc, "text " + std::to_string(left + x) + " " + std::to_string(detail) + " ").empty())
            << x << " " << text;
    // The row was stored as "BigBox"; the report is expected to show it in lower case.
    EXPECT_FALSE(lines(doc, "\"bigbox\"").empty());
    EXPECT_FALSE(lines(doc, "\"" + common::GetPhrase(1201) + "\"").empty());
}

TEST_F(ReportTest, RowsFollowTheListInBothLayoutsAndAnEmptyListPrintsItsHeadings)
{
    {
        frmProdDB& empty = open();
        const auto doc = run(empty);
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_TRUE(lines(doc, "\"" + common::GetPhrase(4449) + "\"").size() == 1);
        EXPECT_TRUE(lines(doc, "line ").size() == 1);
        // Destroys the first window before rows are added, since open() would otherwise build the
        // second one while the first still exists. The reference empty is invalid from here on.
        m_window.reset();
    }
    addRows({{"b", 0, 30}, {"a", 0, 10}, {"c", 4, 20}});
    frmProdDB& w = open();
    // The bound 0 keeps "b" and "a" and drops "c", whose type is 4. The search must run before the
    // grid is filled, and the grid must be filled before it is sorted.
    w.LastSQL = {"SELECT * FROM Products WHERE ProductType = ?", {int64_t(0)}, "ProductType = 0"};
    ASSERT_TRUE(w.ExecLastSearch(w.LastSQL));
    w.Fillspreadsheet();
    w.ProccessSortBy(3); // by name

    const std::string first = run(w).dump();
    w.LayoutClick(2);
    const std::string second = run(w).dump();

    EXPECT_EQ(first, second);
    // The rows were stored as b, a, so finding "a" first shows that the sort reached the print.
    EXPECT_LT(first.find("\"a\""), first.find("\"b\""));
    EXPECT_EQ(first.find("\"c\""), std::string::npos);
}

TEST_F(ReportTest, ThePageLooksAsItShould)
{
    addRows({{"BigBox", 0, 254, 127, 100, 0, 12.346}, {"Tray", 3, 10, 5, 4, 1.5, 3, 1, "T"}});
    frmProdDB& w = open();
    const auto doc = run(w);
    const QString pdf = QString::fromStdString((root() / "tmp/list.pdf").string());

    ASSERT_TRUE(platform::report::writePdf(doc, pdf));

    QProcess convert;
    // pdftoppm adds ".png" to the name it is given, so chopping ".pdf" makes list.pdf come out as
    // list.png. The program must be installed; if it can't start, the wait below fails.
    convert.start("pdftoppm", {"-png", "-r", "30", "-singlefile", pdf, pdf.chopped(4)});
    ASSERT_TRUE(convert.waitForFinished(20000));
    const QImage page(pdf.chopped(4) + ".png");
    ASSERT_FALSE(page.isNull());
    const QImage drawn = platform::report::pageImage(doc, 0, 30).convertToFormat(QImage::Format_RGB32);
    // Equal sizes are required before the loop, which uses one pair of coordinates for both
    // images.
    ASSERT_EQ(page.size(), drawn.size());
    // The PDF's page and the engine's picture of it differ only in a few pixels of text edges.
    long differing = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (std::abs(qGray(page.pixel(x, y)) - qGray(drawn.pixel(x, y))) > 96)
                ++differing;
    // At 30 dots an inch the page is 330 by 255 pixels, so fewer than 84150 / 50 = 1683 may differ
    // by more than 96 grey levels.
    EXPECT_LT(differing, page.width() * page.height() / 50);
    // Set before filePrint so that the preview goes to this function, which takes a picture and
    // returns; cleared afterwards so that it doesn't carry over into later tests.
    platform::report::setPreviewRunner([](platform::report::PreviewDialog& preview) {
        platform::ui::saveScreenshot(preview, "rptProductsDatabase-preview");
    });
    filePrint(w, 14);
    platform::report::setPreviewRunner(nullptr);
    EXPECT_TRUE(w.isEnabled());
}

} // namespace
} // namespace productdb::testing
