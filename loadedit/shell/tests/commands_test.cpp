// The document's editing and display commands: what each sets, the hint it
// sends, and the rules that enable and check its entry.
#include "editorfixture.h"

#include <loadedit/jwdialogs.h>
#include <loadedit/messages.h>

#include <platform/screenshot.h>

#include <QAction>
#include <QListWidget>
#include <QWidget>

#include <filesystem>
#include <memory>

namespace {

using namespace loadedit;
using loadedit::testing::columnLoad;
using loadedit::testing::EditorTest;
using loadedit::testing::FileFixture;
using loadedit::testing::HintRecorder;

// Runs the document's commands through the frame and checks the load, the hints sent and the state
// of the menu entries. startKind() starts the program on a column load whose kind has been
// replaced, then attaches a recorder as a further view, so its list holds the hints sent from then
// on. Some tests change the load directly to reach a state, and then call updateCommandStates()
// before looking at an entry. TearDown() undoes what outlasts a test: the recorder's registration
// and the replaced dialog makers.
class Commands : public EditorTest {
protected:
    void startKind(char kind, const char* text)
    {
        FileFixture f = columnLoad();
        f.kindChar = kind;
        f.kindText = text;
        ASSERT_TRUE(start(f));
        doc().addView(&views);
        // A payload of 40 t without a tare, and no centre-of-gravity zone.
        CLoadModel& l = doc().load;
        l.vehicle.setSingle(163, 40000);
        l.vehicle.setSingle(135, 0);
        l.vehicle.setSingle(167, 0);
        l.vehicle.setSingle(171, 0);
    }
    void TearDown() override
    {
        // The recorder is a member of the fixture, so the document must drop it before the fixture
        // goes. There may be no document if the start failed.
        if (m_app && m_app->document())
            doc().removeView(&views);
        // The replacements capture local variables of a test by reference and must not be called
        // after it has ended.
        setSelectBoxFactory(nullptr);
        setOverhangDialogRunner(nullptr);
        EditorTest::TearDown();
    }
    HintRecorder views;
};

TEST_F(Commands, ViewDirectionsAndSwitchesSetTheLoadAndSendTheirHints)
{
    startKind('1', "DPC");
    // Entry i holds the projection and side expected from command 2000 + i; command 2004, for
    // instance, sets projection 4 and side 1.
    const int views2000[][2] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {4, 1}, {2, 1}, {4, 3}, {2, 3}};
    for (int i = 0; i < 8; ++i) {
        frame().runCommand(2000 + i);
        EXPECT_EQ(doc().load.chosenProjection, views2000[i][0]) << 2000 + i;
        EXPECT_EQ(doc().load.chosenViewSide, views2000[i][1]) << 2000 + i;
    }
    for (int id = 2008; id <= 2011; ++id)
        frame().runCommand(id);
    frame().runCommand(cmd::ChildContents);
    frame().runCommand(cmd::Refresh);

    // Eight view commands send 1 each, commands 2008 to 2011 send 2 to 5, ChildContents sends 5 as
    // well, and Refresh sends 7.
    EXPECT_EQ(views.hints, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 4, 5, 5, 7}));
    const CLoadModel& l = doc().load;
    // The sum reaches 4 when each of the four switches has gone to 1.
    EXPECT_EQ(l.whiteSwitch + l.labelTextSwitch + l.controlFaceSwitch + l.detailedSwitch, 4);
    EXPECT_EQ(l.childContentsSwitch, 1);
    EXPECT_TRUE(frame().action(cmd::ChildContents)->isChecked());
    EXPECT_TRUE(frame().action(cmd::ChildContents)->isEnabled());
}

TEST_F(Commands, NextAndPreviousStepThroughLayersOfALayeredLoadOnly)
{
    startKind('2', "DPL");
    // Leaves three entries, so 2 is the highest layer index and the first Next from layer 1 is the
    // only one that can succeed.
    doc().load.layers.resize(2);
    doc().load.layers.push_back(std::make_unique<CLayer>());
    doc().load.currentLayer = 1;

    frame().runCommand(cmd::Next);
    EXPECT_EQ(doc().load.currentLayer, 2);
    frame().runCommand(cmd::Next);
    EXPECT_EQ(doc().load.currentLayer, 2);
    // Set directly, which sends no hint, so that Previous starts at the lowest layer and has
    // nowhere to go.
    doc().load.currentLayer = 1;
    frame().runCommand(cmd::Previous);

    EXPECT_EQ(doc().load.currentLayer, 1);
    // One step succeeded and sent a hint; the Next at layer 2 and the Previous at layer 1 each
    // gave a beep instead.
    EXPECT_EQ(views.hints, std::vector<int>{HintCurrentLayer});
    EXPECT_EQ(m_boxes->beeps(), 2);

    // For these kinds both commands do nothing at all: neither the hints nor the beeps increase.
    for (int kind : {3, 4}) {
        doc().load.loadKind = kind;
        frame().runCommand(cmd::Next);
        frame().runCommand(cmd::Previous);
    }
    EXPECT_EQ(views.hints.size(), 1u);
    EXPECT_EQ(m_boxes->beeps(), 2);
}

