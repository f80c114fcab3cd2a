// The flat API's answers to null, stale and wrong-kind handles, and its use from C.

#include "scenecore/gk.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Checks what the flat API answers when a call gets a handle that is null, deleted, negative or of
// another kind. Tables of BadHandleCase pair a call with its expected answer, and the BadHandles
// fixture runs one test body over them, building a live model for each case and deleting it
// afterwards. The tables are built before any test runs, so a case cannot hold a live handle; it
// takes the fixture's Handles as an argument when called. Plain tests cover the rest: use from C,
// outputs zeroed on failure, and deleted handles that stay dead while new objects are made.
extern "C" int gkCApiSmoke(void);

namespace {

// The smoke function sits in a C source file, so building and linking this test already shows that
// the header compiles as C and that the names link without C++ mangling.
TEST(CApi, HeaderWorksFromC)
{
    // A failure prints the step that went wrong: 1 for creating the objects, 2 for setting the
    // string, 3 for reading it back, 4 for finding the box by name, 5 for deleting the file.
    EXPECT_EQ(gkCApiSmoke(), 0);
}

// One live handle of each kind that the cases need. They are all made in or under file, which is
// therefore the one handle TearDown deletes.
struct Handles {
    GkHandle file, load, outer, inner, context, report, page, item;
};

// One API call with a hole for the bad handle. The call's other arguments are good, so the answer
// can be blamed on that handle alone; a call that takes two handles gets one case for each of
// them.
struct BadHandleCase {
    std::string name;
    // The first argument is the bad handle and the second supplies the live ones. Statuses, counts
    // and handles are all returned as int32_t, so that one signature fits every call in the
    // tables.
    std::function<int32_t(GkHandle, const Handles&)> call;
    // Either a status or a plain 0, and calls that create something do not agree on which:
    // GkLoadNewBoxOuter answers 0 for a bad load, but GkFileNewLoad answers GK_BAD_FILE for a bad
    // file.
    int32_t expected;
    // Which live handle of another kind stands in for "wrong kind".
    std::function<GkHandle(const Handles&)> wrongKind;
};

// Stands in where a call wants a load. This and the four pickers below are used as wrongKind, so a
// case must name one whose kind its call does not take; otherwise the call would succeed and the
// test would fail.
GkHandle fileOf(const Handles& h)
{
    return h.file;
}
// Stands in where a call wants a file, inner, context or report, and in some of the calls that
// want an outer.
GkHandle loadOf(const Handles& h)
{
    return h.load;
}
// Stands in where a call wants an outer. An inner leads to an outer through GkInnerGetOuter, yet
// it must be refused in that outer's place.
GkHandle innerOf(const Handles& h)
{
    return h.inner;
}
// Stands in for a report and for a report item, the kinds directly above and below a page.
GkHandle pageOf(const Handles& h)
{
    return h.page;
}
// Stands in where a call wants a page. A report must not be taken to mean its current page.
GkHandle reportOf(const Handles& h)
{
    return h.report;
}

// The report page calls, each with a bad handle in the place b stands for.
std::vector<BadHandleCase> badReportCases()
{
    // The two statuses that this table shares. A bad report answers GK_BAD_LOAD, the same code as
    // a bad load, while a bad item, or a bad page in GkRptPageDeleteItem, answers GK_NOT_IN_LIST.
    // Calls that give back a handle or a count expect 0 instead.
    const GkStatus report = GK_BAD_LOAD, item = GK_NOT_IN_LIST;
    // GkRptSetZoom appears twice, with -40 and with -200, and both expect the bad-report status,
    // so the report must be judged before the zoom. GkRptTransferAnno and GkRptPageDeleteItem also
    // appear twice, with the bad handle in either argument.
    return {
        {"RptAddFont", [](GkHandle b, const Handles&) { return GkRptAddFont(b, 8, 16, 400, "Arial"); }, report, pageOf},
        {"RptSetPageNo", [](GkHandle b, const Handles&) { return GkRptSetPageNo(b, 1); }, report, pageOf},
        {"RptGetNumPages", [](GkHandle b, const Handles&) { return GkRptGetNumPages(b); }, 0, pageOf},
        {"RptGetPage", [](GkHandle b, const Handles&) { return GkRptGetPage(b, 0); }, 0, pageOf},
        {"RptSetPageSize", [](GkHandle b, const Handles&) { return GkRptSetPageSize(b, 750, 900); }, report, pageOf},
        {"RptSetPageOrg", [](GkHandle b, const Handles&) { return GkRptSetPageOrg(b, 0, 0); }, report, pageOf},
        {"RptSetMargins", [](GkHandle b, const Handles&) { return GkRptSetMargins(b, 5, 2); }, report, pageOf},
        {"RptSetDisplayRect", [](GkHandle b, const Handles&) { return GkRptSetDisplayRect(b, 0, 0, 9, 9); }, report,
         pageOf},
        {"RptSetZoom", [](GkHandle b, const Handles&) { return GkRptSetZoom(b, -40); }, report, pageOf},
        {"RptSetZoomOutOfRange", [](GkHandle b, const Handles&) { return GkRptSetZoom(b, -200); }, report, pageOf},
        {"RptDrawText", [](GkHandle b, const Handles&) { return GkRptDrawText(b, "t", 0, 0, 0, 0, 9, 9); }, report,
         pageOf},
        {"RptDrawRect", [](GkHandle b, const Handles&) { return GkRptDrawRect(b, "t", 0, 0, 0, 0, 9, 9, 0, 0, 0); },
         report, pageOf},
        {"RptDrawAnno",
         [](GkHandle b,
            const Handles&) { return GkRptDrawAnno(b, "t", 16, "Arial", 12, 0, 0, 0, 9, 9, 0, 0, 0, 1, 1); },
         0, pageOf},
        {"RptDrawBitmap", [](GkHandle b, const Handles&) { return GkRptDrawBitmap(b, "/nonexistent.png", 0, 0, 9, 9); },
         report, pageOf},
        {"RptDrawLine", [](GkHandle b, const Handles&) { return GkRptDrawLine(b, 0, 0, 9, 9); }, report, pageOf},
        {"RptDrawLoad", [](GkHandle b, const Handles& h) { return GkRptDrawLoad(b, h.context, 0, 0, 9, 9); }, report,
         pageOf},
        {"RptTransferAnnoSource", [](GkHandle b, const Handles& h) { return GkRptTransferAnno(b, h.report); }, 0,
         pageOf},
        {"RptTransferAnnoTarget", [](GkHandle b, const Handles& h) { return GkRptTransferAnno(h.report, b); }, 0,
         pageOf},
        {"RptPageGetItem", [](GkHandle b, const Handles&) { return GkRptPageGetItem(b, 0); }, 0, reportOf},
        {"RptPageGetAnnotation",
         [](GkHandle b, const Handles&) {
        // A place for the call to write to; the test compares just the return value, so f is not
        // read.
        int16_t f;
        return GkRptPageGetAnnotation(b, 1, 1, &f);
         },
         0, reportOf},
        {"RptPageAnnoGetInfo",
         [](GkHandle b, const Handles&) {
        // Apart from the text buffer, the output pointers are null. The case therefore also fails,
        // by crashing, if a bad item handle leads to a write through one of them.
        char t[8];
        return GkRptPageAnnoGetInfo(b, t, 8, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
         },
         0, pageOf},
        {"RptPageAnnoGetRect",
         [](GkHandle b, const Handles&) {
        // One variable can serve as all four outputs because the case looks at the returned status
        // and not at the rectangle.
        int32_t v;
        return GkRptPageAnnoGetRect(b, &v, &v, &v, &v);
         },
         item, pageOf},
        {"RptOnPreview", [](GkHandle b, const Handles&) { return GkRptOnPreview(b, 0, 0); }, report, pageOf},
        {"RptOnPrint", [](GkHandle b, const Handles&) { return GkRptOnPrint(b, 0, 0, 2); }, report, pageOf},
        {"RptPageAnnoMove", [](GkHandle b, const Handles&) { return GkRptPageAnnoMove(b, 1, 1, 0, 0, 0); }, item,
         pageOf},
        {"RptPageAnnoResize", [](GkHandle b, const Handles&) { return GkRptPageAnnoResize(b, 0, 0, 9, 9, 0, 0, -1); },
         item, pageOf},
        {"RptPageDeleteItemPage", [](GkHandle b, const Handles& h) { return GkRptPageDeleteItem(b, h.item); }, item,
         reportOf},
        {"RptPageDeleteItemItem", [](GkHandle b, const Handles& h) { return GkRptPageDeleteItem(h.page, b); }, item,
         pageOf},
        };
}

using UnitCall = GkStatus (*)(GkHandle load, GkHandle outer);

// The (load, outer) calls of unit-load building: -101 for the load, -200 for the outer.
void addUnitCalls(std::vector<BadHandleCase>& cases)
{
    // These functions share the UnitCall signature, so a list of names and pointers is enough.
    // Each entry yields two cases, ten in all.
    const std::pair<const char*, UnitCall> calls[] = {
        {"SetupCaps", GkLoadSetupCaps},
        {"DeleteCaps", GkLoadDeleteCaps},
        {"SetupTopBoard", GkLoadSetupTopBoard},
        {"SetupCornerPosts", GkLoadSetupCornerPosts},
        {"RemoveCornerPosts", GkLoadRemoveCornerPosts},
    };
    // The name and the pointer are taken out of the entry into plain locals, which the lambdas can
    // then copy.
    for (const auto& entry : calls) {
        const char* name = entry.first;
        UnitCall call = entry.second;
        // The lambda captures the function pointer by value because the case outlives both this
        // loop and the calls array; a reference would dangle by the time the test runs. The suffix
        // keeps the test names apart, as in SetupCapsLoad and SetupCapsOuter.
        cases.push_back({std::string(name) + "Load",
                         [call = call](GkHandle b, const Handles& h) { return call(b, h.outer); }, GK_BAD_LOAD,
                         fileOf});
        // Here the load is live and the outer is bad, so the answer must blame the outer and not
        // the load.
        cases.push_back({std::string(name) + "Outer",
                         [call = call](GkHandle b, const Handles& h) { return call(h.load, b); }, GK_BAD_OUTER,
                         innerOf});
    }
}

// Builds the table for calls on files, loads, outers, inners, contexts, whole reports and
// properties. A new API call that takes a handle belongs here, or in badReportCases if it works on
// report pages.
std::vector<BadHandleCase> badHandleCases()
{
    // Where wrongKind is nullptr, as for the property calls and the two position calls, the test
    // skips its wrong-kind check; the null, stale and negative checks still run. Names must stay
    // unique and hold just letters, digits and underscores, since GoogleTest builds test names
    // from them.
    std::vector<BadHandleCase> cases = {
        {"DeleteFile", [](GkHandle b, const Handles&) { return GkDeleteFile(b); }, GK_BAD_FILE, loadOf},
        {"FileLoad", [](GkHandle b, const Handles&) { return GkFileLoad(b, "/nonexistent"); }, GK_BAD_FILE, loadOf},
        {"FileSave", [](GkHandle b, const Handles&) { return GkFileSave(b, "/tmp/never-written.gkf"); }, GK_BAD_FILE, loadOf},
        {"FileNewLoad", [](GkHandle b, const Handles&) { return GkFileNewLoad(b); }, GK_BAD_FILE, loadOf},
        {"FileGetLoad", [](GkHandle b, const Handles&) { return GkFileGetLoad(b, 0); }, GK_BAD_FILE, loadOf},
        {"FileDeleteLoad", [](GkHandle b, const Handles&) { return GkFileDeleteLoad(b); }, GK_BAD_LOAD, fileOf},
        {"LoadNewBoxOuter", [](GkHandle b, const Handles&) { return GkLoadNewBoxOuter(b); }, 0, fileOf},
        {"LoadNewVTrayOuter", [](GkHandle b, const Handles&) { return GkLoadNewVTrayOuter(b); }, 0, fileOf},
        {"LoadNewTruckOuter", [](GkHandle b, const Handles&) { return GkLoadNewTruckOuter(b); }, 0, fileOf},
        {"LoadNewConeOuter", [](GkHandle b, const Handles&) { return GkLoadNewConeOuter(b); }, 0, fileOf},
        {"LoadNewBottleOuter", [](GkHandle b, const Handles&) { return GkLoadNewBottleOuter(b); }, 0, fileOf},
        {"LoadNewTrapOuter", [](GkHandle b, const Handles&) { return GkLoadNewTrapOuter(b); }, 0, fileOf},
        {"LoadNewOffTrapOuter", [](GkHandle b, const Handles&) { return GkLoadNewOffTrapOuter(b); }, 0, fileOf},
        {"LoadNewBagOuter", [](GkHandle b, const Handles&) { return GkLoadNewBagOuter(b); }, 0, fileOf},
        {"LoadNewEllipticConeOuter", [](GkHandle b, const Handles&) { return GkLoadNewEllipticConeOuter(b); }, 0, fileOf},
        {"LoadNewOffEllipticBottleOuter", [](GkHandle b, const Handles&) { return GkLoadNewOffEllipticBottleOuter(b); }, 0, fileOf},
        {"LoadNewCutAwyOuter", [](GkHandle b, const Handles&) { return GkLoadNewCutAwyOuter(b); }, 0, fileOf},
        {"LoadNewInvertTrapContainerOuter", [](GkHandle b, const Handles&) { return GkLoadNewInvertTrapContainerOuter(b); }, 0, fileOf},
        {"FindOuterByString", [](GkHandle b, const Handles&) { return GkLoadFindOuterByString(b, "", 5005); }, GK_BAD_LOAD, fileOf},
        {"FindOuterByName", [](GkHandle b, const Handles&) { return GkLoadFindOuterByName(b, ""); }, GK_BAD_LOAD, fileOf},
        {"FindOuterByStringLevel", [](GkHandle b, const Handles&) { return GkLoadFindOuterByStringLevel(b, "", 0, 5005); }, GK_BAD_LOAD, fileOf},
        {"FindOuterByNameLevel", [](GkHandle b, const Handles&) { return GkLoadFindOuterByNameLevel(b, "", 0); }, GK_BAD_LOAD, fileOf},
        {"LoadDeleteOuter", [](GkHandle b, const Handles&) { return GkLoadDeleteOuter(b); }, GK_BAD_OUTER, loadOf},
        {"OuterGetLoad", [](GkHandle b, const Handles&) { return GkOuterGetLoad(b); }, 0, loadOf},
        {"OuterClone", [](GkHandle b, const Handles&) { return GkOuterClone(b); }, 0, innerOf},
        {"NewInnerContainer", [](GkHandle b, const Handles& h) { return GkOuterNewInner(b, 0, 0, 0, 0, h.outer); }, 0, innerOf},
        {"NewInnerItem", [](GkHandle b, const Handles& h) { return GkOuterNewInner(h.outer, 0, 0, 0, 0, b); }, 0, innerOf},
        {"GetNumInners", [](GkHandle b, const Handles&) { return GkOuterGetNumInners(b); }, 0, innerOf},
        {"GetInner", [](GkHandle b, const Handles&) { return GkOuterGetInner(b, 0); }, 0, innerOf},
        {"GetInnerBySequence", [](GkHandle b, const Handles&) { return GkOuterGetInnerBySequence(b, 0); }, 0, innerOf},
        {"DeleteInner", [](GkHandle b, const Handles&) { return GkOuterDeleteInner(b); }, GK_BAD_INNER, loadOf},
        {"InnerGetOuter", [](GkHandle b, const Handles&) { return GkInnerGetOuter(b); }, 0, loadOf},
        {"InnerSetOuter", [](GkHandle b, const Handles& h) { return GkInnerSetOuter(b, h.outer); }, GK_BAD_INNER, loadOf},
        {"InnerSetOuterItem", [](GkHandle b, const Handles& h) { return GkInnerSetOuter(h.inner, b); }, GK_BAD_OUTER, innerOf},
        {"InnerSetPos", [](GkHandle b, const Handles&) { return GkInnerSetPos(b, 1, 2, 3); }, GK_BAD_INNER, loadOf},
        {"InnerGetPos", [](GkHandle b, const Handles&) { int32_t x, y, z; return GkInnerGetPos(b, &x, &y, &z); }, GK_BAD_INNER, loadOf},
        {"InnerGetOrientation", [](GkHandle b, const Handles&) { int16_t c; return GkInnerGetOrientation(b, &c); }, GK_BAD_INNER, loadOf},
        {"InnerSetOrientation", [](GkHandle b, const Handles&) { return GkInnerSetOrientation(b, 1); }, GK_BAD_INNER, loadOf},
        {"InnerGetSequenceNo", [](GkHandle b, const Handles&) { return GkInnerGetSequenceNo(b); }, 0, loadOf},
        {"InnerSetSequenceNo", [](GkHandle b, const Handles&) { return GkInnerSetSequenceNo(b, 1); }, GK_BAD_INNER, loadOf},
        {"OuterStack", [](GkHandle b, const Handles&) { return GkOuterStack(b); }, GK_BAD_OUTER, innerOf},
        {"OuterClamp", [](GkHandle b, const Handles&) { return GkOuterClamp(b, 7); }, GK_BAD_OUTER, innerOf},
        {"LoadNewPalletOuter", [](GkHandle b, const Handles&) { return GkLoadNewPalletOuter(b, "/nonexistent.PA4", 0); }, 0, fileOf},
        {"OuterSetImageWrap", [](GkHandle b, const Handles&) { return GkOuterSetImageWrap(b, "a.dsh", 2); }, GK_BAD_OUTER, innerOf},
        {"OuterUpdatePatterns", [](GkHandle b, const Handles&) { return GkOuterUpdatePatterns(b); }, GK_BAD_OUTER, innerOf},
        {"LoadNewContext", [](GkHandle b, const Handles&) { return GkLoadNewContext(b); }, 0, fileOf},
        {"FindContext", [](GkHandle b, const Handles&) { return GkLoadFindContextByString(b, "", 5005); }, 0, fileOf},
        {"DeleteContext", [](GkHandle b, const Handles&) { return GkLoadDeleteContext(b); }, 0, loadOf},
        {"SetFocusContext", [](GkHandle b, const Handles& h) { return GkContextSetFocusOuter(b, h.outer); }, GK_BAD_CONTEXT, loadOf},
        {"SetFocusOuter", [](GkHandle b, const Handles& h) { return GkContextSetFocusOuter(h.context, b); }, GK_BAD_OUTER, loadOf},
        {"SetCoordOuter", [](GkHandle b, const Handles& h) { return GkContextSetCoordOuter(h.context, b); }, GK_BAD_OUTER, loadOf},
        {"GetFocusOuter", [](GkHandle b, const Handles&) { return GkContextGetFocusOuter(b); }, 0, loadOf},
        {"LoadNewReport", [](GkHandle b, const Handles&) { return GkLoadNewReport(b); }, GK_BAD_LOAD, fileOf},
        {"FindReport", [](GkHandle b, const Handles&) { return GkLoadFindReportByString(b, "", 5005); }, 0, fileOf},
        {"DeleteReport", [](GkHandle b, const Handles&) { return GkLoadDeleteReport(b); }, GK_BAD_LOAD, loadOf},
        {"SetDouble", [](GkHandle b, const Handles&) { return GkSetDouble(b, 1, 1.0); }, GK_BAD_PROPERTY_SET, nullptr},
        {"SetString", [](GkHandle b, const Handles&) { return GkSetString(b, 1, "x"); }, GK_BAD_PROPERTY_SET, nullptr},
        {"SetDWord", [](GkHandle b, const Handles&) { return GkSetDWord(b, 1, 1u); }, GK_BAD_PROPERTY_SET, nullptr},
        {"SetLong", [](GkHandle b, const Handles&) { return GkSetLong(b, 1, -1); }, GK_BAD_PROPERTY_SET, nullptr},
        {"SetWord", [](GkHandle b, const Handles&) { return GkSetWord(b, 1, 1); }, GK_BAD_PROPERTY_SET, nullptr},
        {"SetShort", [](GkHandle b, const Handles&) { return GkSetShort(b, 1, -1); }, GK_BAD_PROPERTY_SET, nullptr},
        {"GetDouble", [](GkHandle b, const Handles&) { double v; return GkGetDouble(b, 1, &v); }, GK_BAD_PROPERTY_SET, nullptr},
        {"GetDWord", [](GkHandle b, const Handles&) { uint32_t v; return GkGetDWord(b, 1, &v); }, GK_BAD_PROPERTY_SET, nullptr},
        {"GetLong", [](GkHandle b, const Handles&) { int32_t v; return GkGetLong(b, 1, &v); }, GK_BAD_PROPERTY_SET, nullptr},
        {"GetShort", [](GkHandle b, const Handles&) { int16_t v; return GkGetShort(b, 1, &v); }, GK_BAD_PROPERTY_SET, nullptr},
        {"GetWord", [](GkHandle b, const Handles&) { uint16_t v; return GkGetWord(b, 1, &v); }, GK_BAD_PROPERTY_SET, nullptr},
        {"GetString", [](GkHandle b, const Handles&) { char s[8]; return GkGetString(b, 1, s, 8); }, GK_BAD_PROPERTY_SET, nullptr},
        {"GetType", [](GkHandle b, const Handles&) { char s[8]; return GkGetType(b, 1, s, 8); }, GK_BAD_PROPERTY_SET, nullptr},
        {"RemoveProp", [](GkHandle b, const Handles&) { return GkRemoveProp(b, 1); }, GK_BAD_PROPERTY_SET, nullptr},
        {"GetStartPosition", [](GkHandle b, const Handles&) { return GkGetStartPosition(b); }, 0, nullptr},
        {"GetNextPosition", [](GkHandle b, const Handles&) { uint16_t id; return GkGetNextPosition(b, -1, &id); }, 0, nullptr},
        {"VTraySetHeight", [](GkHandle b, const Handles&) { return GkVTrayOuterSetFaceHeight(b, 0, 1, 1, 1, 1, 1, 1); }, GK_BAD_OUTER, loadOf},
        {"VTraySetWidth", [](GkHandle b, const Handles&) { return GkVTrayOuterSetFaceWidth(b, 0, 1, 1, 1, 1, 1); }, GK_BAD_OUTER, loadOf},
        {"VTrayGetHeight", [](GkHandle b, const Handles&) { double v; return GkVTrayOuterGetFaceHeight(b, 0, &v, &v, &v, &v, &v, &v); }, GK_BAD_OUTER, loadOf},
        {"VTrayGetWidth", [](GkHandle b, const Handles&) { double w; return GkVTrayOuterGetFaceWidth(b, 0, &w, &w, &w, &w, &w); }, GK_BAD_OUTER, loadOf},
        {"CutAwySetWidth", [](GkHandle b, const Handles&) { return GkCutAwyOuterSetFaceWidth(b, 0, 1, 1); }, GK_BAD_OUTER, loadOf},
        {"CutAwySetHeight", [](GkHandle b, const Handles&) { return GkCutAwyOuterSetFaceHeight(b, 0, 1, 1); }, GK_BAD_OUTER, loadOf},
        {"CutAwyGetHeight", [](GkHandle b, const Handles&) { double a, c; return GkCutAwyOuterGetFaceHeight(b, 0, &a, &c); }, GK_BAD_OUTER, loadOf},
        {"LoadDraw", [](GkHandle b, const Handles& h) { return GkLoadDraw(b, h.context, 0, 0); }, GK_BAD_LOAD, fileOf},
        {"LoadDrawContext", [](GkHandle b, const Handles& h) { return GkLoadDraw(h.load, b, 0, 0); }, GK_BAD_CONTEXT, loadOf},
        {"GetNumInnersDrawn", [](GkHandle b, const Handles&) { return GkOuterGetNumInnersDrawn(b); }, 0, innerOf},
        {"DeviceDetach", [](GkHandle b, const Handles&) { return GkDeviceDetach(b); }, GK_BAD_CONTEXT, loadOf},
        {"CutAwyGetWidth", [](GkHandle b, const Handles&) { double a, c; return GkCutAwyOuterGetFaceWidth(b, 0, &a, &c); }, GK_BAD_OUTER, loadOf},
    };
    // Adds the two-handle building calls to the same table, so they run in the EveryCall suite
    // with the rest.
    addUnitCalls(cases);
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BadHandleCase. Without it a failure would print the case as raw bytes instead of its name.
void PrintTo(const BadHandleCase& c, std::ostream* os)
{
    *os << c.name;
}

// GoogleTest makes a new fixture object for each case, so whatever one call does to the model
// cannot change the answer another case gets.
class BadHandles : public ::testing::TestWithParam<BadHandleCase> {
protected:
    // Builds the live model from the top down, since each object is created through the handle of
    // its owner, and then makes two stale handles.
    void SetUp() override
    {
        h.file = GkNewFile();
        h.load = GkFileNewLoad(h.file);
        h.outer = GkLoadNewBoxOuter(h.load);
        // The first argument is the container and the last the item placed in it. A second box is
        // made as the container, so h.outer is the item and does not contain itself.
        h.inner = GkOuterNewInner(GkLoadNewBoxOuter(h.load), 0, 0, 0, 0, h.outer);
        h.context = GkLoadNewContext(h.load);
        h.report = GkLoadNewReport(h.load);
        // GkRptDrawAnno takes no page argument, so the page number has to be set before the
        // annotation is drawn below.
        GkRptSetPageNo(h.report, 0);
        h.page = GkRptGetPage(h.report, 0);
        // An annotation serves as the item because the item cases call the annotation functions,
        // and because GkRptDrawAnno gives back the new item's handle where the other drawing calls
        // give a status.
        h.item = GkRptDrawAnno(h.report, "t", 16, "Arial", 12, 0, 0, 0, 9, 9, 0, 0, 0, 1, 1);
        // A second file exists just to be deleted. This happens after the live model is built, so
        // no handle in h is created once the stale ones are dead and could take over their slots.
        GkHandle gone = GkNewFile();
        GkHandle goneLoad = GkFileNewLoad(gone);
        // This outer is not deleted itself; its handle goes stale because the file that holds it
        // is deleted. m_staleFile covers the other way, a handle whose own object was deleted
        // directly.
        m_staleOuter = GkLoadNewBoxOuter(goneLoad);
        m_staleFile = gone;
        GkDeleteFile(gone);
    }
    // Deleting the file takes the rest of the model with it, so the other handles need no clean-up
    // of their own.
    void TearDown() override { GkDeleteFile(h.file); }

    Handles h{};
    GkHandle m_staleOuter = 0;
    GkHandle m_staleFile = 0;
};

// Runs one case with each sort of bad handle in turn. The checks are EXPECTs, so a single run
// shows every sort that gives a wrong answer, told apart by its label.
TEST_P(BadHandles, NullStaleAndWrongKindGetTheDocumentedStatus)
{
    const BadHandleCase& c = GetParam();

    EXPECT_EQ(c.call(0, h), c.expected) << "null";
    // Both stale handles go to every call, whatever kind it takes. For GkOuterStack the stale
    // outer is the right kind but dead, while the stale file is dead and of the wrong kind too;
    // for GkDeleteFile it is the other way round.
    EXPECT_EQ(c.call(m_staleOuter, h), c.expected) << "stale outer";
    EXPECT_EQ(c.call(m_staleFile, h), c.expected) << "stale file";
    // Live handles are positive, so a negative number cannot name anything. It must be refused
    // like the others and not be used as an index.
    EXPECT_EQ(c.call(-5, h), c.expected) << "negative";
    // An empty std::function tests as false; calling it would throw std::bad_function_call.
    if (c.wrongKind) {
        EXPECT_EQ(c.call(c.wrongKind(h), h), c.expected) << "wrong kind";
    }
    // A refused call must also leave the live model alone. If GkFileDeleteLoad, given the file's
    // handle, deleted the load and still answered GK_BAD_LOAD, this line would catch it.
    EXPECT_EQ(GkFileGetLoad(h.file, 0), h.load);
}

// The lambda turns the case name into the end of the test name, giving
// EveryCall/BadHandles.NullStaleAndWrongKindGetTheDocumentedStatus/DeleteFile for the first case.
INSTANTIATE_TEST_SUITE_P(EveryCall, BadHandles, ::testing::ValuesIn(badHandleCases()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(ReportPages, BadHandles, ::testing::ValuesIn(badReportCases()),
                         [](const auto& info) { return info.param.name; });

// A caller that ignores the status should find zeros in its variables and not leftovers, so the
// failing getters must write their outputs too.
TEST(CApi, BadInnerReadsAsZeroPosition)
{
    // The outputs start at 7 so that a zero afterwards proves the call wrote it.
    int32_t x = 7, y = 7, z = 7;
    int16_t code = 7;

    EXPECT_EQ(GkInnerGetPos(0, &x, &y, &z), GK_BAD_INNER);
    EXPECT_EQ(GkInnerGetOrientation(0, &code), GK_BAD_INNER);

    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, 0);
    EXPECT_EQ(code, 0);
}

// A handle must not come back to life when the storage behind it is used again.
TEST(CApi, HandlesArePositiveAndStaleOnesStayDeadAfterSlotReuse)
{
    GkHandle file = GkNewFile();
    GkHandle load = GkFileNewLoad(file);
    GkHandle first = GkLoadNewBoxOuter(load);
    ASSERT_GT(first, 0);

    // Frees the first box, so that whatever it occupied is open to the boxes made next.
    GkLoadDeleteOuter(first);
    std::vector<GkHandle> later;
    // Two thousand new boxes give the freed place ample chance to be reused. If one of them
    // received the same handle value as first, the calls on first below would reach a live box and
    // succeed.
    for (int i = 0; i < 2000; ++i)
        later.push_back(GkLoadNewBoxOuter(load));

    for (GkHandle h : later)
        EXPECT_GT(h, 0);
    // The same dead handle gets a different code from each family of calls: GK_BAD_PROPERTY_SET
    // from the property functions, GK_BAD_OUTER from those that want an outer.
    EXPECT_EQ(GkSetShort(first, 450, 1), GK_BAD_PROPERTY_SET);
    EXPECT_EQ(GkLoadDeleteOuter(first), GK_BAD_OUTER);
    // The file goes once; deleting it again must be refused as a bad file and not free anything
    // twice.
    EXPECT_EQ(GkDeleteFile(file), GK_OK);
    EXPECT_EQ(GkDeleteFile(file), GK_BAD_FILE);
}

} // namespace
