// The flat API: each function looks up its handles, calls the core, maps the
// result to the caller's status and lets no exception out.

#include "scenecore/gk.h"

#include "core/imagewrap.h"
#include "core/kernelfile.h"
#include "core/log.h"
#include "core/model.h"
#include "core/operations.h"
#include "core/orientation.h"
#include "core/pallet.h"
#include "core/unitload.h"
#include "draw/devices.h"
#include "draw/loaddraw.h"
#include "report/pageitems.h"
#include "report/pagerender.h"

#include "scenecore/painter.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

using namespace gk;

namespace {

// Offers the core's files, loads, outers, inners, contexts, reports and devices to C callers as
// handles and status codes. A call that takes a GkHandle ends up in guard, which turns the handle
// into an object of the wanted type, runs a small lambda on it and turns an exception into a log
// line and a fallback value. Thin helpers on top of guard share the checks for properties, face
// data, report items and rendering. Callers work from the top down: a file, then a load in it,
// then the objects of that load. To draw, they attach a painter as a device and pass its id.
void logFailure(const char* what) noexcept
{
    // Building the message can itself throw. Swallowing that here matters because the function is
    // noexcept and an escaping exception would end the program.
    try {
        log::error(std::string("scenecore: call failed: ") + what);
    } catch (...) {
    }
}

// Runs f on the object named by h: `bad` for a handle that names no T,
// `failed` when f throws.
template <class T, class R, class F>
R guard(GkHandle h, R bad, F&& f, R failed)
{
    // The lookup runs inside the try as well, so a throw there ends the same way as one from f. A
    // handle to an object of another type counts as bad, just like an unknown one.
    try {
        T* object = lookup<T>(h);
        if (!object)
            return bad;
        return R(f(*object));
    } catch (const std::exception& e) {
        logFailure(e.what());
    } catch (...) {
        logFailure("unknown exception");
    }
    return failed;
}

// The short form returns the same value for a bad handle and for a throw. The caller cannot tell
// them apart; only the log shows that something was thrown.
template <class T, class R, class F>
R guard(GkHandle h, R bad, F&& f)
{
    return guard<T>(h, bad, std::forward<F>(f), bad);
}

// For calls that have no handle to look up. A failure leaves nothing but a log line, so the
// caller's own return value does not reflect it.
template <class F>
void guardVoid(F&& f) noexcept
{
    try {
        f();
    } catch (const std::exception& e) {
        logFailure(e.what());
    } catch (...) {
        logFailure("unknown exception");
    }
}

constexpr GkStatus kOk = GK_OK;
constexpr GkHandle kNoHandle = 0;

std::string_view text(const char* s)
{
    // Null and the empty string become the same thing from here on. The view does not own its
    // characters, so whatever must keep them has to copy them.
    return s ? std::string_view(s) : std::string_view();
}

// At most size - 1 bytes and a terminating zero; the full length back.
int32_t copyOut(std::string_view s, char* buffer, int32_t size)
{
    // With a buffer of 4, "Page #1" is written as "Pag" and a zero, and 7 comes back. A null
    // buffer or a size of 0 writes nothing, so a caller can ask for the length first and then pass
    // length + 1. The cut is made by bytes.
    if (buffer && size > 0) {
        std::size_t n = std::min(s.size(), std::size_t(size) - 1);
        std::memcpy(buffer, s.data(), n);
        buffer[n] = '\0';
    }
    return int32_t(std::min<std::size_t>(s.size(), INT32_MAX));
}

// Output pointers are optional throughout the API: a null one is skipped, not treated as an error.
template <class V>
void put(V* out, V value)
{
    if (out)
        *out = value;
}

// Clamping keeps a large count positive: 40000 comes back as 32767, where a plain cast would give
// -25536.
int16_t saturated16(std::size_t n)
{
    return int16_t(std::min<std::size_t>(n, INT16_MAX));
}

GkHandle newOuter(GkHandle load, OuterClassType type)
{
    // A bad load gives handle 0 here, while findOuter below answers GK_BAD_LOAD.
    return guard<CLoad>(load, kNoHandle, [&](CLoad& l) { return l.newOuter(type).handle(); });
}

GkHandle findOuter(GkHandle load, const char* s, uint16_t id, std::optional<int> level)
{
    // Two kinds of miss come back through the handle: GK_BAD_LOAD for a bad load or a throw, and 0
    // when the load is good but no outer matches. A test against 0 alone does not cover both.
    return guard<CLoad>(load, GkHandle(GK_BAD_LOAD), [&](CLoad& l) {
        COuter* o = l.findOuterByString(text(s), id, level);
        return o ? o->handle() : kNoHandle;
    });
}

// The C++ type of value decides which kind of property is stored, so the public setters must pass
// their argument on in its own type.
template <class V>
GkStatus setProp(GkHandle h, uint16_t id, V value)
{
    return guard<CKernelObject>(h, GkStatus(GK_BAD_PROPERTY_SET), [&](CKernelObject& o) {
        PropertyValue v(std::move(value));
        // The check comes before the store, so a refused value leaves the property as it was. It
        // must also stay ahead of the move below, which empties v.
        if (!isSoundProperty(id, v))
            return GkStatus(GK_OUT_OF_RANGE);
        o.props().set(id, std::move(v));
        return kOk;
    });
}

template <class Out, class Get>
GkStatus getProp(GkHandle h, Out* out, Get get)
{
    return guard<CKernelObject>(h, GkStatus(GK_BAD_PROPERTY_SET), [&](CKernelObject& o) {
        // An absent property leaves the caller's variable untouched. With a null out pointer the
        // call is a plain test for presence, since GK_FOUND is still returned.
        auto v = get(o.props());
        if (!v)
            return GkStatus(GK_ABSENT);
        // The cast lets signed and unsigned getters share one reader: 0xFFFFFFFF read through
        // GkGetLong comes out as -1.
        put(out, Out(*v));
        return GkStatus(GK_FOUND);
    });
}

// Every refusal collapses into one status, so the reason the core gave for turning a placement
// down does not reach the caller.
GkStatus placeStatus(PlaceResult r)
{
    return r == PlaceResult::Ok ? kOk : GkStatus(GK_BAD_CONTEXT);
}

template <class Faces, class F>
GkStatus withFaces(GkHandle outer, F&& f)
{
    // The face data is a variant, and get_if picks out the wanted shape's part. An outer of
    // another shape class gives the same GK_BAD_OUTER as a bad handle.
    return guard<COuter>(outer, GkStatus(GK_BAD_OUTER), [&](COuter& o) {
        Faces* faces = std::get_if<Faces>(&o.faces());
        return faces ? GkStatus(f(*faces)) : GkStatus(GK_BAD_OUTER);
    });
}

// A plain cast, so the numbers of FaceResult have to stay equal to the matching GkStatus codes.
GkStatus faceStatus(FaceResult r)
{
    return GkStatus(r);
}

// The outer must be of the context's load.
GkStatus setContextOuter(GkHandle context, GkHandle outer, void (CContext::*set)(COuter*))
{
    // The setter comes in as a member pointer, so focus and coord go through the same checks.
    // Nothing is set unless all of them pass.
    return guard<CContext>(context, GkStatus(GK_BAD_CONTEXT), [&](CContext& c) {
        COuter* o = lookup<COuter>(outer);
        if (!o)
            return GkStatus(GK_BAD_OUTER);
        if (!c.load().holds(*o))
            return GkStatus(GK_BAD_CONTEXT);
        (c.*set)(o);
        return kOk;
    });
}

// Runs f on an outer of the load: -101 for a bad load, -200 for a bad outer
// or one of another load.
template <class F>
GkStatus withUnit(GkHandle load, GkHandle outer, F&& f)
{
    return guard<CLoad>(load, GkStatus(GK_BAD_LOAD), [&](CLoad& l) {
        COuter* o = lookup<COuter>(outer);
        if (!o || !l.holds(*o))
            return GkStatus(GK_BAD_OUTER);
        // Whatever f returns is dropped, so the status says only that the handles were good and
        // nothing was thrown. A throw in f is reported as GK_BAD_LOAD.
        f(*o);
        return kOk;
    });
}

} // namespace

