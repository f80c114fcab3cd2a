/*
 * Tests the round trip of a load through an external load editor: the program writes container 1
 * to a record file, the editor changes it, and the result is applied to the kernel's inners. Most
 * tests call the writer and the apply step directly and compare record fields, bytes or
 * placements; the last runs the whole route with shell scripts as editors. The report summary has
 * to be collected before the file is written. Placements are taken as text rows before and after,
 * so that a refused, skipped or unchanged load shows up in a plain comparison.
 */
#include "results/loadeditorroute.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "loadrecords/recordfile.h"
#include "loadrecords/records.h"
#include "reports/reportsummary.h"
#include "reports_testkit/reportstest.h"
#include "results/viewernames.h"
#include "statics/loadview.h"

#include <platform/files.h>
#include <platform/text.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using loadrecords::LoadRecords;
using loadrecords::PlacedItem;
using loadrecords::ProductRecord;

class LoadEditorRouteTest : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        fs::create_directories(root() / "tmp");
        fs::create_directories(root() / "bin");
        common::pathTable().TempFolder = (root() / "tmp").string() + "/";
        common::pathTable().ExeFolder = (root() / "bin").string() + "/";
    }

    GkHandle container() const { return results::FindDiagramOuter(common::ContainerDiagramId(1)); }

    // Gives the container's inners distinct positions and orientations.
    void placeInners()
    {
        // Inner k goes to (100k, 10 + k, 0), so inner 2 stands at (200, 12, 0). Only inner 1 is
        // turned, to orientation 4, which lets a mix-up of rows or axes show.
        const GkHandle c = container();
        for (int16_t k = 0; k < GkOuterGetNumInners(c); ++k) {
            GkHandle inner = GkOuterGetInnerBySequence(c, k);
            GkInnerSetPos(inner, 100 * k, 10 + k, 0);
            GkInnerSetOrientation(inner, k == 1 ? 4 : 0);
        }
    }

    // Writes the hand-over file and reads it back through the record reader, so tests can check
    // fields by name. The summary is collected first because the writer draws on it. EXPECT is
    // used since ASSERT cannot leave a function that returns a value.
    LoadRecords writeAndRead()
    {
        reports::CollectReportSummary(1);
        EXPECT_TRUE(results::WriteEditorFile());
        LoadRecords r;
        EXPECT_TRUE(loadrecords::ReadRecordFileAt(results::EditorFilePath(), r,
                                                  {loadrecords::ProductRows::Editor, loadrecords::ItemRows::Plain})
                        .read());
        return r;
    }

    // Needs the file to be written already, as the result is dereferenced without a check.
    std::vector<uint8_t> editorBytes() const { return *platform::files::readAll(results::EditorFilePath()); }

    // A fake load editor: a script that records its argument and then runs body.
    void installEditor(const std::string& body)
    {
        const fs::path program = root() / "bin" / "loadedit32";
        // The argument is stored without a line end, so that it can be compared exactly.
        writeFile(program.string(),
                  "#!/bin/sh\nprintf '%s' \"$1\" > \"" + (root() / "argument").string() + "\"\n" + body + "\n");
        fs::permissions(program, fs::perms::owner_all);
    }

    // Placements of the container as (product key, x, y, z, orientation).
    std::vector<std::string> placements() const
    {
        // Rows follow the inner sequence, so index k means the same inner before and after as long
        // as the sequence is kept.
        std::vector<std::string> out;
        const GkHandle c = container();
        for (int16_t k = 0; k < GkOuterGetNumInners(c); ++k) {
            GkHandle inner = GkOuterGetInnerBySequence(c, k);
            int32_t x, y, z;
            int16_t o;
            GkInnerGetPos(inner, &x, &y, &z);
            GkInnerGetOrientation(inner, &o);
            out.push_back(common::GetStringProp(GkInnerGetOuter(inner), common::PropKey) + " " + std::to_string(x) +
                          " " + std::to_string(y) + " " + std::to_string(z) + " " + std::to_string(o));
        }
        return out;
    }
};

