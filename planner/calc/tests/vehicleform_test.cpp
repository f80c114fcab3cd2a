/*
 * Drives the vehicle form and the model behind it, from the check of the entered values to the
 * saved file. CheckVehicleFields returns the first fault it finds in a VehicleFormValues, and
 * Form_Values moves the values into the model's records, from which the rest is derived. The form
 * tests need no user, because scripted message boxes, file dialogs and a modal runner answer
 * instead; these must be set before a button's handler runs. Mode 1 makes a new vehicle, and mode
 * 2 edits the one named in currentFileNames().
 */
#include "calc/vehicleform.h"

#include "calc/axleform.h"
#include "calc/frmaxels.h"
#include "calc/frmcreatecls.h"
#include "calc/vehiclefiles.h"
#include "calc/vehiclemodel.h"
#include "calcfixture.h"

#include <common/filedialog.h>
#include <common/messagebox.h>
#include <common/nqdialogs.h>
#include <common/pathtable.h>
#include <common/phrases.h>
#include <loadrecords/numbers.h>
#include <loadrecords/recordfile.h>
#include <platform/ini.h>
#include <platform/wildcard.h>

#include "platform/screenshot.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <limits>
#include <fstream>
#include <iterator>
#include <map>

namespace {

using namespace calc;
namespace fs = std::filesystem;
using B = VehicleBox;

VehicleFormValues goodValues()
{
    VehicleFormValues v;
    v.description = "Reefer";
    // These values pass the whole check, so a test can break one of them and know the cause.
    // Several sit exactly on a limit, such as the maximum length equal to the inside length and
    // the cylinder height equal to the maximum height, which shows that equality is allowed.
    const std::pair<B, double> values[] = {
        {B::InsideLength, 12000}, {B::InsideWidth, 2400},    {B::InsideHeight, 2600},   {B::MaxLength, 12000},
        {B::MaxWidth, 2400},      {B::MaxHeight, 2500},      {B::EmptyWeight, 8000},    {B::GrossWeight, 30000},
        {B::CylinderWidth, 1200}, {B::CylinderHeight, 2500},
    };
    for (const auto& [box, value] : values)
        v[box] = value;
    return v;
}

// Maps each file name in the folder to its content. Comparing two such maps shows a file added,
// removed or changed, so a test can prove that nothing was written.
std::map<std::string, std::vector<char>> folderBytes(const std::string& folder)
{
    std::map<std::string, std::vector<char>> files;
    for (const std::string& name : platform::wildcard::list(folder, "*")) {
        std::ifstream in(folder + name, std::ios::binary);
        files[name] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

class VehicleFormTest : public CalcTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the dialog replacements exist
        // only while its environment does.
        CalcTest::SetUp();
        m_box = std::make_shared<common::ScriptedMessageBox>();
        common::setMessageBoxBackend(m_box);
        m_files = std::make_shared<common::ScriptedFileDialog>();
        common::setFileDialogBackend(m_files);
        // A modal dialog returns at once under this runner. Without it, opening one would wait for
        // a user; tests that need a click inside a dialog set their own runner.
        common::setModalRunner([](QDialog&) {});
    }
    void TearDown() override
    {
        // The replacements are global and would otherwise stay in force for later tests, along
        // with their recorded messages.
        common::setMessageBoxBackend(nullptr);
        common::setFileDialogBackend(nullptr);
        common::setModalRunner(nullptr);
        CalcTest::TearDown();
    }
    void answerWith(std::vector<int> answers)
    {
        // A new box also starts with an empty shown() list, so a later count covers only the
        // messages from here on.
        m_box = std::make_shared<common::ScriptedMessageBox>(std::move(answers));
        common::setMessageBoxBackend(m_box);
    }
    void chooseFile(const std::string& name) { m_files->answer({0, "", folder("trucks") + name, 1}); }
    static void enter(frmCreateCLS& form, const VehicleFormValues& v)
    {
        form.box(B::Description)->setText(QString::fromStdString(v.description));
        // Starts at 1 because box 0 is the description, set above as text. QString::number gives
        // six significant digits by default, which is enough for these values; a longer number
        // would reach the box rounded.
        for (int i = 1; i < kVehicleBoxCount; ++i)
            form.box(static_cast<B>(i))->setText(QString::number(v.number[static_cast<std::size_t>(i)]));
    }
    std::shared_ptr<common::ScriptedMessageBox> m_box;
    std::shared_ptr<common::ScriptedFileDialog> m_files;
};

// Each row breaks one good value, but some break several rules at once, and then the expected
// phrase shows which check comes first. An inside length of 0 is also below the maximum length of
// 12000, yet 3491 is reported and not 3496. A gross weight of 0 is also below the empty weight,
// yet 3495 wins over 3498. The limits are tested one unit beyond, such as 2401 against 2400.
TEST_F(VehicleFormTest, ChecksRunInTheirOrder)
{
    struct Case {
        const char* name;
        B box;
        double value;
        int phrase;
        B focus;
    } cases[] = {
        {"gross weight beyond a 32-bit number", B::GrossWeight, 1e39, kOverflowFailure, B::GrossWeight},
        {"wall thickness beyond a 32-bit number", B::Thickness2, 1e39, kOverflowFailure, B::Thickness2},
        {"inside length 0", B::InsideLength, 0, 3491, B::InsideLength},
        {"inside height negative", B::InsideHeight, -1, 3491, B::InsideHeight},
        {"maximum width 0", B::MaxWidth, 0, 3492, B::MaxWidth},
        {"cylinder width 0", B::CylinderWidth, 0, 3493, B::CylinderWidth},
        {"cylinder height 0", B::CylinderHeight, 0, 3494, B::CylinderHeight},
        {"empty weight 0", B::EmptyWeight, 0, 3495, B::EmptyWeight},
        {"gross weight 0", B::GrossWeight, 0, 3495, B::GrossWeight},
        {"maximum length above the inside length", B::MaxLength, 12001, 3496, B::MaxLength},
        {"maximum width above the inside width", B::MaxWidth, 2401, 3497, B::MaxWidth},
        {"empty above gross", B::EmptyWeight, 30001, 3498, B::GrossWeight},
        {"shorter than wide", B::InsideWidth, 12001, 3499, B::InsideWidth},
        {"cylinder above the maximum height", B::CylinderHeight, 2501, 3500, B::CylinderHeight},
        {"cylinder wider than the maximum width", B::CylinderWidth, 2401, 3501, B::CylinderWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VehicleFormValues v = goodValues();
        v[c.box] = c.value;

        const auto failure = VehicleFormModel::CheckVehicleFields(v);

        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->phrase, c.phrase);
        // The focus is not always the box that was changed: an empty weight above the gross weight
        // sends the user to the gross weight.
        EXPECT_EQ(failure->focus, c.focus);
    }
    // Blanks count as a description, and only a text of no characters is refused.
    VehicleFormValues blanks = goodValues();
    blanks.description = "   ";
    EXPECT_FALSE(VehicleFormModel::CheckVehicleFields(blanks));
    blanks.description.clear();
    EXPECT_EQ(VehicleFormModel::CheckVehicleFields(blanks)->phrase, 3489);
}

// A vehicle file damaged on disk is refused before any calculation, with the
// value that cannot be loaded; the shipped vehicles all pass.
TEST_F(VehicleFormTest, AVehicleRecordIsCheckedAsTheFormAndTheLoadingComponentNeed)
{
    fs::create_directories(folder("trucks"));
    for (const char* name : {"Box20.LSC", "Box40.LSC", "Trailer.LSC"}) {
        SCOPED_TRACE(name);
        copyShipped(std::string("trucks/") + name, std::string("trucks/") + name);
        ASSERT_TRUE(ReadTruckRecord(folder("trucks") + name, false).read());

        EXPECT_EQ(CheckVehicleRecord(loadrecords::loadRecords().vehicle), std::nullopt);
        EXPECT_EQ(CheckStoredAxles(loadrecords::loadRecords(), false), std::nullopt);
        EXPECT_EQ(CheckStoredAxles(loadrecords::loadRecords(), true), std::nullopt);
    }
    // A copy of the last vehicle read, which has just passed the check. Each case damages its own
    // copy, so faults do not add up.
    const auto sound = loadrecords::loadRecords().vehicle;
    struct Case {
        const char* name;
        int value; // in the metric set
        float to;
        const char* says;
    };
    // Height and empty weight differ at the lower end: a height of 0 is refused, while the
    // weight's range includes 0. The load width of 42000 is within the million allowed, so it is
    // the comparison with the inside width that catches it.
    const Case cases[] = {
        {"width beyond a kilometre", 1, 5.8916641701888e13f,
         "its inside width is 5.89166"},
        {"length not a number", 0, std::numeric_limits<float>::quiet_NaN(), "its inside length is nan mm"},
        {"height 0", 2, 0, "its inside height is 0 mm; expected a number above 0 to 1000000 mm"},
        {"empty weight negative", 3, -1, "its empty weight is -1 kg; expected a number from 0 to 1000000 kg"},
        {"load wider than the vehicle", 15, 42000, nullptr}, // the form's own message

    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto damaged = sound;
        damaged.setValue(c.value, c.to);

        const auto fault = CheckVehicleRecord(damaged);

        ASSERT_TRUE(fault.has_value());
        // The expected text may stand anywhere in the message. For the width it stops after the
        // leading digits, so the test does not depend on how the exponent is written.
        EXPECT_NE(fault->find(c.says ? c.says : common::GetPhrase(3497)), std::string::npos) << *fault;
    }
}

TEST_F(VehicleFormTest, TakingTheValuesClampsTheCylinderAndKeepsBlanks)
{
    VehicleFormModel model(1);
    VehicleFormValues v = goodValues();
    v.description = "   ";
    v[B::InsideHeight] = 2400;
    v[B::CylinderHeight] = 2450; // within the maximum height, above the inside height
    // 2450 passes because the check compares the cylinder with the maximum height of 2500. The
    // inside height of 2400 takes effect later, in Form_Values.
    ASSERT_FALSE(VehicleFormModel::CheckVehicleFields(v));

    // The values are passed by reference, and the clamped cylinder height is written back to them
    // as well as used for the record.
    model.Form_Values(v);

    EXPECT_EQ(v[B::CylinderHeight], 2400);
    const auto& record = model.records().vehicle;
    EXPECT_EQ(record.text(loadrecords::VehicleRecord::kDescription, 25), std::string(25, ' '));
    EXPECT_EQ(record.value(12), 2400.0f);
    // The load allowed is the gross weight less the empty weight: 30000 - 8000 = 22000.
    EXPECT_EQ(record.value(13), 22000.0f);
    EXPECT_EQ(record.value(16), 2400.0f);
    // Value 30 is the gross weight in pounds, 30000 * 2.2046, so about 66138.
    EXPECT_FLOAT_EQ(record.value(30), 30000 * 2.2046f);
}

// The default axles stand at 15 and 85 percent of the length and the default boundaries at a
// third, rounded up, and at the length less that. For 3001 mm this gives 450.15 and 2550.85, then
// 1001 and 2000. The stored 111 to 444 are far from these, so a kept value cannot be mistaken for
// a default.
TEST_F(VehicleFormTest, AxlesAndSectionsAreKeptOrReplacedByTheDefaults)
{
    struct Case {
        const char* name;
        bool changed;
        double length;
        float front, rear, bound1, bound2;
    } cases[] = {
        {"only a thickness changed", false, 12000, 111, 222, 333, 444},
        {"12000 mm", true, 12000, 1800, 10200, 4000, 8000},
        {"3000 mm", true, 3000, 450, 2550, 1000, 2000},
        {"3001 mm", true, 3001, 450.15f, 2550.85f, 1001, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VehicleFormModel model(2);
        auto& r = model.records();
        for (auto [n, value] : {std::pair{1, 111.0f}, std::pair{2, 222.0f}})
            r.axles.setValue(n, value);
        r.sections.setValue(1, 333);
        r.sections.setValue(2, 444);
        // True means that the axle data at hand is to be kept; with false, Form_Values puts the
        // defaults in place of axles and sections.
        model.bAxelInfo = !c.changed;
        VehicleFormValues v = goodValues();
        v[B::InsideLength] = v[B::MaxLength] = c.length;
        v[B::InsideWidth] = v[B::MaxWidth] = v[B::CylinderWidth] = 1000;

        model.Form_Values(v);

        EXPECT_FLOAT_EQ(r.axles.value(1), c.front);
        EXPECT_FLOAT_EQ(r.axles.value(2), c.rear);
        EXPECT_EQ(r.sections.value(1), c.bound1);
        EXPECT_EQ(r.sections.value(2), c.bound2);
        if (c.changed) {
            // Each of these is half a weight: 30000 / 2 for the gross weight and 8000 / 2 for the
            // empty weight.
            EXPECT_EQ(r.axles.value(9), 15000.0f);
            EXPECT_EQ(r.axles.value(13), 4000.0f);
        }
    }
}

TEST_F(VehicleFormTest, ANewVehicleIsSavedUnderTheChosenName)
{
    struct Case {
        const char* name;
        const char* chosen;
        bool listInUse;
        const char* saved;
        std::vector<int> phrases; // shown, in order
    } cases[] = {
        {"short name, list from the folder", "Reefer.LSC", false, "Reefer.LSC", {}},
        {"short name, list in use", "Reefer2.LSC", true, "Reefer2.LSC", {}},
        {"long name shortened", "Refrigerated.LSC", false, "Refriger.LSC", {3477}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own message box, because the number of messages shown is compared
        // below.
        answerWith({});
        platform::ini::writeString(settings(), "UseList", "UseTruckList", c.listInUse ? "1" : "0");
        platform::ini::writeString(settings(), "TrucksUsed", "ActiveTrucks", "1");
        platform::ini::writeString(settings(), "TrucksUsed", "1", "Reefer2.LSC");
        chooseFile(c.chosen);
        frmCreateCLS form(1);
        form.Form_Load();
        enter(form, goodValues());

        form.cmdSave_Click();

        EXPECT_TRUE(form.UseModelData);
        EXPECT_EQ(currentFileNames().VehicleFile, c.saved);
        ASSERT_TRUE(fs::exists(folder("trucks") + c.saved));
        loadrecords::LoadRecords back;
        ASSERT_TRUE(loadrecords::ReadRecordFileAt(folder("trucks") + c.saved, back, loadrecords::kVehicleFileRead).read());
        EXPECT_EQ(back.vehicle.value(0), 12000.0f);
        EXPECT_EQ(back.header.version(), 4);
        ASSERT_EQ(m_box->shown().size(), c.phrases.size());
        // rfind with position 0 tests whether the prompt begins with the phrase, so text after it,
        // such as a name, does not matter.
        for (std::size_t i = 0; i < c.phrases.size(); ++i)
            EXPECT_EQ(m_box->shown()[i].prompt.rfind(common::GetPhrase(c.phrases[i]), 0), 0u);
        const long active = platform::ini::getInt(settings(), "TrucksUsed", "ActiveTrucks", 0);
        EXPECT_EQ(active, c.listInUse ? 2 : 1);
        if (c.listInUse) {
            EXPECT_EQ(platform::ini::getString(settings(), "TrucksUsed", "2", "", 20), "Reefer2.LSC");
        }
    }
}

TEST_F(VehicleFormTest, AShortenedNameThatExistsInAnyCaseWritesNothing)
{
    // The chosen name is cut to eight characters before the extension, giving Refriger.LSC. That
    // differs from this file only in case, so it must count as taken even where the file system
    // would keep both.
    std::ofstream(folder("trucks") + "REFRIGER.lsc") << "old";
    const auto before = folderBytes(folder("trucks"));
    chooseFile("Refrigerated.LSC");
    frmCreateCLS form(1);
    form.Form_Load();
    enter(form, goodValues());

    form.cmdSave_Click();

    EXPECT_FALSE(form.UseModelData);
    // The first message comes before the refusal, as the name has already been shortened by then.
    ASSERT_EQ(m_box->shown().size(), 2u);
    EXPECT_EQ(m_box->shown()[1].prompt, common::GetPhrase(3294));
    EXPECT_EQ(folderBytes(folder("trucks")), before);
}

TEST_F(VehicleFormTest, TheAxleButtonOfANewVehicleTouchesNoFile)
{
    std::ofstream(folder("trucks") + "Box40.LSC") << "the current vehicle";
    // Names a current vehicle beside the new one. Its file must stay as it is, because the new
    // vehicle has no file of its own until it is saved.
    currentFileNames().VehicleFile = "Box40.LSC";
    const auto before = folderBytes(folder("trucks"));
    // Presses OK in the axle form and lets any other dialog return untouched. The click has to
    // happen here, inside the runner, since cmdAxle_Click returns only after it.
    common::setModalRunner([](QDialog& dialog) {
        if (auto* axles = dynamic_cast<frmAxels*>(&dialog))
            axles->cmdOK_Click();
    });
    frmCreateCLS form(1);
    form.Form_Load();
    enter(form, goodValues());

    form.cmdAxle_Click();

    // The accepted axles are held in the model: 1800 is 15 percent of 12000, and the flag keeps a
    // later Form_Values from replacing them.
    EXPECT_TRUE(form.model().bAxelInfo);
    EXPECT_EQ(form.model().records().axles.value(1), 1800.0f);
    EXPECT_EQ(folderBytes(folder("trucks")), before);
}

TEST_F(VehicleFormTest, EditingAnOlderFileSavesVersionFourAndTheAxleFormWritesAtOnce)
{
    loadrecords::LoadRecords old;
    old.header.setVersion(2);
    old.vehicle.setText(loadrecords::VehicleRecord::kDescription, 25, "Old one");
    auto bytes = loadrecords::WriteRecordFile(old, loadrecords::kVehicleFileWrite);
    bytes[6] = 2; // the header's version
    // The data is cut to the length of a version 2 file, so that its size agrees with the version
    // in its header.
    bytes.resize(loadrecords::RecordFileSize(2, 0, 0, loadrecords::ProductRows::Standard, loadrecords::ItemRows::Plain));
    std::ofstream(folder("trucks") + "Old.LSC", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                         static_cast<std::streamsize>(bytes.size()));
    currentFileNames().VehicleFile = "Old.LSC";
    const VehicleFormValues v = goodValues();
    auto& current = loadrecords::loadRecords().vehicle;
    current.setText(loadrecords::VehicleRecord::kDescription, 25, "Old one");
    current.setValue(0, 12000);
    common::setModalRunner([](QDialog& dialog) {
        if (auto* axles = dynamic_cast<frmAxels*>(&dialog))
            axles->cmdOK_Click();
    });
    frmCreateCLS form(2);
    form.Form_Load();
    enter(form, v);
    form.box(B::Thickness1)->setText("5");

    // In mode 2 the axle form's OK writes the file at once, before Save is pressed. The read below
    // relies on that, and it finds the file already raised to version 4.
    form.cmdAxle_Click();
    loadrecords::LoadRecords written;
    ASSERT_TRUE(loadrecords::ReadRecordFileAt(folder("trucks") + "Old.LSC", written, loadrecords::kVehicleFileRead).read());
    EXPECT_EQ(written.header.version(), 4);
    EXPECT_EQ(written.axles.value(1), 1800.0f);

    // Saving over the existing file asks first, and the answer is yes. The new box also leaves out
    // messages from the axle step, so exactly one is expected.
    answerWith({common::IDYES});
    form.cmdSave_Click();

    EXPECT_TRUE(form.UseModelData);
    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].prompt, common::GetPhrase(3479));
    ASSERT_TRUE(loadrecords::ReadRecordFileAt(folder("trucks") + "Old.LSC", written, loadrecords::kVehicleFileRead).read());
    // Value 17 holds the 5 typed into the Thickness1 box.
    EXPECT_EQ(written.vehicle.value(17), 5.0f);
}

TEST_F(VehicleFormTest, TheDescriptionOpensTrimmedAndTakesNoMoreThanTheRecordHolds)
{
    std::ofstream(folder("trucks") + "Old.LSC") << "vehicle";
    currentFileNames().VehicleFile = "Old.LSC";
    loadrecords::loadRecords().vehicle.setText(loadrecords::VehicleRecord::kDescription, 25, "Reefer 40");
    frmCreateCLS form(2);
    form.Form_Load();
    QLineEdit* description = form.box(B::Description);
    EXPECT_EQ(description->text(), "Reefer 40");

    // Puts the cursor at the end without selecting, so the typed characters are added and do not
    // replace the text.
    description->end(false);
    for (const QChar c : QString(" high cube, blue-door")) { // typed, key by key
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(description, &press);
    }

    // The first text has 9 characters and 16 more fit into the record's 25, so typing stops taking
    // effect after "blue".
    EXPECT_EQ(description->text(), "Reefer 40 high cube, blue");
    EXPECT_EQ(description->text().size(), 25);
}

TEST_F(VehicleFormTest, TheVehicleIsDrawnToFitThePictureOnceTheFormIsLaidOut)
{
    auto& current = loadrecords::loadRecords().vehicle;
    for (const auto& [value, size] : {std::pair{0, 12000.0f}, {1, 2400.0f}, {2, 2600.0f}, {16, 2600.0f}})
        current.setValue(value, size);
    frmCreateCLS form(2);
    form.Form_Load();
    ASSERT_FALSE(form.picTruck->pixmap().isNull());

    form.show();
    // Layout and resize events arrive through the event loop. Without this call the picture would
    // still have its size from before the form was shown.
    QApplication::processEvents();

    EXPECT_GE(form.picTruck->width(), 300);
    EXPECT_LE(form.picTruck->width(), form.width());
    // The pixmap existed before the form was shown, so equal sizes here mean that it was drawn
    // again for the final size.
    EXPECT_EQ(form.picTruck->pixmap().size(), form.picTruck->size());
}

TEST_F(VehicleFormTest, Screenshots)
{
    for (int mode : {1, 2}) {
        frmCreateCLS form(static_cast<int16_t>(mode));
        form.Form_Load();
        // A new vehicle starts without entries, so the boxes are filled to give a picture worth
        // looking at.
        if (mode == 1)
            enter(form, goodValues());
        platform::ui::saveScreenshot(form, "frmCreateCLS-mode" + std::to_string(mode));
        EXPECT_TRUE(testsupport::drawsMoreThanItsBackground(form)) << mode;
    }
}

} // namespace