extern "C" {

// --- files and loads -----------------------------------------------------------

GkHandle GkNewFile(void)
{
    // There is no handle to look up yet, so guard does not fit and the try is written out. The new
    // file is held by its handle alone; GkDeleteFile frees it.
    try {
        return (new CKernelFile)->handle();
    } catch (...) {
        logFailure("cannot make a kernel file");
        return kNoHandle;
    }
}

GkStatus GkDeleteFile(GkHandle file)
{
    return guard<CKernelFile>(file, GkStatus(GK_BAD_FILE), [](CKernelFile& f) {
        // The object is gone once this line has run. That works because guard does not touch it
        // after the lambda returns, which any change to guard must keep true.
        delete &f;
        return kOk;
    });
}

GkStatus GkFileLoad(GkHandle file, const char* path)
{
    // The long form of guard gives a throw its own status, so an I/O failure can be told from a
    // bad file handle. GkFileSave does the same.
    return guard<CKernelFile>(
        file, GkStatus(GK_BAD_FILE), [&](CKernelFile& f) { return loadKernelFile(f, std::string(text(path))); },
        GkStatus(GK_FILE_IO_ERROR));
}

GkStatus GkFileSave(GkHandle file, const char* path)
{
    return guard<CKernelFile>(
        file, GkStatus(GK_BAD_FILE), [&](CKernelFile& f) { return saveKernelFile(f, std::string(text(path))); },
        GkStatus(GK_FILE_IO_ERROR));
}

GkHandle GkFileNewLoad(GkHandle file)
{
    // Three outcomes share the return value: the new handle, GK_BAD_FILE for a bad file, and 0
    // when making the load threw.
    return guard<CKernelFile>(
        file, GkHandle(GK_BAD_FILE), [](CKernelFile& f) { return f.newLoad().handle(); }, kNoHandle);
}

GkHandle GkFileGetLoad(GkHandle file, int32_t index)
{
    return guard<CKernelFile>(file, GkHandle(GK_BAD_FILE), [&](CKernelFile& f) {
        // An index outside the list gives 0, while a bad file gives GK_BAD_FILE. In a file with
        // one load only index 0 is valid.
        if (index < 0 || std::size_t(index) >= f.loads().size())
            return kNoHandle;
        return f.loads()[std::size_t(index)]->handle();
    });
}

GkStatus GkFileDeleteLoad(GkHandle load)
{
    return guard<CLoad>(load, GkStatus(GK_BAD_LOAD), [](CLoad& l) {
        // Deletion goes through the file that holds the load, so a load without one is refused
        // instead of being deleted here.
        if (!l.file())
            return GkStatus(GK_BAD_LOAD);
        l.file()->deleteLoad(l);
        return kOk;
    });
}

// --- outers ----------------------------------------------------------------------

GkHandle GkLoadNewBoxOuter(GkHandle load)
{
    // The makers from here on differ only in the class they pass. A new shape class needs an
    // OuterClassType value and one more function like these.
    return newOuter(load, OuterClassType::Box);
}
GkHandle GkLoadNewTruckOuter(GkHandle load)
{
    return newOuter(load, OuterClassType::Truck);
}
GkHandle GkLoadNewConeOuter(GkHandle load)
{
    return newOuter(load, OuterClassType::Cone);
}
GkHandle GkLoadNewBottleOuter(GkHandle load)
{
    return newOuter(load, OuterClassType::Bottle);
}
GkHandle GkLoadNewTrapOuter(GkHandle load)
{
    return newOuter(load, OuterClassType::Trap);
}
GkHandle GkLoadNewOffTrapOuter(GkHandle load)
{
    return newOuter(load, OuterClassType::OffTrap);
}
GkHandle GkLoadNewBagOuter(GkHandle load)
{
    return newOuter(load, OuterClassType::Bag);
}
GkHandle GkLoadNewEllipticConeOuter(GkHandle load)
{
    return newOuter(load, OuterClassType::EllipticCone);
}
GkHandle GkLoadNewOffEllipticBottleOuter(GkHandle load)
{
    return newOuter(load, OuterClassType::OffEllipticBottle);
}
GkHandle GkLoadNewVTrayOuter(GkHandle load)
{
    return newOuter(load, OuterClassType::VTray);
}
GkHandle GkLoadNewCutAwyOuter(GkHandle load)
{
    return newOuter(load, OuterClassType::CutAwy);
}
GkHandle GkLoadNewInvertTrapContainerOuter(GkHandle load)
{
    return newOuter(load, OuterClassType::InvertTrapContainer);
}

GkHandle GkLoadFindOuterByString(GkHandle load, const char* s, uint16_t id)
{
    return findOuter(load, s, id, std::nullopt);
}

GkHandle GkLoadFindOuterByStringLevel(GkHandle load, const char* s, int16_t level, uint16_t id)
{
    // The public call takes the level before the id and the helper takes them the other way round.
    // Both are integers, so a swap would still compile.
    return findOuter(load, s, id, level);
}

GkHandle GkLoadFindOuterByName(GkHandle load, const char* name)
{
    // A search by name is the string search with the id fixed to prop::Name.
    return findOuter(load, name, prop::Name, std::nullopt);
}

GkHandle GkLoadFindOuterByNameLevel(GkHandle load, const char* name, int16_t level)
{
    return findOuter(load, name, prop::Name, level);
}

GkStatus GkLoadDeleteOuter(GkHandle outer)
{
    return guard<COuter>(outer, GkStatus(GK_BAD_OUTER), [](COuter& o) {
        // The posts must go first, because removeParts needs the outer alive and it is gone after
        // deleteOuter.
        removeParts(o, PartGroup::Posts);
        o.load().deleteOuter(o);
        return kOk;
    });
}

GkHandle GkOuterGetLoad(GkHandle outer)
{
    return guard<COuter>(outer, kNoHandle, [](COuter& o) { return o.load().handle(); });
}

GkHandle GkOuterClone(GkHandle outer)
{
    return guard<COuter>(outer, kNoHandle, [](COuter& o) { return cloneOuter(o).handle(); });
}

// --- inners ----------------------------------------------------------------------

GkHandle GkOuterNewInner(GkHandle container, int32_t x, int32_t y, int32_t z, int16_t orientation, GkHandle item)
{
    return guard<COuter>(container, kNoHandle, [&](COuter& c) {
        COuter* i = lookup<COuter>(item);
        // The check runs before anything is placed, so a refusal leaves the container unchanged. A
        // bad container, a bad item and a refused placement all give 0.
        if (!i || c.load().checkPlacement(c, *i, orientation) != PlaceResult::Ok)
            return kNoHandle;
        return c.load().placeItem(c, *i, {x, y, z}, orientation).handle();
    });
}

int16_t GkOuterGetNumInners(GkHandle outer)
{
    return guard<COuter>(outer, int16_t(0), [](COuter& o) {
        // Inners whose item has a kernel part level are left out of the count, but GkOuterGetInner
        // indexes all of them. With ten items and four such parts the count is 10 and the valid
        // indices run from 0 to 13.
        auto n = std::count_if(o.inners().begin(), o.inners().end(),
                               [](const auto& i) { return !isKernelPartLevel(i->item().level()); });
        return saturated16(std::size_t(n));
    });
}

GkHandle GkOuterGetInner(GkHandle outer, int32_t index)
{
    return guard<COuter>(outer, kNoHandle, [&](COuter& o) {
        if (index < 0 || std::size_t(index) >= o.inners().size())
            return kNoHandle;
        return o.inners()[std::size_t(index)]->handle();
    });
}

GkHandle GkOuterGetInnerBySequence(GkHandle outer, int16_t sequence)
{
    return guard<COuter>(outer, kNoHandle, [&](COuter& o) {
        // The number is first held against the count of inners: with five, only 0 to 4 are
        // searched for. If two inners share a number, the first in list order is returned.
        if (sequence < 0 || std::size_t(sequence) >= o.inners().size())
            return kNoHandle;
        for (const auto& i : o.inners())
            if (i->sequence() == sequence)
                return i->handle();
        return kNoHandle;
    });
}

GkStatus GkOuterDeleteInner(GkHandle inner)
{
    return guard<CInner>(inner, GkStatus(GK_BAD_INNER), [](CInner& i) {
        // The container does the deleting, and the reference i is dead afterwards.
        i.container().deleteInner(i);
        return kOk;
    });
}

GkHandle GkInnerGetOuter(GkHandle inner)
{
    return guard<CInner>(inner, kNoHandle, [](CInner& i) { return i.item().handle(); });
}

GkStatus GkInnerSetOuter(GkHandle inner, GkHandle outer)
{
    return guard<CInner>(inner, GkStatus(GK_BAD_INNER), [&](CInner& i) {
        COuter* o = lookup<COuter>(outer);
        if (!o)
            return GkStatus(GK_BAD_OUTER);
        COuter& c = i.container();
        // The new item is checked with the orientation the inner already has. The item is swapped
        // only when that passes, so a refusal keeps the old one.
        GkStatus s = placeStatus(c.load().checkPlacement(c, *o, i.orientation()));
        if (s == kOk)
            i.setItem(*o);
        return s;
    });
}

GkStatus GkInnerGetPos(GkHandle inner, int32_t* x, int32_t* y, int32_t* z)
{
    Position p;
    GkStatus s = guard<CInner>(inner, GkStatus(GK_BAD_INNER), [&](CInner& i) {
        p = i.pos();
        return kOk;
    });
    put(x, p.x);
    put(y, p.y);
    put(z, p.z);
    return s;
}

GkStatus GkInnerSetPos(GkHandle inner, int32_t x, int32_t y, int32_t z)
{
    return guard<CInner>(inner, GkStatus(GK_BAD_INNER), [&](CInner& i) {
        i.setPos({x, y, z});
        return kOk;
    });
}

GkStatus GkInnerGetOrientation(GkHandle inner, int16_t* code)
{
    // The output is written even when the handle is bad, and is then 0. The property getters
    // differ: they leave the variable alone when they find nothing.
    int16_t c = 0;
    GkStatus s = guard<CInner>(inner, GkStatus(GK_BAD_INNER), [&](CInner& i) {
        c = int16_t(i.orientation());
        return kOk;
    });
    put(code, c);
    return s;
}

GkStatus GkInnerSetOrientation(GkHandle inner, int16_t code)
{
    return guard<CInner>(inner, GkStatus(GK_BAD_INNER), [&](CInner& i) {
        // An invalid code is refused before the inner is touched, so the old orientation stays.
        if (!orientation::isValid(code))
            return GkStatus(GK_OUT_OF_RANGE);
        i.setOrientation(code);
        return kOk;
    });
}

int32_t GkInnerGetSequenceNo(GkHandle inner)
{
    // A bad handle also gives 0, which is a sequence number an inner can have.
    return guard<CInner>(inner, int32_t(0), [](CInner& i) { return i.sequence(); });
}

GkStatus GkInnerSetSequenceNo(GkHandle inner, int32_t number)
{
    return guard<CInner>(inner, GkStatus(GK_BAD_INNER), [&](CInner& i) {
        i.setSequence(number);
        return kOk;
    });
}

GkStatus GkOuterStack(GkHandle outer)
{
    return guard<COuter>(outer, GkStatus(GK_BAD_OUTER), [](COuter& o) {
        stackInners(o);
        return kOk;
    });
}

GkStatus GkOuterClamp(GkHandle outer, int16_t axes)
{
    return guard<COuter>(outer, GkStatus(GK_BAD_OUTER), [&](COuter& o) {
        // Only the three low bits count: 9 acts as 1 and -1 as 7. The core can still refuse the
        // masked value, which gives GK_OUT_OF_RANGE.
        return clampInners(o, unsigned(axes) & 7u) ? kOk : GkStatus(GK_OUT_OF_RANGE);
    });
}

// --- unit-load building ------------------------------------------------------------

GkStatus GkLoadSetupCaps(GkHandle load, GkHandle outer)
{
    // The core function is passed as it stands; withUnit makes sure the outer belongs to this load
    // before calling it.
    return withUnit(load, outer, setupCaps);
}
GkStatus GkLoadSetupTopBoard(GkHandle load, GkHandle outer)
{
    return withUnit(load, outer, setupTopBoard);
}
GkStatus GkLoadSetupCornerPosts(GkHandle load, GkHandle outer)
{
    return withUnit(load, outer, setupCornerPosts);
}

GkStatus GkLoadDeleteCaps(GkHandle load, GkHandle outer)
{
    // This removes the parts of every group, whereas GkLoadRemoveCornerPosts below asks for the
    // posts alone.
    return withUnit(load, outer, [](COuter& o) { removeParts(o, PartGroup::All); });
}

GkStatus GkLoadRemoveCornerPosts(GkHandle load, GkHandle outer)
{
    return withUnit(load, outer, [](COuter& o) { removeParts(o, PartGroup::Posts); });
}

GkHandle GkLoadNewPalletOuter(GkHandle load, const char* path, double multiplier)
{
    return guard<CLoad>(load, kNoHandle, [&](CLoad& l) {
        std::string error;
        COuter* pallet = newPalletOuter(l, std::string(text(path)), multiplier, error);
        // The caller gets just 0, so the log line is the one place where the reason and the path
        // can be found.
        if (!pallet)
            log::error("scenecore: pallet style file " + std::string(text(path)) + ": " + error);
        return pallet ? pallet->handle() : kNoHandle;
    });
}

GkStatus IwSetDSHDir(const char* folder)
{
    // The status is GK_OK even when setting the folder threw; the log tells.
    guardVoid([&] { setImageWrapFolder(text(folder)); });
    return kOk;
}

GkStatus GkOuterSetImageWrap(GkHandle outer, const char* name, int16_t mode)
{
    return guard<COuter>(
        outer, GkStatus(GK_BAD_OUTER),
        [&](COuter& o) {
        std::string error;
        // The core's result is cast straight to the status and its error text is not passed on. A
        // throw is reported as GK_NO_IMAGE_WRAP, apart from the bad outer.
        return GkStatus(attachImageWrap(o, text(name), mode, error));
        },
        GkStatus(GK_NO_IMAGE_WRAP));
}

GkStatus GkOuterUpdatePatterns(GkHandle outer)
{
    return guard<COuter>(outer, GkStatus(GK_BAD_OUTER), [](COuter& o) {
        updatePatterns(o);
        return kOk;
    });
}

// --- contexts and reports ------------------------------------------------------------

GkHandle GkLoadNewContext(GkHandle load)
{
    return guard<CLoad>(load, kNoHandle, [](CLoad& l) { return l.newContext().handle(); });
}

GkHandle GkLoadFindContextByString(GkHandle load, const char* s, uint16_t id)
{
    return guard<CLoad>(load, kNoHandle, [&](CLoad& l) {
        CContext* c = l.findContextByString(text(s), id);
        return c ? c->handle() : kNoHandle;
    });
}

GkStatus GkLoadDeleteContext(GkHandle context)
{
    // A bad context handle is answered with GK_OK here, unlike the deletes of loads, outers and
    // reports, which return an error for it.
    return guard<CContext>(context, kOk, [](CContext& c) {
        c.load().deleteContext(c);
        return kOk;
    });
}

GkStatus GkContextSetFocusOuter(GkHandle context, GkHandle outer)
{
    return setContextOuter(context, outer, &CContext::setFocus);
}

GkStatus GkContextSetCoordOuter(GkHandle context, GkHandle outer)
{
    return setContextOuter(context, outer, &CContext::setCoord);
}

GkHandle GkContextGetFocusOuter(GkHandle context)
{
    return guard<CContext>(context, kNoHandle, [](CContext& c) { return c.focus() ? c.focus()->handle() : kNoHandle; });
}

GkHandle GkLoadNewReport(GkHandle load)
{
    // A bad load gives GK_BAD_LOAD and a throw gives 0, while GkLoadNewContext gives 0 for both.
    return guard<CLoad>(
        load, GkHandle(GK_BAD_LOAD), [](CLoad& l) { return l.newReport().handle(); }, kNoHandle);
}

GkHandle GkLoadFindReportByString(GkHandle load, const char* s, uint16_t id)
{
    return guard<CLoad>(load, kNoHandle, [&](CLoad& l) {
        CReport* r = l.findReportByString(text(s), id);
        return r ? r->handle() : kNoHandle;
    });
}

GkStatus GkLoadDeleteReport(GkHandle report)
{
    return guard<CReport>(report, GkStatus(GK_BAD_LOAD), [](CReport& r) {
        r.load().deleteReport(r);
        return kOk;
    });
}

// --- report pages ------------------------------------------------------------------

} // extern "C"