TEST_F(LoadEditorRouteTest, ProductsWithGapsAreWrittenByPositionAndFoundAgain)
{
    buildFixture();
    placeInners();
    const LoadRecords r = writeAndRead();
    const std::vector<uint8_t> bytes = editorBytes();
    EXPECT_EQ(bytes.size(),
              loadrecords::RecordFileSize(4, 3, 6, loadrecords::ProductRows::Editor, loadrecords::ItemRows::Plain));
    EXPECT_EQ(r.header.text(0, 3), "C**");
    EXPECT_EQ(r.header.text(10, 7), "edTruck");
    // The seven values fill header bytes 18 to 31, just up to the summary at 32. The input record
    // starts at 360 and the product rows at 1773.
    const int16_t offsets[7] = {32, 360, 1490, 1773, 0, 246, 20};
    for (std::size_t k = 0; k < 7; ++k)
        EXPECT_EQ(r.header.integer(18 + 2 * k), offsets[k]);
    EXPECT_EQ(r.summary.text(4, 3), "C01");
    EXPECT_EQ(r.summary.itemCount(), 6);
    EXPECT_EQ(r.input.productCount(), 3);
    EXPECT_EQ(r.input.text(103, 1), "M");
    EXPECT_EQ(r.vehicle.integer(119), 5000);
    EXPECT_EQ(r.vehicle.text(34, 8), "20ft    ");

    // Keys 3 and 4 are not in use. Rows are numbered 0, 1, 2 without a gap, and the description
    // carries the key's number, which is how product 5 is found again from row 2.
    const char* numbers[] = {"1", "2", "5"};
    for (int16_t p = 0; p < 3; ++p) {
        EXPECT_EQ(r.products[p].integer(0), p);
        EXPECT_EQ(platform::text::trim(r.products[p].text(ProductRecord::kDescription, 25)), numbers[p]);
    }
    // Rows are 248 bytes long, so the third starts at 1773 + 496 = 2269 and the byte looked at is
    // 2285.
    EXPECT_EQ(bytes[1773 + 2 * 248 + 16], 0xF5) << "wheat colour of the pallet load";
    // Inners place products 1, 1, 1, 2, 2, 5 (positions 1, 1, 1, 2, 2, 3).
    const int16_t positions[] = {1, 1, 1, 2, 2, 3};
    // Lengths are stored in tenths of the kernel's unit: inner 2 at x 200, y 12 is written as 2000
    // and 120.
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(r.placed[k].integer(PlacedItem::kProduct), positions[k]) << k;
        EXPECT_EQ(r.placed[k].longAt(PlacedItem::kX), 1000 * static_cast<int32_t>(k));
        EXPECT_EQ(r.placed[k].longAt(PlacedItem::kY), 10 * (10 + static_cast<int32_t>(k)));
    }
    // The file has its own orientation codes: the kernel's 4 is written as 15 and its 0 as 1.
    EXPECT_EQ(r.placed[1].integer(PlacedItem::kOrientation), 15);
    EXPECT_EQ(r.placed[0].integer(PlacedItem::kOrientation), 1);

    // Applying the file unedited must give back the same rows, in the same order, which shows that
    // scaling, codes and product positions are undone exactly.
    const std::vector<std::string> before = placements();
    const results::AppliedLoad applied = results::ApplyEditedLoad(results::EditorFilePath());
    EXPECT_TRUE(applied.applied) << applied.error;
    EXPECT_EQ(applied.skipped, 0);
    EXPECT_EQ(placements(), before);
    EXPECT_EQ(common::GetLongProp(common::FindOuterByKey("nqProduct5"), common::PropProductPlacedCount), 1);
    EXPECT_EQ(common::GetLongProp(container(), common::PropVehiclePlacedItems), 6);
}

