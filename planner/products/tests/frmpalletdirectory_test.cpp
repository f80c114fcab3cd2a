/*
 * Runs the vehicle directory against a temporary folder of three vehicle files and a settings
 * file, and checks what is shown and what is written back. Style 2 ticks the vehicles to be
 * offered, style 4 picks one as the default. A test first writes the settings it needs, then
 * builds the dialog and calls Form_Load, which reads them; OK writes the choice to the settings.
 * Handlers are mostly called directly, without showing the window, and questions are answered by
 * the fixture's prepared answers.
 */
#include "plannerfixture.h"

#include "products/frmpalletdirectory.h"

#include "calc/vehiclefiles.h"

#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"

#include "loadrecords/records.h"
#include "platform/ini.h"

#include "platform/screenshot.h"
#include "testsupport/screenshot.h"

#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace products;

namespace {

// Sorted by name the three vehicles stand as box20 in row 0, box40 in row 1 and trailer in row 2;
// the tests address them by these row numbers.
class VehicleDirectoryTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        fs::create_directories(root() / "trucks");
        common::pathTable().RavoZererFolder = (root() / "trucks").string() + "/";
        // The names are out of order and in mixed case, so that sorting and lower case can be seen
        // in the results.
        for (const auto& [name, description] : {std::pair{"Trailer.LSC", "Trailer"}, std::pair{"BOX20.LSC", "Twenty"},
                                                std::pair{"Box40.LSC", "Forty"}})
            makeVehicle(name, description);
        // The list is read from the folder, so this has to follow the writing of the files.
        calc::RefreshTruckList();
    }
    static void makeVehicle(const std::string& name, const std::string& description)
    {
        auto& work = loadrecords::vehicleFileRecords();
        // The work records are shared and are what WriteVehicleFile writes, so they are emptied
        // first; otherwise a file could carry values from the vehicle before it.
        work = loadrecords::LoadRecords{};
        work.vehicle.setText(loadrecords::VehicleRecord::kDescription, 25, description);
        ASSERT_TRUE(calc::WriteVehicleFile(name));
    }
    std::string settingsText() const
    {
        // Opened in binary so that the line ends reach the comparison as they stand in the file. A
        // file that is not there gives an empty text.
        std::ifstream in(common::pathTable().UserSettingsPath, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void setting(const std::string& section, const std::string& key, const std::string& value)
    {
        platform::ini::writeString(common::pathTable().UserSettingsPath, section, key, value);
    }
    static std::string cell(frmPalletDirectory& d, int row, int column)
    {
        return d.Spread1->item(row, column)->text().toStdString();
    }
};

TEST_F(VehicleDirectoryTest, RowTextsPutTheDescriptionAfterTheName)
{
    // Blanks at the end of name and description are dropped, then both are padded. At width 700
    // the 9 letters of the name and 13 blanks put the description at position 22, and the row is
    // 50 long; at 1300 the description starts at 17.
    EXPECT_EQ(DirectoryRowText({"Box40.LSC ", "Forty foot   "}, 700),
              std::string("box40.lsc") + std::string(13, ' ') + "Forty foot" + std::string(18, ' '));
    EXPECT_EQ(DirectoryRowText({"A.LSC", "x"}, 1300).substr(17, 1), "x");
    EXPECT_EQ(RowFileName("trailer.lsc        Trailer"), "trailer.lsc");
}

TEST_F(VehicleDirectoryTest, WithoutAListEveryVehicleIsIncludedSortedAndWrittenInLowerCase)
{
    // A default vehicle alone is not a list: UseTruckList is not set, so all three rows come up
    // ticked.
    setting("TrucksUsed", "DefaultTruck", "Box40.LSC");
    frmPalletDirectory dialog(2);
    dialog.Form_Load();

    ASSERT_EQ(dialog.Spread1->rowCount(), 3);
    EXPECT_EQ(cell(dialog, 0, 0), "1");
    EXPECT_EQ(RowFileName(cell(dialog, 0, 1)), "box20.lsc");
    EXPECT_EQ(RowFileName(cell(dialog, 2, 1)), "trailer.lsc");
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(dialog.included(r));

    dialog.cmdOK_Click();

    EXPECT_TRUE(dialog.UseModelData);
    const std::string text = settingsText();
    // Compared from the section to the end of the file, which also fixes the order of the lines
    // and that nothing follows. The default keeps its spelling, the listed names are in lower
    // case.
    EXPECT_EQ(text.substr(text.find("[UseList]")), "[UseList]\r\nUseTruckList=1\r\n[TrucksUsed]\r\nDefaultTruck=Box40.LSC\r\n"
                                                   "1=box20.lsc\r\n2=box40.lsc\r\n3=trailer.lsc\r\nActiveTrucks=3\r\n");
    EXPECT_EQ(calc::vehicleList().Rows.size(), 3u);
}

TEST_F(VehicleDirectoryTest, TheListedVehiclesAreTickedAndUncheckingAllWritesNone)
{
    setting("UseList", "UseTruckList", "1");
    setting("TrucksUsed", "ActiveTrucks", "1");
    // Spelled unlike the file Trailer.LSC, because names in the list are matched without regard to
    // case.
    setting("TrucksUsed", "1", "TRAILER.lsc");
    frmPalletDirectory dialog(2);
    dialog.Form_Load();
    EXPECT_FALSE(dialog.included(0));
    EXPECT_TRUE(dialog.included(2));

    dialog.setIncluded(2, false);
    dialog.cmdOK_Click();

    // The fallback of -1 tells a written 0 from a missing entry.
    EXPECT_EQ(platform::ini::getInt(common::pathTable().UserSettingsPath, "TrucksUsed", "ActiveTrucks", -1), 0);
    EXPECT_EQ(calc::vehicleList().Rows.size(), 3u); // none listed: the folder is offered
}

TEST_F(VehicleDirectoryTest, TheDefaultVehicleStaysIncluded)
{
    setting("TrucksUsed", "DefaultTruck", "box20.LSC");
    frmPalletDirectory dialog(2);
    dialog.Form_Load();
    // The tick is taken away first, then the click handler is called, which has to put it back and
    // tell the user why.
    dialog.setIncluded(0, false);

    dialog.IncludeClicked(0);

    EXPECT_TRUE(dialog.included(0));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, "box20.lsc " + common::GetPhrase(3298) + "\r\n" + common::GetPhrase(3299));
}