namespace {

// The report calls reuse general status codes under local names, so a caller sees GK_BAD_LOAD for
// a bad report and GK_OUT_OF_RANGE when there is no current page.
constexpr GkStatus kBadReport = GK_BAD_LOAD;
constexpr GkStatus kBadPageItem = GK_NOT_IN_LIST;
constexpr GkStatus kNoCurrentPage = GK_OUT_OF_RANGE;

// Adds an item of the kind to the report's current page and lets fill set it up.
template <class F>
GkStatus addReportItem(GkHandle report, ReportItemKind kind, F&& fill)
{
    return guard<CReport>(report, kBadReport, [&](CReport& r) {
        // A null item means that no page is current, so GkRptSetPageNo has to succeed before the
        // first item is added.
        CReportItem* item = addItem(r, kind);
        if (!item)
            return kNoCurrentPage;
        fill(*item);
        return kOk;
    });
}

void setBox(CReportItem& i, int32_t x, int32_t y, int32_t width, int32_t height)
{
    i.x = x;
    i.y = y;
    i.width = width;
    i.height = height;
}

// Device 0 asks for no drawing; any other id must name an attached painter.
bool findDevice(GkDevice device, Painter*& painter)
{
    // For device 0 the painter is null and the result true; for an unknown id the painter is null
    // and the result false. Callers must therefore test the result, not the pointer, to tell the
    // two apart.
    painter = device ? DeviceRegistry::instance().find(device) : nullptr;
    return !device || painter;
}

template <class Change>
GkStatus editFramedBox(GkHandle item, GkDevice device, uint32_t pen, bool handles, Change&& change)
{
    // The change itself is made inside redrawFramedBox, after the kind of item and the device have
    // been checked. A call with an unknown device thus leaves the item where it was.
    return guard<CReportItem>(item, kBadPageItem, [&](CReportItem& i) {
        Painter* painter = nullptr;
        if (!isFramedBox(i))
            return kBadPageItem;
        if (!findDevice(device, painter))
            return GkStatus(GK_BAD_CONTEXT);
        redrawFramedBox(i, painter, pen, handles, change);
        return kOk;
    });
}

template <class Render>
GkStatus renderOn(GkHandle report, GkDevice device, Render&& render)
{
    return guard<CReport>(report, kBadReport, [&](CReport& r) {
        Painter* painter = nullptr;
        // Rendering needs a painter to refer to, so device 0 is an error here, although
        // editFramedBox accepts it.
        if (!device || !findDevice(device, painter))
            return GkStatus(GK_BAD_CONTEXT);
        return render(r, *painter) ? kOk : GkStatus(GK_OUT_OF_RANGE);
    });
}

template <class F>
GkStatus withGeometry(GkHandle report, F&& set)
{
    // The geometry belongs to the report, not to a page, so a change applies to whatever is
    // rendered from that report afterwards.
    return guard<CReport>(report, kBadReport, [&](CReport& r) {
        set(r.geometry());
        return kOk;
    });
}

} // namespace

