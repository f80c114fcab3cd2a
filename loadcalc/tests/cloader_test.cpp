/*
 * Drives the loader component through its interface as a host program would: create it by class
 * id, fill the record with setters, call Process, then read vehicles, errors and boxes back
 * through getters. The setters and getters use one-based indexes and answer bad ones by changing
 * nothing. Problems of a run reach the host through the vehicle count, the error text and the log
 * file, while Process itself still returns S_OK. Tests of a whole run work in a test folder with
 * the shipped catalogue, and some tests look straight into the loader's record.
 */
#include "loadcalc/cloader.h"
#include "loadcalc/loadercomponent.h"
#include "loadcalc/loaderids.h"
#include "loadcore.h"
#include "testfolder.h"

#include "platform/text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace {

using loadcalc::CLoader;
using loadcalc::ICLoader;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// Registers the component on each call, so repeated registration has to be harmless. The caller
// owns the new loader.
std::unique_ptr<ICLoader> createLoader()
{
    loadcalc::registerLoaderComponent();
    return platform::component::createAs<ICLoader>(loadcalc::CLSID_CLoader);
}

// The reference points into the loader and is valid only as long as that lives. Casting to a
// reference makes a loader of another class throw instead of yielding null.
const loadcalc::LoaderRecord& recordOf(ICLoader& loader)
{
    return dynamic_cast<CLoader&>(loader).record();
}

// The main program's calling order for one vehicle and the given box types.
void setUpAsTheMainProgram(ICLoader& l, double width, int boxTypes, int32_t qty)
{
    l.SetPdnuma(boxTypes);
    // The third value is overwritten by the next call, so the vehicle ends with a loading height
    // of 2600, not 2000. Exchanging the two calls would leave 2000.
    l.SetTrailerDim(12000, width, 2000);
    l.SetTrailerHeight(2600);
    l.SetTrailerWeight(0);
    l.SetMaxTrailerWeight(20000);
    l.SetMaxTrailerHeight(2700);
    l.UseSequence(0);
    l.SetUseOrientation(0);
    l.UseStackRestrictions(0);
    l.BuildWalls(1);
    l.BuildAllLoads(1);
    l.LoadingPriority(1);
    l.InternalOverhang(0);
    l.StartingHeight(1);
    l.CenterLoad(0);
    l.SetAxlePreWgt(1, 0);
    l.SetAxlePreWgt(2, 0);
    l.SetAxlePos(1, 1000);
    l.SetAxlePos(2, 9000);
    // Box types are numbered from 1 here, although the record keeps them from 0. With no box types
    // the loop is skipped and the list stays empty, which the test for error 0227 relies on.
    for (int i = 1; i <= boxTypes; ++i) {
        l.SetTypeName(i, u"Box");
        l.SetBoxDim(i, 400, 300, 200);
        l.SetBoxWeight(i, 10);
        l.SetLatype(i, 0);
        l.SetLarule(i, 0);
        for (int n = 1; n <= 5; ++n)
            l.SetLagr(n, i, 0);
        l.SetQty(i, qty);
    }
}

// The count starts at -1 so that a getter which wrote nothing cannot be mistaken for a run with 0
// vehicles.
struct RunResult {
    int32_t vehicles = -1;
    std::u16string error;
    std::string out;
};

// Runs the loader with both output streams captured and collects what the host could see. Both
// captures must be ended here, since the test library allows only one capture per stream at a time
// and a test may run twice. Standard error is thrown away; the error text is taken from GetError.
RunResult process(ICLoader& loader)
{
    RunResult r;
    CaptureStdout();
    CaptureStderr();
    // S_OK is expected even from runs that fail, so callers of this helper have to judge a run by
    // its count and error text.
    EXPECT_EQ(loader.Process(), platform::S_OK);
    GetCapturedStderr();
    r.out = GetCapturedStdout();
    loader.GetNumLoadedTrailers(&r.vehicles);
    loader.GetError(&r.error);
    return r;
}

TEST(CLoader, IsCreatedByItsClassIdAfterLoading)
{
    // Asked before createLoader, which registers the component itself and would hide a missing
    // registration.
    EXPECT_TRUE(platform::component::isRegistered("{d7c7a12d-96dd-4b3a-9cb6-d785bbbf724e}"));

    EXPECT_NE(createLoader(), nullptr);
}

