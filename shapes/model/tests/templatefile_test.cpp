/*
 * Checks how the shape model is turned into a template file and back: number formats, golden files
 * per kind, round trips, refused or failed saves, and odd input. The tests set up the one model
 * behind shape(), compose or write it, reset it, then read the file into the empty model and
 * compare. Sizes matter to the order: ReadShapeHeader loads the dimensions, and ReadShapeFile
 * scales the stored proportions by whatever dimensions the model holds at that moment. Trays and
 * cases also need a kernel file and load, whose handles live in the same model and must be freed
 * before a reset.
 */
#include "shapes/templatefile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "common/messagebox.h"
#include "platform/ini.h"
#include "shapes/defaultprofile.h"
#include "shapes/preview.h"
#include "shapes/shape.h"
#include "testsupport/scratchfolder.h"
#include "newshape.h"

namespace {

namespace fs = std::filesystem;
using shapes::shape;

// Binary mode keeps the \r\n line ends for byte comparison. A file that cannot be opened gives an
// empty string, so a missing golden file shows up as a mismatch.
std::string readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces the whole content. A failed open is not reported here; it only shows in the checks that
// follow.
void writeBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// CV_SOURCE_DIR must be set in the environment, because its value goes straight into a path.
fs::path goldenFolder() { return fs::path(std::getenv("CV_SOURCE_DIR")) / "shapes/model/tests/golden"; }

// The model, the message box backend and the status sink outlive a single test, so the fixture
// sets all three up before each test and puts them back afterwards.
class TemplateFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        shapes::resetShape();
        boxes = std::make_shared<common::ScriptedMessageBox>();
        previousBoxes = common::setMessageBoxBackend(boxes);
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        shapes::setStatusSink([this](const std::string& text) { status.push_back(text); });
    }
    void TearDown() override
    {
        // The kernel file is freed while the model still holds its handle, hence before the reset.
        if (shape().PreviewFile != 0)
            GkDeleteFile(shape().PreviewFile);
        shapes::resetShape();
        shapes::setStatusSink(nullptr);
        common::setMessageBoxBackend(previousBoxes);
    }
    // A kernel file and load for the tray and case outers.
    void dropPreview()
    {
        if (shape().PreviewFile != 0)
            GkDeleteFile(shape().PreviewFile);
        // Zero marks the file as gone; otherwise TearDown would delete the same handle a second
        // time.
        shape().PreviewFile = 0;
    }
    void makePreviewLoad()
    {
        dropPreview();
        shape().PreviewFile = GkNewFile();
        shape().PreviewLoad = GkFileNewLoad(shape().PreviewFile);
    }
    // The model of a tray or case: six faces with distinct values.
    void makeTray(bool tray)
    {
        // Has to come before the reset, since the handle to free is read from the model.
        dropPreview();
        shapes::resetShape();
        makePreviewLoad();
        auto& m = shape();
        m.ShapeKind = tray ? 5 : 6;
        // Deliberately not 1: the file is expected to say "Sections= 1" for trays and cases
        // whatever the model's count is.
        m.SectionCount = 7;
        m.DimX = m.DimY = m.DimZ = 200;
        m.ThickLength = 2;
        m.ThickWidth = 1;
        m.ThickHeight = 3;
        m.TemplateName = tray ? "Tray" : "Case";
        if (tray)
            shapes::NewVTrayMainOuter(m.PreviewLoad);
        else
            shapes::NewCutAwayMainOuter(m.PreviewLoad);
        // CurrentFace selects the face that the Apply call works on. The loop leaves it at 5,
        // which the round-trip test relies on.
        for (int16_t f = 0; f < 6; ++f) {
            m.CurrentFace = f;
            m.FaceColors[f] = 0x102030u + f;
            if (tray) {
                // The values vary with the face so that a mix-up of faces is noticed: the first
                // height runs from 100 on face 0 to 95 on face 5. 40.4 and 40.6 lie on either side
                // of a half and must be stored as 40 and 41.
                m.FaceHeights = {100.0 - f, 60, 40.4, 40.6, 60, 100};
                m.FaceWidths = {10, 20, 40, 20, 10.0 - f};
                shapes::ApplyTrayFace();
            } else {
                m.FaceHeights = {30.0 + f, 50};
                m.FaceWidths = {20, 40.0 - f};
                shapes::ApplyCaseFace(true);
            }
        }
    }
    std::shared_ptr<common::ScriptedMessageBox> boxes;
    std::shared_ptr<common::MessageBoxBackend> previousBoxes;
    std::vector<std::string> status;
    testsupport::ScratchFolder scratch;
};

