// The new-style report as files: the PDF of either scope and its opening, the
// current container's pages as JPEG and TIF pictures in their three uses, and
// the pictures for a calling program.
#include "reports/newstylefiles.h"

#include "reports/mailexports.h"
#include "reports/newstylecommands.h"
#include "reports/outputrecords.h"
#include "reports/pagesettings.h"

#include "printtestsupport.h"

#include <common/filedialog.h>
#include <common/messagebox.h>
#include <common/pathtable.h>
#include <reports_testkit/reportstest.h>
#include <results/viewerstate.h>

#include <QDesktopServices>
#include <QImage>
#include <QObject>
#include <QUrl>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using reports::ReportScope;

// Takes the place of the desktop's opener, so a test can see which files would have been opened
// without starting a viewer. QDesktopServices calls the slot by its name, which is why the class
// needs Q_OBJECT and the moc include at the end.
class UrlRecorder : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url) { opened.push_back(url.toLocalFile().toStdString()); }

public:
    std::vector<std::string> opened;
};

// Returns -1 when the file cannot be opened, which no real page count equals. TIFFOpen has already
// read the first directory, so the loop counts before it asks for the next one: a file of one page
// gives 1.
int tiffPageCount(const std::string& path)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (tiff == nullptr)
        return -1;
    int pages = 0;
    do
        ++pages;
    while (TIFFReadDirectory(tiff));
    TIFFClose(tiff);
    return pages;
}

// Tests run an export command against scripted dialogs and message boxes, then read the written
// files back and compare them with a report built afresh. The results window is m_results, which
// records progress lines and whether the window was given back. Two containers are set up with the
// first current, so both scopes have something different to print.
class NewStyleFiles : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        useNewStyle(true);
        buildFixture();
        results::ViewerState& viewer = results::viewerState();
        viewer.ContainerCount = 2;
        viewer.CurrentContainer = 1;
        viewer.ReportStyle = 1;
        common::pathTable().TempFolder = folder("temp");
        common::pathTable().PrivateFolder = folder("private");
        reports::setResultsServices(&m_results);
        // The handler is registered for the whole process and points at this fixture's member, so
        // TearDown must unregister it before the fixture goes.
        QDesktopServices::setUrlHandler("file", &m_opener, "open");
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler("file");
        ReportsTest::TearDown();
    }
    // Creates the folder and returns it with a closing slash. Tests append file names directly,
    // and the last export's folder is compared in this same form.
    std::string folder(const std::string& name) const
    {
        fs::create_directories(root() / name);
        return (root() / name).string() + "/";
    }
    // Queues the user's answer for the next file dialog. A test that queues nothing plays the user
    // who cancels.
    void choose(const std::string& path)
    {
        common::FileDialogAnswer answer;
        answer.fileName = path;
        m_fileDialog->answer(answer);
    }
    // Gives the page count to expect from the picture exports. It loads page settings 2, while the
    // PDF tests load 1, and those settings stay loaded after the call.
    static int pagesOf(int16_t container)
    {
        reports::LoadPageSettings(2);
        return reports::BuildNewStyleReport(ReportScope::CurrentContainer, -1, container).pageCount();
    }
    // Installs a new message box, so shown() counts from this call on. The answers have to be in
    // place before the command that asks.
    void answerBoxes(std::vector<int> answers)
    {
        m_box = std::make_shared<common::ScriptedMessageBox>(std::move(answers));
        common::setMessageBoxBackend(m_box);
    }
    // Checks that the command gave the results window back: enabled again, with its progress
    // display gone. Failed exports must meet this too.
    void expectWindowFree() const
    {
        EXPECT_TRUE(m_results.windowEnabled);
        EXPECT_FALSE(m_results.progressShown);
    }

    UrlRecorder m_opener;
};