TEST(CLoader, SettersFillTheRecordInTheMainProgramsOrder)
{
    TestFolder folder;
    auto loader = createLoader();

    setUpAsTheMainProgram(*loader, 2400, 2, 3);

    // The height shows that the later setter won. Box type 2 is found at position 1. The limit of
    // 300 trucks was set by no call, so it is the record's default.
    const auto& r = recordOf(*loader);
    EXPECT_EQ(r.TrailerHeight, 2600.0);
    EXPECT_EQ(r.MaxTrailerHeight, 2700.0);
    EXPECT_TRUE(r.BuildWalls);
    EXPECT_EQ(r.AxlePos[1], 9000.0);
    ASSERT_EQ(r.BoxTypes.size(), 2u);
    EXPECT_EQ(r.BoxTypes[1].TypeName, "Box");
    EXPECT_EQ(r.BoxTypes[1].Qty, 3);
    EXPECT_EQ(r.MaxTrucks, 300);
}

TEST(CLoader, RunWithoutPlacementsReadsBackEmptyResults)
{
    TestFolder folder;
    folder.useShippedCatalogue();
    auto loader = createLoader();
    // One box type with quantity 0 is a valid problem with nothing to load: the run reports
    // success, builds no vehicle and writes no log file.
    setUpAsTheMainProgram(*loader, 2400, 1, 0);

    const RunResult run = process(*loader);

    EXPECT_EQ(run.vehicles, 0);
    EXPECT_EQ(run.error, u"");
    EXPECT_EQ(run.out, "Processing... \nProblem Solved. \n");
    EXPECT_FALSE(folder.exists("lpm.log"));
    // No vehicle 1 exists, so none of the three getters may write. They share one variable, and a
    // write of another value that stays in place shows up in the check below.
    double val = 42.0;
    loader->GetBoxX(1, 1, &val);
    loader->GetAxleWgt(1, 1, 0, &val);
    loader->GetLoadEfficiency(1, &val);
    EXPECT_EQ(val, 42.0);
}

TEST(CLoader, NoBoxTypeLogs227AndBuildsNoVehicle)
{
    TestFolder folder;
    folder.useShippedCatalogue();
    auto loader = createLoader();
    setUpAsTheMainProgram(*loader, 2400, 0, 0);

    const RunResult run = process(*loader);

    EXPECT_EQ(run.vehicles, 0);
    // The run stops at the input check, so the line about processing is not printed either.
    EXPECT_EQ(run.out, "Errors in the source Load File.\n");
    // The file wraps the messages in a heading and a total padded to nine digits. GetError hands
    // over the bare message, without these and without a final line break.
    EXPECT_EQ(folder.read("lpm.log"),
              "LDR  Error File\n"
              "CustomCode : (0227) No box types in the load problem.\n"
              "Total 000000001 errors\n");
    EXPECT_EQ(run.error, u"CustomCode : (0227) No box types in the load problem.");
}

TEST(CLoader, VehicleWithoutWidthLogs231AndTheHostGoesOn)
{
    TestFolder folder;
    folder.useShippedCatalogue();
    auto loader = createLoader();
    // Only the width is zero. It is reported twice, first as the value refused and then as the
    // vehicle that is left without a size.
    setUpAsTheMainProgram(*loader, 0, 1, 2);

    const RunResult first = process(*loader);
    // The same loader is used again to show that a refused run does not spoil it. The height is
    // given in this call as well, since SetTrailerHeight is not repeated and 2000 or 0 here would
    // replace the earlier 2600.
    loader->SetTrailerDim(12000, 2400, 2600);
    const RunResult second = process(*loader);

    EXPECT_EQ(first.vehicles, 0);
    EXPECT_EQ(first.error,
              u"CustomCode : (0238) Vehicle refused: its width is not a positive number.\n"
              u"CustomCode : (0231) Vehicle without length, width, height or payload.");
    // Read after the second run, yet it still holds the two errors of the first. A run without
    // errors leaves an existing log file as it is, while the text from GetError is emptied.
    EXPECT_EQ(folder.read("lpm.log"),
              "LDR  Error File\n"
              "CustomCode : (0238) Vehicle refused: its width is not a positive number.\n"
              "CustomCode : (0231) Vehicle without length, width, height or payload.\n"
              "Total 000000002 errors\n");
    EXPECT_EQ(second.vehicles, 1);
    // Only the two ends are compared, because a run that builds a vehicle may print progress
    // between them.
    EXPECT_THAT(second.out, ::testing::StartsWith("Processing... \n"));
    EXPECT_THAT(second.out, ::testing::EndsWith("Problem Solved. \n"));
    EXPECT_EQ(second.error, u"");
}