TEST(StoredNumbers, TextAndConversions)
{
    struct Text {
        double v;
        const char* text;
    };
    // The first character is the sign's place, a space unless negative; no zero stands before the
    // decimal point, and at most 15 significant digits are kept, so 123.456789012345678 ends in
    // 346.
    for (const Text& c : {Text{0, " 0"}, Text{1, " 1"}, Text{-1, "-1"}, Text{0.5, " .5"}, Text{-0.5, "-.5"},
                          Text{187.5, " 187.5"}, Text{1000000, " 1000000"}, Text{16777215, " 16777215"},
                          Text{1.0 / 3, " .333333333333333"}, Text{123.456789012345678, " 123.456789012346"},
                          Text{0.0001, " .0001"}})
        EXPECT_EQ(shapes::FormatStoredNumber(c.v), c.text) << c.v;

    struct Ppm {
        double v, r;
        long stored;
    };
    // v as a share of r in millionths: 60 of 80 gives 750000. Anything non-zero below 1 % is
    // raised to 10000, negatives included, so 0.5 of 100 (5000) becomes 10000. A zero value or a
    // zero reference gives 0.
    for (const Ppm& c : {Ppm{100, 100, 1000000}, Ppm{0.5, 100, 10000}, Ppm{0, 100, 0}, Ppm{5, 0, 0},
                         Ppm{-3, 100, 10000}, Ppm{1, 100, 10000}, Ppm{60, 80, 750000},
                         Ppm{0.0000125, 0.0001, 125000}, Ppm{2.5, 1000000, 10000}})
        EXPECT_EQ(shapes::ToPartsPerMillion(c.v, c.r), c.stored) << c.v << " of " << c.r;
    // Halves to even at the last part per million.
    EXPECT_EQ(shapes::ToPartsPerMillion(0.25, 100000), 10000);
    EXPECT_EQ(shapes::ToPartsPerMillion(5, 8), 625000);

    struct Read {
        const char* text;
        double r, length;
    };
    // Numbers up to 100 are percentages, larger ones parts per million: "100" of 200 is 200, but
    // "101" is 101 * 200 / 1000000 = 0.0202. Empty or non-numeric text reads as 0.
    for (const Read& c : {Read{"50", 200, 100}, Read{"100", 200, 200}, Read{"101", 200, 0.0202},
                          Read{" 1000000", 80, 80}, Read{" .5", 100, 0.5}, Read{" 0.5", 100, 0.5},
                          Read{"", 100, 0}, Read{"abc", 100, 0}})
        EXPECT_DOUBLE_EQ(shapes::ReadStoredLength(c.text, 15, c.r), c.length) << c.text;
    // The second argument limits the characters read: with 3, "1234567" counts as 123, which is
    // above 100 and so taken as parts per million.
    EXPECT_DOUBLE_EQ(shapes::ReadStoredLength("1234567", 3, 100), 123.0 * 100 / 1000000);
}

TEST_F(TemplateFile, GoldenFilesOfEveryKind)
{
    struct Kind {
        const char* file;
        std::function<void()> make;
    };
    // The makers run inside the loop, one at a time, because they all fill the same model.
    const Kind kinds[] = {
        {"bag.nsf", [] { newShape(1, 2, 100, 50, 200, "Sack"); }},
        {"bottle.nsf",
         [] {
             newShape(2, 2, 80, 80, 187.5, "Bottle");
             shape().Sections[1].X = shape().Sections[1].Y = 60;
             shape().Sections[2].X = shape().Sections[2].Y = 40;
         }},
        {"rbottle.nsf",
         [] {
             newShape(3, 3, 80, 50, 200, "Square");
             shape().ShoulderX = 12;
             shape().ShoulderY = -2.5;
             shape().Sections[2].Color = 255;
         }},
        {"gable.nsf", [] { newShape(4, 8, 101.5, 100.5, 200, "Gable"); }},
        {"oval.nsf",
         [] {
             newShape(7, 4, 100, 50, 200, "Oval");
             shape().ShoulderX = 5;
             shape().Sections[1].X = 0.5; // below 1 %: stored as 1 %
         }},
        {"tray.nsf", [this] { makeTray(true); }},
        {"case.nsf", [this] { makeTray(false); }},
    };
    for (const Kind& k : kinds) {
        k.make();
        const std::string composed = shapes::ComposeShapeFile();
        // With CV_WRITE_GOLDEN set, the expected files are rewritten first and the comparison
        // below then checks the output against itself. Such a run proves nothing; the changed
        // golden files need to be looked at.
        if (std::getenv("CV_WRITE_GOLDEN"))
            writeBytes(goldenFolder() / k.file, composed);
        EXPECT_EQ(composed, readBytes(goldenFolder() / k.file)) << k.file;
        // The tray and case makers leave a kernel file behind; it is freed here so that the next
        // kind starts without one.
        if (shape().PreviewFile != 0) {
            GkDeleteFile(shape().PreviewFile);
            shape().PreviewFile = 0;
        }
    }
}

