#include "products/frmaddproduct.h"

#include "plannerfixture.h"

#include "planner/inputrecords.h"
#include "planner/productmodels.h"

#include "platform/screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace products;
using loadrecords::ProductRecord;

class AddProductDialogTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        planner::SetProgramUnits(0);
        auto& v = loadrecords::loadRecords().vehicle;
        v.setValue(0, 13600);
        v.setValue(1, 2450);
        v.setValue(9, 2700);
        setProductCount(1);
        planner::InitNewProduct();
    }
    std::unique_ptr<frmAddProduct> open(int uMode = 1, int iMode = 1)
    {
        auto dialog = std::make_unique<frmAddProduct>(uMode, iMode, DialogCaller{&m_main, &m_database});
        dialog->show();
        return dialog;
    }
    static void typeSizes(frmAddProduct& d, const char* l, const char* w, const char* h, const char* kg)
    {
        d.txtcProdDim[0]->setText(l);
        d.txtcProdDim[1]->setText(w);
        d.txtcProdDim[2]->setText(h);
        d.txtcProdDim[3]->setText(kg);
    }
    bool m_main = false, m_database = false;
};

TEST_F(AddProductDialogTest, OkStoresTheTypedProduct)
{
    auto dialog = open();
    dialog->cbogProdName->setEditText("Crate");
    typeSizes(*dialog, "1000", "500", "400", "10");

    dialog->cmdOK->click();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(m_main);
    EXPECT_EQ(planner::recordText(planner::productRecord(0), ProductRecord::kName, 12), "Crate");
    EXPECT_FLOAT_EQ(planner::MetricSize(planner::productRecord(0)).Length, 1000);
}

TEST_F(AddProductDialogTest, RefusedProductKeepsTheDialogOpenWithTheFocusOnTheField)
{
    auto dialog = open();

    dialog->cmdOK->click();

    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(messages().empty());
    EXPECT_EQ(dialog->focusWidget(), dialog->txtcProdDim[0]);
}

TEST_F(AddProductDialogTest, StepButtonsFollowThePositionAndHideForTheDatabase)
{
    auto dialog = open();
    EXPECT_FALSE(dialog->cmdPrev->isEnabled());
    EXPECT_FALSE(dialog->cmdNext->isEnabled());
    typeSizes(*dialog, "100", "100", "100", "1");

    dialog->cmdAddProduct->click();

    EXPECT_EQ(planner::ProductCount(), 2);
    EXPECT_TRUE(dialog->cmdPrev->isEnabled());
    auto database = open(1, 2);
    EXPECT_FALSE(database->cmdPrev->isVisible());
    EXPECT_FALSE(database->cmdNext->isVisible());
    EXPECT_FALSE(database->cmdAddProduct->isVisible());
}

TEST_F(AddProductDialogTest, ThirteenthNameCharacterBeeps)
{
    auto dialog = open();
    QLineEdit* name = dialog->cbogProdName->lineEdit();
    name->setFocus();

    for (char c : std::string("ABCDEFGHIJKLM")) {
        QKeyEvent press(QEvent::KeyPress, c, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(name, &press);
    }

    EXPECT_EQ(name->text(), "ABCDEFGHIJKL");
}

TEST_F(AddProductDialogTest, CylinderHidesTheLengthAndCaptionsTheDiameter)
{
    auto dialog = open();
    typeSizes(*dialog, "600", "600", "900", "50");

    dialog->cbogProdType->setCurrentIndex(kCylinderType);

    EXPECT_FALSE(dialog->txtcProdDim[0]->isVisible());
    EXPECT_TRUE(dialog->chkOrient[4]->isVisible());
    EXPECT_FALSE(dialog->chkOrient[0]->isVisible());
    EXPECT_FALSE(dialog->picProduct->pixmap().isNull());
    platform::ui::saveScreenshot(*dialog, "frmAddProduct-cylinder");
}

TEST_F(AddProductDialogTest, ScreenshotsOfTheTypes)
{
    for (int type : {0, 3, 5}) {
        auto dialog = open();
        typeSizes(*dialog, "1200", "800", "1000", "300");
        dialog->cbogProdType->setCurrentIndex(type);
        platform::ui::saveScreenshot(*dialog, "frmAddProduct-type" + std::to_string(type));
        dialog->CmdCancel->click();
    }
    SUCCEED();
}
