/*
 * Adds a product to the current analysis from an object file or from a pack already in the import
 * slot. The file is copied to a temporary path and opened in the slot; its outers are re-keyed
 * with the product number, copied into the analysis load and placed again by key. The slot is
 * changed by this, so one opened copy serves one addition. Order matters throughout: items first,
 * then the inners that place them, then the saved analysis copy.
 */
#include "palletimport/objectfileproduct.h"

#include "palletimport/importfactors.h"
#include "palletimport/importkeys.h"
#include "palletimport/importslot.h"

#include "slotaccess.h"

#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/layeredproducts.h"
#include "planner/palletimport.h"
#include "planner/productkeys.h"
#include "productdb/analysisproducts.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <cctype>
#include <filesystem>
#include <system_error>

namespace palletimport {
namespace {

namespace fs = std::filesystem;
using common::GetStringProp;
using common::PropKey;

constexpr int16_t kOrderFulfilment = 12;
constexpr uint16_t kProductOuterLevel = 650;
constexpr int16_t kPalletLoadProduct = 400;

// Keys count products from 1, while the planner's index starts at 0.
int productNumber()
{
    return planner::CurrentProductIndex() + 1;
}

GkHandle analysisLoad()
{
    return common::currentLoad();
}

bool endsInDigit(const std::string& key)
{
    return !key.empty() && std::isdigit(static_cast<unsigned char>(key.back()));
}

void readWord(GkHandle handle, uint16_t id, int16_t& into)
{
    uint16_t value = 0;
    // The target changes only when the property is found, so a missing one leaves the earlier
    // value in force.
    if (GkGetWord(handle, id, &value) == GK_FOUND)
        into = static_cast<int16_t>(value);
}

// Gives copied parts keys of their own for this product. A key that already ends in a digit stays
// as it is. An entry repeated in the list no longer finds its old key once the part is renamed and
// is passed over.
void renameEntries(const std::vector<InnerEntry>& entries, GkHandle load, const std::string& tail)
{
    for (const auto& entry : entries) {
        const GkHandle outer = slot::FindIn(load, entry.key);
        if (outer == 0)
            continue;
        if (!entry.key.empty() && !endsInDigit(entry.key))
            slot::SetKey(outer, entry.key + tail);
        GkRemoveProp(outer, common::PropName);
    }
}

void wrapImage(GkHandle pack)
{
    const std::string image = platform::text::trim(GetStringProp(pack, common::PropImageFile));
    if (!image.empty())
        GkOuterSetImageWrap(pack, image.c_str(), 2);
}

// The pack's inners (its arrangement or stack item) placed once in its copy, when
// the copy has none yet (a composite pack has its sections already).
void placePackInners(GkHandle pack, GkHandle copy, GkHandle load)
{
    // Runs after the arrangement or stack item has been copied and re-keyed, since both sides are
    // matched by the new key.
    if (GkOuterGetNumInners(copy) <= 0)
        RecreateInners(load, copy, ListInners(pack));
}

// The load type and units of the load being added from, and the length factor.
planner::ImportSourceRecord& takeSourceUnits(GkHandle from)
{
    auto& source = planner::ImportSource();
    readWord(from, common::PropLoadType, source.LoadType);
    readWord(from, common::PropUnits, source.Units);
    source.LengthFactor = ImportLengthFactor();
    return source;
}

// The arrangement of a pack re-keyed in the source and copied with its items.
bool copyArrangement(GkHandle arrangement, const std::string& key, const ArrangementKeys& keys, GkHandle load)
{
    if (arrangement == 0)
        return false;
    // The source is renamed first: the copy inherits the key with its properties, and the pack's
    // own inner list then names the same key. The inners are listed last, after
    // CopyArrangementItems has re-keyed the items.
    slot::SetKey(arrangement, key);
    const GkHandle copy = GkLoadNewBoxOuter(load);
    CopyAllProperties(arrangement, copy);
    CopyArrangementItems(arrangement, keys, load);
    RecreateInners(load, copy, ListInners(arrangement));
    return true;
}

// The analysis as it stands, for the programs that read it after an addition.
void saveAnalysisCopy()
{
    GkFileSave(common::inputFileHandles().KernelFile, ExportedAnalysisPath().c_str());
}

// The window that started the addition takes no input until it returns, and the
// pointer shows the wait. A close asked of it meanwhile (the copy lets the program
// paint) is held back and carried out once the addition is done, so nothing is
// closed under a half-built slot.
class BusyWindow : public QObject {
public:
    BusyWindow()
    {
        // Without a widget application there is neither pointer nor window to handle, and the
        // destructor then has nothing to undo.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
            return;
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_cursor = true;
        // A modal dialog comes before the active window, as it is the one taking input.
        m_window = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
        // A window that is already disabled is left alone, so the destructor does not enable
        // something that others had switched off.
        if (m_window && m_window->isEnabled()) {
            m_window->setEnabled(false);
            m_window->installEventFilter(this);
        } else {
            m_window = nullptr;
        }
    }
    ~BusyWindow() override
    {
        // The QPointer turns null if the window was destroyed meanwhile, and then only the pointer
        // shape is restored.
        if (m_window) {
            // The filter goes first, or it would swallow the close as well. The close is queued,
            // so it runs from the event loop and not inside this destructor.
            m_window->removeEventFilter(this);
            m_window->setEnabled(true);
            if (m_closeAsked)
                QMetaObject::invokeMethod(m_window.data(), &QWidget::close, Qt::QueuedConnection);
        }
        if (m_cursor)
            QApplication::restoreOverrideCursor();
    }
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Close) {
            m_closeAsked = true;
            event->ignore();
            return true;
        }
        return false;
    }