// The model after a write and a read, against the model before, within what the
// format keeps (whole millimetres of the box, whole percent of the offsets,
// whole percent of the face values, parts per million of the profile).
TEST_F(TemplateFile, WhatTheWriterWritesReadsBack)
{
    for (int16_t kind : {1, 2, 3, 4, 7}) {
        newShape(kind, kind == 2 ? 12 : 5, 100, 50, 187.5, "Shape");
        shape().ShoulderX = 12;
        shape().Sections[3].Color = 0x00FF00;
        // A copy, not a reference: the model is reset and refilled below.
        const shapes::ShapeModel before = shape();
        const std::string name = "shape" + std::to_string(kind);
        shape().ShapeFile = (scratch.path() / (name + ".nsf")).string();
        ASSERT_TRUE(shapes::WriteShapeFile()) << kind;

        shapes::resetShape();
        shape().ShapeFile = (scratch.path() / (name + ".NSF")).string(); // found without case
        shape().DimX = 1; // replaced by the file's
        // The header must be read first, as the rows are scaled by the model's dimensions. If DimX
        // stayed at 1, a full width would come back as 1 instead of 100.
        shapes::ReadShapeHeader();
        EXPECT_EQ(shape().SectionCount, before.SectionCount);
        EXPECT_EQ(shape().ShapeKind, kind);
        EXPECT_EQ(shape().DimZ, 187.5);
        shapes::ReadShapeFile();
        EXPECT_EQ(shape().TemplateName, "Shape");
        // Row 0 is the bottom, so the rows run to SectionCount inclusive. Rounding to one part per
        // million loses at most 0.00005 of a width of 100, which the tolerance of 0.0001 covers.
        for (int i = 0; i <= before.SectionCount; ++i) {
            EXPECT_NEAR(shape().Sections[i].X, before.Sections[i].X, 1e-4) << kind << " row " << i;
            // The cylinder's one diameter stands for both extents.
            const double y = kind == 2 ? before.Sections[i].X : before.Sections[i].Y;
            EXPECT_NEAR(shape().Sections[i].Y, y, 1e-4) << kind << " row " << i;
            EXPECT_NEAR(shape().Sections[i].Height, before.Sections[i].Height, 1e-3) << kind << " row " << i;
            // The bottom row's colour is not compared.
            if (i > 0) {
                EXPECT_EQ(shape().Sections[i].Color, before.Sections[i].Color) << kind << " row " << i;
            }
        }
        EXPECT_EQ(shape().OverallColor, shapes::kWhite);
        // Offsets are checked for these two kinds only. 12 is a whole percent of the length 100,
        // so it can be compared exactly; NeckX is expected to match although only ShoulderX is set
        // above.
        if (kind == 3 || kind == 7) {
            EXPECT_EQ(shape().ShoulderX, 12);
            EXPECT_EQ(shape().NeckX, 12);
        }
    }
}

