/*
 * Checks the axle dialog from its field values up to the vehicle file. Plain AxleFields values are
 * validated by CheckAxleFields and turned into metric and English records by AxleValuesToRecords,
 * and SetAxleDrawingProps puts the axle and section marks on a vehicle outer. The form tests then
 * drive the same path through the line edits and buttons. The records they share are those of
 * axleDialogRecords(), which the fixture fills before each test and clears after it. Messages go
 * to a scripted box, so tests can count and compare them.
 */
#include "calc/axleform.h"

#include "calc/frmaxels.h"
#include "calc/trucktab.h"
#include "calc/vehiclefiles.h"
#include "calcfixture.h"

#include <common/kernelaccess.h>
#include <common/messagebox.h>
#include <common/nqdialogs.h>
#include <common/pathtable.h>
#include <common/phrases.h>
#include <common/propertyids.h>
#include <loadrecords/recordfile.h>
#include <platform/wildcard.h>
#include <results/viewerstate.h>

#include "platform/screenshot.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace calc;
namespace fs = std::filesystem;
using F = AxleField;

// Reads in binary mode so that a byte-for-byte comparison is not upset by line-end conversion. A
// file that cannot be opened gives an empty vector.
std::vector<char> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class AxleFormTest : public CalcTest {
protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        m_box = std::make_shared<common::ScriptedMessageBox>();
        common::setMessageBoxBackend(m_box);
        // A modal runner that does nothing keeps a dialog from waiting for a user and blocking the
        // test.
        common::setModalRunner([](QDialog&) {});
        letter("M");
        auto& v = axleDialogRecords().vehicle;
        v.setValue(0, 12000);
        // Value 20 is the inch twin of value 0: 12000 / 25.4 = 472.44. The maximum load length in
        // value 14 is set to 11800, shorter than the inside length of 12000, so a test can tell
        // which of the two was used.
        v.setValue(20, 12000 / 25.4f);
        v.setValue(14, 11800);
        RemakeSpaceOuter("Box40.LSC", kTabSpaceLevel);
    }
    void TearDown() override
    {
        common::setMessageBoxBackend(nullptr);
        common::setModalRunner(nullptr);
        // The dialog's records are global, so they are emptied here to keep one test's axle values
        // out of the next.
        axleDialogRecords() = loadrecords::LoadRecords{};
        CalcTest::TearDown();
    }
    // The letter goes into the load records and into the dialog's own records, so that both agree
    // on the units of the analysis.
    static void letter(const char* units)
    {
        loadrecords::loadRecords().input.setText(loadrecords::InputDataRecord::kUnitsLetter, 1, units);
        axleDialogRecords().input.setText(loadrecords::InputDataRecord::kUnitsLetter, 1, units);
    }
    // A set of values that passes the checks and that tests spoil one field at a time. The axles
    // stand at 1800 and 10200 and the section boundaries at 4000 and 8000, in order and within the
    // length of 12000. The empty weights 3000 and 4000 lie below their maxima 9000 and 11000.
    static AxleFields valid()
    {
        AxleFields f;
        f.length = 12000;
        const double values[kAxleFieldCount] = {1800, 10200, 3000, 4000, 9000, 11000, 4000, 8000};
        std::copy(std::begin(values), std::end(values), f.value);
        return f;
    }
    std::shared_ptr<common::ScriptedMessageBox> m_box;
};

