/*
 * Tests the print dialogs through a scripted backend that returns a fixed answer and keeps each
 * request. A call turns the global page range, help file and flags into a request, and the
 * accepted answer flows back into the page range. Both dialog functions return 0 when accepted and
 * -1 when cancelled.
 */
#include "common/printer.h"

#include "common/globalsreset.h"
#include "common/pathtable.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPrinter>

namespace {

// Answers the dialog as a user would, and records what it was asked to show.
class ScriptedPrintDialog : public common::PrintDialogBackend {
public:
    explicit ScriptedPrintDialog(common::PrintDialogAnswer answer) : m_answer(answer) {}
    common::PrintDialogAnswer show(QWidget*, QPrinter&, const common::PrintDialogRequest& request) override
    {
        requests.push_back(request);
        return m_answer;
    }
    std::vector<common::PrintDialogRequest> requests;

private:
    common::PrintDialogAnswer m_answer;
};

class Printer : public ::testing::Test {
protected:
    void SetUp() override { common::resetGlobalsForTests(); }
    // The backend is global, so it is removed before the next test can meet this one's script.
    void TearDown() override { common::setPrintDialogBackend(nullptr); }

    std::shared_ptr<ScriptedPrintDialog> install(common::PrintDialogAnswer answer)
    {
        // Ownership is shared with the library, so the test can still read the recorded requests
        // after the dialog has run.
        auto dialog = std::make_shared<ScriptedPrintDialog>(answer);
        common::setPrintDialogBackend(dialog);
        return dialog;
    }
};

TEST_F(Printer, ThePrinterStartsOnThePaperOfTheUsersLocale)
{
    struct Row {
        const char* locale;
        QPageSize::PageSizeId paper;
    };
    for (const Row& row : {Row{"en_US", QPageSize::Letter}, Row{"en_GB", QPageSize::A4}, Row{"de_DE", QPageSize::A4}}) {
        SCOPED_TRACE(row.locale);
        EXPECT_EQ(common::PageSizeForLocale(QLocale(QString::fromLatin1(row.locale))), row.paper);
    }
    EXPECT_EQ(common::currentPrinter().pageLayout().pageSize().id(), common::PageSizeForLocale(QLocale::system()));
}

TEST_F(Printer, PageRangeIsOfferedAndStoredBack)
{
    // The answer differs from the offered range 1 to 5, so finding 2 and 3 afterwards proves that
    // it was stored.
    auto dialog = install({true, 2, 3});
    common::printPageRange() = {1, 5};

    EXPECT_EQ(common::ShowPrintDlg(nullptr, 0), 0);

    ASSERT_EQ(dialog->requests.size(), 1u);
    EXPECT_TRUE(dialog->requests[0].pageRange);
    EXPECT_EQ(dialog->requests[0].minPage, 1);
    EXPECT_EQ(dialog->requests[0].maxPage, 5);
    EXPECT_EQ(common::printPageRange().FromPage, 2);
    EXPECT_EQ(common::printPageRange().ToPage, 3);
}

TEST_F(Printer, AcceptedDialogLetsPendingEventsRun)
{
    install({true, 1, 1});
    bool ran = false;
    // A queued call waits for event processing. The test runs no event loop of its own, so the
    // lambda can only run if ShowPrintDlg processes pending events before it returns.
    QMetaObject::invokeMethod(
        qApp, [&ran] { ran = true; }, Qt::QueuedConnection);

    EXPECT_EQ(common::ShowPrintDlg(nullptr, 0), 0);

    EXPECT_TRUE(ran);
}

TEST_F(Printer, CancelIsMinusOneAndKeepsRange)
{
    install({false, 0, 0});
    common::printPageRange() = {1, 5};

    EXPECT_EQ(common::ShowPrintDlg(nullptr, 0), -1);
    EXPECT_EQ(common::ShowPrinterDialog(nullptr, 1), -1);

    // The cancelled answer carries page 0, which must not replace the stored 1.
    EXPECT_EQ(common::printPageRange().FromPage, 1);
}

TEST_F(Printer, NoRangeAndSetupKind)
{
    auto dialog = install({true, 0, 0});

    EXPECT_EQ(common::ShowPrintDlg(nullptr, 0), 0);
    EXPECT_EQ(common::ShowPrinterDialog(nullptr, 1), 0);
    EXPECT_EQ(common::ShowPrinterDialog(nullptr, 2), 0);

    ASSERT_EQ(dialog->requests.size(), 3u);
    EXPECT_FALSE(dialog->requests[0].pageRange);
    // No range was offered, so the accepted answer's page 0 is not stored and FromPage stays -1.
    EXPECT_EQ(common::printPageRange().FromPage, -1);
    // Kind 1 asks for page setup, while kind 2 asks for the print dialog without a page range.
    EXPECT_TRUE(dialog->requests[1].pageSetup);
    EXPECT_FALSE(dialog->requests[2].pageSetup);
    EXPECT_FALSE(dialog->requests[2].pageRange);
}

TEST_F(Printer, PrinterDialogAsksForHelpAndCallersFlagsReachThePrintDialog)
{
    auto dialog = install({true, 0, 0});
    common::programHelpFile() = "zq3.chm";

    common::ShowPrinterDialog(nullptr, 1);
    common::ShowPrinterDialog(nullptr, 2);
    common::ShowPrintDlg(nullptr, common::PD_NOSELECTION | common::PD_COLLATE);

    ASSERT_EQ(dialog->requests.size(), 3u);
    EXPECT_EQ(dialog->requests[0].flags, common::PD_PRINTSETUP);
    EXPECT_EQ(dialog->requests[1].flags, 0x4000c);
    // Both kinds of ShowPrinterDialog pass on the help file set above.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(dialog->requests[i].helpCommand, 3);
        EXPECT_EQ(dialog->requests[i].helpFile, "zq3.chm");
    }
    EXPECT_EQ(dialog->requests[2].flags, common::PD_NOSELECTION | common::PD_COLLATE);
    // ShowPrintDlg asks for no help even though a help file is set, and it hands the caller's
    // flags on unchanged.
    EXPECT_EQ(dialog->requests[2].helpCommand, 0);
}

} // namespace
