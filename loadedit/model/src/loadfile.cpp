/*
 * Reads a load from bytes or a file into a CLoadModel. readInto takes the fixed records first,
 * because they give the counts and the scale needed later, then products, items and base, arranges
 * the layers, and reads the optional trailing records. A product may name a child load, which gets
 * a CLoadModel of its own and takes over the top load's scale at the end. Errors travel up as an
 * ArchiveError, and readLoadBytes resets the load when one is set, so no half-read load remains.
 */
#include "loadedit/loadfile.h"

#include "loadreader.h"
#include "loadedit/blocklists.h"
#include "loadedit/childfiles.h"
#include "loadedit/colortable.h"
#include "loadedit/drawingorder.h"
#include "loadedit/fixedfield.h"
#include "loadedit/layersplit.h"
#include "loadedit/loadtotals.h"
#include "loadedit/orientation.h"
#include "loadedit/recalculate.h"
#include "loadedit/saturate.h"
#include "loadedit/settings.h"

#include <platform/files.h>
#include <platform/ini.h>
#include <platform/records.h>
#include <platform/text.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace loadedit {

namespace {

constexpr double kPi = 3.141593;
constexpr std::size_t kLoadNumber = 2, kKindChar = 17, kLoadHeight = 80;
constexpr std::size_t kPalletFile = 22;
// One bit per layer, from byte 7 of the editor state on; 31 bytes hold bits for 248 layers.
constexpr std::size_t kPadBits = 7, kPadBytes = 31;

// Lengths a file may give: in internal units well inside the 32-bit range, so
// sums of positions and sizes never reach its ends (2^30 units are 107 km at
// scale 10).
constexpr double kLengthLimit = 1073741824.0;

bool fitsInternal(float mm, double scale)
{
    // Rejects infinity and NaN first; the product is taken in double, so it cannot overflow before
    // the test.
    return std::isfinite(mm) && std::fabs(double(mm) * scale) < kLengthLimit;
}

bool coordinateFits(int32_t v)
{
    return std::fabs(double(v)) < kLengthLimit;
}

ArchiveError badFile(int cause, std::string reason)
{
    ArchiveError e;
    e.cause = cause;
    e.reason = std::move(reason);
    return e;
}

// Copies the record byte by byte. When too few bytes remain it returns false before reading, so
// the record keeps its old contents and the reader its place.
template <class Record>
bool readRecord(platform::RecordReader& in, Record& record)
{
    if (in.remaining() < Record::kSize)
        return false;
    for (uint8_t& b : record.bytes())
        b = in.getByte();
    return true;
}

void readProfileValues(CLoadModel& load, const platform::ini::Profile& profile)
{
    const long label = profile.getInt("Settings", "LabelLength", 0);
    // A missing or zero label length becomes 4; others are held to -8 to 8, so 12 gives 8.
    load.labelLength = label == 0 ? 4 : int32_t(std::clamp<long>(label, -8, 8));
    if (load.englishFlag) {
        load.gridIncrement = int32_t(profile.getInt("SpaceGrid", "EnglishGridIncrement", 914));
        load.centimetreFlag = 0;
    } else {
        load.gridIncrement = int32_t(profile.getInt("SpaceGrid", "MetricGridIncrement", 1000));
        load.centimetreFlag =
            platform::text::equalsNoCase(profile.getString("Settings", "Metric", "MM"), "CM") ? 1 : 0;
    }
}

// The folder next to the profile INI, then [ChildLoadFiles] Path.
std::optional<std::filesystem::path> findChildFile(const platform::ini::Profile& profile, std::string_view name)
{
    const std::string& ini = editorSettings().ProfileFilePath;
    const std::size_t slash = ini.find_last_of('/');
    const std::string beside = slash == std::string::npos || slash == 0 ? ini : ini.substr(0, slash + 1);
    // A file beside the INI wins over one in the configured folder.
    if (auto found = FindNamedFile(beside, name))
        return found;
    const std::string folder = ProfileFolder(profile.getString("ChildLoadFiles", "Path", ""));
    return FindNamedFile(folder.empty() ? std::string("./") : folder, name);
}

// Attaches a child load to a product. A child that cannot be found or read does not fail the
// parent: the product gets style 390, one layer per load, and a child marked unread. Otherwise its
// style is 400, or 401 when the child is of kind 4, and SizeFromChild sets its size.
void readChildLoad(CLoadModel& load, CInnerType& type, const platform::ini::Profile& profile, ChildChain& chain)
{
    type.style = 400;
    std::unique_ptr<CLoadModel> child = MakeChildLoad(load);
    const char* name = reinterpret_cast<const char*>(type.record.bytes().data() + EditorProductFields::kChildFile);
    const std::optional<std::filesystem::path> file = findChildFile(profile, FixedFieldText(name, 12));
    if (!file || ReadChildLoadFile(*child, *file, chain) == 0) {
        type.style = 390;
        type.baseCode = 1;
        type.layersPerLoad = 1;
        child->unread = 1;
    } else {
        child->unread = 0;
        if (child->loadKind == 4)
            type.style = 401;
        SizeFromChild(type, *child);
    }
    // The product only borrows the child; childLoads owns it. The address stays valid through the
    // move, as only the owner changes.
    type.childLoad = child.get();
    load.childLoads.push_back(std::move(child));
}

ArchiveError readProducts(CLoadModel& load, platform::RecordReader& in, int n, const platform::ini::Profile& profile,
                          ChildChain& chain)
{
    for (int i = 1; i <= n; ++i) {
        loadrecords::EditorProductRecord record;
        if (!readRecord(in, record))
            return badFile(ArchiveError::kEndOfFile, "the file ends inside product record " + std::to_string(i));
        // Sizes are checked as the file gives them, before the type is built from the record.
        // Negatives need their own test because fitsInternal looks at magnitude alone.
        for (std::size_t at : {EditorProductFields::kLength, EditorProductFields::kWidth, EditorProductFields::kHeight})
            if (!fitsInternal(record.single(at), load.lengthScale) || record.single(at) < 0)
                return badFile(ArchiveError::kBadSchema, "a size of product " + std::to_string(i) + " is out of range");
        auto type = std::make_unique<CInnerType>(record, load.innerTypeSettings(), i);
        if (!load.firstInnerType)
            load.firstInnerType = type.get();
        if (record.text(EditorProductFields::kStyleCode, 2) == "40")
            readChildLoad(load, *type, profile, chain);
        load.products.push_back(std::move(type));
    }
    return {};
}

// Rounds down to a multiple of scale, for negative values as well, where plain division would
// round towards zero: at scale 10, 25 gives 20 and -15 gives -20. scale must be above zero, which
// readFixedPart checks.
int32_t snapDown(int64_t v, int64_t scale)
{
    const int64_t q = v >= 0 ? v / scale : -((-v + scale - 1) / scale);
    return int32_t(q * scale);
}

ArchiveError readItems(CLoadModel& load, platform::RecordReader& in, int m)
{
    const int64_t scale = load.lengthScaleInt;
    const double rescale = load.topLevel ? load.topLevel->lengthScale / load.lengthScale : 1;
    for (int i = 1; i <= m; ++i) {
        loadrecords::PlacedItem item;
        if (!readRecord(in, item))
            return badFile(ArchiveError::kEndOfFile, "the file ends inside item " + std::to_string(i));
        auto block = std::make_unique<CItemBlock>(item);
        if (!coordinateFits(block->x) || !coordinateFits(block->y) || !coordinateFits(block->z))
            return badFile(ArchiveError::kBadSchema, "item " + std::to_string(i) + " lies out of range");
        // Items with product number 0 need no orientation, since they are dropped below.
        if (block->productNumber != 0 && (block->orientation < 1 || block->orientation > 24))
            return badFile(ArchiveError::kBadSchema, "item " + std::to_string(i) + " has no orientation of 1 to 24");
        // A child's positions go from its own scale to the top load's before they snap: with a top
        // scale of 10 and a child scale of 5, 37 becomes 74 and then 70.
        for (int32_t* c : {&block->x, &block->y, &block->z}) {
            if (load.topLevel)
                *c = SaturateTruncated(*c * rescale);
            *c = snapDown(*c, scale);
        }
        // A negative overhang moves the items by its size, -50 turning x 100 into 150; a positive
        // one moves the base instead, in buildBase.
        if (load.space.overhangLength < 0)
            block->x = Saturate(int64_t(block->x) - load.space.overhangLength);
        if (load.space.overhangWidth < 0)
            block->y = Saturate(int64_t(block->y) - load.space.overhangWidth);
        if (block->productNumber != 0)
            load.layers[1]->blocks.push_back(std::move(block));
    }
    return {};
}

// Fills layer 0 by vehicle type: type 1 gets a plain box, type 3 the blocks of a pallet pattern
// file, or the plain box when that file is not found or not read, and other types nothing.
void buildBase(CLoadModel& load, const platform::ini::Profile& profile)
{
    CLayer& base = *load.layers[0];
    const SpaceValues& s = load.space;
    auto plainBase = [&] {
        AddTypeAndItem(load, load.baseTypes, base.blocks, 0, 0, 0, s.baseLength, s.baseWidth, s.baseHeight, 1,
                       colorTable().PalletBoardColorIndex());
    };
    if (load.vehicleType == 1) {
        plainBase();
    } else if (load.vehicleType == 3) {
        const std::string folder = ProfileFolder(profile.getString("Pallet", "Path", "..\\PALLETS\\"));
        const char* name = reinterpret_cast<const char*>(load.vehicle.bytes().data() + kPalletFile);
        const auto file = FindNamedFile(folder, FixedFieldText(name, 12));
        if (file && ReadPalletPatternFile(load, *file, load.baseTypes, base.blocks) == 1) {
            const int32_t k = load.topLevelLoad().lengthScaleInt;
            for (std::unique_ptr<CItemBlock>& b : base.blocks)
                for (int32_t* v : {&b->x, &b->y, &b->z, &b->xMin, &b->xMax, &b->yMin, &b->yMax, &b->zMin, &b->zMax})
                    *v = Saturate(int64_t(*v) * k);
        } else {
            plainBase();
        }
    } else {
        return;
    }
    ShiftBlocks(base.blocks, std::max(0, s.overhangLength), std::max(0, s.overhangWidth), 0);
}

// Binding, the repair and the split by kind, merging and the drawing order.
void arrangeLayers(CLoadModel& load)
{
    // Sums the drops of the load layers and keeps the first missing number of the earliest layer
    // that lost any.
    BindResult missing;
    for (std::size_t i = 0; i < load.layers.size(); ++i) {
        CLayer::BlockList& blocks = load.layers[i]->blocks;
        if (i == 0) {
            BindInnerTypes(load.baseTypes, blocks);
        } else {
            const BindResult r = BindInnerTypes(load.products, blocks);
            if (missing.dropped == 0)
                missing.firstMissing = r.firstMissing;
            missing.dropped += r.dropped;
            NormalizeOrientations(load.products, blocks);
        }
        UpdateBlockExtents(load, blocks);
    }
    if (missing.dropped > 0)
        load.bindingNotice = "InnerType " + std::to_string(missing.firstMissing) + " Not Found.\n" +
                             std::to_string(missing.dropped) + " items dropped.";
    const char kind = char(load.summary.bytes()[kKindChar]);
    // The repair must come before the split and the merge: the split goes by zMin and zMax, which
    // the repair can change, and a push sets an extent from one unit's size.
    if (kind == '1' || kind == '3' || kind == '4')
        RepairOverlaps(load, load.layers[1]->blocks);
    if (load.loadKind == 2) {
        SplitIntoLayers(load);
        load.currentLayer = int32_t(load.layers.size()) - 1;
    }
    for (std::size_t i = 0; i < load.layers.size(); ++i) {
        CLayer::BlockList& blocks = load.layers[i]->blocks;
        // A top load merges every layer. In a child only layer 1 of kind 4 is merged, first into
        // stacks and then into rows.
        if (!load.childFlag) {
            MergeBlocks(blocks);
        } else if (load.loadKind == 4 && i == 1) {
            MergeStacks(blocks);
            MergeRows(blocks);
        }
        SortBlocksForDrawing(load, blocks);
    }
}

// Positions measured from the front of the frame become positions of the load's x.
void readAxlesAndSections(CLoadModel& load)
{
    const int32_t L = GetWeighingFrame(load).length;
    const int16_t axles = load.axles.integer(0);
    load.axleCount = axles >= 1 && axles <= 4 ? axles : 0;
    for (int i = 0; i < 4; ++i) {
        const int32_t p = load.ToInternalLength(load.axles.single(2 + 4 * std::size_t(i)));
        // A position p from the front becomes L - p: with L 12000, 3000 gives 9000. One beyond the
        // frame is held at L and sets the axle count to 0, whatever the record said.
        if (p > L) {
            load.axlePositions[std::size_t(i)] = L;
            load.axleCount = 0;
        } else {
            load.axlePositions[std::size_t(i)] = Saturate(int64_t(L) - p);
        }
    }
    const int16_t sections = load.sections.integer(0);
    load.sectionCount = sections >= 1 && sections <= 3 ? sections : 0;
    const int32_t first = load.ToInternalLength(load.sections.single(18));
    if (first > L) {
        load.sectionBoundaries[0] = L;
        load.sectionCount = 0;
    } else {
        load.sectionBoundaries[0] = Saturate(int64_t(L) - first);
    }
    // Unlike the first boundary, a second one beyond the frame leaves the section count alone.
    const int32_t second = load.ToInternalLength(load.sections.single(14));
    load.sectionBoundaries[1] = second > L ? L : Saturate(int64_t(L) - second);
    // One section needs no boundary, and two use only the second entry.
    if (load.sectionCount == 1)
        load.sectionBoundaries = {0, 0};
    if (load.sectionCount == 2)
        load.sectionBoundaries[0] = 0;
    for (std::size_t i = 0; i < 6; ++i)
        load.sectionValues[i] = load.sections.integer(2 + 2 * i);
}

// The records after the items: each is read only while every earlier one came whole.
void readTrailingRecords(CLoadModel& load, platform::RecordReader& in, int version)
{
    // A file that ends early is no error here: records not read keep their earlier contents, and
    // the values below are still taken from them.
    bool complete = true;
    if (version > 1)
        complete = readRecord(in, load.editorState);
    for (std::size_t k = 1; k < load.layers.size(); ++k) {
        // Layer 1 is bit 0 of the first pad byte and layer 10 is bit 1 of the second; layers past
        // 248 get no pad.
        const std::size_t bit = k - 1;
        load.layers[k]->LayerPad =
            bit < 8 * kPadBytes ? (load.editorState.bytes()[kPadBits + bit / 8] >> (bit % 8)) & 1 : 0;
    }
    load.topCapShown = load.editorState.integer(0);
    load.cornerPostsShown = load.editorState.integer(2);
    if (version > 2 && complete)
        complete = readRecord(in, load.axles) && readRecord(in, load.sections);
    readAxlesAndSections(load);
    if (version > 3 && complete)
        complete = readRecord(in, load.spare);
    for (std::size_t i = 0; version > 3 && complete && i < load.products.size(); ++i)
        complete = readRecord(in, load.products[i]->rules);
}

void buildBlockCopies(CLoadModel& load)
{
    for (std::size_t i = 1; i < load.layers.size(); ++i) {
        const bool everyLayer = load.loadKind == 2;
        if (!everyLayer && i != 1)
            continue;
        CLayer& layer = *load.layers[i];
        // The types are collected from the merged copies, so the merge has to come before
        // CopyInnerTypesFromBlocks.
        AppendBlocks(layer.blocks, layer.blockReferences);
        CopyBlocks(layer.blocks, layer.blockCopies);
        MergeBlocks(layer.blockCopies);
        CopyInnerTypesFromBlocks(load.blockCopyTypes, layer.blockCopies);
    }
}

ArchiveError readFixedPart(CLoadModel& load, platform::RecordReader& in, int& n, int& m)
{
    if (!readRecord(in, load.header) || !readRecord(in, load.summary) || !readRecord(in, load.input) ||
        !readRecord(in, load.vehicle))
        return badFile(ArchiveError::kEndOfFile, "the file ends inside its fixed records");
    n = load.input.integer(loadrecords::InputDataRecord::kProductCount);
    m = load.summary.integer(loadrecords::LoadSummary::kItemCount);
    if (n < 0 || m < 0)
        return badFile(ArchiveError::kBadSchema, "a negative product or item count");
    // The scale is checked before any length, since fitsInternal multiplies by it and snapDown
    // divides by it.
    const int16_t scale = load.input.integer(loadrecords::InputDataRecord::kLengthScale);
    if (scale <= 0)
        return badFile(ArchiveError::kBadSchema, "a length scale of " + std::to_string(scale));
    load.lengthScaleInt = scale;
    load.lengthScale = scale;
    static constexpr std::size_t kVehicleLengths[] = {123, 127, 131, 139, 143, 159, 179, 183, 187, 191, 195, 199};
    for (std::size_t at : kVehicleLengths)
        if (!fitsInternal(load.vehicle.single(at), scale))
            return badFile(ArchiveError::kBadSchema, "vehicle value " + std::to_string(at) + " is out of range");
    if (load.childFlag && !fitsInternal(load.summary.single(kLoadHeight), scale))
        return badFile(ArchiveError::kBadSchema, "the load height is out of range");
    // At a top scale of 10 the cap dimension and post thickness are 500 and the tolerance is 50,
    // in a child too.
    const int32_t top = load.topLevelLoad().lengthScaleInt;
    load.topCapDimension = Saturate(50 * int64_t(top));
    load.cornerPostThickness = Saturate(50 * int64_t(top));
    load.cornerPostTolerance = Saturate(5 * int64_t(top));
    load.loadNumber = load.summary.integer(kLoadNumber);
    return {};
}

ArchiveError readInto(CLoadModel& load, std::span<const uint8_t> bytes, ChildChain& chain)
{
    const platform::ini::Profile profile = platform::ini::Profile::read(editorSettings().ProfileFilePath);
    platform::RecordReader in(bytes);
    int n = 0, m = 0;
    if (ArchiveError e = readFixedPart(load, in, n, m))
        return e;
    SetUnitsFlag(load);
    SetLoadKind(load);
    ConvertVehicleValues(load);
    SetSpaceBox(load);
    readProfileValues(load, profile);
    if (ArchiveError e = readProducts(load, in, n, profile, chain))
        return e;
    if (ArchiveError e = readItems(load, in, m))
        return e;
    if (load.loadKind == 4) {
        load.angle1 = load.angle2 = 10 * kPi / 180;
    } else {
        buildBase(load, profile);
        load.baseHeight = load.vehicleType == 1 || load.vehicleType == 3 ? load.space.baseHeight : 0;
        if (load.vehicleType != 2)
            load.topCapsAvailable = load.cornerPostsAvailable = 1;
    }
    SetProjection(load);
    arrangeLayers(load);
    // Read after arrangeLayers, because the pad bits go to the layers as the split leaves them.
    readTrailingRecords(load, in, load.header.version());
    // The child keeps its own scale until here, as its items were read with it; from now on it
    // counts in the top load's units.
    if (load.topLevel) {
        load.lengthScale = load.topLevel->lengthScale;
        load.lengthScaleInt = load.topLevel->lengthScaleInt;
        buildBlockCopies(load);
    }
    return {};
}

} // namespace

