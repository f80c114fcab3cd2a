// A custom report run on the fixture load: the files handed to the template as
// they stand while the run is in progress, the finished document, the save
// dialog, the opener, and the clean-up after every ending.
#include "reports/customreports.h"

#include "reports/outputrecords.h"
#include "reports/pictureexport.h"
#include "reports_testkit/reportstest.h"

#include "classicfixture.h"

#include "results/viewerstate.h"

#include "common/filedialog.h"
#include "common/pathtable.h"

#include "platform/docxfiller.h"
#include "platform/files.h"
#include "platform/process.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QStandardPaths>

#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

// These names are probed in the temporary folder twice: by the opener, to keep their contents, and
// by expectHandOverFilesGone. A hand-over file missing from the list would escape both.
const char* const kHandOver[] = {"norqword.txt",  "norqword.pcx",  "norqword1.pcx", "norqword2.pcx",
                                 "norqword.jpg",  "norqword1.jpg", "norqword2.jpg", "kcr2312.doc"};

// Each test lists a template, may queue a save answer and calls run(). What happened is then read
// from the opener's records, the message box and the temporary folder.
class CustomReportRun : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        common::PathTable& paths = common::pathTable();
        paths.WordTemplatesFolder = programFolder() + "CusRpt/Word/";
        paths.CustomReportsFolder = programFolder() + "CusRpt/Reports/";
        // The folders end in a slash because temp() and templateFolder() are joined to file names
        // by plain concatenation.
        paths.TempFolder = root().string() + "/temp/";
        paths.PrivateFolder = root().string() + "/private/";
        // CustomReportsFolder is left out here on purpose of the first test, which checks that the
        // run itself makes that folder.
        fs::create_directories(paths.TempFolder);
        fs::create_directories(paths.PrivateFolder);
        buildFixture();
        reports_tests::giveRealSizes();
        results::viewerState().PictureCount = 4;
        results::viewerState().iPRNSEL = 1;
        reports::CheckWordVersion();
        // All sixteen items need an action behind them, though the tests fill and run item 1
        // alone.
        for (int i = 0; i <= 15; ++i)
            m_menu.items[static_cast<std::size_t>(i)] = m_custom.addAction("");
        // The first function says whether an opener exists, the second opens a path. Both read the
        // fixture's flags when called, so a test may set them at any time before run().
        reports::setDocumentOpener({[this] { return m_openerThere; },
                                    [this](const std::string& path) {
                                        // The path is noted before the result is returned, so
                                        // m_opened also holds a document whose opening fails. The
                                        // hand-over files are read here because the clean-up has
                                        // removed them by the time run() returns. A file that is
                                        // not there gets no entry in m_seen.
                                        m_opened.push_back(path);
                                        for (const char* name : kHandOver)
                                            if (auto bytes = platform::files::readText(temp(name)))
                                                m_seen[name] = *bytes;
                                        return m_openerWorks;
                                    }});
    }
    void TearDown() override
    {
        // The opener's functions hold this fixture's address, so they have to go before the
        // fixture does. The converter finder is reset with them, as one test replaces it.
        reports::setDocumentOpener({});
        reports::setConverterFinder({});
        ReportsTest::TearDown();
    }
    std::string temp(const std::string& name) const { return common::pathTable().TempFolder + name; }
    std::string templateFolder() const { return common::pathTable().WordTemplatesFolder; }

    // One template in the list and its caption in item 1.
    void listTemplate(const std::string& name, const std::string& keys)
    {
        // The keys follow Name inside the [Template1] section, so they must be whole lines ending
        // in a line break and must not start a section of their own.
        std::string lines = "[Export]\nDecimal Places=2\n[Template1]\nTemplateCount=1\nName=" + name + "\n" + keys;
        writeSettings(lines);
        // Text and data carry the name in capitals, as the built submenu has them, while the
        // settings keep the given spelling. The run therefore has to match the two without case.
        m_menu.items[1]->setData(QString::fromStdString(name).toUpper());
        m_menu.items[1]->setText(QString::fromStdString(name).toUpper());
    }
    // The answer is queued, so this comes before run(). With no answer queued the save dialog
    // counts as cancelled.
    void answerSave(const std::string& path)
    {
        common::FileDialogAnswer a;
        a.fileName = path;
        m_fileDialog->answer(a);
    }
    void run() { reports::RunCustomReport(m_menu, 1, nullptr); }
    void expectHandOverFilesGone() const
    {
        for (const char* name : kHandOver)
            EXPECT_FALSE(fs::exists(temp(name))) << name;
    }
    // A file that is missing or unreadable fails the test but still gives an empty package, so the
    // checks after it run on without dereferencing nothing. EXPECT is used because ASSERT cannot
    // return from a function that has a result.
    static platform::docx::Package documentAt(const std::string& path)
    {
        const auto bytes = platform::files::readAll(path);
        EXPECT_TRUE(bytes.has_value()) << path;
        auto package = bytes ? platform::docx::readPackage(*bytes) : std::nullopt;
        EXPECT_TRUE(package.has_value()) << path;
        return package.value_or(platform::docx::Package{});
    }
    // A missing part reads as an empty string, in which a search for "{{" finds nothing. The tests
    // therefore pair that search with a text that must be present.
    static std::string part(const platform::docx::Package& p, const std::string& name)
    {
        const auto* found = p.find(name);
        return found ? std::string(found->bytes.begin(), found->bytes.end()) : std::string();
    }
    // The search goes on one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa", at 0 and at 1.
    static std::size_t count(const std::string& text, const std::string& what)
    {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    // The media parts that are no stand-in of a template.
    static std::vector<std::string> handedMedia(const platform::docx::Package& p)
    {
        // rfind with position 0 can match at the start alone, which makes it a prefix test. The
        // bytes come out as strings so that they compare directly with the entries of m_seen.
        std::vector<std::string> out;
        for (const auto& part : p.parts())
            if (part.name.rfind("word/media/norqword", 0) == 0)
                out.push_back(std::string(part.bytes.begin(), part.bytes.end()));
        return out;
    }

    // This menu owns the actions that m_menu points to.
    QMenu m_custom;
    reports::CustomReportMenu m_menu;
    bool m_openerThere = true;
    bool m_openerWorks = true;
    std::vector<std::string> m_opened;
    // File name to content, as the opener found it. Indexing with an unknown name adds an empty
    // entry, so tests for presence use count().
    std::map<std::string, std::string> m_seen;
};

