/*
 * Checks the right-click menu of the results window: when it opens, which items it shows for each
 * kind of picture, which of them carry a check, and what they do. Most tests put a diagram into
 * picture 1 through the diagram table, make that picture current, press the right button and then
 * read or trigger the items by index. The order matters, because the properties and table cells a
 * test sets must be in place before the menu opens. One test asks the rule function behind the
 * items directly, without a window press.
 */
#include "openwindowtest.h"

#include "results/picturebox.h"
#include "results/rightclickmenu.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/nqdialogs.h"
#include "common/propertyids.h"

#include <platform/screenshot.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <filesystem>

namespace {

using namespace results;

class RightClickMenu : public viewertest::OpenWindowTest {
protected:
    // The modal runner is emptied because a test's runner may refer to that test's local
    // variables, which are gone by now.
    void TearDown() override
    {
        m_window->rightClickMenu()->hide();
        common::setModalRunner({});
        OpenWindowTest::TearDown();
    }
    // Picture 1 made current on the diagram.
    void show(int32_t diagramId)
    {
        diagramTable().setCell(1, DiagramTable::DiagramId, diagramId);
        m_window->pictureClick(1);
    }
    // Hides the menu first, so that a visible menu afterwards was opened by this press and not by
    // an earlier one.
    bool rightClick(int picture = 1, int button = 2)
    {
        m_window->rightClickMenu()->hide();
        m_window->Pic3DMouseDown(picture, button);
        return m_window->rightClickMenu()->isVisible();
    }
    QAction* item(int i) const { return m_window->menuItem("mnuRCitem", i); }
    // "1" for every item the menu shows, "0" for the others.
    std::string shownItems() const
    {
        std::string shown;
        for (int i = 1; i <= kRightClickItems; ++i)
            shown += item(i)->isVisible() ? '1' : '0';
        return shown;
    }
    GkHandle container() const { return FindDiagramOuter(common::ContainerDiagramId(1)); }
    GkHandle product(int n) const { return FindDiagramOuter(common::ProductDiagramId(n)); }
};

TEST_F(RightClickMenu, EachViewTypeShowsItsItems)
{
    struct Row {
        const char* name;
        int32_t diagramId;
        int16_t diagramType, productKind, sequenceViews;
        const char* shown;
    };
    // In the first row items 1, 2, 7, 10 and 16 to 37 show. Without sequence views the last two
    // characters, items 36 and 37, turn to 0. The build-up rows also lose items 1, 2 and 7. Among
    // the products, the box type adds item 4, the schematic pallet shows item 13 in place of 14
    // and 15, and the imported load shows none of these three. The open flaps keep item 1 and add
    // item 9.
    const Row rows[] = {
        {"Truck", 1, 4, 0, 1, "1100001001000001111111111111111111111"},
        {"Truck without sequence views", 1, 4, 0, 0, "1100001001000001111111111111111111100"},
        {"Truck/Build-Up in another layout", 1, 5, 0, 1, "0000000001000001111111111111111111111"},
        {"Truck/Build-Up without sequence views", 1, 2, 0, 0, "0000000001000001111111111111111111100"},
        {"Product", 102, 4, 100, 0, "1100101001000111111110000110011000000"},
        {"Product/Box Type", 102, 4, 2, 0, "1101101001000111111110000110011000000"},
        {"Product/Schematic Pallet", 102, 4, 201, 0, "1100101001001001111110000110011000000"},
        {"Product/Imported Pallet Load", 102, 4, 400, 0, "1100101001000001111110000110011000000"},
        {"Open Flaps", 201, 4, 0, 0, "1000000011000001111110000110011000000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        viewerState().DiagramType = row.diagramType;
        common::SetWordProp(container(), common::PropSequenceViews, row.sequenceViews);
        // A kind of 0 leaves product 2 as it is; each product row sets its own kind, so nothing
        // carries over from the row before.
        if (row.productKind != 0)
            common::SetWordProp(product(2), common::PropProductType, row.productKind);
        show(row.diagramId);

        ASSERT_TRUE(rightClick());

        EXPECT_EQ(shownItems(), row.shown);
    }
}

// Asks the rule function itself, which answers -1 for an item that applies and 0 for one that does
// not.
TEST_F(RightClickMenu, ItemRulesLookAtTheDiagramOuter)
{
    const GkHandle truck = container();
    // A newly loaded outer has neither inners nor sequence views, so it serves the rows that need
    // those missing.
    const GkHandle empty = GkLoadNewBoxOuter(common::currentLoad());
    common::SetWordProp(truck, common::PropSequenceViews, 1);
    const GkHandle bulk = GkLoadNewBoxOuter(common::currentLoad());
    common::SetWordProp(bulk, common::PropObjectType, 3);
    struct Row {
        const char* name;
        int item;
        int16_t viewType;
        GkHandle outer;
        int16_t applies;
    };
    // The same outer can get different answers by view type. Object type 3 blocks item 9 in the
    // truck type but not in the product type, and an outer without inners blocks item 11 in the
    // truck type but not in the build-up type. Missing sequence views block items 36 and 37 in
    // both truck types, while a product is not held to them.
    const Row rows[] = {
        {"content for a container", 4, kViewTypeTruck, truck, -1},
        {"content for object type 3", 4, kViewTypeTruck, bulk, 0},
        {"flaps for object type 3", 9, kViewTypeTruck, bulk, 0},
        {"object type 3 outside the truck type", 9, kViewTypeProduct, bulk, -1},
        {"invert content with inners", 6, kViewTypeTruck, truck, -1},
        {"rotate content without inners", 11, kViewTypeTruck, empty, 0},
        {"without inners in the build-up type", 11, kViewTypeTruckBuildUp, empty, -1},
        {"sequence with the sequence views", 37, kViewTypeTruckBuildUp, truck, -1},
        {"sequence without them", 36, kViewTypeTruck, empty, 0},
        {"sequence without them in the build-up type", 37, kViewTypeTruckBuildUp, empty, 0},
        {"sequence for a product", 37, kViewTypeProduct, empty, -1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(RightClickItemApplies(row.item, row.viewType, row.outer), row.applies) << row.name;
}

TEST_F(RightClickMenu, OnlyTheRightButtonOnTheCurrentPictureOpensIt)
{
    show(101);

    // Picture 1 is the current one, so presses on pictures 2 and 5 open nothing.
    EXPECT_FALSE(rightClick(2));
    EXPECT_FALSE(rightClick(5));
    EXPECT_FALSE(rightClick(1, 1));
    EXPECT_TRUE(rightClick(1, 2));

    // Diagram id 0 leaves the current picture without a diagram, and then even the right button
    // opens nothing.
    show(0);
    EXPECT_FALSE(rightClick(1, 2));
}

TEST_F(RightClickMenu, ARightButtonPressOnThePictureOpensIt)
{
    show(101);
    m_window->rightClickMenu()->hide();
    // Sends a real Qt mouse event to the picture widget, whereas the other tests call
    // Pic3DMouseDown themselves. sendEvent returns after delivery, so the event may live on the
    // stack and the menu can be checked at once.
    auto press = [](QWidget* target, Qt::MouseButton button) {
        const QPointF at(10, 10);
        QMouseEvent event(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };

    press(m_window->picture(2), Qt::RightButton);
    EXPECT_FALSE(m_window->rightClickMenu()->isVisible());
    press(m_window->picture(1), Qt::RightButton);
    EXPECT_TRUE(m_window->rightClickMenu()->isVisible());
}

TEST_F(RightClickMenu, ChecksMirrorThePicture)
{
    show(101);
    QCheckBox* wrap = m_window->checkBox("chk3sw");
    {
        // The blocker keeps the box's own handlers from running, which would otherwise act on the
        // picture and blur what the menu read.
        QSignalBlocker quiet(wrap);
        wrap->setChecked(false);
    }
    diagramTable().setCell(1, DiagramTable::ContentShown, 1);
    diagramTable().setCell(1, DiagramTable::LayersShown, 1);
    // The product is wrapped while the box is off, so the check on item 5 shows which of the two
    // the menu follows. The second half turns both round.
    common::SetWordProp(product(1), common::PropWrap, 2);

    ASSERT_TRUE(rightClick());

    EXPECT_TRUE(item(4)->isChecked());
    EXPECT_TRUE(item(5)->isChecked()); // the wrap itself, not the box
    EXPECT_FALSE(item(9)->isChecked());
    EXPECT_TRUE(item(13)->isChecked());

    common::SetWordProp(product(1), common::PropWrap, 0);
    {
        QSignalBlocker quiet(wrap);
        wrap->setChecked(true);
    }
    diagramTable().setCell(1, DiagramTable::ContentShown, 0);
    diagramTable().setCell(1, DiagramTable::OpenFlapsShown, 1);
    ASSERT_TRUE(rightClick());
    EXPECT_FALSE(item(4)->isChecked());
    EXPECT_FALSE(item(5)->isChecked());
    EXPECT_TRUE(item(9)->isChecked());

    // Item 35 is different from the wrap item: here the check follows the chkAxle box.
    show(1);
    {
        QSignalBlocker quiet(m_window->checkBox("chkAxle"));
        m_window->checkBox("chkAxle")->setChecked(true);
    }
    ASSERT_TRUE(rightClick());
    EXPECT_TRUE(item(35)->isChecked());
}

TEST_F(RightClickMenu, ItemsChangeTheViewOrHandOver)
{
    struct Row {
        int item;
        int32_t viewMode;
    };
    // Each pair is an item and the view mode it must leave in the table; item 3, for example,
    // gives mode 14. The picture is shown afresh for each row.
    const Row views[] = {{1, 1}, {2, 9}, {3, 14}, {6, 21}, {7, 4}, {8, 6}, {11, 20}, {12, 19}};
    for (const Row& row : views) {
        show(1);
        item(row.item)->trigger();
        EXPECT_EQ(diagramTable().cell(1, DiagramTable::ViewMode), row.viewMode) << row.item;
    }
    // Indicators on and off reach the box-type products' faces A and F.
    auto highlighted = [this] { return (common::GetLongProp(product(1), common::PropFaceStyleA + 5) & 262144) != 0; };
    item(3)->trigger();
    EXPECT_TRUE(highlighted());
    item(12)->trigger();
    EXPECT_FALSE(highlighted());

    int dialogs = 0;
    // Rejecting every dialog lets the three settings items run to their end without a user, and
    // the count shows that they opened three dialogs in all.
    common::setModalRunner([&](QDialog& dialog) {
        ++dialogs;
        dialog.reject();
    });
    for (int settings : {17, 21, 27})
        item(settings)->trigger();
    EXPECT_EQ(dialogs, 3);

    for (const char* box : {"chk3SL", "chkAxle"}) {
        const bool before = m_window->checkBox(box)->isChecked();
        // Item 13 must flip chk3SL and item 35 must flip chkAxle, whatever state the box had
        // before.
        item(std::string(box) == "chk3SL" ? 13 : 35)->trigger();
        EXPECT_NE(m_window->checkBox(box)->isChecked(), before) << box;
    }

    // No load editor is installed: the route tells so.
    item(33)->trigger();
    EXPECT_EQ(m_box->shown().size(), 1u);
}

TEST_F(RightClickMenu, EmailItemsOfferWhatTheEmailMenuOffers)
{
    QAction* report = m_window->menuItem("mnuemail", 1);
    QAction* diagram = m_window->menuItem("mnuemail", 2);
    ASSERT_NE(report->menu(), nullptr);
    // Both menus hand out the very same submenu object, not a copy of it.
    EXPECT_EQ(m_window->menuItem("mnuRCemail", 1)->menu(), report->menu());
    // Only the connections to the window are cut, so the counter connected next is what a trigger
    // reaches.
    QObject::disconnect(diagram, &QAction::triggered, m_window, nullptr); // no mail is composed
    int mailed = 0;
    QObject::connect(diagram, &QAction::triggered, [&mailed] { ++mailed; });

    // A disabled action ignores trigger, so of the two tries below just the second is counted.
    diagram->setEnabled(false); // without a mail client the item does nothing
    m_window->menuItem("mnuRCemail", 2)->trigger();
    diagram->setEnabled(true);
    m_window->menuItem("mnuRCemail", 2)->trigger();

    EXPECT_EQ(mailed, 1);
}

TEST_F(RightClickMenu, AfterTheLoadEditorTheSequenceItemsAreGone)
{
    const std::filesystem::path editor = root() / "bin" / "loadedit32";
    std::filesystem::create_directories(editor.parent_path());
    // A script that ends at once with success plays the load editor; it needs the execute
    // permission set below to be started.
    writeFile(editor.string(), "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(editor, std::filesystem::perms::owner_all);
    common::SetWordProp(container(), common::PropSequenceViews, 1);
    show(1);
    ASSERT_TRUE(rightClick());
    // Proves the item was there before the editor ran, so that its absence later means something.
    ASSERT_TRUE(item(37)->isVisible());

    item(33)->trigger();

    show(1);
    ASSERT_TRUE(rightClick());
    EXPECT_FALSE(item(36)->isVisible());
    EXPECT_FALSE(item(37)->isVisible());
}

TEST_F(RightClickMenu, ScreenshotWithTheMenuOpen)
{
    if (std::getenv("SCREENSHOT_DIR") == nullptr)
        GTEST_SKIP() << "SCREENSHOT_DIR is not set";
    m_window->show();
    show(101);
    QMenu* menu = m_window->rightClickMenu();
    m_window->Pic3DMouseDown(1, 2);
    menu->move(m_window->picture(1)->mapToGlobal(QPoint(40, 40)));
    // Grabbing the window does not include the menu, which is a window of its own. It is grabbed
    // separately and painted at its screen position translated into window coordinates.
    QPixmap shot = m_window->grab();
    {
        QPainter painter(&shot);
        painter.drawPixmap(m_window->mapFromGlobal(menu->pos()), menu->grab());
    }
    // saveScreenshot is given a widget, so the composed picture goes into a label resized to hold
    // all of it.
    QLabel label;
    label.setPixmap(shot);
    label.resize(shot.size());
    EXPECT_FALSE(platform::ui::saveScreenshot(label, "results-right-click-menu").empty());
}

} // namespace