// topLevel comes from the parent's topLevelLoad(), not from the parent itself, so nested children
// are scaled to the same load. It is a plain pointer, so that load must outlive the child.
std::unique_ptr<CLoadModel> MakeChildLoad(CLoadModel& parent)
{
    auto child = std::make_unique<CLoadModel>();
    child->childFlag = 1;
    child->ResetToNew();
    child->topLevel = &parent.topLevelLoad();
    return child;
}

// Sets length and width only; the height stays. For kind 4 the margins are added, otherwise the
// larger of base and inside counts: a base of 1200 by 800 and an inside of 1000 by 900 give 1200
// by 900. When the larger length is zero, both stay as they were.
void SizeFromChild(CInnerType& type, const CLoadModel& child)
{
    const SpaceValues& s = child.space;
    if (child.loadKind == 4) {
        type.length = Saturate(int64_t(s.length) + s.margins[0]);
        type.width = Saturate(int64_t(s.width) + s.margins[1]);
        return;
    }
    const int32_t l = std::max(s.baseLength, s.insideLength);
    const int32_t w = std::max(s.baseWidth, s.insideWidth);
    if (l != 0) {
        type.length = l;
        type.width = w;
    }
}

ArchiveError readLoadBytes(CLoadModel& load, std::span<const uint8_t> bytes, ChildChain& chain)
{
    load.ResetToNew();
    ArchiveError error = readInto(load, bytes, chain);
    if (error) {
        load.ResetToNew();
        load.archiveErrorFlag = 1;
    }
    return error;
}

ArchiveError ReadLoadFile(CLoadModel& load, std::span<const uint8_t> bytes)
{
    ChildChain chain;
    return readLoadBytes(load, bytes, chain);
}

ArchiveError ReadLoadFile(CLoadModel& load, const std::filesystem::path& path)
{
    // Cleared so that an old errno is not taken for this failure; ENOENT stands in when the read
    // sets none.
    errno = 0;
    const auto bytes = platform::files::readAll(path);
    if (!bytes) {
        load.ResetToNew();
        load.archiveErrorFlag = 1;
        ArchiveError e;
        e.cause = ArchiveError::kGeneric;
        e.fileError = true;
        e.systemError = errno != 0 ? errno : ENOENT;
        e.reason = "the file cannot be read";
        return e;
    }
    ChildChain chain;
    std::error_code ec;
    // The chain starts with the top file itself; with the error_code form a path that cannot be
    // resolved is reported in ec and not thrown.
    chain.files.push_back(std::filesystem::weakly_canonical(path, ec));
    return readLoadBytes(load, *bytes, chain);
}

} // namespace loadedit