extern "C" {

int16_t GkRptAddFont(GkHandle report, int32_t width, int32_t height, int32_t weight, const char* face)
{
    return guard<CReport>(report, int16_t(kBadReport), [&](CReport& r) {
        // The index has to fit in an int16_t, so 32768 fonts are the most a report takes and the
        // last one has index 32767.
        if (r.fonts().size() >= std::size_t(INT16_MAX) + 1)
            return int16_t(GK_OUT_OF_RANGE);
        r.fonts().push_back({width, height, weight, std::string(text(face))});
        // The returned index is what GkRptDrawText and GkRptDrawRect take as their font; the first
        // font added gets 0.
        return int16_t(r.fonts().size() - 1);
    });
}

GkStatus GkRptSetPageNo(GkHandle report, int32_t index)
{
    // Selects the page that the draw calls below add their items to.
    return guard<CReport>(report, kBadReport,
                          [&](CReport& r) { return r.setCurrentPage(index) ? kOk : GkStatus(GK_OUT_OF_RANGE); });
}

int32_t GkRptGetNumPages(GkHandle report)
{
    return guard<CReport>(report, int32_t(0), [](CReport& r) { return int32_t(r.pages().size()); });
}

GkHandle GkRptGetPage(GkHandle report, int32_t index)
{
    return guard<CReport>(report, kNoHandle, [&](CReport& r) {
        if (index < 0 || std::size_t(index) >= r.pages().size())
            return kNoHandle;
        return r.pages()[std::size_t(index)]->handle();
    });
}

GkStatus GkRptSetPageSize(GkHandle report, int32_t width, int32_t height)
{
    return withGeometry(report, [&](ReportGeometry& g) { g.pageWidth = width, g.pageHeight = height; });
}

GkStatus GkRptSetPageOrg(GkHandle report, int32_t x, int32_t y)
{
    return withGeometry(report, [&](ReportGeometry& g) { g.originX = x, g.originY = y; });
}

GkStatus GkRptSetMargins(GkHandle report, int32_t left, int32_t top)
{
    return withGeometry(report, [&](ReportGeometry& g) { g.marginLeft = left, g.marginTop = top; });
}

GkStatus GkRptSetDisplayRect(GkHandle report, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return withGeometry(report, [&](ReportGeometry& g) {
        g.displayX = x, g.displayY = y, g.displayWidth = width, g.displayHeight = height;
    });
}

GkStatus GkRptSetZoom(GkHandle report, int32_t offset)
{
    // The offset is in percent from full size, so -40 means 60 %. An offset out of range still
    // goes through guard, so that a bad report is reported as such first.
    if (offset < -100 || offset > 1000)
        return guard<CReport>(report, kBadReport, [](CReport&) { return GkStatus(GK_OUT_OF_RANGE); });
    return withGeometry(report, [&](ReportGeometry& g) { g.zoom = offset; });
}

GkStatus GkRptDrawText(GkHandle report, const char* s, int32_t flags, int32_t font, int32_t x, int32_t y, int32_t width,
                       int32_t height)
{
    return addReportItem(report, ReportItemKind::Text, [&](CReportItem& i) {
        i.text = text(s), i.flags = flags, i.font = font;
        setBox(i, x, y, width, height);
    });
}

GkStatus GkRptDrawRect(GkHandle report, const char* s, int32_t flags, int32_t font, int32_t x, int32_t y, int32_t width,
                       int32_t height, uint32_t back, uint32_t textColour, int32_t)
{
    // The last, unnamed argument of this call is ignored.
    return addReportItem(report, ReportItemKind::Box, [&](CReportItem& i) {
        i.text = text(s), i.flags = flags, i.font = font, i.backColour = back, i.textColour = textColour;
        setBox(i, x, y, width, height);
    });
}

GkHandle GkRptDrawAnno(GkHandle report, const char* s, int32_t flags, const char* face, int32_t fontHeight,
                       int32_t bold, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t back,
                       uint32_t textColour, uint32_t lineColour, int32_t anchorX, int32_t anchorY)
{
    // This does not use addReportItem because the caller needs the new item's handle. A bad report
    // and a missing current page therefore both give 0.
    return guard<CReport>(report, kNoHandle, [&](CReport& r) {
        CReportItem* i = addItem(r, ReportItemKind::Annotation);
        if (!i)
            return kNoHandle;
        // Text beyond kMaxAnnotationText is cut off without an error. An annotation carries its
        // own face and height in place of an index into the report's fonts.
        i->text = text(s).substr(0, kMaxAnnotationText), i->flags = flags, i->face = text(face);
        // Any value but 0 means bold, so the -1 some callers pass is stored as 1.
        i->fontHeight = fontHeight, i->bold = bold ? 1 : 0;
        i->backColour = back, i->textColour = textColour, i->lineColour = lineColour;
        i->anchorX = anchorX, i->anchorY = anchorY;
        setBox(*i, x, y, width, height);
        return i->handle();
    });
}

GkStatus GkRptDrawBitmap(GkHandle report, const char* path, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return addReportItem(report, ReportItemKind::Bitmap, [&](CReportItem& i) {
        // The path is kept in the item's text field and is not checked here, so GK_OK does not
        // mean that the picture can be read.
        i.text = text(path);
        setBox(i, x, y, width, height);
    });
}

GkStatus GkRptDrawLine(GkHandle report, int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    // For a line, the item's width and height hold the offsets to its other end: from (4, 700)
    // with 600 and 0 it runs to (604, 700).
    return addReportItem(report, ReportItemKind::Line, [&](CReportItem& i) { setBox(i, x, y, dx, dy); });
}

GkStatus GkRptDrawLoad(GkHandle report, GkHandle context, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return guard<CReport>(report, kBadReport, [&](CReport& r) {
        CContext* c = lookup<CContext>(context);
        // Context 0 is allowed and adds an item without one. A handle that names no context, or a
        // context of another load, is refused before any item is added.
        if ((context != 0 && !c) || (c && &c->load() != &r.load()))
            return GkStatus(GK_BAD_CONTEXT);
        return addReportItem(report, ReportItemKind::LoadPicture, [&](CReportItem& i) {
            i.context = c;
            setBox(i, x, y, width, height);
        });
    });
}

int16_t GkRptTransferAnno(GkHandle source, GkHandle target)
{
    return guard<CReport>(source, int16_t(0), [&](CReport& from) {
        CReport* to = lookup<CReport>(target);
        // 0 means either a bad report on one side or no annotation to transfer. More than 32767
        // are reported as 32767.
        return to ? saturated16(transferAnnotations(from, *to)) : int16_t(0);
    });
}

GkHandle GkRptPageGetItem(GkHandle page, int32_t index)
{
    return guard<CReportPage>(page, kNoHandle, [&](CReportPage& p) {
        if (index < 0 || std::size_t(index) >= p.items().size())
            return kNoHandle;
        return p.items()[std::size_t(index)]->handle();
    });
}

GkHandle GkRptPageGetAnnotation(GkHandle page, int32_t x, int32_t y, int16_t* onAnchor)
{
    return guard<CReportPage>(page, kNoHandle, [&](CReportPage& p) {
        // onAnchor is written only on a hit: 1 when the point is on the anchor, 0 when it is
        // elsewhere on the annotation.
        AnnotationHit hit = findAnnotation(p, x, y);
        if (!hit.item)
            return kNoHandle;
        put(onAnchor, int16_t(hit.onAnchor ? 1 : 0));
        return hit.item->handle();
    });
}

int32_t GkRptPageAnnoGetInfo(GkHandle item, char* s, int32_t textSize, int32_t* textLength, char* face,
                             int32_t faceSize, int32_t* faceLength, int32_t* height, int16_t* bold, uint32_t* back,
                             uint32_t* textColour, uint32_t* lineColour, int32_t* left, int32_t* top, int32_t* right,
                             int32_t* bottom, int32_t* anchorX, int32_t* anchorY)
{
    return guard<CReportItem>(item, int32_t(0), [&](CReportItem& i) {
        ReportFont font = itemFont(i);
        PageRect r = itemRect(i);
        // Both strings go through copyOut, so the length outputs hold full lengths even when a
        // buffer was too small. Calling once with null buffers gives the sizes to allocate, each
        // plus one for the zero.
        put(textLength, copyOut(i.text, s, textSize));
        put(faceLength, copyOut(font.face, face, faceSize));
        // Bold is reported from weight 800 up, so a font of weight 700 comes back as not bold.
        put(height, font.height), put(bold, int16_t(font.weight >= 800 ? 1 : 0));
        put(back, i.backColour), put(textColour, i.textColour), put(lineColour, i.lineColour);
        put(left, r.left), put(top, r.top), put(right, r.right), put(bottom, r.bottom);
        put(anchorX, i.anchorX), put(anchorY, i.anchorY);
        // The result is the full text length again. An annotation with empty text therefore
        // returns 0, as a bad handle does.
        return copyOut(i.text, nullptr, 0);
    });
}

GkStatus GkRptPageAnnoGetRect(GkHandle item, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom)
{
    return guard<CReportItem>(item, kBadPageItem, [&](CReportItem& i) {
        // The rectangle is given as its four edges, not as the width and height the item was made
        // with.
        PageRect r = itemRect(i);
        put(left, r.left), put(top, r.top), put(right, r.right), put(bottom, r.bottom);
        return kOk;
    });
}

GkStatus GkRptOnPreview(GkHandle report, GkDevice device, int32_t page)
{
    return renderOn(report, device, [&](CReport& r, Painter& p) { return renderPreview(r, p, page); });
}

GkStatus GkRptOnPrint(GkHandle report, GkDevice device, int32_t page, int32_t quality)
{
    return renderOn(report, device, [&](CReport& r, Painter& p) { return renderPrint(r, p, page, quality); });
}

GkStatus GkRptPageAnnoMove(GkHandle item, int32_t dx, int32_t dy, int32_t part, GkDevice device, uint32_t pen)
{
    // Device 0 makes the move without drawing it.
    return editFramedBox(item, device, pen, false, [&](CReportItem& i) { moveAnnotation(i, dx, dy, part); });
}

GkStatus GkRptPageAnnoResize(GkHandle item, int32_t left, int32_t top, int32_t right, int32_t bottom, GkDevice device,
                             uint32_t pen, int32_t handles)
{
    // Handles are drawn only for exactly -1; 1 or any other value leaves them out.
    return editFramedBox(item, device, pen, handles == -1, [&](CReportItem& i) {
        resizeAnnotation(i, {left, top, right, bottom});
    });
}

GkStatus GkRptPageDeleteItem(GkHandle page, GkHandle item)
{
    return guard<CReportPage>(page, kBadPageItem, [&](CReportPage& p) {
        CReportItem* i = lookup<CReportItem>(item);
        // A bad page, a bad item and an item the page does not delete all give the same status.
        return i && p.deleteItem(*i) ? kOk : kBadPageItem;
    });
}

// --- properties -------------------------------------------------------------------

GkStatus GkSetDouble(GkHandle h, uint16_t id, double value)
{
    // The setters below differ only in the type they hand to setProp. The type used here is the
    // one GkGetType reports later.
    return setProp(h, id, value);
}
GkStatus GkSetString(GkHandle h, uint16_t id, const char* s)
{
    // Null is stored as an empty string; it does not remove the property. GkRemoveProp does that.
    return setProp(h, id, std::string(text(s)));
}
GkStatus GkSetDWord(GkHandle h, uint16_t id, uint32_t value)
{
    return setProp(h, id, value);
}
GkStatus GkSetLong(GkHandle h, uint16_t id, int32_t value)
{
    return setProp(h, id, value);
}
GkStatus GkSetWord(GkHandle h, uint16_t id, uint16_t value)
{
    return setProp(h, id, value);
}
GkStatus GkSetShort(GkHandle h, uint16_t id, int16_t value)
{
    return setProp(h, id, value);
}

GkStatus GkGetDouble(GkHandle h, uint16_t id, double* value)
{
    return getProp(h, value, [id](const CPropertySet& p) { return p.getDouble(id); });
}

GkStatus GkGetDWord(GkHandle h, uint16_t id, uint32_t* value)
{
    return getProp(h, value, [id](const CPropertySet& p) { return p.get32(id); });
}

GkStatus GkGetLong(GkHandle h, uint16_t id, int32_t* value)
{
    return getProp(h, value, [id](const CPropertySet& p) { return p.get32(id); });
}

GkStatus GkGetWord(GkHandle h, uint16_t id, uint16_t* value)
{
    // Word and short share one 16-bit reader, so 0xFFFF stored as a word reads as -1 through
    // GkGetShort.
    return getProp(h, value, [id](const CPropertySet& p) { return p.get16(id); });
}

GkStatus GkGetShort(GkHandle h, uint16_t id, int16_t* value)
{
    return getProp(h, value, [id](const CPropertySet& p) { return p.get16(id); });
}

int32_t GkGetString(GkHandle h, uint16_t id, char* buffer, int32_t size)
{
    return guard<CKernelObject>(h, int32_t(GK_BAD_PROPERTY_SET), [&](CKernelObject& o) {
        const std::string* s = o.props().getString(id);
        // 0 can mean an absent property or an empty string. The buffer tells them apart: it is
        // left alone for an absent one and gets a terminating zero for an empty one.
        return s ? copyOut(*s, buffer, size) : int32_t(0);
    });
}

int32_t GkGetType(GkHandle h, uint16_t id, char* buffer, int32_t size)
{
    return guard<CKernelObject>(h, int32_t(GK_BAD_PROPERTY_SET), [&](CKernelObject& o) {
        const PropertyValue* v = o.props().find(id);
        return v ? copyOut(className(classOf(*v)), buffer, size) : int32_t(0);
    });
}

GkStatus GkRemoveProp(GkHandle h, uint16_t id)
{
    // The result is 1 when a property was removed and 0 when there was none with that id.
    return guard<CKernelObject>(h, GkStatus(GK_BAD_PROPERTY_SET),
                                [&](CKernelObject& o) { return o.props().remove(id) ? GkStatus(1) : GkStatus(0); });
}

// A position is the id of the next property to report plus one; -1 is the first.
int32_t GkGetStartPosition(GkHandle h)
{
    return guard<CKernelObject>(h, int32_t(0), [](CKernelObject& o) { return o.props().empty() ? 0 : -1; });
}

int32_t GkGetNextPosition(GkHandle h, int32_t position, uint16_t* id)
{
    return guard<CKernelObject>(h, int32_t(0), [&](CKernelObject& o) {
        // 0 marks the end of a walk and values below -1 are never handed out, so both stop here
        // without touching id.
        if (position == 0 || position < -1)
            return int32_t(0);
        // With properties 1001 and 1003, position -1 reports 1001 and returns 1004; position 1004
        // searches from 1003, reports it and returns 0. Because a position is based on an id and
        // not on a place in the list, the property just reported may be removed before the next
        // call.
        const CPropertySet::Entry* e = o.props().firstFrom(position == -1 ? 0u : uint32_t(position - 1));
        if (!e)
            return int32_t(0);
        put(id, e->first);
        // The sum is made in 32 bits, so after id 65535 the search starts at 65536 and ends the
        // walk instead of wrapping round to 0.
        const CPropertySet::Entry* next = o.props().firstFrom(uint32_t(e->first) + 1);
        return next ? int32_t(next->first) + 1 : int32_t(0);
    });
}

// --- face data ---------------------------------------------------------------------

GkStatus GkVTrayOuterSetFaceHeight(GkHandle outer, int16_t face, double h1, double h2, double h3, double h4, double h5,
                                   double h6)
{
    return withFaces<VTrayFaces>(outer, [&](VTrayFaces& f) {
        return faceStatus(f.setHeights(face, {h1, h2, h3, h4, h5, h6}));
    });
}

GkStatus GkVTrayOuterSetFaceWidth(GkHandle outer, int16_t face, double w1, double w2, double w3, double w4, double w5)
{
    return withFaces<VTrayFaces>(outer, [&](VTrayFaces& f) {
        return faceStatus(f.setWidths(face, {w1, w2, w3, w4, w5}));
    });
}

GkStatus GkVTrayOuterGetFaceHeight(GkHandle outer, int16_t face, double* h1, double* h2, double* h3, double* h4,
                                   double* h5, double* h6)
{
    return withFaces<VTrayFaces>(outer, [&](VTrayFaces& f) {
        // The face is used as an array index below, so the range check has to come first. On a
        // refusal none of the outputs is written.
        if (!isOutsideFace(face))
            return GkStatus(GK_OUT_OF_RANGE);
        std::array<double*, 6> out{h1, h2, h3, h4, h5, h6};
        // Each pointer may be null on its own, so a caller can ask for a single height.
        for (std::size_t k = 0; k < out.size(); ++k)
            put(out[k], f.faces[std::size_t(face)].heights[k]);
        return kOk;
    });
}

GkStatus GkVTrayOuterGetFaceWidth(GkHandle outer, int16_t face, double* w1, double* w2, double* w3, double* w4,
                                  double* w5)
{
    return withFaces<VTrayFaces>(outer, [&](VTrayFaces& f) {
        if (!isOutsideFace(face))
            return GkStatus(GK_OUT_OF_RANGE);
        std::array<double*, 5> out{w1, w2, w3, w4, w5};
        for (std::size_t k = 0; k < out.size(); ++k)
            put(out[k], f.faces[std::size_t(face)].widths[k]);
        return kOk;
    });
}

GkStatus GkCutAwyOuterSetFaceHeight(GkHandle outer, int16_t face, double bottom, double top)
{
    // The pair is passed as bottom, then top. Both are doubles, so a swapped order would compile
    // and turn the cut upside down.
    return withFaces<CutAwayFaces>(outer, [&](CutAwayFaces& f) { return faceStatus(f.setHeights(face, bottom, top)); });
}

GkStatus GkCutAwyOuterSetFaceWidth(GkHandle outer, int16_t face, double left, double right)
{
    return withFaces<CutAwayFaces>(outer, [&](CutAwayFaces& f) { return faceStatus(f.setWidths(face, left, right)); });
}

GkStatus GkCutAwyOuterGetFaceHeight(GkHandle outer, int16_t face, double* bottom, double* top)
{
    return withFaces<CutAwayFaces>(outer, [&](CutAwayFaces& f) {
        // As with the tray's getters, the face must be checked before it indexes the array.
        if (!isOutsideFace(face))
            return GkStatus(GK_OUT_OF_RANGE);
        put(bottom, f.faces[std::size_t(face)].bottom);
        put(top, f.faces[std::size_t(face)].top);
        return kOk;
    });
}

GkStatus GkCutAwyOuterGetFaceWidth(GkHandle outer, int16_t face, double* left, double* right)
{
    return withFaces<CutAwayFaces>(outer, [&](CutAwayFaces& f) {
        if (!isOutsideFace(face))
            return GkStatus(GK_OUT_OF_RANGE);
        put(left, f.faces[std::size_t(face)].left);
        put(right, f.faces[std::size_t(face)].right);
        return kOk;
    });
}

// --- log ---------------------------------------------------------------------------

void GkLogSetPath(const char* path)
{
    guardVoid([&] { log::setPath(text(path)); });
}

int32_t GkLogGetPath(char* buffer, int32_t size)
{
    try {
        return copyOut(log::path(), buffer, size);
    } catch (...) {
        // If reading the path throws, the caller still gets a terminated empty string and length
        // 0.
        return copyOut({}, buffer, size);
    }
}

void GkLogError(const char* s)
{
    // If writing the log throws, guardVoid tries to log that too; logFailure swallows a second
    // throw, so the call still returns normally.
    guardVoid([&] { log::error(text(s)); });
}

// --- devices and drawing ---------------------------------------------------------

GkDevice GkDeviceAttach(void* painter)
{
    try {
        // The cast from void* is right only if the caller converted to Painter* first. A pointer
        // to a derived painter passed directly as void* may have another address. The painter must
        // stay alive until it is detached.
        return DeviceRegistry::instance().attach(static_cast<Painter*>(painter));
    } catch (...) {
        logFailure("device attach");
        return 0;
    }
}

GkStatus GkDeviceDetach(GkDevice device)
{
    // An id that is not attached gives GK_BAD_CONTEXT, so a second detach of the same device is
    // reported.
    return DeviceRegistry::instance().detach(device) ? kOk : GkStatus(GK_BAD_CONTEXT);
}

GkStatus GkLoadDraw(GkHandle load, GkHandle context, GkDevice device, int32_t /*mode*/)
{
    return guard<CLoad>(
        load, GkStatus(GK_BAD_LOAD),
        [&](CLoad& l) {
        CContext* c = lookup<CContext>(context);
        Painter* painter = DeviceRegistry::instance().find(device);
        // The context must belong to the load that was passed in. Its own failure, a foreign load
        // and an unknown device all give GK_BAD_CONTEXT, as does a throw while drawing.
        if (!c || &c->load() != &l || !painter)
            return GkStatus(GK_BAD_CONTEXT);
        draw::drawContext(*c, *painter);
        return kOk;
        },
        GkStatus(GK_BAD_CONTEXT));
}

int16_t GkOuterGetNumInnersDrawn(GkHandle outer)
{
    // The count is raised to at least 0 before the unsigned cast; otherwise -1 would become a huge
    // number and be reported as 32767.
    return guard<COuter>(outer, int16_t(0),
                         [](COuter& o) { return saturated16(std::size_t(std::max(o.innersDrawn(), 0))); });
}

} // extern "C"