    // Stays null unless this object itself disabled the window.
    QPointer<QWidget> m_window;
    bool m_cursor = false;
    bool m_closeAsked = false;
};

// Opens the object file's private copy as the import slot's file: its first
// load, or a new empty one when the kernel cannot read it.
bool openObjectFileCopy(const std::string& path)
{
    // The slot's file is closed before its temporary copy is removed and replaced. A copy that
    // does not exist is no error, as the result in ec is not looked at.
    productdb::CloseImportFile();
    const std::string copy = TempObjectFilePath();
    std::error_code ec;
    fs::remove(copy, ec);
    const std::string source = ResolveObjectFile(path);
    if (source.empty() || !platform::files::copyAtomic(source, copy))
        return false;
    HoldInSlot(copy);
    return true;
}

} // namespace

std::string TempObjectFilePath()
{
    return common::pathTable().TempFolder + "tempzqp." + common::pathTable().UserId;
}

std::string ExportedAnalysisPath()
{
    return common::pathTable().TempFolder + "exportzqp1." + common::pathTable().UserId;
}

std::string ResolveObjectFile(const std::string& path)
{
    std::string stem = platform::text::trim(path);
    if (stem.size() >= 4 && platform::text::toUpperAscii(stem.substr(stem.size() - 4)) == ".ZQP") {
        std::error_code ec;
        if (fs::is_regular_file(stem, ec))
            return stem;
        stem.resize(stem.size() - 4);
    }
    if (stem.empty())
        return {};
    const fs::path named(stem + ".ZQP");
    const auto found = platform::paths::findShipped(named.parent_path(), named.filename().string());
    std::error_code ec;
    return found && fs::is_regular_file(*found, ec) ? found->string() : std::string();
}

// Decides by the load type in the import record, which therefore has to be set first, and by the
// pack's object type. For load type 1, object types 11 and 1500 qualify, while 12 and 2000 do not.
bool HasCopyableArrangement(GkHandle pack)
{
    const int objectType = static_cast<int>(NumberProp(pack, common::PropObjectType));
    switch (planner::ImportSource().LoadType) {
    case 1:
    case 2:
    case 3:
    case 21:
    case 22:
    case 31:
    case 32:
        return (objectType >= 1 && objectType <= 11) || objectType == 300 ||
               (objectType >= 1000 && objectType <= 1999) || objectType == 2999;
    case kOrderFulfilment:
        return objectType > 2;
    case 27:
    case 28:
        return true;
    default:
        return false;
    }
}

void RenamePackSections(GkHandle pack, int orderLine)
{
    const int n = productNumber();
    const int16_t count = GkOuterGetNumInners(pack);
    for (int16_t k = 0; k < count; ++k) {
        const GkHandle inner = GkOuterGetInnerBySequence(pack, k);
        const GkHandle item = inner > 0 ? GkInnerGetOuter(inner) : 0;
        if (item <= 0 || common::GetWordProp(item, common::PropLevel) != 0)
            continue;
        slot::SetKey(item, orderLine == 0 ? Key("SP", n, "inner", k) : Key("DP", n, "SP", orderLine, "inner", k));
    }
}

void RenamePalletParts(const std::vector<InnerEntry>& entries, GkHandle load)
{
    renameEntries(entries, load, Key(productNumber()));
}

void RenameBins(const std::vector<InnerEntry>& entries, GkHandle load)
{
    renameEntries(entries, load, Key("B", productNumber()));
}

