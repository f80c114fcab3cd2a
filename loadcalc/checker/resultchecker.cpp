/*
 * Drives a loader through its public interface and collects what it answers, so that a run can be
 * judged without looking inside the component. A caller passes a record to applyInputs, runs
 * Process itself, then has readResults copy the getters' answers into plain structs. checkResults
 * works on those structs and the same inputs alone and needs no loader. Vehicles, boxes and box
 * types count from 1 at the interface but sit in vectors from 0, so the loops here shift by one.
 */
#include "resultchecker.h"

#include "checkrules.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace loadcheck {
namespace {

using loadcalc::BoxTypeInput;
using loadcalc::LoaderRecord;

void applyBoxType(loadcalc::ICLoader& loader, int32_t i, const BoxTypeInput& type)
{
    loader.SetTypeName(i, platform::text::cp1252ToUtf16(type.TypeName));
    loader.SetBoxDim(i, type.Length, type.Width, type.Height);
    loader.SetBoxWeight(i, type.Weight);
    loader.SetLatype(i, type.Latype);
    loader.SetLarule(i, type.Larule);
    for (int32_t n = 1; n <= 5; ++n)
        loader.SetLagr(n, i, type.Lagr[n - 1]);
    loader.SetQty(i, type.Qty);
}

// The getters' return codes are not looked at: by the interface's contract an index outside the
// stored results leaves the out-value alone, so such a field keeps BoxResult's default.
BoxResult readBox(loadcalc::ICLoader& loader, int32_t t, int32_t n)
{
    BoxResult box;
    loader.GetBoxX(t, n, &box.X);
    loader.GetBoxY(t, n, &box.Y);
    loader.GetBoxZ(t, n, &box.Z);
    loader.GetBoxTrueX(t, n, &box.TrueX);
    loader.GetBoxTrueY(t, n, &box.TrueY);
    loader.GetBoxType(t, n, &box.Type);
    loader.GetBoxOrientation(t, n, &box.Orientation);
    loader.GetBoxSeq(t, n, &box.Seq);
    loader.GetBoxStop(t, n, &box.Stop);
    return box;
}

VehicleResult readVehicle(loadcalc::ICLoader& loader, int32_t t, int32_t boxTypeCount)
{
    VehicleResult v;
    loader.GetNumLoadedBoxes(t, &v.numLoadedBoxes);
    for (int32_t n = 1; n <= v.numLoadedBoxes; ++n)
        v.boxes.push_back(readBox(loader, t, n));
    // Sized before the loop, since GetLDC writes straight into the elements. With 3 box types,
    // types 1 to 3 land in slots 0 to 2; a count of 0 or below gives an empty list and no calls.
    v.ldc.assign(static_cast<size_t>(std::max(boxTypeCount, 0)), 0);
    for (int32_t i = 1; i <= boxTypeCount; ++i)
        loader.GetLDC(t, i, &v.ldc[static_cast<size_t>(i - 1)]);
    loader.GetLoadEfficiency(t, &v.efficiency);
    loader.GetProductLength(t, &v.productLength);
    loader.GetProductWidth(t, &v.productWidth);
    loader.GetProductHeight(t, &v.productHeight);
    loader.GetLoadWeight(t, &v.loadWeight);
    // Getter index k + 1 fills slot k; the flag 0 asks for metric values and 1 for inches, or
    // pounds in the axle loop below.
    for (int32_t k = 0; k < 3; ++k) {
        loader.GetCG(t, k + 1, 0, &v.cgMm[k]);
        loader.GetCG(t, k + 1, 1, &v.cgInch[k]);
    }
    for (int32_t k = 0; k < 2; ++k) {
        loader.GetAxleWgt(t, k + 1, 0, &v.axleKg[k]);
        loader.GetAxleWgt(t, k + 1, 1, &v.axleLb[k]);
    }
    return v;
}

} // namespace

void applyInputs(loadcalc::ICLoader& loader, const LoaderRecord& in)
{
    loader.SetPdnuma(in.Pdnuma);
    loader.SetTrailerDim(in.TrailerLength, in.TrailerWidth, in.TrailerHeight);
    loader.SetTrailerHeight(in.TrailerHeight);
    loader.SetTrailerWeight(in.TrailerWeight);
    loader.SetMaxTrailerWeight(in.MaxTrailerWeight);
    loader.SetMaxTrailerHeight(in.MaxTrailerHeight);
    loader.UseSequence(in.UseSequence ? 1 : 0);
    loader.SetUseOrientation(in.UseOrientation ? 1 : 0);
    // Passed on as a number, like LoadingPriority below, where the yes/no settings are reduced to
    // 1 or 0.
    loader.UseStackRestrictions(static_cast<uint8_t>(in.StackRestrictions));
    loader.BuildWalls(in.BuildWalls ? 1 : 0);
    loader.BuildAllLoads(in.BuildAllLoads ? 1 : 0);
    loader.LoadingPriority(static_cast<uint8_t>(in.LoadingPriority));
    loader.InternalOverhang(in.InternalOverhang);
    loader.StartingHeight(in.StartingHeight);
    loader.CenterLoad(in.CenterLoad ? 1 : 0);
    for (int32_t axle = 1; axle <= 2; ++axle)
        loader.SetAxlePreWgt(axle, in.AxlePreWgt[static_cast<size_t>(axle - 1)]);
    for (int32_t axle = 1; axle <= 2; ++axle)
        loader.SetAxlePos(axle, in.AxlePos[static_cast<size_t>(axle - 1)]);
    for (size_t i = 0; i < in.BoxTypes.size(); ++i)
        applyBoxType(loader, static_cast<int32_t>(i + 1), in.BoxTypes[i]);
    loader.SetMaxTrucks(in.MaxTrucks);
}

LoadResults readResults(loadcalc::ICLoader& loader, int32_t boxTypeCount)
{
    LoadResults results;
    int32_t trailers = 0;
    loader.GetNumLoadedTrailers(&trailers);
    for (int32_t t = 1; t <= trailers; ++t)
        results.vehicles.push_back(readVehicle(loader, t, boxTypeCount));
    return results;
}

std::vector<std::string> checkResults(const LoaderRecord& inputs, const LoadResults& results,
                                      const CheckOptions& options)
{
    Findings findings;
    // Runs once for the whole result, so its findings come before those of the vehicles.
    checkRunCounts(inputs, results, options, findings);
    for (size_t t = 0; t < results.vehicles.size(); ++t) {
        // The frame only refers to inputs and results, so both must outlive it. Slot 0 is reported
        // as vehicle 1.
        VehicleFrame frame(inputs, results.vehicles[t], static_cast<int32_t>(t + 1));
        // A box that can't be resolved has already left its finding; only this vehicle's other
        // rules are skipped, and the next vehicle is still checked.
        if (!frame.buildBoxes(findings))
            continue;
        checkPlacement(frame, findings);
        checkSupportAndStacking(frame, findings);
        checkOrder(frame, findings);
        checkFigures(frame, findings);
    }
    return findings.texts;
}

} // namespace loadcheck