// The file this writer makes and the load editor's save of it are kept as
// fixtures beside the record family's, so the editor's tests read what this
// program writes and this program's reader meets what the editor saves. With
// CV_WRITE_FIXTURES set the first is written anew (the editor's tests then write
// the second).
fs::path editorFixture(const char* name)
{
    // The path lies in the source tree and not under the test's root, so writing to it changes the
    // kept fixture itself.
    return reports_testkit::sourceDir() / "common/loadrecords/tests/fixtures" / name;
}

TEST_F(LoadEditorRouteTest, TheCommittedHandOverFileIsWhatTheWriterMakes)
{
    buildFixture();
    placeInners();
    reports::CollectReportSummary(1);
    ASSERT_TRUE(results::WriteEditorFile());
    std::vector<uint8_t> written = editorBytes();
    const fs::path fixture = editorFixture("edtruck-main.c01");
    // The variable only has to exist; its value is not looked at. A run with it set compares the
    // file with what it has just written, so only a run without it tests the writer.
    if (std::getenv("CV_WRITE_FIXTURES")) {
        ASSERT_TRUE(platform::files::writeAtomic(fixture, written));
    }

    std::vector<uint8_t> kept = *platform::files::readAll(fixture);

    // The dates of the run: the summary's text, the input record's numbers and text.
    for (auto [from, to] : {std::pair<std::size_t, std::size_t>{32 + 22, 32 + 42}, {360 + 81, 360 + 97}})
        for (std::size_t k = from; k < to && k < kept.size() && k < written.size(); ++k)
            kept[k] = written[k] = 0;
    // Bytes 54 to 73 and 441 to 456 are zero on both sides by now, so runs on different days
    // agree. The loops stop at the shorter file, and a difference in length still fails here.
    EXPECT_EQ(kept, written) << "write it anew with CV_WRITE_FIXTURES=1 (then the load editor's tests)";
}

TEST_F(LoadEditorRouteTest, TheLoadEditorsSaveOfTheHandOverFileIsApplied)
{
    buildFixture();
    placeInners();
    const std::vector<std::string> before = placements();
    // The editor's save is put where the route expects its file, as if the editor had just ended.
    ASSERT_TRUE(platform::files::copyAtomic(editorFixture("edtruck-saved.c01"), results::EditorFilePath()));

    const results::AppliedLoad applied = results::ApplyEditedLoad(results::EditorFilePath());

    ASSERT_TRUE(applied.applied) << applied.error;
    EXPECT_EQ(applied.skipped, 0);
    // The figures the editor saved are the ones this program weighs the same file to.
    statics::LoadView planner;
    // A second reader weighs the same file independently of the apply step, so the properties are
    // checked against computed figures and not against constants.
    ASSERT_TRUE(planner.importFile(editorFixture("edtruck-saved.c01").string()));
    const std::array<double, 4> axles = planner.axleWeights();
    const std::array<double, 3> sections = planner.sectionWeights();
    const std::array<double, 3> cg = planner.centreOfGravity();
    // Of the four axle weights the first two are compared, with properties 9078 and 9079.
    for (uint16_t k = 0; k < 2; ++k)
        EXPECT_NEAR(common::GetDoubleProp(container(), uint16_t(9078 + k)), axles[k], 0.01) << "axle " << k + 1;
    // Sections are in properties 9082 to 9084, the centre of gravity in 9085 to 9087.
    for (uint16_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(common::GetDoubleProp(container(), uint16_t(9082 + k)), sections[k], 0.01) << "section " << k + 1;
        EXPECT_NEAR(common::GetDoubleProp(container(), uint16_t(9085 + k)), cg[k], 0.01) << "centre " << k;
    }
    std::vector<std::string> after = placements();
    ASSERT_EQ(after.size(), before.size());
    // The same products at the same places; the editor writes each orientation
    // as its own table has it.
    auto place = [](const std::string& row) { return row.substr(0, row.rfind(' ')); };
    // Rows are compared without their last field: "nqProduct1 100 11 0 4" counts as "nqProduct1
    // 100 11 0". Multisets allow another order of the items but still notice one that is lost or
    // doubled.
    std::multiset<std::string> want, got;
    for (std::size_t k = 0; k < before.size(); ++k) {
        want.insert(place(before[k]));
        got.insert(place(after[k]));
    }
    EXPECT_EQ(got, want);
}