// Wraps the copied build in a product outer with the same real and nominal sizes. The sizes and
// description are read from the build here, so its properties must have been copied before.
GkHandle AddProductOuterForBuild(GkHandle build)
{
    using namespace common;
    const GkHandle product = GkLoadNewBoxOuter(analysisLoad());
    slot::SetKey(product, planner::ProductKey(productNumber()));
    for (uint16_t id : {PropLength, PropWidth, PropHeight, PropNominalLength, PropNominalWidth, PropNominalHeight})
        GkSetDouble(product, id, GetDoubleProp(build, id));
    SetWordProp(product, PropLevel, static_cast<int16_t>(kProductOuterLevel));
    SetWordProp(product, PropProductType, kPalletLoadProduct);
    // The build is marked with the same product type as the outer around it.
    SetWordProp(build, PropProductType, kPalletLoadProduct);
    SetWordProp(product, PropFlag3238, 0);
    SetWordProp(product, PropFlag3240, 1);
    SetStringProp(product, PropProductDescription, GetStringProp(build, common::PropLoadDescription));
    planner::AddProductInner(product, build);
    return product;
}

namespace {

// The pallet base and its parts, keyed by product number n.
void copyObjectFileBase(GkHandle base, int n, GkHandle to)
{
    slot::SetKey(base, Key("nqBuild", n, "Pb"));
    // The parts are listed under their old keys and renamed only after CopyPallet, which places
    // them by those keys. Renaming first would leave the copied pallet without boards.
    const auto parts = ListInners(base);
    CopyPallet(base, to);
    RenamePalletParts(parts, to);
}

// The build's base: its own pallet, or its bins (a linked pallet first for kind 4).
void copyObjectFileBaseOrBins(GkHandle from, GkHandle build, GkHandle copy, int n, GkHandle to)
{
    // A pallet of its own wins over any pattern kind, and the bins are then not copied.
    if (const GkHandle base = slot::FindIn(from, "nqBuild1Pb")) {
        copyObjectFileBase(base, n, to);
    } else if (build && planner::IsPatternKind3(copy)) {
        RenameBins(CopyBins(build, copy, to), to);
    } else if (build && planner::IsPatternKind4(copy)) {
        if (const GkHandle base = slot::FindIn(from, platform::text::trim(GetStringProp(build, common::PropLinkKey))))
            copyObjectFileBase(base, n, to);
        RenameBins(CopyBins(build, copy, to), to);
    }
}

// One secondary pack of order line `line` (0: the only one), copied with its sections renamed.
GkHandle copyObjectFilePack(GkHandle pack, int line, int n, GkHandle to)
{
    // Naming the source pack before the copy gives both the same key, so patterns and the build's
    // inners listed later lead to the copy.
    slot::SetKey(pack, line == 0 ? Key("nqBuild", n, "SP1") : Key("nqBuild", n, "SP", line));
    const GkHandle packCopy = NewOuterOfSameShape(pack, to);
    CopyAllProperties(pack, packCopy);
    RenamePackSections(packCopy, line);
    return packCopy;
}

// Order fulfilment: the first `packs` packs of the order lines from 1 on. A line
// without a pack has none and is not counted (the rebuild counted it off), so
// the lines behind it keep their own numbers and are not lost. Lines are
// numbered in 16 bits.
void copyOrderLinePacks(GkHandle from, int packs, int n, GkHandle to)
{
    constexpr int kLastLine = 32767;
    for (int i = 1, found = 0; i <= kLastLine && found < packs; ++i) {
        const GkHandle pack = slot::FindIn(from, Key("nqBuild1SP", i));
        if (pack == 0)
            continue;
        ++found;
        const GkHandle packCopy = copyObjectFilePack(pack, i, n, to);
        wrapImage(packCopy);
        // The arrangement goes before placePackInners, which finds it in the analysis by its new
        // key.
        if (HasCopyableArrangement(packCopy))
            copyArrangement(slot::FindIn(from, Key("nqBuild1A", i)), Key("nqBuild", n, "A", i),
                            ObjectFileArrangementKeys(n, i), to);
        placePackInners(pack, packCopy, to);
    }
}

// Any other load: its one secondary pack with layers, patterns and stack items.
void copySinglePack(GkHandle from, GkHandle content, int n, GkHandle to)
{
    const GkHandle pack = slot::FindIn(from, "nqBuild1SP1");
    if (pack == 0)
        return;
    const GkHandle packCopy = copyObjectFilePack(pack, 0, n, to);
    // The pack copy already exists at this point, as the patterns copied here place it by key.
    CopyLayersAndPatterns(content, n, to);
    wrapImage(packCopy);
    if (HasCopyableArrangement(packCopy))
        copyArrangement(slot::FindIn(from, "nqBuild1A1"), Key("nqBuild", n, "A1"), ObjectFileArrangementKeys(n, 1), to);
    // The stack items take the product number, so two products never share one.
    if (const GkHandle trap = slot::FindIn(from, "nqBuild1TrapStackSP1")) {
        slot::SetKey(trap, Key("nqBuild", n, "TrapStackSP1"));
        CopyAllProperties(trap, GkLoadNewTrapOuter(to));
    }
    if (const GkHandle cylinder = slot::FindIn(from, "nqBuild1CylinderStackSP1")) {
        slot::SetKey(cylinder, Key("nqBuild", n, "CylinderStackSP1"));
        CopyAllProperties(cylinder, GkLoadNewConeOuter(to));
    }
    placePackInners(pack, packCopy, to);
}

} // namespace

