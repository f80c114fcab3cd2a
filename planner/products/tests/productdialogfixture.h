#pragma once
// The product dialog's tests start on one new product of an analysis whose
// vehicle (13600 x 2450 x 2700 mm) takes every product they type, in millimetres.

#include "plannerfixture.h"

#include "products/frmaddproduct.h"

#include "planner/inputmodel.h"
#include "planner/inputrecords.h"
#include "planner/productkeys.h"
#include "planner/productmodels.h"

#include <memory>
#include <string>

#include <scenecore/gk.h>

// A pallet-load object's build as the import leaves it.
struct ObjectBuild {
    int16_t units = 1; // 5040: not 0 for inches and pounds
    double length = 48, width = 40, height = 50, weight = 1000;
    int16_t perLayer = 0, items = 24, layers = 4, pieces = 0, loadType = 0;
    bool layerInners = true;
};

// A 300 mm box outer of the current load with that key.
GkHandle keyedBox(const std::string& key);
// What the import leaves for product 1: the product outer (kind 400) placing the
// build "nqBuild1", which places a layer (or a plain case) and the pallet part
// "nqBuild1PP1" with the image CRATE.DSH (the caller sets the image folder).
GkHandle addPalletLoadObject(const ObjectBuild& build);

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
    void TearDown() override
    {
        IwSetDSHDir(nullptr);
        PlannerTest::TearDown();
    }
    // The image folder below the scratch folder, holding CRATE.DSH.
    void provideCrateImage();
    std::unique_ptr<products::frmAddProduct> open(int uMode = 1, int iMode = 1)
    {
        auto dialog =
            std::make_unique<products::frmAddProduct>(uMode, iMode, products::DialogCaller{&m_main, &m_database});
        dialog->show();
        return dialog;
    }
    bool m_main = false, m_database = false;
};