TEST_F(LoadEditorRouteTest, UnitsOfTheLoadFillTheirFieldsAndDeriveTheOthers)
{
    // Both unit settings expect the same lengths, 600 mm or about 23.622 inches and 2000 mm or
    // about 78.740 inches. The file holds both units, and the setting decides only which is given
    // and which is derived.
    struct Case {
        bool inch;
        double lengthMm, lengthInch; // product 1's length
        double summaryMm, summaryInch; // the load length (5201)
    };
    const Case cases[] = {
        {false, 600, 600 / 25.4, 2000, 2000 / 25.4},
        {true, 600, 600 / 25.4, 2000, 2000 / 25.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inch ? "inch" : "metric");
        // The unit is set before the fixture is built, and the load is built anew for each case.
        useInch(c.inch);
        buildFixture();
        const LoadRecords r = writeAndRead();
        EXPECT_EQ(r.input.text(103, 1), c.inch ? "E" : "M");
        EXPECT_NEAR(r.products[0].single(ProductRecord::kMetric), c.lengthMm, 0.01);
        EXPECT_NEAR(r.products[0].single(ProductRecord::kEnglish), c.lengthInch, 0.01);
        // The summary texts carry their rounding: "0.0" metric, "0.000" inch.
        EXPECT_NEAR(r.summary.single(72), c.summaryMm, c.inch ? 0.03 : 0.05);
        EXPECT_NEAR(r.summary.single(100), c.summaryInch, 0.001);
        // Pallet weight in kg and lb.
        EXPECT_NEAR(r.products[2].single(ProductRecord::kMetric + 12), 400, 0.05);
        // The factor depends on the unit setting, but both ways 400 kg comes to about 881.84 lb.
        EXPECT_NEAR(r.products[2].single(ProductRecord::kEnglish + 12), c.inch ? 400 * 2.2046 : 400 / 0.453597, 0.05);
    }
}

TEST_F(LoadEditorRouteTest, EditedPositionsRoundHalvesToEvenAndOddCodesGiveOrientationZero)
{
    buildFixture();
    LoadRecords r = writeAndRead();
    // The number of rows and the count in the summary have to change together, here to 3 and
    // further down to 0.
    r.placed.resize(3);
    r.summary.setInteger(20, 3);
    // In tenths these are 1234.5, 1235.5 and -1.5, which must become 1234, 1236 and -2. Rounding
    // halves up would give 1235 and -1 instead.
    const int32_t xs[] = {12345, 12355, -15};
    // Code 15 is orientation 4 and code 1 is 0; 99 stands for none and falls back to 0.
    const int16_t codes[] = {15, 1, 99};
    for (std::size_t k = 0; k < 3; ++k) {
        r.placed[k].setLong(PlacedItem::kX, xs[k]);
        r.placed[k].setInteger(PlacedItem::kOrientation, codes[k]);
        r.placed[k].setInteger(PlacedItem::kProduct, 2);
    }
    ASSERT_TRUE(loadrecords::WriteRecordFileAt(results::EditorFilePath(), r,
                                               {loadrecords::ProductRows::Editor, loadrecords::ItemRows::Plain}));
    ASSERT_TRUE(results::ApplyEditedLoad(results::EditorFilePath()).applied);
    EXPECT_EQ(placements(),
              (std::vector<std::string>{"nqProduct2 1234 0 0 4", "nqProduct2 1236 0 0 0", "nqProduct2 -2 0 0 0"}));
    // All three items now name product 2. The counts are set from the file and not added to, so
    // product 1 drops to 0.
    EXPECT_EQ(common::GetLongProp(common::FindOuterByKey("nqProduct1"), common::PropProductPlacedCount), 0);
    EXPECT_EQ(common::GetLongProp(common::FindOuterByKey("nqProduct2"), common::PropProductPlacedCount), 3);

    // An empty load is valid: it is applied and removes every inner, and is not taken for a bad
    // file.
    r.placed.clear();
    r.summary.setInteger(20, 0);
    ASSERT_TRUE(loadrecords::WriteRecordFileAt(results::EditorFilePath(), r,
                                               {loadrecords::ProductRows::Editor, loadrecords::ItemRows::Plain}));
    ASSERT_TRUE(results::ApplyEditedLoad(results::EditorFilePath()).applied);
    EXPECT_EQ(GkOuterGetNumInners(container()), 0);
    EXPECT_EQ(common::GetLongProp(common::FindOuterByKey("nqProduct2"), common::PropProductPlacedCount), 0);
}