TEST_F(AxleFormTest, EnteredValuesFillBothUnitSets)
{
    struct Case {
        const char* name;
        const char* units;
        double position, weight;
        // Either entry must fill both sets. In metric, 5000 mm / 25.4 = 196.8504 in and 1000 kg x
        // 2.2046 = 2204.6 lb. In English, 200 in x 25.4 = 5080 mm and 2204.6 lb / 2.2046 = 1000
        // kg.
        float mm, inch, kg, lb;
    } cases[] = {
        {"metric", "M", 5000, 1000, 5000, 196.8504f, 1000, 2204.6f},
        {"English", "E", 200, 2204.6, 5080, 200, 1000, 2204.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        letter(c.units);
        AxleFields f = valid();
        f[F::DistFront] = c.position;
        f[F::WeightFront] = c.weight;

        AxleValuesToRecords(f);

        const auto& a = axleDialogRecords().axles;
        // The English twin of an axle value lies 17 places further on: 1 and 18 hold the front
        // distance, 13 and 30 the front weight. The vehicle record uses a distance of 20 instead.
        EXPECT_FLOAT_EQ(a.value(1), c.mm);
        EXPECT_FLOAT_EQ(a.value(18), c.inch);
        EXPECT_FLOAT_EQ(a.value(13), c.kg);
        EXPECT_FLOAT_EQ(a.value(30), c.lb);
    }
}

TEST_F(AxleFormTest, ChecksRunInTheirOrderAndEqualValuesPass)
{
    struct Case {
        const char* name;
        F field;
        double value;
        F focus;
        std::string message;
    };
    const auto p = [](int n) { return common::GetPhrase(n); };
    // Each row goes one unit past a limit. Some values break two rules, and the expected message
    // fixes the order: a front axle at 12001 is beyond the length and also behind the rear axle at
    // 10200, yet the length is reported. The same holds for a first boundary at 12001, which also
    // passes the second at 8000.
    const Case cases[] = {
        {"front axle beyond the length", F::DistFront, 12001, F::DistFront, p(4802) + " 1 " + p(4801)},
        {"rear axle beyond the length", F::DistRear, 12001, F::DistRear, p(4802) + " 2 " + p(4801)},
        {"front maximum below its empty weight", F::MaxFront, 2999, F::MaxFront, p(4803)},
        {"rear maximum below its empty weight", F::MaxRear, 3999, F::MaxRear, p(4803)},
        {"front axle behind the rear axle", F::DistFront, 10201, F::DistFront, p(4804)},
        {"first boundary beyond the length", F::Bound12, 12001, F::Bound12, p(4805) + " 1 \r" + p(4801)},
        {"second boundary beyond the length", F::Bound23, 12001, F::Bound23, p(4805) + " 2 \r" + p(4801)},
        {"boundaries crossed", F::Bound12, 8001, F::Bound12, p(1512)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AxleFields f = valid();
        f[c.field] = c.value;

        const auto failure = CheckAxleFields(f);

        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->focus, c.focus);
        EXPECT_EQ(failure->message, c.message);
    }
    // The limits are inclusive: both axles and both boundaries may stand exactly at the length and
    // on each other, and a maximum may equal its empty weight.
    AxleFields equal = valid();
    equal[F::DistFront] = equal[F::DistRear] = 12000;
    equal[F::Bound12] = equal[F::Bound23] = 12000;
    equal[F::MaxFront] = equal[F::WeightFront];
    EXPECT_FALSE(CheckAxleFields(equal));
}

// The picture stands the front at the maximum load length (11800 mm), where the
// calculation puts the first goods: the axles at 2000 and 9000 mm from the front
// are drawn at 9800 and 2800, and the sections follow from the door end: the
// third (11800 - 8000), the second (8000 - 4000), the first (4000).
TEST_F(AxleFormTest, TheVehicleIsDrawnWithItsFrontWhereTheFirstGoodsGo)
{
    auto& r = axleDialogRecords();
    r.axles.setValue(1, 2000);
    r.axles.setValue(2, 9000);
    r.sections.setValue(1, 4000);
    r.sections.setValue(2, 8000);
    const GkHandle space = common::FindOuterByKey("nqSpace");

    SetAxleDrawingProps(space, 1);

    EXPECT_EQ(common::GetDoubleProp(space, common::PropAxleMarks), 9800);
    EXPECT_EQ(common::GetDoubleProp(space, common::PropAxleMarks + 1), 2800);
    EXPECT_EQ(common::GetDoubleProp(space, common::PropSectionMarks), 3800);
    EXPECT_EQ(common::GetDoubleProp(space, common::PropSectionMarks + 1), 4000);
    EXPECT_EQ(common::GetDoubleProp(space, common::PropSectionMarks + 2), 4000);
    EXPECT_EQ(common::GetWordProp(space, common::PropFloorMarkScale), 1000);

    // The second half uses an outer that already carries marks and axle bounds. The records still
    // hold the values that gave 3800 above, so finding 1234 afterwards shows that the existing
    // marks were kept and only their display was switched on.
    const GkHandle loaded = GkLoadNewTruckOuter(load());
    common::SetStringProp(loaded, common::PropKey, "nqCargoVane1");
    results::viewerState().CurrentContainer = 1;
    common::SetDoubleProp(loaded, common::PropSectionMarks, 1234);
    common::SetDoubleProp(loaded, common::PropVehicleAxleBounds, 4000);

    SetAxleDrawingProps(loaded, 3);

    EXPECT_EQ(common::GetDoubleProp(loaded, common::PropSectionMarks), 1234);
    EXPECT_EQ(common::GetWordProp(loaded, common::PropShowAxles), 1);
}

TEST_F(AxleFormTest, OkWritesTheVehicleFileWholeOverALongerOne)
{
    const std::string path = folder("trucks") + "Box40.LSC";
    // The old file is filled with 5000 bytes. If the new one were written over its start without
    // truncating it, the old tail would remain and the exact size check below would fail.
    std::ofstream(path, std::ios::binary) << std::string(5000, 'x');
    SetAxleInfo(axleDialogRecords());
    frmAxels form(2);
    form.sTruckName = "Box40.LSC";
    form.sVehicleFileTitle = "Box40";
    form.Form_Load();
    form.fields[0]->setText("2000");
    form.fields[1]->setText("10000");

    form.cmdOK_Click();

    EXPECT_TRUE(form.UseModelData);
    EXPECT_EQ(fs::file_size(path),
              loadrecords::RecordFileSize(4, 0, 0, loadrecords::ProductRows::Standard, loadrecords::ItemRows::Plain));
    loadrecords::LoadRecords back;
    ASSERT_TRUE(loadrecords::ReadRecordFileAt(path, back, loadrecords::kVehicleFileRead).read());
    EXPECT_EQ(back.axles.value(1), 2000.0f);
    // The title is stored in a field of fixed width: the five letters of Box40 are followed by
    // three blanks to make eight.
    EXPECT_EQ(back.header.text(10, 8), "Box40   ");
}

TEST_F(AxleFormTest, CancelAndAVehicleWithoutFileWriteNothing)
{
    std::ofstream(folder("trucks") + "Box40.LSC", std::ios::binary) << "old";
    const auto before = fileBytes(folder("trucks") + "Box40.LSC");
    // With either of these names OK still takes the values into the records and sets UseModelData,
    // but no file is written. That is checked after the loop, together with the cancelled form.
    for (const char* name : {"", "123"}) {
        SCOPED_TRACE(name);
        frmAxels form(1);
        form.sTruckName = name;
        form.Form_Load();
        form.fields[0]->setText("2000");
        form.fields[1]->setText("10000");

        form.cmdOK_Click();

        EXPECT_TRUE(form.UseModelData);
        EXPECT_EQ(axleDialogRecords().axles.value(1), 2000.0f);
    }
    frmAxels cancelled(1);
    cancelled.sTruckName = "Box40.LSC";
    cancelled.Form_Load();
    cancelled.cmdCancel_Click();

    EXPECT_FALSE(cancelled.UseModelData);
    // One entry in the folder means that none of the three forms added a file, and the unchanged
    // bytes mean that none rewrote the old one.
    EXPECT_EQ(platform::wildcard::list(folder("trucks"), "*").size(), 1u);
    EXPECT_EQ(fileBytes(folder("trucks") + "Box40.LSC"), before);
}

TEST_F(AxleFormTest, LeavingADistanceValidatesAndLeavingAWeightDoesNot)
{
    frmAxels form(1);
    form.Form_Load();
    // Imitates the user leaving a field. The fields are indexed by the AxleField value, and
    // sendEvent delivers the event before it returns, so a message raised by the validation is
    // already recorded when the caller counts.
    const auto leave = [&form](F field, const char* text) {
        QLineEdit* edit = form.fields[static_cast<int>(field)];
        edit->setText(text);
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(edit, &out);
    };
    // Loading the form may show messages of its own, so the later counts are taken relative to
    // this one.
    const std::size_t atLoad = m_box->shown().size(); // no vehicle outer drawn yet

    leave(F::WeightFront, "99999");
    EXPECT_EQ(m_box->shown().size(), atLoad);

    // One millimetre past the vehicle length of 12000 is enough for the message.
    leave(F::DistFront, "12001");
    ASSERT_EQ(m_box->shown().size(), atLoad + 1);
    EXPECT_EQ(m_box->shown().back().prompt, common::GetPhrase(4802) + " 1 " + common::GetPhrase(4801));
}

TEST_F(AxleFormTest, ACommaDecimalSignReadsAsTheDecimalPoint)
{
    common::regionalSymbols().DecimalSign = ",";
    frmAxels form(1);
    form.Form_Load();
    form.fields[0]->setText("5000,5");

    form.Axle_Values();

    EXPECT_FLOAT_EQ(axleDialogRecords().axles.value(1), 5000.5f);
    // The decimal sign is shared by the whole program, so it is put back. The check before it is
    // an EXPECT, which does not leave the test, so this line is reached even when the value is
    // wrong.
    common::regionalSymbols().DecimalSign = ".";
}

// The form draws the vehicle while it loads, at the size its unshown picture
// has then; shown, the picture must hold the drawing at the size it was given.
TEST_F(AxleFormTest, TheVehicleIsDrawnAtThePicturesLaidOutSize)
{
    frmAxels form(1);
    form.Form_Load();

    form.show();
    // The layout gives the widgets their final sizes while events are processed, so the picture
    // and its drawing can be compared only after this.
    QApplication::processEvents();

    ASSERT_FALSE(form.picAxle->pixmap().isNull());
    EXPECT_EQ(form.picAxle->pixmap().size(), form.picAxle->size());
    // The picture must end above the OK button, so that a large drawing does not push it over the
    // buttons.
    EXPECT_LE(form.picAxle->geometry().bottom(), form.cmdOK->geometry().top());
}

TEST_F(AxleFormTest, Screenshots)
{
    for (int mode : {1, 2, 3}) {
        frmAxels form(static_cast<int16_t>(mode));
        form.Form_Load();
        platform::ui::saveScreenshot(form, "frmAxels-mode" + std::to_string(mode));
        EXPECT_TRUE(testsupport::drawsMoreThanItsBackground(form)) << mode;
    }
}

} // namespace
