/*
 * Lists object files by opening each candidate in the shared import slot and testing it there,
 * then previews the selected one from a temporary copy. The constructor builds the controls,
 * arranges them for the mode and fills the list, which selects the first row and draws it. Checks
 * and previews all write to the same slot and import source record, so the description command
 * works on whatever load was put there last. Deleting closes the slot, removes the file and fills
 * the list again. OK replaces the product model and leaves its result in bImportBuild, which
 * ShowObjectChooser hands back.
 */
#include "palletimport/frmaddplf.h"

#include "palletimport/importslot.h"
#include "palletimport/objectfileproduct.h"
#include "slotpicture.h"

#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/palletimport.h"
#include "planner/productdelete.h"
#include "planner/productkeys.h"
#include "productdb/analysisproducts.h"
#include "products/frmlfdesc.h"
#include "products/palletloadchooser.h"

#include "common/dialogflag.h"
#include "common/diagrams.h"
#include "common/formplacement.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/phrasetext.h"
#include "common/qttext.h"
#include "common/screenmode.h"
#include "common/tempfiles.h"
#include "common/waitcursor.h"

#include "platform/files.h"
#include "platform/text.h"

#include <scenecore_qt/qtpainter.h>

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace palletimport {
namespace {

namespace fs = std::filesystem;
using common::PlaceInTwips;

constexpr int16_t kOrderFulfilment = 12, kLayerLevel = 375;

// Searches the load now in the import slot, so the answer depends on the last HoldInSlot. Results
// of zero or below all become 0, which lets callers test for a single value.
GkHandle findInSlot(const char* key)
{
    const GkHandle outer = GkLoadFindOuterByString(planner::importFileHandles().CurrentLoad, key, common::PropKey);
    return outer > 0 ? outer : 0;
}

// Walks the inners by index until the kernel returns no positive handle. The level is read from
// the outer an inner places, not from the inner; an outer without inners gives false.
bool hasLayerInner(GkHandle outer)
{
    for (int32_t k = 0;; ++k) {
        const GkHandle inner = GkOuterGetInner(outer, k);
        if (inner <= 0)
            return false;
        if (common::GetWordProp(GkInnerGetOuter(inner), common::PropLevel) == kLayerLevel)
            return true;
    }
}

// The preview shows what the build holds down to the packs: every outer below
// the build that places something shows its content (only the preview's copy of
// the file is changed).
void showContents(GkHandle outer, int depth)
{
    // The depth test bounds the recursion: called with 0 for the build, it handles depths 0 to 3
    // and does nothing at 4.
    for (int32_t k = 0; depth < 4; ++k) {
        const GkHandle inner = GkOuterGetInner(outer, k);
        if (inner <= 0)
            return;
        const GkHandle item = GkInnerGetOuter(inner);
        // An item that places nothing has no content to show and keeps its setting.
        if (GkOuterGetNumInners(item) > 0) {
            GkSetShort(item, common::PropShowContent, 1);
            showContents(item, depth + 1);
        }
    }
}

} // namespace

bool passZQPcheck(const std::string& path)
{
    HoldInSlot(path);
    const GkHandle build = findInSlot("nqBuild1");
    if (build == 0)
        return false;
    // This is a reference into the shared import source, so testing a file also overwrites the
    // current load type. A caller that needs the type of another file must set it again, as the
    // preview does.
    int16_t& loadType = planner::ImportSource().LoadType;
    loadType = common::GetWordProp(build, common::PropLoadType);
    // An arrangement pallet load is offered by its primary pack, layers or not.
    if (loadType == 27 || loadType == 28)
        return findInSlot("nqBuild100PP1") != 0;
    // The layers are looked for in the pattern's content outer, since a build with a pattern does
    // not hold them directly. Order fulfilment files skip the test and pass without layers.
    if (loadType != kOrderFulfilment && !hasLayerInner(planner::GetPatternContentOuter(build)))
        return false;
    return true;
}

frmAddPLF::frmAddPLF(int16_t mode, QWidget* parent) : QDialog(parent), m_mode(mode)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::ui::twipsToRect(0, 0, 7185, 4935, common::FormScale()).size());
    lblImages = PlaceInTwips<QLabel>(this, 204, 120, 2532, 252);
    lstPallet = PlaceInTwips<QListWidget>(this, 165, 360, 3375, 2790);
    // With sorting on, row 0 is the first name in the alphabet, whatever order the folder was read
    // in.
    lstPallet->setSortingEnabled(true);
    lstPallet->setStyleSheet("QListWidget { color: blue; background: white; }");
    lblPreview = PlaceInTwips<QLabel>(this, 3684, 96, 3252, 252);
    picPreview = PlaceInTwips<QLabel>(this, 3684, 348, 3264, 3135);
    picPreview->setStyleSheet("background: white;");
    picPreview->setFrameShape(QFrame::Panel);
    picPreview->setFrameShadow(QFrame::Sunken);
    cmdInfo = PlaceInTwips<QPushButton>(this, 3684, 3600, 3264, 492);
    cmdOK = PlaceInTwips<QPushButton>(this, 1515, 4245, 1215, 495);
    cmdDelete = PlaceInTwips<QPushButton>(this, 2340, 4260, 1215, 495);
    cmdClose = PlaceInTwips<QPushButton>(this, 3705, 4245, 1215, 495);
    CmdCancel = PlaceInTwips<QPushButton>(this, 4455, 4245, 1215, 495);
    cmdClose->hide();

    setWindowTitle(common::PhraseText(3412));
    lblImages->setText(common::PhraseText(3454));
    lblPreview->setText(common::PhraseText(2529));
    cmdInfo->setText(common::PhraseText(3551));
    cmdOK->setText(common::PhraseText(1));
    cmdDelete->setText(common::PhraseText(416));
    cmdClose->setText(common::PhraseText(855));
    CmdCancel->setText(common::PhraseText(2));
    cmdClose->setDefault(true);

    connect(lstPallet, &QListWidget::itemClicked, this, [this] { ShowObjectPreview(); });
    connect(cmdInfo, &QPushButton::clicked, this, [this] { info(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { accept(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { cancel(); });

    // Filling the list opens every candidate file, so the wait cursor covers the rest of the
    // constructor.
    const common::WaitCursor busy;
    common::CentreOnScreen(this);
    SetFormFields();
    FillObjectList();
}

void frmAddPLF::SetFormFields()
{
    const auto scale = common::FormScale();
    // Moves a button sideways only: the left edge is converted from twips and the button keeps its
    // own top.
    auto moveTo = [&](QPushButton* button, int left) {
        const QRect at = platform::ui::twipsToRect(left, 0, 1, 1, scale);
        button->move(at.left(), button->y());
    };
    // Mode 2 offers Delete and Close, mode 1 OK, Delete and Cancel. Any other mode keeps the
    // constructor's layout.
    if (m_mode == 2) {
        cmdOK->hide();
        cmdClose->show();
        moveTo(cmdClose, 3705);
        CmdCancel->hide();
        moveTo(cmdDelete, 2340);
    } else if (m_mode == 1) {
        cmdOK->show();
        moveTo(cmdOK, 1515);
        cmdClose->hide();
        CmdCancel->show();
        moveTo(CmdCancel, 4455);
        moveTo(cmdDelete, 2985);
    }
}

void frmAddPLF::FillObjectList()
{
    lstPallet->clear();
    picPreview->clear();
    const std::string folder = common::pathTable().PalletLoadsFolder;
    // With an error code, a folder that cannot be opened gives an empty list and no exception.
    std::error_code ec;
    // The paths are collected first, so the folder walk is finished before the check starts
    // opening files in the slot.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && platform::text::toUpperAscii(entry.path().extension().string()) == ".ZQP")
            files.push_back(entry.path());
    for (const auto& file : files) {
        if (passZQPcheck(file.string())) {
            const std::string name = file.filename().string();
            // The extension test above guarantees the four characters cut off here: "load1.zqp" is
            // listed as "LOAD1".
            lstPallet->addItem(common::QtText(platform::text::toUpperAscii(name.substr(0, name.size() - 4))));
        }
    }
    if (lstPallet->count() > 0) {
        lstPallet->setCurrentRow(0);
        // Setting the row in code does not raise itemClicked, so the first preview has to be
        // requested.
        ShowObjectPreview();
    }
}

// Turns the upper-case name without extension back into a path through ResolveObjectFile. The
// folder is joined without a separator, so the path table's entry must end with one. An empty
// string means nothing is selected.
std::string frmAddPLF::selectedFile() const
{
    const QListWidgetItem* item = lstPallet->currentItem();
    if (item == nullptr)
        return {};
    return ResolveObjectFile(common::pathTable().PalletLoadsFolder + common::StoredText(item->text()));
}

void frmAddPLF::ShowObjectPreview()
{
    const common::WaitCursor busy;
    picPreview->clear();
    // The slot may still hold the copy from the previous preview; it is closed before that file is
    // removed and written again.
    productdb::CloseImportFile();
    const std::string copy = TempObjectFilePath();
    std::error_code ec;
    fs::remove(copy, ec);
    const std::string file = selectedFile();
    // With no selection or a failed copy the picture stays blank and the slot stays closed.
    if (file.empty() || !platform::files::copyAtomic(file, copy))
        return;
    planner::ImportSource().Name = common::StoredText(lstPallet->currentItem()->text());
    HoldInSlot(copy);
    common::AddTempFile(copy);
    const GkHandle load = planner::importFileHandles().CurrentLoad;
    auto& source = planner::ImportSource();
    // A load type or unit the file does not carry leaves the field in the import source unchanged.
    if (uint16_t v = 0; GkGetWord(load, common::PropLoadType, &v) == GK_FOUND)
        source.LoadType = static_cast<int16_t>(v);
    if (uint16_t v = 0; GkGetWord(load, common::PropUnits, &v) == GK_FOUND)
        source.Units = static_cast<int16_t>(v);
    const GkHandle build = findInSlot("nqBuild1");
    if (build == 0)
        return;
    // The extras and display settings go into the load in the slot, which is the temporary copy,
    // so the file in the folder keeps its own.
    planner::SetupPalletExtras(planner::GetPatternContentOuter(build), load, false);
    GkSetShort(build, common::PropShowFaces, 0);
    showContents(build, 0);

    picPreview->setPixmap(DrawSlotOuter(build, picPreview->size()));
}

void frmAddPLF::info()
{
    if (lstPallet->currentItem() == nullptr)
        return;
    auto& description = products::loadFileDescription();
    // The load handed over is the one in the slot, put there by the preview of the selected file.
    description.lfLoadHnd = planner::importFileHandles().CurrentLoad;
    description.lfNo = 1;
    description.iMode = m_mode;
    products::ShowLoadFileDescription(this);
}

void frmAddPLF::ok()
{
    {
        // The inner block ends the wait cursor before the dialog closes. With nothing selected the
        // dialog is still accepted, but bImportBuild stays false.
        const common::WaitCursor busy;
        if (lstPallet->currentItem() != nullptr) {
            const int n = planner::CurrentProductIndex() + 1;
            // The old model of this product goes before the chosen file's product is added. The
            // number passed is one above the current index: index 0 gives 1.
            planner::DeleteProductModel(n, true);
            bImportBuild = AddObjectFileProduct(common::pathTable().PalletLoadsFolder +
                                                common::StoredText(lstPallet->currentItem()->text()));
        }
    }
    accept();
}

void frmAddPLF::deleteSelected()
{
    const std::string file = selectedFile();
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(file, ec))
        return;
    if (common::BeepMsgBox(common::GetPhrase(4128), common::MB_YESNO, common::MB_ICONQUESTION,
                           common::StoredText(windowTitle())) != common::IDYES)
        return;
    // The slot lets go of its file before the removal, since an open file may refuse to be
    // deleted.
    productdb::CloseImportFile();
    fs::remove(file, ec);
    // Rebuilding the list repeats the check on each file, selects the first remaining one and
    // previews it.
    FillObjectList();
}

void frmAddPLF::cancel()
{
    // Cleared before the dialog ends, so code that runs after the modal loop already finds 0.
    common::DialogFlag() = 0;
    reject();
}

bool ShowObjectChooser(QWidget* parent, int16_t mode)
{
    frmAddPLF chooser(mode, parent);
    common::runModal(chooser);
    // The dialog object outlives its modal loop, so the result can still be read here; it is false
    // after Cancel.
    return chooser.bImportBuild;
}

void InstallObjectChooser()
{
    products::setPalletLoadChooser([](QWidget* parent, int16_t mode) { return ShowObjectChooser(parent, mode); });
    // The current command record is fetched, changed in one field and stored again, which keeps
    // the commands set by others.
    planner::PalletImportCommands commands = planner::palletImportCommands();
    commands.browseObjectFiles = [](QWidget* parent) { ShowObjectChooser(parent, 2); };
    planner::setPalletImportCommands(std::move(commands));
}

} // namespace palletimport
