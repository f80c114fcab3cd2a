/*
 * Drives the results window through its menu items and tool buttons and checks what the commands
 * set going: a stepper, a preview, an exported file or a changed kernel property. Modal dialogs,
 * report previews and mail windows go to runners that a test installs, so nothing waits for a
 * user, and messages are counted in the scripted box. After a command the tests look for the
 * window being enabled again and for pending() no longer naming the item. The fixture adds only a
 * tear-down that closes leftover steppers.
 */
#include "openwindowtest.h"

#include "results/frmmvg.h"

#include "results/seqstop.h"
#include "results/storedsolution.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"

#include "reports_testkit/reportstest.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/nqdialogs.h"
#include "common/filedialog.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "reports/frmorderrep.h"
#include "reports/rptform.h"

#include <platform/mailcompose.h>
#include <platform/reportpreview.h>
#include <testsupport/scopedenvironment.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

using namespace results;

class ResultsHandovers : public viewertest::OpenWindowTest {
protected:
    void TearDown() override
    {
        // A stepper is a top-level widget of its own and would outlive a test that stopped at a
        // failed ASSERT. It is closed before the base tear-down because closing it hands control
        // back to the results window.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<frmSeqStop*>(w) != nullptr)
                w->close();
        OpenWindowTest::TearDown();
    }
};

TEST_F(ResultsHandovers, LoadingSequenceOpensTheStepperOnPictureTwoAndClosingHandsBack)
{
    // Two entries, each ended by "@", make the two stops expected below.
    common::SetStringProp(FindDiagramOuter(common::ContainerDiagramId(1)), 3274, "1@3@");
    m_window->menuItem("mnuView", 16)->trigger();
    frmSeqStop* stepper = nullptr;
    // Triggering returns nothing, so the stepper is looked up among the application's top-level
    // widgets; null means that none opened.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = dynamic_cast<frmSeqStop*>(w))
            stepper = s;
    ASSERT_NE(stepper, nullptr);
    EXPECT_EQ(stepper->stopCount(), 2);
    EXPECT_FALSE(m_window->isEnabled());
    // Style 1 is set in the stepper alone; the check marks below show that closing carried it back
    // to the window.
    stepper->setReportStyle(1);
    stepper->close();
    QApplication::processEvents();
    EXPECT_TRUE(m_window->isEnabled());
    EXPECT_TRUE(m_window->menuItem("mnuRPTStyle", 1)->isChecked());
    EXPECT_FALSE(m_window->menuItem("mnuRPTStyle", 2)->isChecked());
    EXPECT_FALSE(pending("mnuView(16)"));
}

TEST_F(ResultsHandovers, EditorAndImageCommandsReachTheirRoutes)
{
    // No load editor installed: told, and the window comes back as it was.
    m_window->toolButton(17)->trigger();
    EXPECT_EQ(m_box->shown().size(), 1u);
    EXPECT_TRUE(m_window->isEnabled());
    m_window->menuItem("mnuEdit", 4)->trigger();
    EXPECT_EQ(m_box->shown().size(), 2u);
    EXPECT_FALSE(pending("mnuEdit(4)"));

    // The handle comes from the current picture, the one the image command works on. Starting from
    // 4 makes the later 0 a result of the command.
    const GkHandle package = FindDiagramOuter(diagramTable().cell(m_window->currentPicture(), DiagramTable::DiagramId));
    common::SetWordProp(package, 2382, 4);
    m_window->menuItem("mnuImage", 3)->trigger();
    EXPECT_EQ(common::GetWordProp(package, 2382), 0);
    EXPECT_FALSE(pending("mnuImage(3)"));
}