TEST_F(CustomReportRun, TheSampleIsFilledWithTheHandedFilesInTheTemplatesVersion)
{
    for (int version : {1, 2}) {
        SCOPED_TRACE(version);
        // Both versions run in one fixture. Without the clearing, the second pass would find two
        // opened paths and could compare files kept from the first.
        m_opened.clear();
        m_seen.clear();
        listTemplate("sample.docx", "Width=6.5\nHeight=4\nUnits=1\nType=2\nPicture=1\nVersionStamp=" +
                                        std::to_string(version) + "\n");
        const std::string out = root().string() + "/reports/out" + std::to_string(version) + ".docx";
        fs::create_directories(root() / "reports");
        // The chosen path is already taken by something that is no document, so documentAt
        // succeeds below only if the run has replaced it.
        writeFile(out, "an older document");
        answerSave(out);

        run();

        ASSERT_EQ(m_opened, std::vector<std::string>{out});
        // The golden check works on a file, and the original is gone, so the kept content is
        // written out again. The name seen.txt is not in kHandOver and does not disturb the
        // clean-up check.
        writeFile(temp("seen.txt"), m_seen["norqword.txt"]);
        expectFileGolden(temp("seen.txt"), "custom-norqword-v" + std::to_string(version) + ".txt");
        const platform::docx::Package document = documentAt(out);
        const std::string body = part(document, "word/document.xml");
        EXPECT_NE(body.find(">Order: </w:t>"), std::string::npos);
        EXPECT_EQ(body.find("{{"), std::string::npos);
        EXPECT_EQ(count(body, "<w:tr>"), 1u + 3u); // the heading and one row a product
        // One picture part and no more, byte for byte the JPG that was handed over: it enters the
        // document without being encoded again.
        EXPECT_EQ(handedMedia(document), std::vector<std::string>{m_seen["norqword.jpg"]});
        // The picture gets a hundred pixels to the unit when Units is 1, so a Width of 6.5 gives
        // 650.
        EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(m_seen["norqword.jpg"])).width(), 650);
        // The run keeps the decimals of the width, unlike the template manager, which shows whole
        // numbers.
        EXPECT_EQ(reports::templateRecord().Width, 6.5);
        EXPECT_EQ(reports::templateRecord().InProgress, 0);
        expectHandOverFilesGone();
        EXPECT_TRUE(m_results.windowEnabled);
        EXPECT_TRUE(m_box->shown().empty());
    }
    // The front request belongs to the first pass, version 1. Nothing in it depends on the
    // version.
    const common::FileDialogRequest& request = m_fileDialog->requests().front();
    EXPECT_EQ(request.filter, "P650 (*.docx)|*.docx");
    EXPECT_EQ(request.title, "P651");
    EXPECT_EQ(request.flags, 6);
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.initDir, common::pathTable().CustomReportsFolder);
    EXPECT_TRUE(fs::is_directory(request.initDir)) << "made when the installation has none";
}

