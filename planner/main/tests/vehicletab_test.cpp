/*
 * Drives the vehicle tab of the planner window against three vehicle files written to a temporary
 * folder. Choosing a row reads its file into the shared vehicle record, updates the fields, labels
 * and tab caption and redraws the model stored under "nqSpace"; TruckRest_Fields goes the other
 * way and shows what the record already holds. The tests check where the two paths differ, how
 * values survive a change of units, and how colours and images on the model are kept or dropped.
 * Dialogs are replaced by hooks, which the fixture clears again.
 */
#include "plannerfixture.h"

#include "planner/frmzqtab.h"
#include "planner/vehicletab.h"

#include "calc/trucktab.h"
#include "calc/vehiclefiles.h"
#include "calc/vehiclemodel.h"

#include "common/colours.h"
#include "common/dialogflag.h"
#include "common/kernelaccess.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include "loadrecords/records.h"
#include "platform/ini.h"
#include "platform/text.h"

#include "platform/screenshot.h"
#include "testsupport/screenshot.h"

#include <fstream>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTabWidget>

namespace fs = std::filesystem;
using namespace planner;
using loadrecords::VehicleRecord;

namespace {

// Short access to the one vehicle record that the tab shares with the rest of the program. It is a
// reference, so setting a value here changes what the tab will show.
VehicleRecord& current()
{
    return loadrecords::loadRecords().vehicle;
}

// The colour dialog answers with a colour or cancels.
class FixedColour : public common::ColourDialogBackend {
public:
    explicit FixedColour(std::optional<uint32_t> answer) : m_answer(answer) {}
    // Answers at once and ignores the parent window and the starting colour. An empty answer
    // stands for a cancelled dialog.
    std::optional<uint32_t> chooseColour(QWidget*, uint32_t) override { return m_answer; }

private:
    std::optional<uint32_t> m_answer;
};

// Writes the vehicle files, refreshes the list and only then creates the window, so that its
// chooser can show them. The rows used throughout are 0 for Box20, 1 for Box40 and 2 for Trailer.
class VehicleTabTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        fs::create_directories(root() / "trucks");
        common::pathTable().RavoZererFolder = (root() / "trucks").string() + "/";
        makeVehicle("Box20.LSC", "Twenty foot", 5900, 2350, 2390);
        makeVehicle("Box40.LSC", "Forty foot", 12030, 2350, 2390);
        makeVehicle("Trailer.LSC", "Trailer", 13600, 2480, 2700);
        calc::RefreshTruckList();
        m_window = std::make_unique<frmZQtab>();
        tab().SetTruckTabPhrases();
    }
    void TearDown() override
    {
        // The window is destroyed before the hooks it may call are cleared.
        m_window.reset();
        vehicleDirectoryOpener() = nullptr;
        common::setModalRunner(nullptr);
        common::setColourDialogBackend(nullptr);
        PlannerTest::TearDown();
    }
    // A vehicle file whose load height (value 16) is 10 below its inside height.
    static void makeVehicle(const std::string& name, const std::string& description, float length, float width,
                            float height)
    {
        auto& work = loadrecords::vehicleFileRecords();
        // The work record is shared between calls, so it is emptied first; otherwise values of the
        // previous vehicle would remain in it.
        work = loadrecords::LoadRecords{};
        work.vehicle.setText(VehicleRecord::kDescription, 25, description);
        // Each pair is a value's index and its number. Length and width are stored twice, at 0 and
        // 14 and at 1 and 15. For the trailer, value 2 is 2700 while values 9 and 16 are 2690.
        const float values[][2] = {{0, length}, {1, width}, {2, height}, {3, 3000}, {9, height - 10},
                                   {10, 26000}, {14, length}, {15, width}, {16, height - 10}};
        for (const auto& v : values)
            work.vehicle.setValue(static_cast<int>(v[0]), v[1]);
        ASSERT_TRUE(calc::WriteVehicleFile(name));
    }
    VehicleTab& tab() { return m_window->vehicleTab(); }
    std::string field(int i) { return tab().field(i).text().toStdString(); }
    std::unique_ptr<frmZQtab> m_window;
};

} // namespace