TEST_F(TemplateFile, TraysAndCasesReadBackFaceByFace)
{
    for (bool tray : {true, false}) {
        makeTray(tray);
        shape().ShapeFile = (scratch.path() / "faces.nsf").string();
        // Both passes use the same name. The tray's file left from the first pass has another
        // type, and WriteShapeFile would refuse to overwrite it with a case.
        fs::remove(shape().ShapeFile);
        ASSERT_TRUE(shapes::WriteShapeFile());
        EXPECT_EQ(shape().CurrentFace, 5); // not changed by the writer
        EXPECT_NE(readBytes(shape().ShapeFile).find("Sections= 1\r\n"), std::string::npos);
        dropPreview();

        // Copied because the reset follows; the path is put back once the new model has its load.
        const std::string file = shape().ShapeFile;
        shapes::resetShape();
        // The reader rebuilds the outer in the kernel, so a load must exist before ReadShapeFile.
        makePreviewLoad();
        shape().ShapeFile = file;
        shapes::ReadShapeFile();
        // An assertion that stops the test, since the getters below need a real outer.
        ASSERT_NE(shape().MainOuter, 0);
        // Reading goes through the faces and ends on the last one, starting here from a reset
        // model.
        EXPECT_EQ(shape().CurrentFace, 5);
        EXPECT_EQ(shape().ThickHeight, 3);
        for (int16_t f = 0; f < 6; ++f) {
            EXPECT_EQ(shape().FaceColors[f], 0x102030u + f);
            // Sized for a tray, with six heights and five widths per face; a case fills only the
            // first two of each.
            double h[6] = {}, w[5] = {};
            if (tray) {
                GkVTrayOuterGetFaceHeight(shape().MainOuter, f, &h[0], &h[1], &h[2], &h[3], &h[4], &h[5]);
                GkVTrayOuterGetFaceWidth(shape().MainOuter, f, &w[0], &w[1], &w[2], &w[3], &w[4]);
                EXPECT_EQ(h[0], 100 - f);
                EXPECT_EQ(h[2], 40); // 40.4 stored whole
                EXPECT_EQ(h[3], 41);
                EXPECT_EQ(w[4], 10 - f);
            } else {
                GkCutAwyOuterGetFaceHeight(shape().MainOuter, f, &h[0], &h[1]);
                GkCutAwyOuterGetFaceWidth(shape().MainOuter, f, &w[0], &w[1]);
                EXPECT_EQ(h[0], 30 + f);
                EXPECT_EQ(w[1], 40 - f);
            }
        }
    }
}

TEST_F(TemplateFile, AFileOfAnotherKindIsNotOverwritten)
{
    const fs::path file = scratch.path() / "other.nsf";
    writeBytes(file, "[Object]\r\nType=2\r\n");
    newShape(1, 2, 100, 50, 200, "Sack");
    // A save that does not succeed puts this name back into ShapeFile, so the model does not go on
    // pointing at a file it never wrote.
    shape().LastShapeFile = "previous.nsf";
    shape().ShapeFile = file.string();
    EXPECT_FALSE(shapes::WriteShapeFile());
    EXPECT_EQ(readBytes(file), "[Object]\r\nType=2\r\n");
    EXPECT_EQ(shape().ShapeFile, "previous.nsf");
    EXPECT_TRUE(shape().StatusLocked);
    EXPECT_EQ(boxes->beeps(), 1);

    writeBytes(file, "[Object]\r\nName=old\r\nStray=1\r\n"); // no Type: overwritten whole
    // Set again because the refusal above replaced it with the previous name.
    shape().ShapeFile = file.string();
    EXPECT_TRUE(shapes::WriteShapeFile());
    // The shape has the same arguments as the golden bag, so equal bytes also prove that the Stray
    // key is gone.
    EXPECT_EQ(readBytes(file), readBytes(goldenFolder() / "bag.nsf"));
}

TEST_F(TemplateFile, AFailedSaveKeepsTheOldFileAndSaysSo)
{
    newShape(1, 2, 100, 50, 200, "Sack");
    shape().LastShapeFile = "previous.nsf";
    // The parent folder does not exist, and the writer is expected to fail rather than create it.
    shape().ShapeFile = (scratch.path() / "missing folder" / "x.nsf").string();
    EXPECT_FALSE(shapes::WriteShapeFile());
    EXPECT_EQ(shape().ShapeFile, "previous.nsf");
    EXPECT_TRUE(shape().StatusLocked);
    ASSERT_FALSE(status.empty());

    // Permissions do not stop root, so the second half could not fail as intended; the checks
    // above have already run.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const fs::path folder = scratch.path() / "locked";
    fs::create_directory(folder);
    writeBytes(folder / "x.nsf", "[Object]\r\nType=1\r\nName=old\r\n");
    // Only the folder loses its write permission, not x.nsf itself. The save must fail without
    // having touched the old content, and the matching Type=1 rules out a refusal because of the
    // kind.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    shape().ShapeFile = (folder / "x.nsf").string();
    EXPECT_FALSE(shapes::WriteShapeFile());
    // Restored before the check so that the scratch folder can be cleaned up even when the
    // comparison fails.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(readBytes(folder / "x.nsf"), "[Object]\r\nType=1\r\nName=old\r\n");
}

