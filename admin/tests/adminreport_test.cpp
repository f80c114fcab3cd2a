// The administration report printed to a PDF file on the example installation
// after a log-on, and read back as text.

#include "adminsite.h"

#include "admin/adminreport.h"

#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/printer.h"
#include "common/users.h"

#include <QPrinter>
#include <QProcess>

namespace {

// Accepts the print dialog with the printer turned into a PDF file, or cancels it.
class PdfPrintDialog : public common::PrintDialogBackend {
public:
    PdfPrintDialog(std::string file, bool accept) : m_file(std::move(file)), m_accept(accept) {}
    common::PrintDialogAnswer show(QWidget*, QPrinter& printer, const common::PrintDialogRequest& request) override
    {
        // Kept so that the test can read, after printing, which flags the program asked for.
        flags = request.flags;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(m_file));
        return {m_accept, 0, 0};
    }
    int32_t flags = 0;

private:
    std::string m_file;
    bool m_accept;
};

// Starts each test logged on, puts the users file in place and turns the printed report back into
// text for searching.
class AdminReport : public AdminSite {
protected:
    void SetUp() override
    {
        AdminSite::SetUp();
        startLoggedOn();
        // A failed ASSERT inside startLoggedOn leaves that function alone, so the failure has to
        // be asked for here.
        if (HasFatalFailure())
            return;
        m_pdf = m_site.string() + "/report.pdf";
    }
    void TearDown() override
    {
        common::setPrintDialogBackend(nullptr);
        AdminSite::TearDown();
    }
    void users(const std::string& text) const
    {
        ASSERT_TRUE(platform::files::writeAtomic(common::usersFilePath(), text));
    }
    // The pages of the printed report as text, one string a page.
    std::vector<std::string> print(bool accept = true)
    {
        // The dialog is shared with the backend so that its flags can still be read once printing
        // is over.
        auto dialog = std::make_shared<PdfPrintDialog>(m_pdf, accept);
        common::setPrintDialogBackend(dialog);
        admin::PrintAdminReport(m_frame.get());
        m_flags = dialog->flags;
        std::vector<std::string> pages;
        // A cancelled print leaves no file, and the result is then empty. An older PDF would be
        // read as if it were new, so a test that prints twice must remove it in between.
        if (!std::filesystem::exists(m_pdf))
            return pages;
        QProcess run;
        // The -layout option keeps the columns and blanks as they stand on the page, which the
        // checks on padded labels rely on, and "-" sends the text to standard output.
        run.start("pdftotext", {"-layout", QString::fromStdString(m_pdf), "-"});
        EXPECT_TRUE(run.waitForFinished(20000));
        const std::string text = run.readAllStandardOutput().toStdString();
        // Pages are split at form feeds. The test is <= so that the piece after a closing feed is
        // taken too: "a\fb\f" gives "a", "b" and "", and the last is dropped below.
        for (std::size_t at = 0; at <= text.size();) {
            const std::size_t feed = text.find('\f', at);
            pages.push_back(text.substr(at, feed == std::string::npos ? std::string::npos : feed - at));
            if (feed == std::string::npos)
                break;
            at = feed + 1;
        }
        // Drops one blank piece at the end, the one that follows the last form feed. Blank pages
        // further forward stay and count.
        if (!pages.empty() && pages.back().find_first_not_of(" \n") == std::string::npos)
            pages.pop_back();
        return pages;
    }
    static int count(const std::string& page, const std::string& what)
    {
        int n = 0;
        for (std::size_t at = page.find(what); at != std::string::npos; at = page.find(what, at + 1))
            ++n;
        return n;
    }

    std::string m_pdf;
    int32_t m_flags = 0;
};

TEST_F(AdminReport, FiveUsersPrintFourOnTheFirstPageAndOneOnTheSecond)
{
    std::string text = "[NetworkAdmin]\r\nNumofUsers=5\r\n";
    // User 3 gets no PrivatePath line, so that the default folder can be checked below.
    for (int i = 1; i <= 5; ++i)
        text += "[User" + std::to_string(i) + "]\r\nID=u0" + std::to_string(i) + "\r\nName=User number " +
            std::to_string(i) + "\r\n" + (i == 3 ? "" : "PrivatePath=/p/u" + std::to_string(i) + "/\r\n");
    users(text);
    const std::vector<std::string> pages = print();
    EXPECT_EQ(m_flags, 786693);
    ASSERT_EQ(pages.size(), 2u);
    const std::string& first = pages[0];
    EXPECT_NE(first.find(common::GetPhrase(5256)), std::string::npos);
    EXPECT_NE(first.find("DATE:"), std::string::npos);
    EXPECT_NE(first.find("TIME:"), std::string::npos);
    EXPECT_NE(first.find(common::GetPhrase(4270)), std::string::npos);
    // Every folder line: its label, blanks, ":" and the folder.
    const common::PathTable& paths = common::pathTable();
    // The colon in front and the line end behind pin the whole folder, so a shortened path or one
    // with text after it fails.
    for (const std::string& folder :
         {paths.RavoZererFolder, paths.SystemFolder, paths.SharedWebFolder, paths.OvalShapesFolder}) {
        EXPECT_NE(first.find(":" + folder + "\n"), std::string::npos) << folder << "\n" << first;
    }
    const std::string shared = common::GetPhrase(3592);
    // The label is filled up to 25 characters before the colon; a label of 10 would get 15 blanks.
    // A phrase longer than 25 would make the unsigned subtraction wrap, so this holds for shorter
    // labels only.
    EXPECT_NE(first.find(shared + std::string(25 - shared.size(), ' ') + ":" + paths.SharedWebFolder),
              std::string::npos);
    EXPECT_EQ(count(first, "User number"), 4);
    EXPECT_NE(first.find(":u04"), std::string::npos);
    // User 3 has no folder of its own and shows the private folder under the program folder.
    EXPECT_NE(first.find(":" + common::appFolder() + "private/"), std::string::npos) << "no PrivatePath";
    EXPECT_EQ(count(pages[1], "User number"), 1);
    EXPECT_NE(pages[1].find(":u05"), std::string::npos);
    // The date heading belongs to the first page and is not repeated.
    EXPECT_EQ(pages[1].find("DATE:"), std::string::npos);
}

TEST_F(AdminReport, NoUsersCountStillPrintsUserOneAndCancelPrintsNothing)
{
    // The count says 0, yet the report is expected to show the section User1. The file has no
    // PrivatePath either, which must not matter.
    users("[NetworkAdmin]\r\nNumofUsers=0\r\n[User1]\r\nID=abc\r\nName=Only\r\n");
    std::vector<std::string> pages = print();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find(":abc"), std::string::npos);
    EXPECT_NE(pages[0].find(":Only"), std::string::npos);

    // The old PDF goes first, or print would find it even if nothing new had been printed.
    std::filesystem::remove(m_pdf);
    std::filesystem::remove(common::usersFilePath());
    pages = print();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find(":NOR\n"), std::string::npos) << "the defaults of a missing users file";
    EXPECT_NE(pages[0].find(":NORQ Pack Default User"), std::string::npos);

    std::filesystem::remove(m_pdf);
    // With the PDF removed, an empty result proves that cancelling wrote no file.
    EXPECT_TRUE(print(false).empty());
    // The message box has been the same since SetUp, so this covers all three prints.
    EXPECT_TRUE(messages().empty());
}

} // namespace
