// The Custom Report submenu of the results window: built at set-up, the
// manager in item 0 refreshing the items, a template item running its report.
#include "openwindowtest.h"

#include "common/nqdialogs.h"
#include "common/pathtable.h"

#include "reports/frmtemplate.h"

#include <QAction>
#include <QDialog>

#include <gtest/gtest.h>

namespace {

class ResultsCustomReports : public viewertest::OpenWindowTest {
protected:
    void TearDown() override
    {
        OpenWindowTest::TearDown();
        common::setModalRunner(nullptr);
    }
    QAction* item(int i) const { return m_window->menuItem("mnuCustom", i); }
};

TEST_F(ResultsCustomReports, TheManagerItemRefreshesTheTemplatesAndAnItemRunsItsTemplate)
{
    ASSERT_NE(item(15), nullptr);
    EXPECT_TRUE(item(0)->isVisible());
    EXPECT_EQ(item(0)->text().toStdString(), "P656");
    EXPECT_TRUE(m_window->menuItem("mnuFile", 10)->isVisible());
    // The File menu names the submenu, whose first item is the manager.
    EXPECT_EQ(m_window->menuItem("mnuFile", 10)->text().toStdString(), "P2999");
    EXPECT_FALSE(item(1)->isVisible());
    common::pathTable().WordTemplatesFolder = root().string() + "/templates/";
    writeSettings("[Main-Viewer]\nCloseAlert=-1\nSaveAlert=-1\n[Template1]\nTemplateCount=1\nName=gone.docx\n");
    bool managerShown = false;
    common::setModalRunner([&](QDialog& dialog) {
        managerShown = dynamic_cast<reports::frmTemplate*>(&dialog) != nullptr;
        dialog.reject();
    });

    item(0)->trigger();

    EXPECT_TRUE(managerShown);
    ASSERT_TRUE(item(1)->isVisible());
    EXPECT_EQ(item(1)->text().toStdString(), "GONE.DOCX");

    item(1)->trigger();

    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].prompt, "(GONE.DOCX) P649");
    EXPECT_FALSE(item(1)->isVisible());
    EXPECT_TRUE(m_window->isEnabled());
}

} // namespace
