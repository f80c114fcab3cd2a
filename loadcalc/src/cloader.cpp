/*
 * Lets a host fill a record with inputs, run the load calculation on it and read the answers back.
 * Setters write the input fields, Process hands the whole record to RunLoadProblem, and getters
 * copy single entries out of the result lists, so the inputs have to be set before Process and the
 * results read after it. Vehicles, boxes, box types, axles and coordinates are numbered from 1.
 * Setters, getters and Process all return S_OK, so the return value does not tell a bad index or a
 * failed run from success.
 */
#include "loadcalc/cloader.h"

#include "loadcalc/loaderids.h"
#include "runloadproblem.h"

#include "platform/text.h"

#include <iostream>

namespace loadcalc {
namespace {

constexpr HRESULT kOk = platform::S_OK;

// Far above the number of box types of any real order (the largest public
// test problems have 100). A higher index is a caller's slip: growing the list
// to it would take gigabytes and fail, so a setter naming it changes nothing.
constexpr int32_t kMaxBoxTypes = 100000;

// Runs the work of one method. Whatever it throws (a failed allocation) stays
// in the object: the caller gets S_OK and the record as the work left it.
template <class Work>
HRESULT shielded(Work&& work) noexcept
{
    try {
        work();
    } catch (...) {
    }
    return kOk;
}

// Exactly 1 switches a flag on; other non-zero values such as 255 count as off.
bool isTrue(uint8_t val)
{
    return val == 1;
}

// Entry index (1-based) of a per-vehicle list, or null out of range.
template <class List>
auto entry(List& list, int32_t index) -> decltype(&list[0])
{
    // The test for less than 1 comes before the cast, since a negative index would turn into a
    // huge unsigned number.
    if (index < 1 || static_cast<size_t>(index) > list.size())
        return nullptr;
    return &list[static_cast<size_t>(index) - 1];
}

// Copies a value only when there is both a value and a place for it. For an unknown index the
// caller's variable keeps what it held, so callers should preset it.
template <class T>
void answer(T* out, const T* value)
{
    if (out && value)
        *out = *value;
}

} // namespace

// Finds a box type for a setter, growing the list up to it on demand. Naming type 5 in a list of
// two also creates types 3 and 4, with zero sizes and quantity 0. Growth can move the list, so the
// pointer is good only until the next call.
BoxTypeInput* CLoader::boxType(int32_t index)
{
    if (index < 1 || index > kMaxBoxTypes)
        return nullptr;
    if (static_cast<size_t>(index) > m_record.BoxTypes.size())
        m_record.BoxTypes.resize(static_cast<size_t>(index));
    return &m_record.BoxTypes[static_cast<size_t>(index) - 1];
}

const PlacedBox* CLoader::placedBox(int32_t t, int32_t n) const
{
    const auto* load = entry(m_record.Loads, t);
    return load ? entry(*load, n) : nullptr;
}

// Shared path of the per-box getters, which differ only in the member they name. GetBoxX(2, 3,
// val) reads X of Loads[1][2]; if the vehicle or the box does not exist, val is left alone.
template <class T>
HRESULT CLoader::boxField(int32_t t, int32_t n, T PlacedBox::*field, T* val) const
{
    const PlacedBox* box = placedBox(t, n);
    answer(val, box ? &(box->*field) : nullptr);
    return kOk;
}

HRESULT CLoader::SetPdnuma(int32_t val)
{
    m_record.Pdnuma = val;
    return kOk;
}

HRESULT CLoader::SetTrailerDim(double val1, double val2, double val3)
{
    m_record.TrailerLength = val1;
    m_record.TrailerWidth = val2;
    m_record.TrailerHeight = val3;
    return kOk;
}

// Overwrites the height given to SetTrailerDim, so the later of the two calls wins.
HRESULT CLoader::SetTrailerHeight(double val)
{
    m_record.TrailerHeight = val;
    return kOk;
}

HRESULT CLoader::SetTrailerWeight(double val)
{
    m_record.TrailerWeight = val;
    return kOk;
}

HRESULT CLoader::SetMaxTrailerWeight(double val)
{
    m_record.MaxTrailerWeight = val;
    return kOk;
}

HRESULT CLoader::SetBoxDim(int32_t num, double val1, double val2, double val3)
{
    return shielded([&] {
        if (BoxTypeInput* box = boxType(num)) {
            box->Length = val1;
            box->Width = val2;
            box->Height = val3;
        }
    });
}

HRESULT CLoader::SetBoxWeight(int32_t num, double val)
{
    return shielded([&] {
        if (BoxTypeInput* box = boxType(num))
            box->Weight = val;
    });
}

HRESULT CLoader::SetLatype(int32_t n, int32_t val)
{
    return shielded([&] {
        if (BoxTypeInput* box = boxType(n))
            box->Latype = val;
    });
}

// An exception ends the run but never reaches the caller: its text goes to the standard error
// stream, not into ErrorText, and whatever was written to the record before it stays there.
HRESULT CLoader::Process()
{
    try {
        CustomCode::RunLoadProblem(m_record);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
    } catch (...) {
        std::cerr << "unknown" << '\n';
    }
    return kOk;
}

HRESULT CLoader::GetBoxX(int32_t t, int32_t num, double* val)
{
    return boxField(t, num, &PlacedBox::X, val);
}

HRESULT CLoader::GetBoxY(int32_t t, int32_t n, double* val)
{
    return boxField(t, n, &PlacedBox::Y, val);
}

HRESULT CLoader::GetBoxZ(int32_t t, int32_t n, double* val)
{
    return boxField(t, n, &PlacedBox::Z, val);
}

HRESULT CLoader::GetBoxType(int32_t t, int32_t n, int32_t* val)
{
    return boxField(t, n, &PlacedBox::Type, val);
}

HRESULT CLoader::GetBoxOrientation(int32_t t, int32_t n, int32_t* val)
{
    return boxField(t, n, &PlacedBox::Orientation, val);
}

HRESULT CLoader::UseSequence(uint8_t val)
{
    m_record.UseSequence = isTrue(val);
    return kOk;
}

HRESULT CLoader::UseStackRestrictions(uint8_t val)
{
    // Keeps 0, 1 and 2; a larger value falls back to 0.
    m_record.StackRestrictions = val <= 2 ? val : 0;
    return kOk;
}

HRESULT CLoader::BuildWalls(uint8_t val)
{
    m_record.BuildWalls = isTrue(val);
    return kOk;
}

HRESULT CLoader::BuildAllLoads(uint8_t val)
{
    m_record.BuildAllLoads = isTrue(val);
    return kOk;
}

HRESULT CLoader::LoadingPriority(uint8_t val)
{
    m_record.LoadingPriority = val;
    return kOk;
}

HRESULT CLoader::InternalOverhang(int32_t val)
{
    m_record.InternalOverhang = val;
    return kOk;
}

HRESULT CLoader::StartingHeight(int32_t val)
{
    m_record.StartingHeight = val;
    return kOk;
}

HRESULT CLoader::CenterLoad(uint8_t val)
{
    m_record.CenterLoad = isTrue(val);
    return kOk;
}

HRESULT CLoader::SetLarule(int32_t index, int32_t val)
{
    return shielded([&] {
        if (BoxTypeInput* box = boxType(index))
            box->Larule = val;
    });
}

HRESULT CLoader::SetQty(int32_t index, int32_t val)
{
    return shielded([&] {
        if (BoxTypeInput* box = boxType(index))
            box->Qty = val;
    });
}

HRESULT CLoader::SetTypeName(int32_t index, const BSTR& val)
{
    return shielded([&] {
        // The list grows before the text is converted, so if the conversion throws, the type
        // exists but keeps its former name.
        if (BoxTypeInput* box = boxType(index))
            box->TypeName = platform::text::utf16ToCp1252(val);
    });
}

HRESULT CLoader::SetAxlePreWgt(int32_t axle_index, double val)
{
    // The array has a fixed size of two, so an index other than 1 or 2 changes nothing, and
    // nothing here can throw.
    if (double* axle = entry(m_record.AxlePreWgt, axle_index))
        *axle = val;
    return kOk;
}

HRESULT CLoader::SetAxlePos(int32_t axle_index, double val)
{
    if (double* axle = entry(m_record.AxlePos, axle_index))
        *axle = val;
    return kOk;
}

// The index picks the coordinate, 1 to 3 for x, y and z, and t the vehicle. The lists are held by
// coordinate first, hence the lookup order.
HRESULT CLoader::GetCG(int32_t t, int32_t index, uint8_t e, double* val)
{
    const auto& cg = isTrue(e) ? m_record.CgInch : m_record.CgMm;
    const auto* coordinate = entry(cg, index);
    answer(val, coordinate ? entry(*coordinate, t) : nullptr);
    return kOk;
}

HRESULT CLoader::GetAxleWgt(int32_t t, int32_t axle_index, uint8_t e, double* val)
{
    const auto& weights = isTrue(e) ? m_record.AxleWgtLb : m_record.AxleWgtKg;
    const auto* axle = entry(weights, axle_index);
    // The vehicle is checked against Loads first, so an unknown one leaves val untouched, while a
    // known one without an entry in the axle's list gets 0.
    if (!axle || !entry(m_record.Loads, t))
        return kOk;
    // A vehicle whose two axles stand at one place has no axle weights.
    const double none = 0.0;
    const double* weight = entry(*axle, t);
    answer(val, weight ? weight : &none);
    return kOk;
}

HRESULT CLoader::GetNumLoadedBoxes(int32_t t, int32_t* val)
{
    // An unknown vehicle leaves val as it was instead of giving 0.
    if (const auto* load = entry(m_record.Loads, t)) {
        if (val)
            *val = static_cast<int32_t>(load->size());
    }
    return kOk;
}

HRESULT CLoader::GetNumLoadedTrailers(int32_t* val)
{
    if (val)
        *val = static_cast<int32_t>(m_record.Loads.size());
    return kOk;
}

HRESULT CLoader::SetUseOrientation(uint8_t val)
{
    m_record.UseOrientation = isTrue(val);
    return kOk;
}

HRESULT CLoader::GetBoxSeq(int32_t t, int32_t n, int32_t* val)
{
    return boxField(t, n, &PlacedBox::Seq, val);
}

HRESULT CLoader::GetBoxStop(int32_t t, int32_t n, int32_t* val)
{
    return boxField(t, n, &PlacedBox::Stop, val);
}

// Here n is the Lagr number, 1 to 5, and index the box type, whereas in SetLatype n is the box
// type. The type is looked up first, so a wrong n can still lengthen the list.
HRESULT CLoader::SetLagr(int32_t n, int32_t index, int32_t val)
{
    return shielded([&] {
        BoxTypeInput* box = boxType(index);
        if (box && n >= 1 && n <= 5)
            box->Lagr[static_cast<size_t>(n) - 1] = val;
    });
}

HRESULT CLoader::GetError(BSTR* val)
{
    // The conversion builds a new string and may fail to allocate, hence the shield; val then
    // keeps its old text.
    return shielded([&] {
        if (val)
            *val = platform::text::cp1252ToUtf16(m_record.ErrorText);
    });
}

HRESULT CLoader::GetProductLength(int32_t truck, double* val)
{
    answer(val, entry(m_record.ProductLength, truck));
    return kOk;
}

HRESULT CLoader::GetProductWidth(int32_t truck, double* val)
{
    answer(val, entry(m_record.ProductWidth, truck));
    return kOk;
}

HRESULT CLoader::GetProductHeight(int32_t truck, double* val)
{
    answer(val, entry(m_record.ProductHeight, truck));
    return kOk;
}

HRESULT CLoader::GetLoadWeight(int32_t truck, double* val)
{
    answer(val, entry(m_record.LoadWeight, truck));
    return kOk;
}

HRESULT CLoader::GetLoadEfficiency(int32_t truck, double* val)
{
    answer(val, entry(m_record.LoadEfficiency, truck));
    return kOk;
}

HRESULT CLoader::GetLDC(int32_t truck, int32_t type, int32_t* val)
{
    // The outer list is by vehicle, the inner one by type, both counted from 1.
    const auto* counts = entry(m_record.Ldc, truck);
    answer(val, counts ? entry(*counts, type) : nullptr);
    return kOk;
}

HRESULT CLoader::SetMaxTrailerHeight(double val)
{
    m_record.MaxTrailerHeight = val;
    return kOk;
}

HRESULT CLoader::GetBoxTrueX(int32_t t, int32_t n, double* val)
{
    return boxField(t, n, &PlacedBox::TrueX, val);
}

HRESULT CLoader::GetBoxTrueY(int32_t t, int32_t n, double* val)
{
    return boxField(t, n, &PlacedBox::TrueY, val);
}

HRESULT CLoader::SetMaxTrucks(int32_t num)
{
    m_record.MaxTrucks = num;
    return kOk;
}

// The factory that registerLoaderComponent enters in the component table. Each call makes a
// separate object with a fresh record, owned by the caller.
std::unique_ptr<platform::ComObject> createLoaderObject()
{
    return std::make_unique<CLoader>();
}

} // namespace loadcalc