TEST_F(NewStyleFiles, PdfHasTheReportsPagesAndOpensOnYes)
{
    const std::string pdf = folder("out") + "plan.pdf";
    choose(pdf);
    answerBoxes({common::IDYES});
    // The title of the load file ends up in the PDF's document information, where it is looked for
    // below.
    common::pathTable().LoadFileTitle = "Plan A";

    reports::mnuPDF_Click(1);

    // Texts are compared as P and a number, not as words, so the checks do not depend on a
    // language.
    const common::FileDialogRequest& request = m_fileDialog->requests().back();
    EXPECT_EQ(request.filter, "P3710|*.pdf");
    EXPECT_EQ(request.title, "P3711");
    EXPECT_EQ(request.initDir, common::pathTable().PrivateFolder);
    // The expected report is built under freshly loaded settings 1, so its page count does not
    // rest on what the command left loaded.
    reports::LoadPageSettings(1);
    EXPECT_EQ(reports_tests::pdfPageCount(pdf), reports::BuildNewStyleReport(ReportScope::CurrentContainer).pageCount());
    const std::string info = reports_tests::pdfInfo(pdf);
    EXPECT_NE(info.find(" Plan A\n"), std::string::npos) << info;
    EXPECT_NE(info.find(" P48 P1245 (https://"), std::string::npos) << info;
    // One box in all: the question whether to open the file. Answering Yes hands exactly this path
    // to the opener, once.
    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].prompt, "P2482");
    EXPECT_EQ(m_opener.opened, std::vector<std::string>{pdf});
    EXPECT_EQ(m_results.progressLines.front(), "P3711");
    expectWindowFree();
    EXPECT_EQ(reports::lastExportNames().Pdf.Folder, folder("out"));
    EXPECT_EQ(reports::lastExportNames().Pdf.FileName, "plan.pdf");
    // Keeps a copy to look at when SCREENSHOT_DIR is set; the checks do not depend on it.
    if (const char* dir = std::getenv("SCREENSHOT_DIR"))
        fs::copy_file(pdf, fs::path(dir) / "newstyle-current.pdf", fs::copy_options::overwrite_existing);
}

// Build-up mode is on before the export and must still be on after it, although the full order's
// PDF has no build-up text. The expected count is also built with the mode at 1, so leaving those
// pages out cannot depend on the caller switching the mode off first.
TEST_F(NewStyleFiles, FullOrderPdfHasNoBuildupPagesAndKeepsBuildupMode)
{
    results::viewerState().BuildupMode = 1;
    const std::string pdf = folder("out") + "order.pdf";
    choose(pdf);
    answerBoxes({common::IDNO});

    reports::mnuPDF_Click(2);

    EXPECT_EQ(results::viewerState().BuildupMode, 1);
    reports::LoadPageSettings(1);
    EXPECT_EQ(reports_tests::pdfPageCount(pdf), reports::BuildNewStyleReport(ReportScope::FullOrder).pageCount());
    EXPECT_EQ(reports_tests::pdfText(pdf).find("P4914"), std::string::npos);
    EXPECT_TRUE(m_opener.opened.empty());
    expectWindowFree();
}

// Two ways to end without a PDF. Cancelling shows no box at all. A path in a folder that does not
// exist shows one box, which must not be P2482, since there is nothing to open.
TEST_F(NewStyleFiles, CancelledOrFailedPdfAsksNothingMore)
{
    reports::mnuPDF_Click(1);
    EXPECT_TRUE(m_box->shown().empty());

    choose(root().string() + "/no such folder/plan.pdf");
    reports::mnuPDF_Click(1);

    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_NE(m_box->shown()[0].prompt, "P2482");
    EXPECT_TRUE(m_opener.opened.empty());
    expectWindowFree();
}

// ReportStyle 0 replaces the fixture's 1, so the same export entry has to take the classic route.
// It returns the chosen path, and the PDF must hold at least one picture.
TEST_F(NewStyleFiles, ClassicStyleGoesToTheClassicPdf)
{
    results::viewerState().ReportStyle = 0;
    results::viewerState().iPRNSEL = 1;
    results::viewerState().PictureCount = 4;
    const std::string pdf = folder("out") + "classic.pdf";
    choose(pdf);

    EXPECT_EQ(reports::ExportReportPdfAs(1), pdf);

    EXPECT_GT(reports_tests::pdfImageCount(pdf), 0);
    expectWindowFree();
}