TEST_F(CustomReportRun, ACancelledSaveLeavesTheDocumentInTheTemporaryFolderAndOpensIt)
{
    // No save answer is queued, which is the cancellation. The document then stays under its
    // working name, kcr2313.docx, which is not among the hand-over files and so outlives the
    // clean-up.
    listTemplate("sample.docx", "Width=150\nHeight=100\nUnits=0\nType=2\nPicture=1\n");

    run();

    EXPECT_EQ(m_opened, std::vector<std::string>{temp("kcr2313.docx")});
    EXPECT_TRUE(fs::exists(temp("kcr2313.docx")));
    expectHandOverFilesGone();
}

TEST_F(CustomReportRun, TheCaptionFindsItsTemplateWithoutCase)
{
    // The file is in small letters and the caption in capitals. Where file names are
    // case-sensitive, the caption alone would not open it, so the spelling has to come from the
    // settings.
    fs::copy_file(templateFolder() + "sample.docx", templateFolder() + "mytemplate.docx");
    listTemplate("mytemplate.docx", "Type=2\nPicture=1\n");
    ASSERT_EQ(m_menu.items[1]->text().toStdString(), "MYTEMPLATE.DOCX");

    run();

    EXPECT_EQ(m_opened.size(), 1u);
    EXPECT_TRUE(m_box->shown().empty());
}

TEST_F(CustomReportRun, AMissingTemplateIsToldAndItsItemHidden)
{
    // The settings name a template for which no file is written. The run has to stop with one
    // message, take the item out of the menu and enable the results window again.
    listTemplate("gone.docx", "Type=2\n");

    run();

    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].prompt, "(GONE.DOCX) P649");
    EXPECT_EQ(m_box->shown()[0].title, "P3845");
    EXPECT_FALSE(m_menu.items[1]->isVisible());
    EXPECT_TRUE(m_opened.empty());
    EXPECT_FALSE(fs::exists(temp("norqword.txt")));
    EXPECT_TRUE(m_results.windowEnabled);
}