TEST_F(TemplateFile, ReaderDefaultsAndBounds)
{
    const fs::path file = scratch.path() / "odd.nsf";
    shape().ShapeFile = file.string();
    // Names of any case, a blank line, values longer than 15 characters, a
    // count past the table, missing keys.
    writeBytes(file, "[OBJECT]\r\ntype=1\r\nsections=13\r\ndimz= 0.5\r\n\r\n[section1]\r\nx1=50\r\n");
    shape().DimX = 100;
    shapes::ReadShapeFile();
    // 13 exceeds the table's 12 sections, and the count becomes 0 instead of being cut to 12.
    EXPECT_EQ(shape().SectionCount, 0);
    // With no name in the file, the kind supplies one: "Bag" for 1, "Bottle" for 2 below.
    EXPECT_EQ(shape().TemplateName, "Bag");
    shapes::ReadShapeHeader();
    EXPECT_EQ(shape().DimX, 100); // missing: unchanged
    EXPECT_EQ(shape().DimZ, 0.5);

    writeBytes(file, "[Object]\r\nType=2\r\nSections=1\r\nDimX=80\r\nDimZ=1234567890123456789\r\n"
                     "[Section1]\r\nTop=50\r\nHeight=100\r\n");
    shapes::ReadShapeHeader();
    EXPECT_EQ(shape().DimZ, 123456789012345.0); // 15 characters
    // Replaces the huge value just read. ReadShapeFile takes the height from the model and not
    // again from the file, so Height=100 gives 100 % of 200.
    shape().DimZ = 200;
    shapes::ReadShapeFile();
    EXPECT_EQ(shape().TemplateName, "Bottle");
    // Top=50 is 50 % of the header's DimX of 80; for this kind the one diameter fills both X and
    // Y.
    EXPECT_EQ(shape().Sections[1].X, 40);
    EXPECT_EQ(shape().Sections[1].Y, 40);
    EXPECT_EQ(shape().Sections[0].X, 0); // missing Bottom
    EXPECT_EQ(shape().Sections[1].Height, 200);
    EXPECT_EQ(shape().Sections[1].Color, shapes::kWhite);
}

TEST_F(TemplateFile, TheExampleSitesTemplatesOpen)
{
    const fs::path site = fs::path(std::getenv("CV_SOURCE_DIR")) / "data/site";
    // A sections value of -1 means that the count is not checked for that template.
    struct Case {
        const char* file;
        int16_t kind, sections;
    };
    for (const Case& c : {Case{"Bags/Sack.nsf", 1, 3}, Case{"Bottles/Bottle.nsf", 2, -1},
                          Case{"rBottles/Square.nsf", 3, -1}, Case{"gables/Gable.nsf", 4, -1},
                          Case{"Ovals/Oval.nsf", 7, -1}, Case{"Trays/Tray.nsf", 5, 0}, Case{"Cases/Display.nsf", 6, 0}}) {
        shapes::resetShape();
        // Stand-by sizes: a dimension missing from a template's header leaves the model's value
        // unchanged.
        shape().DimX = 100;
        shape().DimY = 50;
        shape().DimZ = 200;
        shape().ShapeFile = (site / c.file).string();
        shapes::ReadShapeHeader();
        EXPECT_EQ(shape().ShapeKind, c.kind) << c.file;
        if (c.sections >= 0) {
            EXPECT_EQ(shape().SectionCount, c.sections) << c.file;
        }
        if (c.kind == 5 || c.kind == 6)
            continue; // a count of 0: the wizard's Open stops at the header
        shapes::ReadShapeFile();
        const auto& rows = shape().Sections;
        EXPECT_GT(rows[shape().SectionCount].Height, 0) << c.file;
        // Heights are measured from the bottom, not per section, so they must rise strictly from
        // row to row.
        for (int i = 1; i <= shape().SectionCount; ++i)
            EXPECT_GT(rows[i].Height, rows[i - 1].Height) << c.file << " row " << i;
    }
    // Whole percentages of the example's sack: X1 80 of DimX 100.
    shapes::resetShape();
    // The header is not read this time, so these sizes alone are the scale for the percentages: a
    // height of 40 is 20 % of 200.
    shape().DimX = 100;
    shape().DimY = 50;
    shape().DimZ = 200;
    shape().ShapeFile = (site / "Bags/Sack.nsf").string();
    shapes::ReadShapeFile();
    EXPECT_EQ(shape().Sections[1].X, 80);
    EXPECT_EQ(shape().Sections[0].X, 100);
    EXPECT_EQ(shape().Sections[1].Height, 40);
    EXPECT_EQ(shape().Sections[1].Color, 0xFFFFFFFFu); // "-1": no colour
}

} // namespace