TEST_F(LoadEditorRouteTest, BadFilesAreRefusedWithTheKernelUnchanged)
{
    buildFixture();
    placeInners();
    const LoadRecords good = writeAndRead();
    const std::vector<std::string> before = placements();
    struct Case {
        const char* name;
        // A case changes either the raw bytes or the records. After changing records it must write
        // them into the bytes again, since only the bytes reach the file.
        void (*spoil)(LoadRecords&, std::vector<uint8_t>&);
        bool refused;
        int skipped;
    };
    // Damage to the file as a whole refuses it and leaves the kernel alone, while an item whose
    // product cannot be found is skipped and the rest applied.
    const Case cases[] =
        {
            {"version 3", [](LoadRecords&, std::vector<uint8_t>& b) { b[6] = 3; }, true, 0},
            {"one product too many",
             [](LoadRecords& r, std::vector<uint8_t>& b) {
        // The product row, its rules row and the product count grow together to 4, so the rows and
        // the count still agree.
        r.products.emplace_back();
        r.rules.emplace_back();
        r.input.setInteger(1026, 4);
        b = loadrecords::WriteRecordFile(r, {loadrecords::ProductRows::Editor, loadrecords::ItemRows::Plain});
             },
             true, 0},
            {"cut short", [](LoadRecords&, std::vector<uint8_t>& b) { b.resize(b.size() - 100); }, true, 0},
            {"item naming position N + 1",
             [](LoadRecords& r, std::vector<uint8_t>& b) {
        // With three products, 4 is the first position past the end; only this one item is lost.
        r.placed[2].setInteger(PlacedItem::kProduct, 4);
        b = loadrecords::WriteRecordFile(r, {loadrecords::ProductRows::Editor, loadrecords::ItemRows::Plain});
             },
             false, 1},
               {"product number of no product",
                [](LoadRecords& r, std::vector<uint8_t>& b) {
        // Row 0 now names product 7, which the load does not have. The three items at position 1
        // go with it, hence three skipped.
        r.products[0].setText(ProductRecord::kDescription, 25, "7");
        b = loadrecords::WriteRecordFile(r, {loadrecords::ProductRows::Editor, loadrecords::ItemRows::Plain});
                },
                false, 3},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRecords r = good;
        std::vector<uint8_t> bytes = editorBytes();
        c.spoil(r, bytes);
        ASSERT_TRUE(platform::files::writeAtomic(results::EditorFilePath(), bytes));
        const std::size_t shownBefore = m_box->shown().size();
        const results::AppliedLoad applied = results::ApplyEditedLoad(results::EditorFilePath());
        EXPECT_EQ(applied.applied, !c.refused) << applied.error;
        EXPECT_EQ(applied.skipped, c.skipped);
        // A refusal gives one message, and so does skipping, however many items are skipped: three
        // lost items still add only 1.
        EXPECT_EQ(m_box->shown().size(), shownBefore + (c.refused || c.skipped > 0 ? 1 : 0));
        if (c.refused)
            EXPECT_EQ(placements(), before);
        else
            EXPECT_EQ(placements().size(), before.size() - static_cast<std::size_t>(c.skipped));
        // Back to the load as written.
        r = good;
        // Both the file and the kernel go back to the six items. The next case reads its bytes
        // from this file and counts its placements against the same starting load.
        ASSERT_TRUE(loadrecords::WriteRecordFileAt(results::EditorFilePath(), r,
                                                   {loadrecords::ProductRows::Editor, loadrecords::ItemRows::Plain}));
        ASSERT_TRUE(results::ApplyEditedLoad(results::EditorFilePath()).applied);
    }
}

