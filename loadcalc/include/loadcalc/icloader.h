#pragma once
// The interface of the loading component. The methods stand in dispatch-id
// order (1 SetPdnuma ... 46 SetMaxTrucks). Every method returns S_OK; results
// come back through the last pointer argument. Indexes are 1-based. Inputs
// are mm, kg and percent; box positions come back in tenths of a mm, load
// extents in mm, weights in kg (or lb), the centre of gravity in mm (or in).
// Texts cross as UTF-16 and are kept as Windows-1252 inside.
//
// A getter with an index outside the stored results leaves its out-value as
// it was; a box setter with an index of 0 or below, or above 100000 (far
// beyond any real number of box types), changes nothing. No method lets an
// exception out. GetAxleWgt answers 0 for a vehicle without axle weights.
// After Process, GetError gives every line the run wrote to its error log, one
// a line, or an empty text when the run logged none: a run can end early (a
// vehicle without size) or leave refused box types out and still return S_OK.

#include "platform/component.h"

#include <cstdint>
#include <string>

namespace loadcalc {

using platform::HRESULT;
using BSTR = std::u16string;

class ICLoader : public platform::ComObject {
public:
    virtual HRESULT SetPdnuma(int32_t val) = 0;
    virtual HRESULT SetTrailerDim(double val1, double val2, double val3) = 0;
    virtual HRESULT SetTrailerHeight(double val) = 0;
    virtual HRESULT SetTrailerWeight(double val) = 0;
    virtual HRESULT SetMaxTrailerWeight(double val) = 0;
    virtual HRESULT SetBoxDim(int32_t num, double val1, double val2, double val3) = 0;
    virtual HRESULT SetBoxWeight(int32_t num, double val) = 0;
    virtual HRESULT SetLatype(int32_t n, int32_t val) = 0;
    virtual HRESULT Process() = 0;
    virtual HRESULT GetBoxX(int32_t t, int32_t num, double* val) = 0;
    virtual HRESULT GetBoxY(int32_t t, int32_t n, double* val) = 0;
    virtual HRESULT GetBoxZ(int32_t t, int32_t n, double* val) = 0;
    virtual HRESULT GetBoxType(int32_t t, int32_t n, int32_t* val) = 0;
    virtual HRESULT GetBoxOrientation(int32_t t, int32_t n, int32_t* val) = 0;
    virtual HRESULT UseSequence(uint8_t val) = 0;
    virtual HRESULT UseStackRestrictions(uint8_t val) = 0;
    virtual HRESULT BuildWalls(uint8_t val) = 0;
    virtual HRESULT BuildAllLoads(uint8_t val) = 0;
    virtual HRESULT LoadingPriority(uint8_t val) = 0;
    virtual HRESULT InternalOverhang(int32_t val) = 0;
    virtual HRESULT StartingHeight(int32_t val) = 0;
    virtual HRESULT CenterLoad(uint8_t val) = 0;
    virtual HRESULT SetLarule(int32_t index, int32_t val) = 0;
    virtual HRESULT SetQty(int32_t index, int32_t val) = 0;
    virtual HRESULT SetTypeName(int32_t index, const BSTR& val) = 0;
    virtual HRESULT SetAxlePreWgt(int32_t axle_index, double val) = 0;
    virtual HRESULT SetAxlePos(int32_t axle_index, double val) = 0;
    virtual HRESULT GetCG(int32_t t, int32_t index, uint8_t e, double* val) = 0;
    virtual HRESULT GetAxleWgt(int32_t t, int32_t axle_index, uint8_t e, double* val) = 0;
    virtual HRESULT GetNumLoadedBoxes(int32_t t, int32_t* val) = 0;
    virtual HRESULT GetNumLoadedTrailers(int32_t* val) = 0;
    virtual HRESULT SetUseOrientation(uint8_t val) = 0;
    virtual HRESULT GetBoxSeq(int32_t t, int32_t n, int32_t* val) = 0;
    virtual HRESULT GetBoxStop(int32_t t, int32_t n, int32_t* val) = 0;
    virtual HRESULT SetLagr(int32_t n, int32_t index, int32_t val) = 0;
    virtual HRESULT GetError(BSTR* val) = 0;
    virtual HRESULT GetProductLength(int32_t truck, double* val) = 0;
    virtual HRESULT GetProductWidth(int32_t truck, double* val) = 0;
    virtual HRESULT GetProductHeight(int32_t truck, double* val) = 0;
    virtual HRESULT GetLoadWeight(int32_t truck, double* val) = 0;
    virtual HRESULT GetLoadEfficiency(int32_t truck, double* val) = 0;
    virtual HRESULT GetLDC(int32_t truck, int32_t type, int32_t* val) = 0;
    virtual HRESULT SetMaxTrailerHeight(double val) = 0;
    virtual HRESULT GetBoxTrueX(int32_t t, int32_t n, double* val) = 0;
    virtual HRESULT GetBoxTrueY(int32_t t, int32_t n, double* val) = 0;
    virtual HRESULT SetMaxTrucks(int32_t num) = 0;
};

} // namespace loadcalc
