#pragma once
// The product dialog's tests start on one new product of an analysis whose
// vehicle (13600 x 2450 x 2700 mm) takes every product they type, in millimetres.

#include "plannerfixture.h"

#include "products/frmaddproduct.h"

#include "planner/inputmodel.h"
#include "planner/inputrecords.h"
#include "planner/productmodels.h"

#include <memory>

class ProductDialogTest : public PlannerTest {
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
    std::unique_ptr<products::frmAddProduct> open(int uMode = 1, int iMode = 1)
    {
        auto dialog =
            std::make_unique<products::frmAddProduct>(uMode, iMode, products::DialogCaller{&m_main, &m_database});
        dialog->show();
        return dialog;
    }
    bool m_main = false, m_database = false;
};