TEST_F(CustomReportRun, ATemplateThatIsNoPackageIsReportedAndTheFilesStillGo)
{
    // The file exists, so this run gets past the check that stops a missing template and fails on
    // reading the package. The hand-over files must go on this path as well.
    writeFile(templateFolder() + "broken.docx", "no zip at all");
    listTemplate("broken.docx", "Type=1\nPicture=1\ncvType1=1\ncvType2=3\n");

    run();

    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].title, "P5908");
    EXPECT_NE(m_box->shown()[0].prompt.find("not a zip package"), std::string::npos);
    EXPECT_TRUE(m_opened.empty());
    expectHandOverFilesGone();
    EXPECT_TRUE(m_results.windowEnabled);
}

TEST_F(CustomReportRun, TwoPcxPicturesAreWrittenAndTheDocumentShowsPngCopies)
{
    const std::string sample = templateFolder() + "sample.docx";
    auto package = platform::docx::readPackage(*platform::files::readAll(sample));
    ASSERT_TRUE(package.has_value());
    std::string body = part(*package, "word/document.xml");
    // The template with two pictures is made from the sample by doubling its picture paragraph.
    // The 6 takes in the length of "</w:p>", and the 15 below is the length of name="norqword"
    // with its quotes.
    const std::size_t drawing = body.find("<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:drawing>");
    const std::size_t end = body.find("</w:p>", drawing) + 6;
    std::string second = body.substr(drawing, end - drawing);
    second.replace(second.find("name=\"norqword\""), 15, "name=\"norqword2\"");
    // The copy is renamed before it goes in behind the original. The closing quote in the search
    // keeps norqword2 from matching, so the replacement that follows hits the first picture.
    body.insert(end, second);
    body.replace(body.find("name=\"norqword\""), 15, "name=\"norqword1\"");
    package->put("word/document.xml", body);
    writeFile(templateFolder() + "two.docx", [&] {
        const auto bytes = platform::docx::writePackage(*package);
        return std::string(bytes->begin(), bytes->end());
    }());
    listTemplate("two.docx", "Width=4\nHeight=3\nUnits=1\nType=1\nPicture=0\ncvType1=1\ncvType2=4\n");

    run();

    ASSERT_EQ(m_opened.size(), 1u);
    // With two pictures the files are numbered, and the name without a number must not appear
    // beside them.
    EXPECT_TRUE(m_seen.count("norqword1.pcx") && m_seen.count("norqword2.pcx"));
    EXPECT_FALSE(m_seen.count("norqword.pcx"));
    const std::vector<std::string> media = handedMedia(documentAt(m_opened[0]));
    ASSERT_EQ(media.size(), 2u);
    for (const std::string& png : media) {
        // A PNG file starts with one byte outside ASCII followed by the letters PNG, hence the
        // offset of 1. Width 4 and Height 3 give 400 by 300 pixels.
        EXPECT_EQ(png.substr(1, 3), "PNG");
        EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(png)).size(), QSize(400, 300));
    }
    EXPECT_EQ(reports::CustomReportPictures().size(), 2u);
    expectHandOverFilesGone();
}

TEST_F(CustomReportRun, AnOpenerThatFailsOrIsMissingIsTold)
{
    struct Case {
        const char* name;
        bool there, works;
        std::string prompt;
    };
    for (const Case& c : {Case{"fails", true, false, "P4092\n"}, Case{"missing", false, true, "P1744\n"}}) {
        SCOPED_TRACE(c.name);
        // A new box for each case keeps the count of messages at one. In the second case
        // m_openerWorks is true, so the message can come only from the missing opener.
        m_box = std::make_shared<common::ScriptedMessageBox>();
        common::setMessageBoxBackend(m_box);
        m_openerThere = c.there;
        m_openerWorks = c.works;
        listTemplate("sample.docx", "Type=2\nPicture=1\n");

        run();

        ASSERT_EQ(m_box->shown().size(), 1u);
        EXPECT_EQ(m_box->shown()[0].prompt, c.prompt + temp("kcr2313.docx"));
        EXPECT_TRUE(fs::exists(temp("kcr2313.docx")));
        expectHandOverFilesGone();
    }
}