TEST_F(Commands, ColumnCommandsWorkOnColumnLoadsOnly)
{
    startKind('1', "DPC");
    doc().load.space.maxLoadHeight = 3500; // three items of 1000 stay strictly below

    frame().runCommand(cmd::ColumnsToMax);
    EXPECT_EQ(doc().load.layers[1]->blocks.at(0)->countZ, 3);
    // On a column load Previous and Next change the height of the columns instead of the current
    // layer: Previous brings them down to one tier, and Next raises them to three again.
    frame().runCommand(cmd::Previous);
    EXPECT_EQ(doc().load.layers[1]->blocks.at(0)->countZ, 1);
    frame().runCommand(cmd::Next);
    EXPECT_EQ(views.hints, (std::vector<int>{HintColumns, HintColumns, HintColumns}));

    doc().load.loadKind = 2;
    frame().updateCommandStates();
    EXPECT_FALSE(frame().action(cmd::ColumnsToMin)->isEnabled());
    // Called on the document itself, past the disabled entry, to show that the method checks the
    // load kind too. The count stays at the 3 that Next left.
    doc().ColumnsToOneTier();
    EXPECT_EQ(doc().load.layers[1]->blocks.at(0)->countZ, 3);
}

TEST_F(Commands, OptionalPartsFollowTheirAvailableAndOnFlags)
{
    startKind('4', "LSC");
    CLoadModel& l = doc().load;
    const struct {
        const char* name;
        int available, on, axles, sections;
    } rows[] = {{"nothing", 0, 0, 0, 0}, {"available", 1, 0, 2, 0}, {"on", 1, 1, 0, 3}};
    // Axles and sections are never both present in a row, so an entry that followed the wrong
    // count would fail.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        l.topCapsAvailable = l.cornerPostsAvailable = row.available;
        l.topCapShown = l.cornerPostsShown = row.on;
        l.axleCount = row.axles;
        l.sectionCount = row.sections;

        frame().updateCommandStates();

        for (int id : {cmd::TopCap, cmd::CornerPosts}) {
            EXPECT_EQ(frame().action(id)->isEnabled(), row.available == 1) << id;
            EXPECT_EQ(frame().action(id)->isChecked(), row.on == 1) << id;
        }
        EXPECT_TRUE(frame().action(cmd::VehicleGrid)->isEnabled());
        EXPECT_EQ(frame().action(cmd::VehicleAxles)->isEnabled(), row.axles > 0);
        EXPECT_EQ(frame().action(cmd::VehicleSections)->isEnabled(), row.sections > 0);
    }
    // The last row left both parts shown and three sections present, so the first two commands
    // switch off and the third switches on.
    frame().runCommand(cmd::TopCap);
    frame().runCommand(cmd::CornerPosts);
    frame().runCommand(cmd::VehicleSections);
    EXPECT_EQ(l.topCapShown + l.cornerPostsShown, 0);
    EXPECT_EQ(l.sectionSwitch, 1);
    EXPECT_TRUE(frame().action(cmd::VehicleSections)->isChecked());
    EXPECT_EQ(views.hints, (std::vector<int>{HintTopCap, HintCornerPosts, HintVehicleOption}));
    // The grid entry was enabled in every row above; changing the kind alone disables it.
    l.loadKind = 1;
    frame().updateCommandStates();
    EXPECT_FALSE(frame().action(cmd::VehicleGrid)->isEnabled());
}

TEST_F(Commands, LayerMovesAndCentringSendTheirHints)
{
    startKind('1', "DPC");

    frame().runCommand(cmd::LayerToMaxX);
    frame().runCommand(cmd::CentreBoth);

    // Centring reports all layers as changed, while moving a layer has a hint of its own.
    EXPECT_EQ(views.hints, (std::vector<int>{HintLayerMoved, HintAllLayersStacked}));
}

TEST_F(Commands, TheSelectBoxNeedsProductsAndIsRaisedWhenOpen)
{
    startKind('1', "DPC");
    int made = 0;
    setSelectBoxFactory([&made](CJwDoc&) {
        ++made;
        return new QWidget;
    });

    frame().runCommand(cmd::SelectBox);
    frame().runCommand(cmd::SelectBox);
    // The second command found the window still open and did not call the factory again.
    EXPECT_EQ(made, 1);
    ASSERT_TRUE(doc().SelectBoxWindow);
    EXPECT_TRUE(doc().SelectBoxWindow->isVisible());

    doc().load.input.setInteger(loadrecords::InputDataRecord::kProductCount, 0);
    frame().updateCommandStates();
    EXPECT_FALSE(frame().action(cmd::SelectBox)->isEnabled());
    // The direct call gets past the disabled entry: without products the document answers with a
    // message.
    doc().OpenSelectBox();
    EXPECT_EQ(prompts(), std::vector<std::string>{PhraseText(2423)});
}