// The name is cut at its first dot and the page number is added: my.plan.jpg gives my_1.jpg,
// my_2.jpg and so on. The cut must look at the file name alone, because a dot in the folder's name
// is no end of the stem.
TEST_F(NewStyleFiles, JpegPagesAreNamedAfterTheChosenFileInItsFolder)
{
    const int pages = pagesOf(1);
    // With a single page the numbering would hardly be tested.
    ASSERT_GE(pages, 2);
    struct Case {
        const char* name;
        std::string folder;
        const char* file;
        const char* head;
    };
    const Case cases[] = {
        {"plain folder", folder("pics"), "plan.jpg", "plan"},
        {"folder with a dot", folder("old.files"), "plan.jpg", "plan"},
        {"name with two dots", folder("more"), "my.plan.jpg", "my"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose(c.folder + c.file);

        reports::ExportPicture(1, 8);

        for (int k = 1; k <= pages; ++k) {
            const QImage page(QString::fromStdString(c.folder + c.head + "_" + std::to_string(k) + ".jpg"));
            EXPECT_EQ(page.size(), QSize(816, 1056)) << k;
        }
        // The number after the last page must be absent, so an extra page fails the test as well
        // as a missing one.
        EXPECT_FALSE(fs::exists(c.folder + c.head + "_" + std::to_string(pages + 1) + ".jpg"));
    }
    const common::FileDialogRequest& request = m_fileDialog->requests().back();
    EXPECT_EQ(request.filter, "JPEG|*.JPG");
    EXPECT_EQ(request.title, "P5188 JPEG");
    EXPECT_EQ(request.initDir, common::pathTable().PrivateFolder);
    // A plain picture export leaves the remembered picture name empty, unlike the web page export,
    // which stores it.
    EXPECT_TRUE(reports::lastExportNames().ReportPicture.FileName.empty());
    // Cutting the whole path at its first dot would turn old.files/plan.jpg into old_1.jpg beside
    // the folder. rfind with position 0 returns 0 just for names that begin with old_.
    for (const auto& entry : fs::directory_iterator(root()))
        EXPECT_NE(entry.path().filename().string().rfind("old_", 0), 0u);
    EXPECT_TRUE(fs::is_empty(common::pathTable().TempFolder));
    expectWindowFree();
}

// The second argument selects the format: 2 asks for TIF here, where 8 asked for JPEG. The pages
// become directories of one file under the chosen name, with no number added.
TEST_F(NewStyleFiles, TifChoiceWritesOneFileOfEveryPage)
{
    const std::string tif = folder("pics") + "plan.tif";
    choose(tif);

    reports::ExportPicture(1, 2);

    EXPECT_EQ(tiffPageCount(tif), pagesOf(1));
    EXPECT_EQ(m_fileDialog->requests().back().filter, "P3626|*.TIF");
    EXPECT_EQ(m_fileDialog->requests().back().title, "P5188 TIFF");

    // A file that cannot be written is told; the window comes back.
    choose(root().string() + "/no such folder/plan.tif");
    reports::ExportPicture(1, 2);
    // The count covers both exports, so it also shows that the successful one said nothing.
    EXPECT_EQ(m_box->shown().size(), 1u);
    expectWindowFree();
}

// The chosen name Plan.htm is written in lower case, and so are the page names, but the folder
// Web.Out keeps its capitals. Lowering the whole path would miss the folder where file names are
// case sensitive.
TEST_F(NewStyleFiles, WebPageListsEveryPageWithItsSize)
{
    const std::string out = folder("Web.Out");
    choose(out + "Plan.htm");

    // The return value -1 means that the page was written.
    EXPECT_EQ(reports::ExportWebPage(1), -1);

    const int pages = pagesOf(1);
    const reports::WebMailExport& web = reports::webMailExport();
    ASSERT_EQ(web.PageCount, pages);
    std::string expected;
    // PageNames and PageSizes are counted from 1. The sizes recorded there must match the files,
    // since the page's img lines state width and height.
    for (int k = 1; k <= pages; ++k) {
        EXPECT_EQ(web.PageNames[k], "plan_" + std::to_string(k) + ".jpg");
        const QImage page(QString::fromStdString(out + web.PageNames[k]));
        EXPECT_EQ(page.width(), web.PageSizes[k].Width);
        EXPECT_EQ(page.height(), web.PageSizes[k].Height);
        expected += "<img src=\"plan_" + std::to_string(k) + ".jpg\" width=\"816\" height=\"1056\">\r\n";
    }
    // The img lines must stand together in page order inside one paragraph, with CR LF line ends.
    EXPECT_NE(readFile(out + "plan.htm").find("<p>\r\n" + expected + "</p>\r\n"), std::string::npos);
    EXPECT_EQ(reports::lastExportNames().ReportPicture.Folder, out);
    EXPECT_EQ(reports::lastExportNames().ReportPicture.FileName, "plan.htm");
    if (const char* dir = std::getenv("SCREENSHOT_DIR"))
        for (int k = 1; k <= pages; ++k)
            fs::copy_file(out + web.PageNames[k], fs::path(dir) / ("newstyle-" + web.PageNames[k]),
                          fs::copy_options::overwrite_existing);
}

// Each container gives one picture, named by the mail stem and the container's number. Its pages
// lie one below the other, so the width stays 816 and the height is 1056 times the page count:
// three pages would give 3168. No file dialog may appear.
TEST_F(NewStyleFiles, MailPictureStacksTheContainersPages)
{
    reports::webMailExport().MailStem = common::pathTable().PrivateFolder + "zqweb";

    reports::ExportContainerPictures(1);

    for (int16_t c = 1; c <= 2; ++c) {
        const QImage picture(QString::fromStdString(common::pathTable().PrivateFolder + "zqweb" +
                                                    std::to_string(c) + ".jpg"));
        EXPECT_EQ(picture.size(), QSize(816, 1056 * pagesOf(c))) << c;
    }
    EXPECT_TRUE(m_fileDialog->requests().empty());
}

// The first argument chooses the scope: -1 lists both containers, 0 the current one. From the
// caller's path just the stem "order" is used; the pictures go to the temp folder. With 3 and 2
// pages, rows 1 to 3 would have key 1, rows 4 and 5 key 2, and rows 3 and 5 the last-page mark -1.
TEST_F(NewStyleFiles, CallerPicturesListEveryPageOfEveryContainer)
{
    const int first = pagesOf(1), second = pagesOf(2);
    const std::string temp = common::pathTable().TempFolder;

    ASSERT_TRUE(reports::WriteReportJpegsForCaller(-1, "/calls/order.txt"));

    // This is a reference to the shared list, so after the second call below it shows the new
    // content.
    const reports::CallerPictureList& list = reports::callerPictureList();
    ASSERT_EQ(list.Count, first + second);
    // Rows are counted from 1. Row 0 exists but stays blank, hence one more row than Count.
    ASSERT_EQ(list.Rows.size(), static_cast<std::size_t>(list.Count) + 1);
    EXPECT_TRUE(list.Rows[0].FileName.empty());
    for (int k = 1; k <= list.Count; ++k) {
        SCOPED_TRACE(k);
        const reports::CallerPicture& row = list.Rows[k];
        EXPECT_EQ(row.FileName, temp + "order_" + std::to_string(k) + ".jpg");
        EXPECT_FALSE(QImage(QString::fromStdString(row.FileName)).isNull());
        EXPECT_EQ(row.ContainerKey, k <= first ? 1 : 2);
        EXPECT_EQ(row.LastOfContainer, k == first || k == first + second ? -1 : 0);
    }

    // With one container listed, the key is its place in the list, not its number in the order:
    // container 2 gets key 1.
    results::viewerState().CurrentContainer = 2;
    ASSERT_TRUE(reports::WriteReportJpegsForCaller(0, "/calls/order.txt"));
    ASSERT_EQ(list.Count, second);
    for (int k = 1; k <= list.Count; ++k)
        EXPECT_EQ(list.Rows[k].ContainerKey, 1);
    EXPECT_EQ(list.Rows[second].LastOfContainer, -1);
}

} // namespace

#include "newstylefiles_test.moc"
