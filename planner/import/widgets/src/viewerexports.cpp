// The load-file viewer's exports: the pallet load shown, or the pallet load of
// every included order line, saved as one-product object files in the
// pallet-loads folder, and added to the analysis as new products; the secondary
// packs shown added to a product database or to the analysis.

#include "palletimport/frmviewloadfile.h"

#include "palletimport/analysisexport.h"
#include "palletimport/filechoice.h"
#include "palletimport/loadfileviewerimport.h"
#include "palletimport/loadfileviewerrows.h"
#include "palletimport/objectfileproduct.h"
#include "palletimport/packdatabaseexport.h"
#include "palletimport/viewerexportcodes.h"

#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/palletimport.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include "productdb/analysisproducts.h"
#include "productdb/location.h"

#include "common/waitcursor.h"

#include "platform/files.h"
#include "platform/text.h"

#include <QApplication>

#include <filesystem>

namespace palletimport {
namespace {

constexpr int kTitle = 412, kNameTaken = 3549, kSaved = 3550, kNotSaved = 4302;

void yieldToEvents()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

GkHandle build()
{
    const GkHandle outer =
        GkLoadFindOuterByString(planner::importFileHandles().CurrentLoad, "nqBuild1", common::PropKey);
    return outer > 0 ? outer : 0;
}

void tell(int phrase)
{
    common::BeepMsgBox(common::GetPhrase(phrase), common::MB_OK, common::MB_ICONINFORMATION,
                       common::GetPhrase(kTitle));
}

// The object file named after the import file: its name with "ZQP" for its last
// three characters, in the pallet-loads folder.
void nameAfterImportFile()
{
    auto& source = planner::ImportSource();
    const std::string& name = source.Name;
    source.ObjectFileName = name.substr(0, name.size() >= 3 ? name.size() - 3 : 0) + "ZQP";
    source.ObjectFilePath = common::pathTable().PalletLoadsFolder + source.ObjectFileName;
}

// A name no file has yet: the one given, or one the user chooses after being told;
// false when the user gave up.
bool freeObjectFile(QWidget* parent)
{
    std::error_code ec;
    if (!std::filesystem::exists(planner::ImportSource().ObjectFilePath, ec))
        return true;
    tell(kNameTaken);
    return ChooseObjectFileToSave(parent);
}

// The slot's load with its description and link file (the object-file name, with
// or without its extension), saved as the temporary
// object file and copied under the chosen name; false after a message naming the
// file when either save failed.
bool saveObjectFile(const std::string& description, const std::string& linkFile)
{
    const auto& source = planner::ImportSource();
    if (const GkHandle b = build()) {
        common::SetStringProp(b, common::PropLoadDescription, description);
        common::SetStringProp(b, common::PropLinkFile, linkFile);
    }
    const std::string temp = TempObjectFilePath();
    std::string error;
    if (GkFileSave(planner::importFileHandles().KernelFile, temp.c_str()) != 0)
        error = temp;
    else if (!platform::files::copyAtomic(temp, source.ObjectFilePath, &error))
        error = source.ObjectFilePath + "\r\n" + error;
    if (error.empty())
        return true;
    common::BeepMsgBox(common::GetPhrase(kNotSaved) + "\r\n" + error, common::MB_OK, common::MB_ICONCRITICAL,
                       common::GetPhrase(kTitle));
    return false;
}

void ExportToPD(frmViewLoadFile& viewer)
{
    nameAfterImportFile();
    // A cancelled choice of another name saved nothing: closing still asks.
    if (!freeObjectFile(&viewer))
        return;
    if (!saveObjectFile(viewer.descriptionText(), platform::text::trim(planner::ImportSource().ObjectFileName)))
        return;
    tell(kSaved);
    viewer.setExported();
}

void ExportOrderToPD(frmViewLoadFile& viewer)
{
    OrderLineStepper& lines = viewer.stepper();
    const std::string description = viewer.descriptionText();
    std::string first;
    bool exported = false;
    for (int line = 1; line <= lines.count(); ++line) {
        if (!lines.included(line))
            continue;
        GkHandle unitLoad = 0;
        int count = lines.count();
        if (!ImportOrderFulfillmentPalletLoad(unitLoad, line, count))
            continue;
        ReloadCleanPalletLoadFile();
        auto& source = planner::ImportSource();
        if (first.empty()) {
            nameAfterImportFile();
        } else {
            source.ObjectFileName = getDuplicateNamePL(first, common::pathTable().PalletLoadsFolder);
            source.ObjectFilePath = common::pathTable().PalletLoadsFolder + source.ObjectFileName;
        }
        if (!freeObjectFile(&viewer))
            break;
        if (!saveObjectFile(description, platform::text::trim(source.ObjectFileName)))
            break;
        if (first.empty())
            first = source.ObjectFileName;
        exported = true;
        viewer.setExported();
    }
    // The slot holds the line shown again, so that what is exported next is what is seen.
    GkHandle unitLoad = 0;
    int count = lines.count();
    if (ImportOrderFulfillmentPalletLoad(unitLoad, lines.current(), count))
        ReloadCleanPalletLoadFile();
    if (exported)
        tell(kSaved);
}

// The pack(s) shown added to a product database the user chooses; the window is
// disabled while the choice and the rows are made.
void ExportToProductDatabase(frmViewLoadFile& viewer)
{
    viewer.setEnabled(false);
    if (productdb::ChooseProductDatabase(&viewer)) {
        yieldToEvents();
        const common::WaitCursor busy;
        if (StorePacksInProductDatabase(productdb::CurrentProductDatabasePath()) > 0)
            viewer.setExported();
    }
    viewer.setEnabled(true);
}

// ---- exports to the analysis ----

// The object-file name without its extension (the link file and product name of
// the exports to the analysis).
std::string withoutExtension(const std::string& name)
{
    return platform::text::trim(name.size() > 4 ? name.substr(0, name.size() - 4) : std::string());
}

void useObjectFileName(const std::string& name)
{
    auto& source = planner::ImportSource();
    source.ObjectFileName = name;
    source.ObjectFilePath = common::pathTable().PalletLoadsFolder + name;
}

void tellAnalysis(int phrase, int title)
{
    common::BeepMsgBox(common::GetPhrase(phrase), common::MB_OK, common::MB_ICONINFORMATION,
                       common::GetPhrase(title));
}

// The slot's pallet load saved under a free name and added to the analysis as a
// new product; shortName cuts a long taken name to 8 characters before the free
// name is formed. False, with the room given back, when the object file could not
// be written; otherwise what GetPalletData answered.
struct AddedPallet {
    bool added = false;
    bool palletData = false;
};
AddedPallet addPalletLoad(frmViewLoadFile& viewer, bool shortName, bool tell)
{
    nameAfterImportFile();
    const int before = planner::ProductCount();
    const int16_t beforeIndex = planner::CurrentProductIndex();
    MakeRoomForProduct();
    std::error_code ec;
    if (std::filesystem::exists(planner::ImportSource().ObjectFilePath, ec)) {
        std::string name = planner::ImportSource().ObjectFileName;
        if (shortName && name.size() > 11)
            name = name.substr(0, 8) + ".ZQP";
        useObjectFileName(getDuplicateNamePL(name, common::pathTable().PalletLoadsFolder));
    }
    const std::string link = withoutExtension(planner::ImportSource().ObjectFileName);
    yieldToEvents();
    if (!saveObjectFile(viewer.descriptionText(), link)) {
        planner::SetProductCount(before);
        planner::CurrentProductIndex() = beforeIndex;
        return {};
    }
    AddObjectFileProduct(common::pathTable().PalletLoadsFolder + link);
    return {true, GetPalletData(tell)};
}

void ExportPalletLoadToAnalysis(frmViewLoadFile& viewer)
{
    if (AtProductLimitSays())
        return;
    if (!addPalletLoad(viewer, false, true).added)
        return;
    viewer.setAnalysisChanged();
    viewer.setExported();
}

void ExportSecondaryPackToAnalysis(frmViewLoadFile& viewer)
{
    if (AtProductLimitSays())
        return;
    const std::vector<int> packs = SlotPackNumbers();
    bool limited = false;
    for (std::size_t k = 0; k < packs.size(); ++k) {
        const int before = planner::ProductCount();
        const int16_t beforeIndex = planner::CurrentProductIndex();
        MakeRoomForProduct();
        // A pack the slot does not hold leaves no empty product behind.
        if (!AddSecondaryPackProduct(packs[k])) {
            planner::SetProductCount(before);
            planner::CurrentProductIndex() = beforeIndex;
            continue;
        }
        GetSecondaryPackData();
        if (k + 1 < packs.size() && planner::ProductCount() >= planner::kMaxProducts) {
            limited = true;
            break;
        }
    }
    if (limited)
        tellAnalysis(1990, 2644);
    else
        tellAnalysis(5590, 5588);
    viewer.setAnalysisChanged();
    viewer.setExported();
}

void ExportToAnalysisOrderFulfillment(frmViewLoadFile& viewer)
{
    OrderLineStepper& lines = viewer.stepper();
    bool any = false;
    for (int line = 1; line <= lines.count(); ++line)
        any = any || lines.included(line);
    if (!any) {
        tellAnalysis(6480, 2644);
        return;
    }
    if (!planner::NoProductsEntered() &&
        common::BeepMsgBox(common::GetPhrase(6481), common::MB_YESNO, common::MB_ICONINFORMATION,
                           common::GetPhrase(2644)) == common::IDYES)
        productdb::ClearAllProducts();
    if (AtProductLimitSays())
        return;
    bool allPalletData = true, addedAny = false;
    for (int line = 1; line <= lines.count(); ++line) {
        if (!lines.included(line))
            continue;
        if (AtProductLimitSays())
            break;
        GkHandle unitLoad = 0;
        int count = lines.count();
        if (!ImportOrderFulfillmentPalletLoad(unitLoad, line, count))
            continue;
        ReloadCleanPalletLoadFile();
        const AddedPallet added = addPalletLoad(viewer, true, false);
        if (!added.added)
            break;
        allPalletData = allPalletData && added.palletData;
        addedAny = true;
        planner::productRecord(planner::CurrentProductIndex()).setInteger(loadrecords::ProductRecord::kQuantity, 1);
        viewer.setAnalysisChanged();
    }
    if (addedAny && allPalletData)
        tellAnalysis(6483, 6482);
    viewer.setAnalysisChanged();
    viewer.setExported();
}

} // namespace

void InstallViewerFileExports()
{
    viewerExports().toFile[0] = ExportToPD;
    viewerExports().toFile[1] = ExportToProductDatabase;
    viewerExports().toAnalysis[0] = ExportPalletLoadToAnalysis;
    viewerExports().toAnalysis[1] = ExportSecondaryPackToAnalysis;
    viewerExports().toAnalysis[2] = ExportToAnalysisOrderFulfillment;
    viewerExports().toFile[2] = ExportOrderToPD;
}

} // namespace palletimport
