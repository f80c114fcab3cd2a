/*
 * Implements the loader interface without calculating anything. Setters and Process append their
 * name and arguments as text to the script's list of calls, while getters look their answer up in
 * the script's vehicles and boxes. The script is shared between the test, the registered maker and
 * each loader made from it, so a test fills in the answers beforehand and reads the calls
 * afterwards. The install object's constructor puts the maker under the loader's class id, and its
 * destructor replaces it with one that makes nothing.
 */
#include "recordingloader.h"

#include <loadcalc/loaderids.h>

#include <cstdio>

#include "platform/text.h"

namespace {

using loadcalc::BSTR;
using platform::HRESULT;
using platform::S_OK;

// %g drops trailing zeros and keeps six significant digits, so 12000 is logged as 12000 and 0.5 as
// 0.5, but 1234567 as 1.23457e+06. Expected call texts have to be written the same way.
std::string number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

class RecordingLoader : public loadcalc::ICLoader {
public:
    explicit RecordingLoader(std::shared_ptr<LoaderScript> script) : m_script(std::move(script)) {}

private:
    // Builds one line of text per call, such as SetBoxDim(1, 1200, 800, 1000), or Process()
    // without arguments. Every argument passes through double, so a uint8_t flag appears as a
    // number and not as a character.
    template <class... A>
    HRESULT log(const char* name, A... args)
    {
        std::string call = name;
        call += "(";
        // Empty before the first argument and a comma after it; the fold below runs left to right,
        // so the arguments keep their order.
        [[maybe_unused]] const char* separator = ""; // unread when there are no arguments
        ((call += separator, call += number(static_cast<double>(args)), separator = ", "), ...);
        m_script->calls.push_back(call + ")");
        return S_OK;
    }
    // Vehicles are numbered from 1: t = 1 is vehicles[0], and 0 or a number past the end gives
    // null. The pointer leads into the script's own vector, so it holds only until that vector
    // changes.
    const ScriptedVehicle* vehicle(int32_t t) const
    {
        return t >= 1 && t <= static_cast<int32_t>(m_script->vehicles.size())
            ? &m_script->vehicles[static_cast<std::size_t>(t - 1)]
            : nullptr;
    }
    // Boxes are numbered from 1 within their vehicle; an unknown vehicle gives null just as an
    // unknown box does.
    const ScriptedBox* box(int32_t t, int32_t n) const
    {
        const ScriptedVehicle* v = vehicle(t);
        return v && n >= 1 && n <= static_cast<int32_t>(v->boxes.size()) ? &v->boxes[static_cast<std::size_t>(n - 1)]
                                                                         : nullptr;
    }
    // Copies one field of the box, picked by the lambda, into the caller's variable. For an
    // unknown vehicle or box the variable keeps its value and the result is still S_OK, so a
    // caller can't tell the miss from the return code.
    template <class T, class F>
    HRESULT answerBox(int32_t t, int32_t n, T* val, F field)
    {
        if (const ScriptedBox* b = box(t, n))
            *val = field(*b);
        return S_OK;
    }
    // The same rule for figures of a whole vehicle: an unknown number writes nothing and still
    // returns S_OK.
    template <class F>
    HRESULT answerVehicle(int32_t t, double* val, F field)
    {
        if (const ScriptedVehicle* v = vehicle(t))
            *val = field(*v);
        return S_OK;
    }

public:
    HRESULT SetPdnuma(int32_t v) override { return log("SetPdnuma", v); }
    HRESULT SetTrailerDim(double a, double b, double c) override { return log("SetTrailerDim", a, b, c); }
    HRESULT SetTrailerHeight(double v) override { return log("SetTrailerHeight", v); }
    HRESULT SetTrailerWeight(double v) override { return log("SetTrailerWeight", v); }
    HRESULT SetMaxTrailerWeight(double v) override { return log("SetMaxTrailerWeight", v); }
    HRESULT SetBoxDim(int32_t i, double a, double b, double c) override { return log("SetBoxDim", i, a, b, c); }
    HRESULT SetBoxWeight(int32_t i, double v) override { return log("SetBoxWeight", i, v); }
    HRESULT SetLatype(int32_t i, int32_t v) override { return log("SetLatype", i, v); }
    // Only leaves its mark in the list, which lets a test check what was set before it; the
    // answers don't depend on it.
    HRESULT Process() override { return log("Process"); }
    HRESULT GetBoxX(int32_t t, int32_t n, double* v) override
    {
        return answerBox(t, n, v, [](auto& b) { return b.x; });
    }
    HRESULT GetBoxY(int32_t t, int32_t n, double* v) override
    {
        return answerBox(t, n, v, [](auto& b) { return b.y; });
    }
    HRESULT GetBoxZ(int32_t t, int32_t n, double* v) override
    {
        return answerBox(t, n, v, [](auto& b) { return b.z; });
    }
    HRESULT GetBoxType(int32_t t, int32_t n, int32_t* v) override
    {
        return answerBox(t, n, v, [](auto& b) { return b.type; });
    }
    HRESULT GetBoxOrientation(int32_t t, int32_t n, int32_t* v) override
    {
        return answerBox(t, n, v, [](auto& b) { return b.orientation; });
    }
    HRESULT UseSequence(uint8_t v) override { return log("UseSequence", v); }
    HRESULT UseStackRestrictions(uint8_t v) override { return log("UseStackRestrictions", v); }
    HRESULT BuildWalls(uint8_t v) override { return log("BuildWalls", v); }
    HRESULT BuildAllLoads(uint8_t v) override { return log("BuildAllLoads", v); }
    HRESULT LoadingPriority(uint8_t v) override { return log("LoadingPriority", v); }
    HRESULT InternalOverhang(int32_t v) override { return log("InternalOverhang", v); }
    HRESULT StartingHeight(int32_t v) override { return log("StartingHeight", v); }
    HRESULT CenterLoad(uint8_t v) override { return log("CenterLoad", v); }
    HRESULT SetLarule(int32_t i, int32_t v) override { return log("SetLarule", i, v); }
    HRESULT SetQty(int32_t i, int32_t v) override { return log("SetQty", i, v); }
    // Written out by hand because log() turns its arguments into doubles and can't take text. The
    // name is converted from UTF-16 and quoted, as in SetTypeName(1, "Box").
    HRESULT SetTypeName(int32_t i, const BSTR& v) override
    {
        m_script->calls.push_back("SetTypeName(" + number(i) + ", \"" + platform::text::utf16ToCp1252(v) + "\")");
        return S_OK;
    }
    HRESULT SetAxlePreWgt(int32_t i, double v) override { return log("SetAxlePreWgt", i, v); }
    HRESULT SetAxlePos(int32_t i, double v) override { return log("SetAxlePos", i, v); }
    // Logged as well as answered, unlike the box getters. Axis i runs from 1 to 3 and picks cg[0]
    // to cg[2], any other gives 0; e is only recorded.
    HRESULT GetCG(int32_t t, int32_t i, uint8_t e, double* v) override
    {
        log("GetCG", t, i, e);
        return answerVehicle(t, v, [i](auto& x) { return i >= 1 && i <= 3 ? x.cg[i - 1] : 0.0; });
    }
    // Axle 1 gives axle1 and every other number axle2; e affects the log but not the answer.
    HRESULT GetAxleWgt(int32_t t, int32_t i, uint8_t e, double* v) override
    {
        log("GetAxleWgt", t, i, e);
        return answerVehicle(t, v, [i](auto& x) { return i == 1 ? x.axle1 : x.axle2; });
    }
    HRESULT GetNumLoadedBoxes(int32_t t, int32_t* v) override
    {
        if (const ScriptedVehicle* x = vehicle(t))
            *v = static_cast<int32_t>(x->boxes.size());
        return S_OK;
    }
    // Gives the number of scripted vehicles, which is also the highest t that the other getters
    // answer for.
    HRESULT GetNumLoadedTrailers(int32_t* v) override
    {
        *v = static_cast<int32_t>(m_script->vehicles.size());
        return S_OK;
    }
    HRESULT SetUseOrientation(uint8_t v) override { return log("SetUseOrientation", v); }
    HRESULT GetBoxSeq(int32_t t, int32_t n, int32_t* v) override
    {
        return answerBox(t, n, v, [](auto& b) { return b.sequence; });
    }
    HRESULT GetBoxStop(int32_t t, int32_t n, int32_t* v) override
    {
        return answerBox(t, n, v, [](auto& b) { return b.stop; });
    }
    HRESULT SetLagr(int32_t n, int32_t i, int32_t v) override { return log("SetLagr", n, i, v); }
    HRESULT GetError(BSTR* v) override
    {
        *v = platform::text::cp1252ToUtf16(m_script->error);
        return S_OK;
    }
    HRESULT GetProductLength(int32_t t, double* v) override
    {
        return answerVehicle(t, v, [](auto& x) { return x.length; });
    }
    HRESULT GetProductWidth(int32_t t, double* v) override
    {
        return answerVehicle(t, v, [](auto& x) { return x.width; });
    }
    HRESULT GetProductHeight(int32_t t, double* v) override
    {
        return answerVehicle(t, v, [](auto& x) { return x.height; });
    }
    HRESULT GetLoadWeight(int32_t t, double* v) override
    {
        return answerVehicle(t, v, [](auto& x) { return x.weight; });
    }
    HRESULT GetLoadEfficiency(int32_t t, double* v) override
    {
        return answerVehicle(t, v, [](auto& x) { return x.efficiency; });
    }
    // The script holds no value for this one, so the caller's variable stays as it was.
    HRESULT GetLDC(int32_t, int32_t, int32_t*) override { return S_OK; }
    HRESULT SetMaxTrailerHeight(double v) override { return log("SetMaxTrailerHeight", v); }
    HRESULT GetBoxTrueX(int32_t, int32_t, double*) override { return S_OK; }
    HRESULT GetBoxTrueY(int32_t, int32_t, double*) override { return S_OK; }
    HRESULT SetMaxTrucks(int32_t v) override { return log("SetMaxTrucks", v); }

private:
    // Shared ownership keeps the script alive for a loader that outlasts the test's own pointer.
    std::shared_ptr<LoaderScript> m_script;
};

} // namespace

RecordingLoaderInstall::RecordingLoaderInstall(std::shared_ptr<LoaderScript> script)
{
    // The lambda keeps its own reference to the script, and each loader made gets another, so the
    // calls of several loaders end up in one list in the order they were made.
    platform::component::registerClass(loadcalc::CLSID_CLoader,
                                       [script] { return std::make_unique<RecordingLoader>(script); });
}

RecordingLoaderInstall::~RecordingLoaderInstall()
{
    // The class id is given a maker that returns a null object, so the earlier registration, if
    // there was one, is not put back.
    platform::component::registerClass(loadcalc::CLSID_CLoader, [] { return std::unique_ptr<platform::ComObject>(); });
}
