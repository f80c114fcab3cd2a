/*
 * Writes the image files and builds the kernel outers that the pallet-load tests start from.
 * addPalletLoadObject makes each outer through keyedBox and then links them by placement: layer
 * and pallet part into the build, and the build into the product outer. Tests find the outers
 * again by key, so an object has to be deleted before another with the same keys is added.
 */
#include "productdialogfixture.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <filesystem>
#include <fstream>

using namespace common;

void ProductDialogTest::provideCrateImage()
{
    const std::string images = root().string() + "/images/";
    std::filesystem::create_directories(images);
    // The picture holds plain text, enough for a file that must exist but not for one that is
    // decoded. Each temporary stream closes at the end of its statement, so both files are
    // complete before the folder is set.
    std::ofstream(images + "crate.png") << "picture";
    std::ofstream(images + "CRATE.DSH") << "[DSH]\r\nVersion=1\r\nFaceA=crate.png\r\n";
    IwSetDSHDir(images.c_str());
}

GkHandle keyedBox(const std::string& key)
{
    const GkHandle outer = GkLoadNewBoxOuter(currentLoad());
    SetStringProp(outer, PropKey, key);
    for (uint16_t id : {PropLength, PropWidth, PropHeight})
        SetDoubleProp(outer, id, 300);
    return outer;
}

GkHandle addPalletLoadObject(const ObjectBuild& b)
{
    const GkHandle outer = keyedBox(planner::ProductKey(1));
    SetWordProp(outer, PropProductType, 400);
    // The blanks at both ends and the length are deliberate input for the trimming and cutting of
    // the description.
    SetStringProp(outer, PropProductDescription, "  Mixed pallet of forty-eight cases, wrapped  ");
    const GkHandle build = keyedBox("nqBuild1");
    SetStringProp(build, PropLinkFile, "PALLETLOAD48.ZQP");
    SetWordProp(build, PropUnits, b.units);
    SetDoubleProp(build, PropNominalLength, b.length);
    SetDoubleProp(build, PropNominalWidth, b.width);
    SetDoubleProp(build, PropNominalHeight, b.height);
    SetDoubleProp(build, PropWeight, b.weight);
    SetWordProp(build, PropProductsPerLayer, b.perLayer);
    SetWordProp(build, PropItemCount, b.items);
    SetWordProp(build, common::PropLayersPerUnitLoad, b.layers);
    SetWordProp(build, PropPrimaryPacksPerUnitLoad, b.pieces);
    SetWordProp(build, PropLoadType, b.loadType);
    const GkHandle layer = keyedBox("nqBuild1L1");
    SetWordProp(layer, PropLevel, b.layerInners ? 375 : 300);
    GkOuterNewInner(build, 0, 0, 0, 0, layer);
    const GkHandle part = keyedBox("nqBuild1PP1");
    // Needs the image folder to be set already; otherwise CRATE.DSH cannot be found and this check
    // fails.
    EXPECT_EQ(GkOuterSetImageWrap(part, "CRATE.DSH", 2), GK_OK);
    SetWordProp(part, PropFaceStyle, 4);
    GkOuterNewInner(build, 0, 0, 300, 0, part);
    GkOuterNewInner(outer, 0, 0, 0, 0, build);
    return outer;
}