TEST_F(LoadEditorRouteTest, RouteWithFakeEditors)
{
    buildFixture();
    placeInners();
    const std::vector<std::string> before = placements();
    struct Case {
        const char* name;
        const char* body; // empty: no editor program at all
        bool applied;
    };
    // The editor that rewrites the file moves every item 10 units along x.
    const std::string tmp = common::pathTable().TempFolder;
    // The result is left as EDTRUCK.C01 and the lower-case file removed, so the route must find it
    // without regard to case. The text needs a named string because the case keeps only a pointer
    // to it.
    const std::string rewrite =
        "cp \"" + (root() / "edited").string() + "\" \"" + tmp + "EDTRUCK.C01\"; rm \"" + tmp + "edtruck.c01\"";
    // The deleting script cuts its argument at the first quote, as the file's path stands before
    // it. The applied case comes last because it moves the inners, and the others compare with the
    // rows taken at the start.
    const Case cases[] = {
        {"editor deletes the file", "rm \"$(echo \"$1\" | cut -d'\"' -f1)\"", false},
        {"editor cannot be started", "", false},
        {"editor rewrites the file under another letter case", rewrite.c_str(), true},
    };
    {
        // The edited file is prepared before any editor runs. Adding 100 in the file's tenths
        // moves an item by 10 in the kernel.
        LoadRecords r = writeAndRead();
        for (auto& item : r.placed)
            item.setLong(PlacedItem::kX, item.longAt(PlacedItem::kX) + 100);
        ASSERT_TRUE(loadrecords::WriteRecordFileAt((root() / "edited").string(), r,
                                                   {loadrecords::ProductRows::Editor, loadrecords::ItemRows::Plain}));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing may remain from the pass before: an old script would start in the case without
        // an editor, and an old argument file would hide that the new script never ran.
        fs::remove(root() / "bin" / "loadedit32");
        fs::remove(root() / "argument");
        if (*c.body)
            installEditor(c.body);
        std::vector<int16_t> hidden;
        int changed = 0, hiddenItems = 0;
        results::LoadEditorWindow window;
        window.setHidden = [&](int16_t flag) { hidden.push_back(flag); };
        window.markChanged = [&] { ++changed; };
        window.hideSequenceItems = [&] { ++hiddenItems; };
        EXPECT_EQ(results::RunLoadEditorRoute(window), c.applied);
        // The window is hidden and shown again in every case, even when no editor could be
        // started; the other two callbacks run only after an applied load.
        EXPECT_EQ(hidden, (std::vector<int16_t>{1, 0}));
        EXPECT_EQ(changed, c.applied ? 1 : 0);
        EXPECT_EQ(hiddenItems, c.applied ? 1 : 0);
        if (*c.body) {
            // The editor gets a single argument: the file's path, a quote as divider, then the
            // path of the ini file.
            EXPECT_EQ(readFile((root() / "argument").string()),
                      tmp + "edtruck.c01\"" + common::appFolder() + "zqsetup.ini");
        }
        const std::vector<std::string> after = placements();
        ASSERT_EQ(after.size(), before.size());
        if (c.applied)
            EXPECT_EQ(after[1].substr(0, 15), "nqProduct1 110 ");
        else
            EXPECT_EQ(after, before);
    }
}

} // namespace