TEST_F(VehicleTabTest, TheChooserListsEveryVehicleInTwoColumns)
{
    ASSERT_EQ(tab().chooser().count(), 3);

    // The file name is padded to 12 characters and the description to 25, with a tab before each.
    EXPECT_EQ(tab().chooser().itemText(1).toStdString(), "\tBox40.LSC   \tForty foot               ");
    // The item data carries the plain file name, so no code has to cut it out of the padded text.
    EXPECT_EQ(tab().chooser().itemData(2).toString().toStdString(), "Trailer.LSC");
}

TEST_F(VehicleTabTest, ShowingTheRecordSelectsItsRowAndReadsTheFileOnlyInBatchMode)
{
    struct Case {
        const char* name;
        const char* vehicleFile;
        bool batch;
        int row;
        float length; // field 0 afterwards
    } cases[] = {
        {"listed, outside batch mode", "box40.lsc", false, 1, 1000},
        {"name beginning 123", "123abc", false, 0, 1000},
        {"not listed", "Gone.LSC", false, 0, 1000},
        {"batch mode reads the file", "Trailer.LSC", true, 2, 13600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        current() = VehicleRecord{};
        // A length of 1000 matches none of the three files, so it shows afterwards whether the
        // record was kept or overwritten from a file.
        current().setValue(0, 1000);
        current().setValue(1, 900);
        current().setValue(2, 800);
        loadrecords::loadRecords().input.setText(loadrecords::InputDataRecord::kUnitsLetter, 1, "M");
        calc::currentFileNames().VehicleFile = c.vehicleFile;
        auto& paths = common::pathTable();
        paths.NifMode = c.batch;
        paths.NifPath = (root() / "batch.nif").string();
        // In batch mode these entries must win over the file: value 10 is 26000 in Trailer.LSC but
        // has to end as 21000, and value 13 gets the same number.
        platform::ini::writeString(paths.NifPath, "Truck Restrictions", "Field #2", "21000");
        platform::ini::writeString(paths.NifPath, "Truck Restrictions", "Field #17", "2500");
        // Clears the selection so that the row found below can only come from the call under test.
        tab().chooser().setCurrentIndex(-1);

        tab().TruckRest_Fields();

        // The match ignores case, so "box40.lsc" finds row 1. A name that is not in the list, or
        // one beginning with 123, shows row 0 but leaves the record alone.
        EXPECT_EQ(tab().chooser().currentIndex(), c.row);
        EXPECT_FLOAT_EQ(current().value(0), c.length);
        EXPECT_TRUE(tab().fieldsAsLabels());
        if (c.batch) {
            EXPECT_EQ(current().value(10), 21000.0f);
            EXPECT_EQ(current().value(13), 21000.0f);
            EXPECT_EQ(field(5), "2500.0000");
        }
        // The path table is shared, so batch mode must not stay on after the last case, which uses
        // it.
        paths.NifMode = false;
    }
}

TEST_F(VehicleTabTest, HeightFieldShowsTheLoadHeightAfterAChoiceAndTheInsideHeightOtherwise)
{
    // Changing the row from code counts as a choice and reads the file, just as a user's change
    // would.
    tab().chooser().setCurrentIndex(2);

    // After a choice the field shows value 16, which is 2700 - 10 = 2690. Showing the record
    // again, further down, brings back value 2, the full 2700.
    EXPECT_EQ(field(2), "2690.0000");
    EXPECT_EQ(tab().label(0).text().toStdString(), "13600.0000");
    // The caption is the file name in lower case without its extension.
    EXPECT_EQ(m_window->tabs().tabText(1).toStdString(), "trailer");
    EXPECT_EQ(calc::currentFileNames().VehicleFile, "Trailer.LSC");

    tab().TruckRest_Fields();

    EXPECT_EQ(field(2), "2700.0000");
}

TEST_F(VehicleTabTest, ADefaultThatIsNotListedLeavesTheSelection)
{
    tab().chooser().setCurrentIndex(1);
    const auto& settings = common::pathTable().UserSettingsPath;
    // This default is not among the three files, so row 1 has to stay selected. The second default
    // differs from a listed name only in case and must be found.
    platform::ini::writeString(settings, "TrucksUsed", "DefaultTruck", "Other.LSC");

    tab().FillDefaultTruck();
    EXPECT_EQ(tab().chooser().currentIndex(), 1);

    platform::ini::writeString(settings, "TrucksUsed", "DefaultTruck", "TRAILER.lsc");
    tab().FillDefaultTruck();
    EXPECT_EQ(tab().chooser().currentIndex(), 2);
}

TEST_F(VehicleTabTest, ANewAnalysisWithoutADefaultTakesTheVehicleItsChooserShows)
{
    current() = VehicleRecord{};
    // An empty file name is what separates a new analysis from a record whose vehicle is unknown.
    // Here the shown row is really read, whereas a name such as "Gone.LSC" leaves the record
    // unchanged.
    calc::currentFileNames().VehicleFile.clear();

    // The default is tried first. None is set, so the first row remains for the next call to take
    // over.
    tab().FillDefaultTruck();
    tab().TruckRest_Fields();

    EXPECT_EQ(tab().chooser().currentIndex(), 0);
    EXPECT_EQ(calc::currentFileNames().VehicleFile, "Box20.LSC");
    EXPECT_FLOAT_EQ(current().value(0), 5900);
    EXPECT_EQ(tab().label(0).text().toStdString(), "5900.0000");
}

TEST_F(VehicleTabTest, ChoosingTheRowAlreadyShownReadsItsVehicle)
{
    current() = VehicleRecord{};
    // A name beginning with 123 shows row 0 without reading it, so the row and the record disagree
    // until the user chooses.
    calc::currentFileNames().VehicleFile = "123";
    tab().TruckRest_Fields();
    ASSERT_EQ(tab().chooser().currentIndex(), 0);
    ASSERT_FLOAT_EQ(current().value(0), 0);

    // The combo box reports no index change when the same row is picked again, but it does send
    // activated. The tab must therefore react to that signal too.
    emit tab().chooser().activated(0);

    EXPECT_EQ(calc::currentFileNames().VehicleFile, "Box20.LSC");
    EXPECT_FLOAT_EQ(current().value(0), 5900);
    EXPECT_EQ(m_window->tabs().tabText(1).toStdString(), "box20");
}

TEST_F(VehicleTabTest, AnImageWrapStaysUntilAnotherVehicleIsChosen)
{
    tab().chooser().setCurrentIndex(1);
    const std::string image = "truck.dsh";
    QImage(8, 8, QImage::Format_RGB32).save(QString::fromStdString((root() / "side.png").string()));
    // The image is not named directly: the wrap refers to this small text file, which in turn
    // names the picture for face A. Both lie in the folder that is given to the kernel on the next
    // line.
    std::ofstream((root() / image).string()) << "[DSH]\r\nVersion=1\r\nFaceA=side.png\r\n";
    ASSERT_EQ(IwSetDSHDir(root().c_str()), GK_OK);
    common::FaceAppearance wrap;
    wrap.faceStyle = 4;
    wrap.imageFile = image;
    common::SetFaceColoursOrWrap(outer("nqSpace"), wrap);
    ASSERT_EQ(common::GetStringProp(outer("nqSpace"), common::PropImageFile), image);

    // Redrawing the same vehicle must carry the wrap over to the model, while choosing another row
    // below must drop it.
    tab().RefreshTruckPreview();
    EXPECT_EQ(common::GetStringProp(outer("nqSpace"), common::PropImageFile), image);

    tab().chooser().setCurrentIndex(2);
    EXPECT_EQ(common::GetStringProp(outer("nqSpace"), common::PropImageFile), "");
    // The folder is a global setting of the kernel, so it is cleared again for later tests.
    IwSetDSHDir(nullptr);
}

TEST_F(VehicleTabTest, ACancelledColourDialogKeepsTheColoursButRemovesTheImage)
{
    tab().chooser().setCurrentIndex(1);
    GkHandle space = outer("nqSpace");
    common::SetAllFaceColours(space, 0x0000ff);
    common::SetStringProp(space, common::PropImageFile, "truck.bmp");
    common::setColourDialogBackend(std::make_shared<FixedColour>(std::nullopt));

    tab().mnuColour(0);

    // The model is looked up again because the command may have rebuilt it, which would leave the
    // earlier handle out of date.
    space = outer("nqSpace");
    EXPECT_EQ(common::GetDWordProp(space, common::PropFaceColorA), 0x0000ffu);
    EXPECT_EQ(common::GetStringProp(space, common::PropImageFile), "");
}

TEST_F(VehicleTabTest, TheImageCommandOnTheProductTabOnlyBeeps)
{
    common::setModalRunner([](QDialog& dialog) { dialog.reject(); });
    tab().chooser().setCurrentIndex(1);
    // Reads whether the third face is shown. The lookup is repeated at each call, so it also works
    // after the model has been replaced.
    const auto faceC = [this] { return common::GetWordProp(outer("nqSpace"), common::PropShowFaceA + 2); };
    common::SetWordProp(outer("nqSpace"), common::PropShowFaceA + 2, 1);
    // The first tab holds the products. The command must do nothing to the vehicle there, so the
    // face stays visible.
    m_window->tabs().setCurrentIndex(0);

    tab().mnuDSH(0);
    EXPECT_EQ(faceC(), 1);
    EXPECT_EQ(common::DialogFlag(), -1);

    m_window->tabs().setCurrentIndex(1);
    tab().mnuDSH(0);
    // On the vehicle tab the same command hides the third face, even though the dialog is
    // rejected.
    EXPECT_EQ(faceC(), 0);
}

TEST_F(VehicleTabTest, TheFirstAndTheLastVehicleCanBeMadeTheDefault)
{
    const auto& settings = common::pathTable().UserSettingsPath;
    // The two ends of the list, rows 0 and 2, are where an index that is off by one would show.
    for (const char* name : {"box20.lsc", "trailer.lsc"}) {
        SCOPED_TRACE(name);
        // Plays the part of the vehicle directory window: it stores the new default, refreshes the
        // list and reports success, as if the user had confirmed.
        vehicleDirectoryOpener() = [&settings, name](QWidget*, int style, const std::string&) {
            EXPECT_EQ(style, 4);
            platform::ini::writeString(settings, "TrucksUsed", "DefaultTruck", name);
            calc::RefreshTruckList();
            return true;
        };
        // Starting from the middle row makes either default a real change.
        tab().chooser().setCurrentIndex(1);

        tab().DefaultTruck();

        EXPECT_TRUE(platform::text::equalsNoCase(calc::currentFileNames().VehicleFile, name));
    }
}

TEST_F(VehicleTabTest, ConvertingTheUnitsThereAndBackKeepsTheValues)
{
    tab().chooser().setCurrentIndex(2);
    // An empty field is saved as zero, which the check of field 6 at the end confirms.
    tab().field(6).setText("");
    tab().field(7).setText("2400");
    tab().SaveInputDataTruck();
    const auto before = calc::ReadTruckOuters();

    common::pathTable().Units = 1;
    // The new unit must be set before the conversion, and the fields are filled only after it. The
    // trailer's 13600 mm then read 13600 / 25.4 = 535.4331 inches.
    tab().ConvertUnits();
    tab().SetInputDataTruck();
    EXPECT_EQ(field(0), "535.4331");
    EXPECT_EQ(calc::TruckTabUnits(), 1);
    common::pathTable().Units = 0;
    // On the way back the inch values in the fields are saved before they are converted.
    tab().SaveInputDataTruck();
    tab().ConvertUnits();

    const auto after = calc::ReadTruckOuters();
    // The allowed difference is one millionth of the value, for the rounding of two conversions.
    // For a value of zero it is zero as well, so that one must match exactly.
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(after[i], before[i], before[i] * 1e-6) << i;
    EXPECT_EQ(field(6), "0.0000");
    EXPECT_NEAR(tab().field(7).text().toDouble(), 2400, 2400 * 1e-6);
}

TEST_F(VehicleTabTest, TheUnitsChangedThereAndBackShowTheVehicleAsItWas)
{
    tab().chooser().setCurrentIndex(2);
    std::vector<std::string> before;
    for (int i = 0; i < 8; ++i)
        before.push_back(field(i));
    // One full change of units: save the fields in the old unit, switch, convert, show. Switching
    // before saving would make the old numbers count as new units.
    const auto change = [this](int16_t units) {
        tab().SaveInputDataTruck();
        common::pathTable().Units = units;
        tab().ConvertUnits();
        tab().SetInputDataTruck();
    };

    change(1);
    change(0);

    // Unlike the test before, this compares the displayed text, so all four decimals have to
    // return unchanged.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(field(i), before[static_cast<std::size_t>(i)]) << i;
}

TEST_F(VehicleTabTest, ThePreviewIsDrawnAgainAtThePicturesSizeOnceTheWindowIsLaidOut)
{
    tab().chooser().setCurrentIndex(1);
    m_window->resize(900, 700);
    m_window->tabs().setCurrentIndex(1);

    m_window->show();
    // The label gets its final size only when the shown window has handled its layout events, and
    // the picture must then be drawn again to fit it.
    QApplication::processEvents();

    const QLabel& picture = tab().picture();
    EXPECT_GT(picture.width(), 300);
    EXPECT_EQ(picture.pixmap().size(), picture.size());
}

TEST_F(VehicleTabTest, AChooserRowDrawsItsFileNameOnceInTheFirstColumn)
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem("\tX\t"));
    QImage row(400, 24, QImage::Format_RGB32);
    row.fill(Qt::white);
    QStyleOptionViewItem option;
    option.initFrom(tab().chooser().view());
    option.rect = row.rect();
    // A selected row would be filled with the highlight colour and spoil the comparison with the
    // background.
    option.state &= ~QStyle::State_Selected;
    option.widget = tab().chooser().view();
    // Twelve wide characters in the 8.3 pattern give the width reserved for the file name.
    const int firstColumn = QFontMetrics(option.font).horizontalAdvance("WWWWWWWW.WWW");

    {
        // The inner block ends the painter before the pixels of the image are read.
        QPainter painter(&row);
        tab().chooser().itemDelegate()->paint(&painter, option, model.index(0, 0));
    }

    // The far right of the row holds no text, because the second column of this item is empty.
    const QRgb background = row.pixel(row.width() - 1, row.height() / 2);
    int inked = 0;
    // The single X belongs in the first 30 pixels. Ink between there and the end of the column
    // would be a second copy of the text, such as the one the default drawing would add.
    for (int x = 30; x < firstColumn; ++x)
        for (int y = 0; y < row.height(); ++y)
            inked += row.pixel(x, y) != background;
    EXPECT_EQ(inked, 0);
}

TEST_F(VehicleTabTest, Screenshots)
{
    m_window->resize(640, 480);
    m_window->tabs().setCurrentIndex(1);
    tab().chooser().setCurrentIndex(2);
    platform::ui::saveScreenshot(*m_window, "vehicletab-file");
    EXPECT_TRUE(testsupport::drawsMoreThanItsBackground(*m_window));

    // With a name beginning with 123 the record is shown as it stands, so the sizes set below
    // appear instead of those of a file. They are 480, 92 and 102 inches in millimetres.
    calc::currentFileNames().VehicleFile = "123";
    current().setValue(0, 12192);
    current().setValue(1, 2336.8f);
    current().setValue(2, 2590.8f);
    tab().TruckRest_Fields();
    platform::ui::saveScreenshot(*m_window, "vehicletab-123");
    EXPECT_TRUE(testsupport::drawsMoreThanItsBackground(*m_window));
}