TEST_F(ResultsHandovers, ReportCommandsReachTheReportCode)
{
    int previews = 0, withExportAndAnnotation = 0;
    // Modal dialogs come here instead of waiting for input. The sum grows by one only if both
    // buttons are enabled, so two previews must end in 2 and 2.
    common::setModalRunner([&](QDialog& dialog) {
        ++previews;
        // Opened from the results window, the preview offers its page export and annotations.
        if (auto* form = dynamic_cast<reports::RptForm*>(&dialog))
            withExportAndAnnotation += form->CmdReport1(0)->isEnabled() && form->CmdAnno()->isEnabled();
        dialog.reject();
    });
    int newStylePreviews = 0;
    platform::report::setPreviewRunner([&](platform::report::PreviewDialog&) { ++newStylePreviews; });
    // The style picks the preview: with 2 both commands open a modal dialog, with 1 the order
    // preview goes to the platform's runner. So previews stays at 2 after the third command while
    // newStylePreviews becomes 1.
    viewerState().ReportStyle = 2;
    m_window->menuItem("mnuPrevwOrder", 1)->trigger();
    m_window->toolButton(4)->trigger();
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(withExportAndAnnotation, 2);
    EXPECT_EQ(reports::PreviewCaption(), common::GetPhrase(1740));
    viewerState().ReportStyle = 1;
    m_window->menuItem("mnuPrevwOrder", 1)->trigger();
    EXPECT_EQ(newStylePreviews, 1);
    EXPECT_EQ(previews, 2);
    // Both runners hold references to this test's locals and must be taken out before those go out
    // of scope.
    common::setModalRunner({});
    platform::report::setPreviewRunner({});
    // The file dialogs are scripted to cancel: nothing is written, nothing is asked.
    m_window->menuItem("mnuSinfo", 1)->trigger();
    m_window->menuItem("mnuSinfo", 2)->trigger();
    EXPECT_TRUE(m_box->shown().empty());
    for (const char* menu : {"mnuPrevwOrder", "mnuSinfo"})
        EXPECT_FALSE(pending(std::string(menu) + "(1)")) << menu;
    EXPECT_TRUE(m_window->isEnabled());
}

TEST_F(ResultsHandovers, TheOrderReportsContainerSwitchShowsTheContainerInItsPicture)
{
    m_window->pictureClick(1); // the product's picture is the current one
    const int32_t product = diagramTable().cell(1, DiagramTable::DiagramId);

    // Container 2 goes to picture 2, which becomes the current one; picture 1 must keep the
    // product.
    ASSERT_TRUE(reports::SwitchToContainer(2));

    EXPECT_EQ(m_window->currentPicture(), 2);
    EXPECT_EQ(diagramTable().cell(2, DiagramTable::DiagramId), common::ContainerDiagramId(2));
    EXPECT_EQ(diagramTable().cell(1, DiagramTable::DiagramId), product);
}

TEST_F(ResultsHandovers, TheDiagramExportOffersOnlyItemsThatRun)
{
    EXPECT_TRUE(m_window->menuItem("mnuExport2", 2)->isVisible()); // the diagram with its text
    EXPECT_FALSE(m_window->menuItem("mnuExport2", 3)->isVisible()); // each diagram with its text
    EXPECT_TRUE(m_window->menuItem("mnuExport2", 4)->isVisible()); // the web page
}

TEST_F(ResultsHandovers, WithoutAMailClientTheMailItemsAreOff)
{
    EXPECT_FALSE(m_window->menuItem("mnuemail", 1)->isEnabled());
    EXPECT_FALSE(m_window->menuItem("mnuemail", 2)->isEnabled());
    // This test triggers nothing: the disabled items and the log are already there once the window
    // is open.
    EXPECT_TRUE(std::filesystem::exists(systemFolder() + "DMail.log"));
}

TEST_F(ResultsHandovers, PictureWebPageAndMailItemsReachTheirExports)
{
    // The scripted answer names the target, so the export has to write exactly this file.
    common::FileDialogAnswer a;
    a.fileName = root().string() + "/diagram.jpg";
    m_fileDialog->answer(a);
    m_window->menuItem("mnuExport5", 8)->trigger();
    EXPECT_TRUE(std::filesystem::exists(root() / "diagram.jpg"));
    EXPECT_TRUE(m_window->isEnabled());

    // Cancelled dialogs and mails: nothing written, nothing left pending.
    platform::mail::setComposeRunner([](platform::mail::MailComposeDialog& d) { d.reject(); });
    m_window->menuItem("mnuExport7", 2)->trigger();
    m_window->menuItem("mnuExport2", 4)->trigger();
    m_window->menuItem("mnuExport3", 3)->trigger();
    m_window->menuItem("mnuAttach", 1)->trigger();
    m_window->menuItem("mnuAttach", 2)->trigger();
    m_window->toolButton(20)->trigger();
    platform::mail::setComposeRunner({});
    m_window->menuItem("mnuPDF", 1)->trigger();
    m_window->menuItem("mnuPDF", 2)->trigger();
    m_window->toolButton(19)->trigger();
    for (const char* item : {"mnuExport5(8)", "mnuExport7(2)", "mnuExport2(4)", "mnuExport3(3)", "mnuAttach(1)",
                             "mnuAttach(2)", "mnuPDF(1)", "mnuPDF(2)"}) {
        SCOPED_TRACE(item);
        EXPECT_FALSE(pending(item));
    }
    EXPECT_FALSE(std::filesystem::exists(root() / "zqOrder.pdf"));
}

} // namespace
