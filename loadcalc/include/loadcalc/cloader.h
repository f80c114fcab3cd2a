#pragma once
// The loading component's one creatable class. All it knows lives in its
// LoaderRecord. One object serves one thread at a time; objects in several
// threads may run at once, and their runs take turns (Process waits for the
// run of another object to end).

#include "loadcalc/export.h"
#include "loadcalc/icloader.h"
#include "loadcalc/loaderrecord.h"

#include <memory>

namespace loadcalc {

class CLoader : public ICLoader {
public:
    HRESULT SetPdnuma(int32_t val) override;
    HRESULT SetTrailerDim(double val1, double val2, double val3) override;
    HRESULT SetTrailerHeight(double val) override;
    HRESULT SetTrailerWeight(double val) override;
    HRESULT SetMaxTrailerWeight(double val) override;
    HRESULT SetBoxDim(int32_t num, double val1, double val2, double val3) override;
    HRESULT SetBoxWeight(int32_t num, double val) override;
    HRESULT SetLatype(int32_t n, int32_t val) override;
    HRESULT Process() override;
    HRESULT GetBoxX(int32_t t, int32_t num, double* val) override;
    HRESULT GetBoxY(int32_t t, int32_t n, double* val) override;
    HRESULT GetBoxZ(int32_t t, int32_t n, double* val) override;
    HRESULT GetBoxType(int32_t t, int32_t n, int32_t* val) override;
    HRESULT GetBoxOrientation(int32_t t, int32_t n, int32_t* val) override;
    HRESULT UseSequence(uint8_t val) override;
    HRESULT UseStackRestrictions(uint8_t val) override;
    HRESULT BuildWalls(uint8_t val) override;
    HRESULT BuildAllLoads(uint8_t val) override;
    HRESULT LoadingPriority(uint8_t val) override;
    HRESULT InternalOverhang(int32_t val) override;
    HRESULT StartingHeight(int32_t val) override;
    HRESULT CenterLoad(uint8_t val) override;
    HRESULT SetLarule(int32_t index, int32_t val) override;
    HRESULT SetQty(int32_t index, int32_t val) override;
    HRESULT SetTypeName(int32_t index, const BSTR& val) override;
    HRESULT SetAxlePreWgt(int32_t axle_index, double val) override;
    HRESULT SetAxlePos(int32_t axle_index, double val) override;
    HRESULT GetCG(int32_t t, int32_t index, uint8_t e, double* val) override;
    HRESULT GetAxleWgt(int32_t t, int32_t axle_index, uint8_t e, double* val) override;
    HRESULT GetNumLoadedBoxes(int32_t t, int32_t* val) override;
    HRESULT GetNumLoadedTrailers(int32_t* val) override;
    HRESULT SetUseOrientation(uint8_t val) override;
    HRESULT GetBoxSeq(int32_t t, int32_t n, int32_t* val) override;
    HRESULT GetBoxStop(int32_t t, int32_t n, int32_t* val) override;
    HRESULT SetLagr(int32_t n, int32_t index, int32_t val) override;
    HRESULT GetError(BSTR* val) override;
    HRESULT GetProductLength(int32_t truck, double* val) override;
    HRESULT GetProductWidth(int32_t truck, double* val) override;
    HRESULT GetProductHeight(int32_t truck, double* val) override;
    HRESULT GetLoadWeight(int32_t truck, double* val) override;
    HRESULT GetLoadEfficiency(int32_t truck, double* val) override;
    HRESULT GetLDC(int32_t truck, int32_t type, int32_t* val) override;
    HRESULT SetMaxTrailerHeight(double val) override;
    HRESULT GetBoxTrueX(int32_t t, int32_t n, double* val) override;
    HRESULT GetBoxTrueY(int32_t t, int32_t n, double* val) override;
    HRESULT SetMaxTrucks(int32_t num) override;

    const LoaderRecord& record() const { return m_record; }

private:
    // The entry of a box type, the list grown to index first; null for an
    // index of 0 or below or one past the limit of box types. Growth may throw.
    BoxTypeInput* boxType(int32_t index);
    const PlacedBox* placedBox(int32_t t, int32_t n) const;
    // Copies one field of a placed box to val; leaves val alone out of range.
    template <class T>
    HRESULT boxField(int32_t t, int32_t n, T PlacedBox::*field, T* val) const;

    LoaderRecord m_record;
};

// A new CLoader: the factory that registerLoaderComponent (loadercomponent.h)
// puts into the host's component table.
LOADCALC_EXPORT std::unique_ptr<platform::ComObject> createLoaderObject();

} // namespace loadcalc
