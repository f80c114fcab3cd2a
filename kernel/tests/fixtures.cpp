/*
 * Builds kernel files in memory through the Gk calls and turns them, or files on disk, into text
 * or bytes that tests can compare. The builders work from the top down, file, load, outers, then
 * inners, contexts and a report, because later calls take handles that earlier ones returned.
 * Report content is the exception: it is filled in through the core classes, reached by looking
 * the handles up. The caller owns a built file and ends it with GkDeleteFile.
 */
#include "fixtures.h"

#include "core/dump.h"
#include "core/kernelfile.h"
#include "core/model.h"

#include <fstream>
#include <iterator>

namespace gktest {

namespace {

using NewOuter = GkHandle (*)(GkHandle);

// buildFullFile keeps the outers in this order and picks them by index: 0 is the box, 1 the truck,
// 9 the VTray and 10 the CutAwy outer. A new entry belongs at the end, or the face calls reach an
// outer of another class.
constexpr NewOuter kConstructors[] = {
    GkLoadNewBoxOuter,    GkLoadNewTruckOuter,        GkLoadNewConeOuter,
    GkLoadNewBottleOuter, GkLoadNewTrapOuter,         GkLoadNewOffTrapOuter,
    GkLoadNewBagOuter,    GkLoadNewEllipticConeOuter, GkLoadNewOffEllipticBottleOuter,
    GkLoadNewVTrayOuter,  GkLoadNewCutAwyOuter,       GkLoadNewInvertTrapContainerOuter,
};

// Fills six property numbers in a row, one per setter, so base 100 uses 100 to 105. The values
// show up a lossy round trip: 65000 and 0xFFFFFFF0 are too big for signed types of their width,
// and the string has quotes, a tab and a byte outside ASCII.
void setEveryClass(GkHandle h, uint16_t base)
{
    GkSetDouble(h, base, 1234.5625);
    GkSetString(h, uint16_t(base + 1), "text \"quoted\"\t\xE9");
    GkSetDWord(h, uint16_t(base + 2), 0xFFFFFFF0u);
    GkSetLong(h, uint16_t(base + 3), -100000);
    GkSetWord(h, uint16_t(base + 4), 65000);
    GkSetShort(h, uint16_t(base + 5), -12);
}

// Both handles must be live and of these kinds, as the looked-up pointers are used directly. Pages
// 1 and 2 must exist already.
void addReportContent(GkHandle report, GkHandle context)
{
    auto* r = gk::lookup<gk::CReport>(report);
    auto* c = gk::lookup<gk::CContext>(context);
    r->fonts().push_back({8, 14, 400, "Arial"});
    r->fonts().push_back({10, 20, 700, "Times New Roman"});
    r->geometry() = {850, 1100, 5, 6, 50, 60, 0, 0, 640, 480, 25};
    r->setCurrentPage(2);
    gk::CReportItem& text = r->pages()[1]->newItem(gk::ReportItemKind::Text);
    text.x = 100;
    text.y = 1044;
    text.width = 300;
    text.height = 20;
    text.flags = 16;
    text.text = "Page 1";
    gk::CReportItem& anno = r->pages()[1]->newItem(gk::ReportItemKind::Annotation);
    anno.anchorX = 400;
    anno.anchorY = 410;
    anno.face = "Arial";
    anno.bold = 1;
    anno.backColour = 0xFFFFFF;
    anno.props().set(5005, std::string("note"));
    gk::CReportItem& picture = r->pages()[2]->newItem(gk::ReportItemKind::LoadPicture);
    // Links a report item to a context of the same load, so a round trip has to restore that
    // reference too.
    picture.context = c;
    picture.width = 500;
    picture.height = 400;
}

} // namespace

GkHandle buildFullFile()
{
    GkHandle file = GkNewFile();
    GkSetString(file, 7, "file property");
    GkHandle load = GkFileNewLoad(file);
    GkSetWord(load, 5031, 201);
    GkSetWord(load, 5040, 0);
    std::vector<GkHandle> outers;
    for (NewOuter make : kConstructors) {
        GkHandle o = make(load);
        // The size is read before the push, so the names run from nqOuter0 to nqOuter11.
        GkSetString(o, 5005, ("nqOuter" + std::to_string(outers.size())).c_str());
        outers.push_back(o);
    }
    setEveryClass(outers[0], 100);
    GkSetDouble(outers[1], 1001, 13600);
    GkVTrayOuterSetFaceHeight(outers[9], 2, 10, 20, 30, 40, 50, 60);
    GkVTrayOuterSetFaceWidth(outers[9], 3, 30, 30, 30, 20, 10);
    GkCutAwyOuterSetFaceHeight(outers[10], 4, 25, 35.5);
    GkCutAwyOuterSetFaceWidth(outers[10], 5, 10, 20);
    for (int16_t code = 0; code < 24; ++code) {
        // Each code gets its own numbers: code 5 is placed at 500, -5, 35 with orientation 5 and
        // refers to outer 0, code 6 refers to outer 9.
        GkHandle inner = GkOuterNewInner(outers[1], code * 100, -code, code * 7, code, outers[code % 2 ? 0 : 9]);
        GkSetLong(inner, 3000, code);
    }
    // 40000 does not fit a signed 16-bit number, so narrowing it would show in the dump.
    GkInnerSetSequenceNo(GkOuterGetInner(outers[1], 5), 40000);
    // The box is itself placed in the truck, so this makes placements two levels deep.
    GkOuterNewInner(outers[0], 1, 2, 3, 0, outers[2]);

    GkHandle context = GkLoadNewContext(load);
    GkContextSetFocusOuter(context, outers[1]);
    GkContextSetCoordOuter(context, outers[1]);
    setEveryClass(context, 200);
    GkLoadNewContext(load);
    GkHandle report = GkLoadNewReport(load);
    GkSetString(report, 5005, "nqReportZQ");
    addReportContent(report, context);

    GkHandle second = GkFileNewLoad(file);
    GkSetString(GkLoadNewBoxOuter(second), 0, "alone");
    return file;
}

// The gkdump tests compare these bytes with the stored small.gkf, so a changed value here needs a
// new stored file and golden text. The loading tests also look up its keys and names.
GkHandle buildSmallFile()
{
    GkHandle file = GkNewFile();
    GkHandle load = GkFileNewLoad(file);
    GkSetWord(load, 5031, 200);
    GkHandle truck = GkLoadNewTruckOuter(load);
    GkSetString(truck, 5005, "nqSpace");
    GkSetDouble(truck, 1001, 13600);
    GkSetDouble(truck, 1002, 2440);
    GkSetDouble(truck, 1003, 2700);
    GkHandle box = GkLoadNewBoxOuter(load);
    GkSetString(box, 0, "Case A");
    GkSetDouble(box, 1001, 600);
    GkSetDouble(box, 1002, 400);
    GkSetDouble(box, 1003, 300.5);
    GkSetShort(box, 450, 300);
    GkOuterNewInner(truck, 0, 0, 0, 0, box);
    GkOuterNewInner(truck, 600, 0, 0, 1, box);
    GkHandle context = GkLoadNewContext(load);
    GkSetString(context, 5005, "nqContextP1");
    GkSetShort(context, 200, 1);
    GkContextSetFocusOuter(context, truck);
    GkContextSetCoordOuter(context, truck);
    GkHandle report = GkLoadNewReport(load);
    GkSetString(report, 5005, "nqReportZQ");
    return file;
}

std::string dumpOf(GkHandle file)
{
    return gk::dumpKernelFile(*gk::lookup<gk::CKernelFile>(file));
}

std::vector<uint8_t> bytesOf(GkHandle file)
{
    return gk::writeKernelFile(*gk::lookup<gk::CKernelFile>(file));
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held. The stream closes on return, so whatever reads the file next finds
// the bytes written out.
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

} // namespace gktest