TEST(CLoader, BoxSettersGrowTheListToTheHighestIndex)
{
    struct Row {
        const char* name;
        std::function<void(ICLoader&)> call;
        size_t size;
    };
    // The list grows to the index even if the value itself has no place: SetLagr with n 9 creates
    // four types but stores its 7 in none of the five fields. Indexes of 0 and below create
    // nothing.
    const Row rows[] = {
        {"SetBoxWeight 3 on an empty list", [](ICLoader& l) { l.SetBoxWeight(3, 5.0); }, 3},
        {"SetLagr n 9 index 4", [](ICLoader& l) { l.SetLagr(9, 4, 7); }, 4},
        {"SetQty 2", [](ICLoader& l) { l.SetQty(2, 1); }, 2},
        {"SetTypeName 1", [](ICLoader& l) { l.SetTypeName(1, u"x"); }, 1},
        {"index 0 changes nothing", [](ICLoader& l) { l.SetBoxDim(0, 1, 2, 3); }, 0},
        {"index -1 changes nothing", [](ICLoader& l) { l.SetLatype(-1, 300); }, 0},
        {"SetLagr with index 0", [](ICLoader& l) { l.SetLagr(1, 0, 5); }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto loader = createLoader();

        row.call(*loader);

        const auto& types = recordOf(*loader).BoxTypes;
        ASSERT_EQ(types.size(), row.size);
        // The entries that were added only to reach the index must be zeroed, not left with
        // arbitrary values.
        for (const auto& t : types) {
            EXPECT_EQ(t.Lagr, (std::array<int32_t, 5>{}));
            EXPECT_EQ(t.Length, 0.0);
        }
    }
}

TEST(CLoader, BoxSetterWithAnAbsurdIndexChangesNothingAndReturnsOk)
{
    using Setter = std::function<platform::HRESULT(ICLoader&, int32_t)>;
    struct Row {
        const char* name;
        Setter call;
    };
    const Row setters[] = {
        {"SetBoxDim", [](ICLoader& l, int32_t i) { return l.SetBoxDim(i, 1, 2, 3); }},
        {"SetBoxWeight", [](ICLoader& l, int32_t i) { return l.SetBoxWeight(i, 5); }},
        {"SetLatype", [](ICLoader& l, int32_t i) { return l.SetLatype(i, 300); }},
        {"SetLarule", [](ICLoader& l, int32_t i) { return l.SetLarule(i, 1); }},
        {"SetQty", [](ICLoader& l, int32_t i) { return l.SetQty(i, 4); }},
        {"SetTypeName", [](ICLoader& l, int32_t i) { return l.SetTypeName(i, u"huge"); }},
        {"SetLagr", [](ICLoader& l, int32_t i) { return l.SetLagr(1, i, 6); }},
    };
    for (const Row& row : setters) {
        // 100001 is the first index above the limit. The two larger ones would demand an enormous
        // list if the setter resized before checking the index.
        for (int32_t index : {100001, 2000000000, INT32_MAX}) {
            SCOPED_TRACE(std::string(row.name) + " " + std::to_string(index));
            auto loader = createLoader();
            // One type with a known quantity is stored first, so the test sees both a changed list
            // size and an overwritten entry.
            loader->SetQty(1, 7);

            EXPECT_EQ(row.call(*loader, index), platform::S_OK);

            const auto& types = recordOf(*loader).BoxTypes;
            ASSERT_EQ(types.size(), 1u);
            EXPECT_EQ(types[0].Qty, 7);
        }
    }
}

TEST(CLoader, BoxSetterAtTheLimitOfBoxTypesStillGrowsTheList)
{
    auto loader = createLoader();

    // The limit itself is still accepted, which together with the refusal of 100001 pins the
    // boundary exactly.
    loader->SetQty(100000, 3);

    const auto& types = recordOf(*loader).BoxTypes;
    ASSERT_EQ(types.size(), 100000u);
    EXPECT_EQ(types.back().Qty, 3);
}

TEST(CLoader, BooleanSettersStoreTrueOnlyForOne)
{
    using Flag = bool loadcalc::LoaderRecord::*;
    struct Row {
        const char* name;
        platform::HRESULT (ICLoader::*setter)(uint8_t);
        Flag field;
    };
    // Each setter is paired with the record field it has to change, so a setter wired to the wrong
    // flag fails its row.
    const Row rows[] = {
        {"UseSequence", &ICLoader::UseSequence, &loadcalc::LoaderRecord::UseSequence},
        {"SetUseOrientation", &ICLoader::SetUseOrientation, &loadcalc::LoaderRecord::UseOrientation},
        {"BuildWalls", &ICLoader::BuildWalls, &loadcalc::LoaderRecord::BuildWalls},
        {"BuildAllLoads", &ICLoader::BuildAllLoads, &loadcalc::LoaderRecord::BuildAllLoads},
        {"CenterLoad", &ICLoader::CenterLoad, &loadcalc::LoaderRecord::CenterLoad},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto loader = createLoader();
        // Only the value 1 means true. Other nonzero bytes, such as 255, count as false, unlike
        // the usual conversion from a number to bool.
        for (uint8_t value : {1, 0, 2, 3, 255}) {
            SCOPED_TRACE(int(value));
            ((*loader).*row.setter)(value);
            EXPECT_EQ(recordOf(*loader).*row.field, value == 1);
        }
    }
}

TEST(CLoader, ScalarSettersKeepTheirRules)
{
    auto loader = createLoader();
    const auto& r = recordOf(*loader);

    loader->UseStackRestrictions(2);
    EXPECT_EQ(r.StackRestrictions, 2);
    // An unknown restriction does not keep the previous 2 but falls back to 0, which means none.
    loader->UseStackRestrictions(3);
    EXPECT_EQ(r.StackRestrictions, 0);
    // The priority is a number and is kept as given, without the test for 1 that the flags go
    // through.
    loader->LoadingPriority(255);
    EXPECT_EQ(r.LoadingPriority, 255);
    loader->SetTrailerDim(1, 2, 3);
    loader->SetTrailerHeight(4);
    EXPECT_EQ(r.TrailerHeight, 4.0);
    // There are two axles, numbered 1 and 2. The numbers next to that range, 3 and 0, must leave
    // both arrays at zero.
    loader->SetAxlePos(3, 77);
    loader->SetAxlePreWgt(0, 77);
    EXPECT_EQ(r.AxlePos, (std::array<double, 2>{}));
    EXPECT_EQ(r.AxlePreWgt, (std::array<double, 2>{}));
    // The truck limit is stored unchecked, even when negative.
    loader->SetMaxTrucks(-5);
    EXPECT_EQ(r.MaxTrucks, -5);
}

// One vehicle of results as a run appends them: one box, two box types, and
// no axle entry (the two axles stood at one place).
void appendOneVehicle(ICLoader& loader)
{
    // The record belongs to the loader, which is not const; a test fills in
    // the results a run would append.
    auto& r = const_cast<loadcalc::LoaderRecord&>(recordOf(loader));
    r.Loads.push_back({loadcalc::PlacedBox{116000, 21000, 0, 0, 0, 1, 9, 1, 1}});
    // One box of type 1 and none of type 2. The length of this list decides which type numbers
    // GetLDC answers.
    r.Ldc.push_back({1, 0});
    const double cg[3] = {200, 100, 50};
    for (size_t i = 0; i < 3; ++i) {
        r.CgMm[i].push_back(cg[i]);
        r.CgInch[i].push_back(cg[i] * 0.03937);
    }
    r.ProductLength.push_back(400);
    r.LoadWeight.push_back(10);
    r.LoadEfficiency.push_back(0.5);
}

// Getter calls whose out-value starts at -42, read back as a double.
using Getter = std::function<double(ICLoader&)>;

// Wraps a getter with two indexes so that calls with different result types fit one table. The
// second index is a box number, or a box type for GetLDC. The lambda copies its arguments, because
// it runs after this function has returned.
template <class T>
Getter boxGetter(platform::HRESULT (ICLoader::*get)(int32_t, int32_t, T*), int32_t t, int32_t n)
{
    return [=](ICLoader& l) {
        T v = T(-42);
        (l.*get)(t, n, &v);
        return double(v);
    };
}

template <class T>
Getter vehicleGetter(platform::HRESULT (ICLoader::*get)(int32_t, T*), int32_t t)
{
    return [=](ICLoader& l) {
        T v = T(-42);
        (l.*get)(t, &v);
        return double(v);
    };
}

// For getters that also take a unit selector. The index is an axis from 1 to 3 for GetCG and an
// axle for GetAxleWgt.
Getter unitGetter(platform::HRESULT (ICLoader::*get)(int32_t, int32_t, uint8_t, double*), int32_t t, int32_t index,
                  uint8_t e)
{
    return [=](ICLoader& l) {
        double v = -42;
        (l.*get)(t, index, e, &v);
        return v;
    };
}

TEST(CLoader, GettersAnswerInRangeAndLeaveTheOutValueOtherwise)
{
    const double untouched = -42.0;
    struct Row {
        const char* name;
        Getter get;
        double expected;
    };
    // An index out of range leaves -42 in place. GetAxleWgt differs for an existing vehicle with
    // no axle entry: axle 1 is valid, so it writes 0.0, while axle 3 writes nothing. For GetCG
    // only the selector 1 means inches, so 2 still answers in millimetres.
    const Row rows[] = {
        {"GetBoxX", boxGetter(&ICLoader::GetBoxX, 1, 1), 116000},
        {"GetBoxY", boxGetter(&ICLoader::GetBoxY, 1, 1), 21000},
        {"GetBoxOrientation", boxGetter(&ICLoader::GetBoxOrientation, 1, 1), 9},
        {"GetBoxX of box 2", boxGetter(&ICLoader::GetBoxX, 1, 2), untouched},
        {"GetBoxX of vehicle 0", boxGetter(&ICLoader::GetBoxX, 0, 1), untouched},
        {"GetBoxSeq of vehicle 2", boxGetter(&ICLoader::GetBoxSeq, 2, 1), untouched},
        {"GetLDC of type 1", boxGetter(&ICLoader::GetLDC, 1, 1), 1},
        {"GetLDC of type 3", boxGetter(&ICLoader::GetLDC, 1, 3), untouched},
        {"GetLDC of type 0", boxGetter(&ICLoader::GetLDC, 1, 0), untouched},
        {"GetCG x in mm", unitGetter(&ICLoader::GetCG, 1, 1, 0), 200},
        {"GetCG z in inches", unitGetter(&ICLoader::GetCG, 1, 3, 1), 50 * 0.03937},
        {"GetCG with e 2 in mm", unitGetter(&ICLoader::GetCG, 1, 2, 2), 100},
        {"GetCG index 4", unitGetter(&ICLoader::GetCG, 1, 4, 0), untouched},
        {"GetCG index 0", unitGetter(&ICLoader::GetCG, 1, 0, 1), untouched},
        {"GetCG of vehicle 2", unitGetter(&ICLoader::GetCG, 2, 1, 0), untouched},
        {"GetAxleWgt without an entry", unitGetter(&ICLoader::GetAxleWgt, 1, 1, 0), 0.0},
        {"GetAxleWgt axle 3", unitGetter(&ICLoader::GetAxleWgt, 1, 3, 0), untouched},
        {"GetAxleWgt of vehicle 2", unitGetter(&ICLoader::GetAxleWgt, 2, 2, 1), untouched},
        {"GetNumLoadedBoxes", vehicleGetter(&ICLoader::GetNumLoadedBoxes, 1), 1},
        {"GetNumLoadedBoxes of vehicle 2", vehicleGetter(&ICLoader::GetNumLoadedBoxes, 2), untouched},
        {"GetProductLength", vehicleGetter(&ICLoader::GetProductLength, 1), 400},
        {"GetLoadEfficiency", vehicleGetter(&ICLoader::GetLoadEfficiency, 1), 0.5},
        {"GetLoadWeight of vehicle 0", vehicleGetter(&ICLoader::GetLoadWeight, 0), untouched},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto loader = createLoader();
        appendOneVehicle(*loader);

        const double got = row.get(*loader);

        EXPECT_EQ(got, row.expected);
    }
}

TEST(CLoader, NamesCrossAsUtf16AndAreKeptAsWindows1252)
{
    auto loader = createLoader();

    // The euro sign is 0x80 in Windows-1252 and the a with diaeresis is 0xE4. The last character
    // has no place in that code page and becomes a question mark, so the name cannot be turned
    // back completely.
    loader->SetTypeName(1, u"K\u00e4se \u20ac \u4e00");

    EXPECT_EQ(recordOf(*loader).BoxTypes[0].TypeName, "K\xe4se \x80 ?");
}

} // namespace

namespace {

TEST(CLoader, RunInsideARunningOneIsRefusedThroughTheLogWithoutThrowing)
{
    TestFolder folder;
    folder.useShippedCatalogue();
    // Holding a core here makes the one that Process needs a second one, which is refused by an
    // exception. It has to stay alive until the checks are done, because the message lands in its
    // error file.
    CustomCode::LoadCore running;
    auto loader = createLoader();
    setUpAsTheMainProgram(*loader, 2400, 1, 1);
    CaptureStderr();

    EXPECT_EQ(loader->Process(), platform::S_OK);

    // The exception is caught inside Process and turned into message 0232. The same line appears
    // on standard error, in the error file of the running core and in GetError.
    const std::string line = "CustomCode : (0232) Exception: Too many counted objects";
    EXPECT_EQ(GetCapturedStderr(), line + "\n");
    EXPECT_EQ(running.errorFile().messages(), line);
    loadcalc::BSTR error;
    loader->GetError(&error);
    EXPECT_EQ(platform::text::utf16ToCp1252(error), line);
    int32_t vehicles = -1;
    loader->GetNumLoadedTrailers(&vehicles);
    EXPECT_EQ(vehicles, 0);
}

} // namespace