TEST_F(Commands, TheOverhangEntryOpensTheOverhangDialog)
{
    startKind('1', "DPC");
    int opened = 0;
    // Stands in for the real dialog, so the command returns at once and only the call is counted.
    setOverhangDialogRunner([&opened](CJwDoc&) { ++opened; });

    EXPECT_TRUE(frame().action(cmd::Overhang)->isEnabled());
    frame().runCommand(cmd::Overhang);

    EXPECT_EQ(opened, 1);
}

TEST_F(Commands, AChildLoadIsChosenInItsFolderAndAskedAboutUntilItFits)
{
    std::filesystem::create_directory(m_folder / "children");
    writeProfile(std::string(kColours) + "[ChildLoadFiles]\r\nPath=" + m_folder.file("children") + "/\r\n");
    FileFixture child = columnLoad();
    child.baseLength = child.insideLength = 1200;
    child.baseWidth = child.insideWidth = 800;
    child.maxHeight = child.insideHeight = 1000;
    const std::vector<uint8_t> bytes = loadedit::testing::buildFile(child);
    m_folder.write("children/pallet.lfu", std::string(bytes.begin(), bytes.end()));
    m_folder.write("children/broken.lfu", "not a load");
    writeLoad(columnLoad(), "edtruck.lfu");
    ASSERT_TRUE(start(commandLine("edtruck.lfu")));
    // Offered in this order: a file outside the folder, a name with another ending, a file whose
    // content is no load, and the one that fits.
    std::vector<std::string> offered = {m_folder.file("elsewhere.lfu"), m_folder.file("children/notes.txt"),
                                        m_folder.file("children/broken.lfu"), m_folder.file("children/pallet.lfu")};
    std::vector<std::string> folders;
    // Each call hands out and removes the next name, so the list must hold as many names as the
    // chooser is opened, here four.
    m_app->openFileChooser = [&](const std::string& title, const std::string& folder, const std::string&) {
        EXPECT_EQ(title, PhraseText(2403));
        folders.push_back(folder);
        const std::string next = offered.front();
        offered.erase(offered.begin());
        return next;
    };
    const std::size_t products = doc().load.products.size();
    // One OK for each of the three refusals; the fourth choice asks nothing.
    answer({platform::IDOK, platform::IDOK, platform::IDOK});

    frame().runCommand(cmd::InsertChild);

    EXPECT_EQ(prompts(), (std::vector<std::string>{PhraseText(2422), PhraseText(2424), PhraseText(2421)}));
    // The chooser starts in the child folder each time, even after a file elsewhere was chosen.
    // The profile's path ends in a slash, but the folder arrives without it.
    EXPECT_EQ(folders, std::vector<std::string>(4, m_folder.file("children")));
    EXPECT_EQ(doc().load.products.size(), products + 1);
    EXPECT_EQ(doc().load.products.back()->name, "pallet.lfu");
}

TEST_F(Commands, CheckRestrictionsListsTheFindingsSortedByClass)
{
    startKind('1', "DPC");
    doc().load.vehicle.setSingle(159, -1.0f); // too high: a violation
    doc().load.products[0]->record.setInteger(EditorProductFields::kQuantity, 0); // a warning
    QStringList lines;
    // Runs while the dialog is open, so the texts are copied out for the checks that follow once
    // the command has returned.
    onDialog = [&](QDialog& d) {
        auto* list = d.findChild<QListWidget*>("155");
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        EXPECT_EQ(d.windowTitle(), PhraseQString(2144));
    };

    frame().runCommand(cmd::CheckRestrictions);

    ASSERT_EQ(lines.size(), 2) << lines.join("|").toStdString();
    // The first letter of a line is its class, and violations come before warnings.
    EXPECT_TRUE(lines[0].startsWith('V'));
    EXPECT_TRUE(lines[1].startsWith('W'));
    EXPECT_EQ(doc().load.restrictionViolated, 1);
    // The shown line loses its class letter and is cut to 126 characters: of the 200 after the V,
    // 126 remain.
    EXPECT_EQ(RestrictionLineShown("V" + QString(200, 'x')), QString(126, 'x'));
    EXPECT_EQ(RestrictionLineShown("I" + PhraseQString(2035)), PhraseQString(2035));
}

TEST_F(Commands, CheckRestrictionsOfAFlawlessLoadShowsOneLine)
{
    startKind('1', "DPC");
    // Built directly and not run, so the list can be read without a dialog handler. The load is
    // the one from the previous test without its two changes.
    CheckRestrictionsDialog dialog(doc());

    ASSERT_EQ(dialog.lines()->count(), 1);
    // With no findings the list is not left empty but holds a single line of class I.
    EXPECT_EQ(dialog.lines()->item(0)->text(), "I" + PhraseQString(2035));
    platform::ui::saveScreenshot(dialog, "loadedit-check-restrictions-none");
}

} // namespace