TEST_F(CustomReportRun, ABinaryTemplateWithoutAConverterIsRefused)
{
    writeFile(templateFolder() + "old.dot", "binary template");
    listTemplate("old.dot", "Type=2\n");
    // An empty path from the finder means that no converter is installed. The refusal must leave
    // no norqword.txt behind.
    reports::setConverterFinder([] { return std::string(); });

    run();

    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].prompt, "Print Custom Report requires at least Word 97 to work.");
    EXPECT_TRUE(m_opened.empty());
    EXPECT_FALSE(fs::exists(temp("norqword.txt")));
}

// Slow: the word processor draws the filled sample as a PDF page for a person to
// look at (SCREENSHOT_DIR keeps it), and converts a binary template made from
// the sample once before it is filled.
TEST_F(CustomReportRun, TheWordProcessorDrawsTheFilledSampleAndConvertsABinaryTemplate)
{
    const std::string soffice = QStandardPaths::findExecutable("soffice").toStdString();
    if (soffice.empty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: the conversion check is skipped";
    // The steps stop at the first failure, so the exit code is read only from a program that
    // started and ended within the limit.
    auto runs = [&](const std::string& program, const std::vector<std::string>& arguments) {
        platform::ChildProcess child;
        return child.start(program, arguments) && child.waitForExit(120000) && child.exitCode() == 0;
    };
    // A profile of its own keeps the conversion apart from a LibreOffice that the user may have
    // running, which would otherwise take over the command.
    const std::string profile = "-env:UserInstallation=file://" + temp("soffice-profile");
    const std::string work = root().string() + "/convert/";
    fs::create_directories(work);
    listTemplate("sample.docx", "Width=6\nHeight=4\nUnits=1\nType=2\nPicture=1\n");
    answerSave(work + "filled.docx");
    run();
    ASSERT_TRUE(m_box->shown().empty()) << m_box->shown()[0].prompt;
    ASSERT_TRUE(runs(soffice, {profile, "--headless", "--convert-to", "pdf", "--outdir", work, work + "filled.docx"}));
    ASSERT_TRUE(runs("pdftotext", {work + "filled.pdf", work + "filled.txt"}));
    // The first line of the handed text, up to its carriage return, is the value expected behind
    // "Order: ". It is copied out because the second run below replaces the content of m_seen.
    const std::string firstValue = m_seen["norqword.txt"].substr(0, m_seen["norqword.txt"].find('\r'));
    const std::string text = readFile(work + "filled.txt");
    EXPECT_NE(text.find("Order: " + firstValue), std::string::npos) << text;
    EXPECT_EQ(text.find("{{"), std::string::npos);
    const char* shots = std::getenv("SCREENSHOT_DIR");
    // No extension is given, as pdftoppm adds .png itself. An unset or empty SCREENSHOT_DIR sends
    // the picture to the work folder.
    const std::string png = (shots && *shots ? std::string(shots) + "/" : work) + "custom-report";
    EXPECT_TRUE(runs("pdftoppm", {"-r", "50", "-png", "-singlefile", work + "filled.pdf", png}));

    // The source of the conversion lies in the work folder, so a legacy.docx found later in the
    // template folder can only be the run's own conversion of legacy.dot.
    fs::copy_file(templateFolder() + "sample.docx", work + "legacy.docx");
    ASSERT_TRUE(runs(soffice, {profile, "--headless", "--convert-to", "dot", "--outdir", templateFolder(),
                               work + "legacy.docx"}));
    listTemplate("legacy.dot", "Type=2\nPicture=1\n");
    answerSave(work + "from-dot.docx");
    run();
    ASSERT_TRUE(m_box->shown().empty()) << m_box->shown()[0].prompt;
    EXPECT_TRUE(fs::exists(templateFolder() + "legacy.docx"));
    const std::string body = part(documentAt(work + "from-dot.docx"), "word/document.xml");
    EXPECT_NE(body.find(firstValue), std::string::npos);
    EXPECT_EQ(body.find("{{"), std::string::npos);
}

} // namespace
