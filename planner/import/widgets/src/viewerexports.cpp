// The load-file viewer's exports to object files: the pallet load shown, or the
// pallet load of every included order line, saved as one-product object files in
// the pallet-loads folder.

#include "palletimport/frmviewloadfile.h"

#include "palletimport/filechoice.h"
#include "palletimport/loadfileviewerimport.h"
#include "palletimport/objectfileproduct.h"
#include "palletimport/packdatabaseexport.h"
#include "palletimport/viewerexportcodes.h"

#include "planner/inputdatafile.h"
#include "planner/palletimport.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include "productdb/location.h"

#include "common/waitcursor.h"

#include "platform/files.h"
#include "platform/text.h"

#include <QApplication>

#include <filesystem>

namespace palletimport {
namespace {

constexpr uint16_t kLoadDescription = 5101;
constexpr int kTitle = 412, kNameTaken = 3549, kSaved = 3550, kNotSaved = 4302;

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

// The slot's load with its description and link file, saved as the temporary
// object file and copied under the chosen name; false after a message naming the
// file when either save failed.
bool saveObjectFile(const std::string& description)
{
    const auto& source = planner::ImportSource();
    if (const GkHandle b = build()) {
        common::SetStringProp(b, kLoadDescription, description);
        common::SetStringProp(b, common::PropLinkFile, platform::text::trim(source.ObjectFileName));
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
    if (!freeObjectFile(&viewer)) {
        viewer.setExported();
        return;
    }
    if (!saveObjectFile(viewer.descriptionText()))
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
        if (!saveObjectFile(description))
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
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const common::WaitCursor busy;
        if (StorePacksInProductDatabase(productdb::CurrentProductDatabasePath()) > 0)
            viewer.setExported();
    }
    viewer.setEnabled(true);
}

} // namespace

void InstallViewerFileExports()
{
    viewerExports().toFile[0] = ExportToPD;
    viewerExports().toFile[1] = ExportToProductDatabase;
    viewerExports().toFile[2] = ExportOrderToPD;
}

} // namespace palletimport
