// make-site-files SITE: writes the installation's data files that the planner's
// own writers make, into SITE/system:
// - CargoVane1.NPT, the input template: the example analysis
//   (SITE/examples/example.NLF) opened and saved as File, Save Input Data
//   Template saves it;
// - UsLoad.ZQP, the object file of the example analysis' pallet load ("PALLET
//   EUR": 1200 x 800 x 1400 mm, 450 kg, five layers of eight cases on the
//   site's European pallet), laid out as the object chooser lists a pallet load.
// Run by hand when what they hold changes; the tests open the written files.

#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/layeredproducts.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace common;

namespace {

// The example's pallet load: 1400 mm high on its 144 mm pallet, 450 kg of cases.
constexpr double kCartonLength = 300, kCartonWidth = 400, kCartonHeight = (1400.0 - 144.0) / 5;
constexpr int kLayers = 5, kAlong = 4, kAcross = 2;
constexpr double kCartonWeight = 450.0 / (kLayers * kAlong * kAcross);
constexpr int16_t kLayerLevel = 375;

GkHandle keyedBox(GkHandle load, const std::string& key, double length, double width, double height)
{
    const GkHandle outer = GkLoadNewBoxOuter(load);
    SetStringProp(outer, PropKey, key);
    SetDoubleProp(outer, PropLength, length);
    SetDoubleProp(outer, PropWidth, width);
    SetDoubleProp(outer, PropHeight, height);
    return outer;
}

// The pallet's part outers, "PalletInner" with the number of the board layer
// they first lie in (from the bottom) and a letter per part of that layer.
void keyPalletParts(GkHandle pallet)
{
    std::vector<GkHandle> keyed;
    int layer = 0;
    char letter = 'A';
    int32_t lastZ = -1;
    for (int32_t k = 0;; ++k) {
        const GkHandle inner = GkOuterGetInner(pallet, k);
        if (inner <= 0)
            return;
        const GkHandle part = GkInnerGetOuter(inner);
        if (std::find(keyed.begin(), keyed.end(), part) != keyed.end())
            continue;
        int32_t x = 0, y = 0, z = 0;
        GkInnerGetPos(inner, &x, &y, &z);
        if (z != lastZ) {
            ++layer;
            letter = 'A';
            lastZ = z;
        }
        SetStringProp(part, PropKey, "PalletInner" + std::to_string(layer) + letter++);
        keyed.push_back(part);
    }
}

bool writeTemplate(const fs::path& site)
{
    if (!planner::OpenInputData((site / "examples/example.NLF").string()))
        return false;
    planner::SaveInputData();
    std::error_code error;
    fs::copy_file(planner::WorkingFilePath(), site / "system/CargoVane1.NPT", fs::copy_options::overwrite_existing,
                  error);
    planner::CloseInputData();
    return !error;
}

bool writePalletLoad(const fs::path& site)
{
    const GkHandle file = GkNewFile();
    const GkHandle load = GkFileNewLoad(file);
    const GkHandle pallet = GkLoadNewPalletOuter(load, (site / "system/Uk.PA4").c_str(), 1.0);
    if (pallet <= 0)
        return false;
    // As the layered product's builder fits the pallet under its load.
    planner::FitPalletToFootprint(pallet, kAlong * kCartonLength, kAcross * kCartonWidth);
    SetStringProp(pallet, PropKey, "nqBuild1Pb");
    keyPalletParts(pallet);
    const double base = GetDoubleProp(pallet, PropHeight);

    const GkHandle carton = keyedBox(load, "nqBuild1SP1", kCartonLength, kCartonWidth, kCartonHeight);
    SetStringProp(carton, PropProductCode, "CS");
    SetStringProp(carton, PropProductName, "Case");
    SetDoubleProp(carton, PropWeight, kCartonWeight);

    // The build stands on the whole pallet; the layers lie centred on it.
    const double length = std::max(GetDoubleProp(pallet, PropLength), kAlong * kCartonLength);
    const double width = std::max(GetDoubleProp(pallet, PropWidth), kAcross * kCartonWidth);
    const double height = base + kLayers * kCartonHeight;
    const GkHandle build = keyedBox(load, "nqBuild1", length, width, height);
    SetStringProp(build, PropLinkFile, "UsLoad.ZQP");
    SetStringProp(build, PropProductName, "PALLET EUR");
    SetWordProp(build, PropUnits, 0);
    SetDoubleProp(build, PropNominalLength, length);
    SetDoubleProp(build, PropNominalWidth, width);
    SetDoubleProp(build, PropNominalHeight, height);
    SetDoubleProp(build, PropWeight, kLayers * kAlong * kAcross * kCartonWeight + GetDoubleProp(pallet, PropWeight));
    SetWordProp(build, PropProductsPerLayer, kAlong * kAcross);
    SetWordProp(build, PropItemCount, kLayers * kAlong * kAcross);
    GkOuterNewInner(build, 0, 0, 0, 0, pallet);
    for (int c = 1; c <= kLayers; ++c) {
        const GkHandle layer = keyedBox(load, "nqBuild1Layer" + std::to_string(c), kAlong * kCartonLength,
                                        kAcross * kCartonWidth, kCartonHeight);
        SetWordProp(layer, PropLevel, kLayerLevel);
        for (int x = 0; x < kAlong; ++x)
            for (int y = 0; y < kAcross; ++y)
                GkOuterNewInner(layer, static_cast<int32_t>(x * kCartonLength),
                                static_cast<int32_t>(y * kCartonWidth), 0, 0, carton);
        GkOuterNewInner(build, static_cast<int32_t>((length - kAlong * kCartonLength) / 2),
                        static_cast<int32_t>((width - kAcross * kCartonWidth) / 2),
                        static_cast<int32_t>(std::lround(base + (c - 1) * kCartonHeight)), 0, layer);
    }
    const GkStatus saved = GkFileSave(file, (site / "system/UsLoad.ZQP").c_str());
    GkDeleteFile(file);
    return saved == GK_OK;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make-site-files SITE\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const fs::path site = fs::absolute(argv[1]);
    const fs::path scratch = fs::temp_directory_path() / ("make-site-files-" + std::to_string(QCoreApplication::applicationPid()));
    fs::create_directories(scratch);
    auto& paths = pathTable();
    paths.TempFolder = scratch.string() + "/";
    paths.SystemFolder = (site / "system").string() + "/";
    // The example's vehicle file is made there if missing; it stays in the scratch.
    paths.RavoZererFolder = paths.TempFolder;
    paths.UserId = "abc";
    paths.StartMode = planner::kInputDataLoadType;
    const bool written = writeTemplate(site) && writePalletLoad(site);
    std::error_code error;
    fs::remove_all(scratch, error);
    if (!written) {
        std::cerr << "make-site-files: the files could not be written into " << site << "/system\n";
        return 1;
    }
    return 0;
}