TEST_F(VehicleDirectoryTest, EscapeSortsInStyleTwoAndTakesTheRowInStyleFour)
{
    frmPalletDirectory directory(2);
    directory.Form_Load();
    // The changed text belongs at the end, so a sort moves it from row 0 to row 2. The numbers in
    // column 0 do not move with it: row 2 still shows 3.
    directory.Spread1->item(0, 1)->setText("zzz");
    // A QDialog closes on Escape by itself. The finished signal would reveal that the key reached
    // this default handling.
    bool closed = false;
    QObject::connect(&directory, &QDialog::finished, [&closed] { closed = true; });
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);

    QApplication::sendEvent(&directory, &escape);

    EXPECT_FALSE(closed);
    EXPECT_EQ(cell(directory, 2, 1), "zzz");
    EXPECT_EQ(cell(directory, 2, 0), "3");

    frmPalletDirectory chooser(4);
    chooser.Form_Load();
    // In style 4 the key takes the current row, so one has to be set; the row's text then appears
    // in the line for the default.
    chooser.Spread1->setCurrentCell(1, 1);
    QApplication::sendEvent(&chooser, &escape);
    EXPECT_EQ(chooser.lblDefault->text().toStdString(), cell(chooser, 1, 1));
}

// The question comes when there is a default, the caller named a vehicle, and the chosen one is
// not the caller's. The chosen row is box20.lsc in each case; with the caller's BOX20.lsc nothing
// is asked, with Trailer.LSC it is.
TEST_F(VehicleDirectoryTest, TheDefaultIsAskedForOnlyWhenTheCallerChoseAnother)
{
    struct Case {
        const char* name;
        const char* current;
        const char* calling;
        std::vector<int> answers;
        // The number of questions in this one case, not a running total: the last two cases both
        // expect 1.
        std::size_t asked;
        const char* written;
    } cases[] = {
        {"no default yet", "", "Box40.LSC", {}, 0, "box20.lsc"},
        {"caller's vehicle chosen", "Box40.LSC", "BOX20.lsc", {}, 0, "box20.lsc"},
        {"no calling vehicle", "Box40.LSC", "", {}, 0, "box20.lsc"},
        {"another, answered no", "Box40.LSC", "Trailer.LSC", {common::IDNO}, 1, "Box40.LSC"},
        {"another, answered yes", "Box40.LSC", "Trailer.LSC", {common::IDYES}, 1, "box20.lsc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerWith(c.answers);
        // Written anew for each case, since OK in the case before may have changed the default.
        setting("TrucksUsed", "DefaultTruck", c.current);
        frmPalletDirectory dialog(4);
        dialog.CallingLSC = c.calling;
        dialog.Form_Load();
        dialog.RowClicked(0);

        dialog.cmdOK_Click();

        EXPECT_EQ(messages().size(), c.asked);
        EXPECT_EQ(platform::ini::getString(common::pathTable().UserSettingsPath, "TrucksUsed", "DefaultTruck", "", 20),
                  c.written);
    }
}

TEST_F(VehicleDirectoryTest, CancelWritesNothing)
{
    // Read before Form_Load, so the comparison also covers anything that opening the dialog might
    // write.
    const std::string before = settingsText();
    frmPalletDirectory dialog(2);
    dialog.Form_Load();
    dialog.setIncluded(1, false);

    dialog.cmdCancel_Click();

    EXPECT_FALSE(dialog.UseModelData);
    EXPECT_EQ(settingsText(), before);
}

TEST_F(VehicleDirectoryTest, AGrownDirectoryGivesItsRoomToTheList)
{
    for (uint8_t style : {2, 4}) {
        // A uint8_t would be printed as a character, so it is cast to show the number of the
        // style.
        SCOPED_TRACE(static_cast<int>(style));
        frmPalletDirectory dialog(style);
        dialog.Form_Load();
        dialog.show();
        const QSize design = dialog.size();
        const QRect list = dialog.Spread1->geometry();
        const QRect ok = dialog.cmdOK->geometry();
        const QRect line = dialog.lblDefault->geometry();

        dialog.resize(design + QSize(200, 300));

        EXPECT_EQ(dialog.minimumSize(), design);
        EXPECT_EQ(dialog.Spread1->geometry(), list.adjusted(0, 0, 200, 300));
        // The button moves by half of the added width, 100 of 200, and so keeps its place relative
        // to the middle; downwards it follows the full 300.
        EXPECT_EQ(dialog.cmdOK->geometry(), ok.translated(100, 300));
        EXPECT_EQ(dialog.lblDefault->geometry(), line.adjusted(0, 300, 200, 300));
        if (style == 4)
            platform::ui::saveScreenshot(dialog, "frmPalletDirectory-grown");
    }
}

TEST_F(VehicleDirectoryTest, Screenshots)
{
    for (uint8_t style : {2, 4}) {
        frmPalletDirectory dialog(style);
        dialog.Form_Load();
        platform::ui::saveScreenshot(dialog, "frmPalletDirectory-style" + std::to_string(style));
        EXPECT_TRUE(testsupport::drawsMoreThanItsBackground(dialog)) << static_cast<int>(style);
    }
}

} // namespace