bool AddObjectFileProduct(const std::string& path)
{
    // Held for the whole addition; its destructor gives the window back on every return.
    const BusyWindow busy;
    if (!openObjectFileCopy(path))
        return false;
    const int n = productNumber();
    const GkHandle from = slot::Load();
    const GkHandle to = analysisLoad();
    auto& source = takeSourceUnits(from);

    const GkHandle build = slot::FindIn(from, "nqBuild1");
    const GkHandle content = build ? planner::GetPatternContentOuter(build) : 0;
    // Corner posts and caps are taken off the source content first, so they are not among the
    // inners listed and copied below.
    if (content) {
        GkLoadRemoveCornerPosts(from, content);
        GkLoadDeleteCaps(from, content);
    }
    // The build's own load type, if it has one, replaces the one read from the load. It decides
    // below between order lines and a single pack.
    readWord(build, common::PropLoadType, source.LoadType);
    const int packs = build ? static_cast<int>(NumberProp(build, common::PropProductCount)) : 0;

    if (build)
        slot::SetKey(build, Key("nqBuild", n));
    const GkHandle copy = GkLoadNewBoxOuter(to);
    CopyAllProperties(build, copy);
    slot::SetKey(copy, Key("nqBuild", n));

    copyObjectFileBaseOrBins(from, build, copy, n, to);
    if (source.LoadType == kOrderFulfilment)
        copyOrderLinePacks(from, packs, n, to);
    else
        copySinglePack(from, content, n, to);

    // Only now are the layers and packs in the analysis under the keys that the source content
    // lists, so its inners can be placed.
    if (content && GkOuterGetNumInners(content) > 0)
        RecreateInners(to, planner::GetPatternContentOuter(copy), ListInners(content));
    if (source.LoadType != kOrderFulfilment)
        planner::SetupPalletExtras(planner::GetPatternContentOuter(copy), to, true);
    AddProductOuterForBuild(copy);
    // Saved last, so the file read by other programs already holds the new product.
    saveAnalysisCopy();
    return build != 0;
}

// Works on the load already held in the slot and opens no file. The chosen pack becomes the
// product itself, without a build or product outer around it. It returns false when the slot has
// no pack of that number.
bool AddSecondaryPackProduct(int packNumber)
{
    const BusyWindow busy;
    const int n = productNumber();
    const GkHandle from = slot::Load();
    const GkHandle to = analysisLoad();
    takeSourceUnits(from);

    const GkHandle pack = slot::FindIn(from, Key("nqBuild1SP", packNumber));
    if (pack == 0)
        return false;
    // A working key for the copying steps; the copy gets its final product key once its inners are
    // placed.
    slot::SetKey(pack, Key("nqBuild", n, "SP1"));
    const GkHandle packCopy = NewOuterOfSameShape(pack, to);
    CopyAllProperties(pack, packCopy);
    RenamePackSections(packCopy, 0);
    wrapImage(packCopy);
    if (HasCopyableArrangement(packCopy)) {
        // The final false gives dividers the bare stem without their old number, unlike the keys
        // for a whole object file.
        const ArrangementKeys keys{Key("nqPPZQ", n), Key("nqBuild", n, "PPinner"), Key("nqAZQDiv", n), false};
        copyArrangement(slot::FindIn(from, Key("nqBuild1A", packNumber)), Key("nqAZQ", n), keys, to);
    }
    placePackInners(pack, packCopy, to);
    slot::SetKey(packCopy, planner::ProductKey(n));
    const double shape = NumberProp(packCopy, common::PropShapeType);
    // Shape 5 gives type 302 and shape 6 gives 301. For other shapes the wall height decides: 0
    // gives type 1, anything else type 4.
    const int16_t type = shape == 5 ? 302 : shape == 6 ? 301 : NumberProp(packCopy, common::PropWallHeight) == 0 ? 1 : 4;
    common::SetWordProp(packCopy, common::PropProductType, type);
    common::SetWordProp(packCopy, common::PropExported, 1);
    saveAnalysisCopy();
    return true;
}

void InstallObjectFileImport()
{
    // Hands AddObjectFileProduct to the planner as a callback, so this must run before the planner
    // is asked to add a product from an object file.
    planner::setObjectFileProductAdder([](const std::string& path) { return AddObjectFileProduct(path); });
}

} // namespace palletimport
