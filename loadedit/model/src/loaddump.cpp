/*
 * Writes a load as plain text, one line per group of values, product type, layer or block.
 * DumpLoad sends everything to one string stream in a fixed order: settings, space, fittings and
 * view first, then the three type lists, then each layer with its blocks indented below it. The
 * load is taken as const and is only read.
 */
#include "loadedit/loaddump.h"

#include "loadedit/loadmodel.h"

#include <sstream>

namespace loadedit {
namespace {

void dumpType(std::ostringstream& out, const char* list, const CInnerType& t)
{
    // A child load shows only as 1 or 0; its own contents are not written.
    out << list << ' ' << t.productNumber << " name=" << t.name << " label=" << t.label << " style=" << t.style
        << " size=" << t.length << 'x' << t.width << 'x' << t.height << " weight=" << t.weight
        << " face=" << t.controlFace << " colour=" << t.colour << " child=" << (t.childLoad ? 1 : 0) << '\n';
}

void dumpBlock(std::ostringstream& out, const CItemBlock& b)
{
    // Position and extent are stored separately and can differ, so both are written:
    // RepairOneOverlap moves the extent alone, and RepairOverlaps copies it to the position later.
    out << "  block product=" << b.productNumber << " group=" << b.group << " orientation=" << b.orientation
        << " at=" << b.x << ',' << b.y << ',' << b.z << " extent=" << b.xMin << ".." << b.xMax << ','
        << b.yMin << ".." << b.yMax << ',' << b.zMin << ".." << b.zMax << " counts=" << b.countX << 'x'
        << b.countY << 'x' << b.countZ << '\n';
}

} // namespace

std::string DumpLoad(const CLoadModel& load)
{
    std::ostringstream out;
    out << "kind=" << load.loadKind << " vehicle=" << load.vehicleType << " english=" << load.englishFlag
        << " scale=" << load.lengthScaleInt << " labels=" << load.labelLength << " number=" << load.loadNumber
        << " child=" << load.childFlag << " unread=" << load.unread << '\n';
    const SpaceValues& s = load.space;
    out << "space=" << s.length << 'x' << s.width << 'x' << s.height << " base=" << s.baseLength << 'x'
        << s.baseWidth << 'x' << s.baseHeight << " overhang=" << s.overhangLength << ',' << s.overhangWidth
        << " area=" << s.areaStartX << ".." << s.areaEndX << ',' << s.areaStartY << ".." << s.areaEndY
        << " maxheight=" << s.maxLoadHeight << '\n';
    out << "cap=" << load.topCapShown << " posts=" << load.cornerPostsShown << " axles=" << load.axleCount
        << " sections=" << load.sectionCount << " current=" << load.currentLayer << '\n';
    out << "view mode=" << load.viewMode << " side=" << load.viewSide << " projection=" << load.projection
        << " chosen=" << load.chosenViewSide << ',' << load.chosenProjection << " zoom=" << load.zoom[0] << '/'
        << load.zoom[1] << '/' << load.zoom[2] << " previous=" << load.previousZoom[0] << '/'
        << load.previousZoom[1] << '/' << load.previousZoom[2] << " rect=" << load.rect.left << ','
        << load.rect.top << ',' << load.rect.right << ',' << load.rect.bottom << " lengths=" << load.Lv << 'x'
        << load.Wv << 'x' << load.verticalExtent << " drawing=" << load.drawingWidth << 'x' << load.drawingHeight
        << " direct=" << load.directDrawing << " embedded=" << load.embedded << '\n';
    // The word in front tells the three lists apart, as dumpType writes the same fields for each.
    for (const auto& t : load.products)
        dumpType(out, "product", *t);
    for (const auto& t : load.baseTypes)
        dumpType(out, "base", *t);
    for (const auto& t : load.blockCopyTypes)
        dumpType(out, "copy", *t);
    // Numbering starts at 0, so the base is layer 0 and the load layers follow from 1. Of a
    // layer's lists only blocks is written, not blockReferences or blockCopies.
    for (std::size_t i = 0; i < load.layers.size(); ++i) {
        const CLayer& layer = *load.layers[i];
        out << "layer " << i << " pad=" << layer.LayerPad << " zbase=" << layer.LayerBaseHeight
            << " height=" << layer.LayerHeight << '\n';
        for (const auto& b : layer.blocks)
            dumpBlock(out, *b);
    }
    return out.str();
}

} // namespace loadedit
