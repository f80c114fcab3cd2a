// The right-click menu of the results window's pictures: which of its 37 items
// show for the current picture's diagram, their check marks, and what each does.

#include "results/frmmvg.h"

#include "windowguards.h"

#include "results/picturebox.h"
#include "results/picturecommands.h"
#include "results/rightclickmenu.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"
#include "results/viewsetup.h"

#include "reports/settingscommands.h"

#include "common/cqueryobject.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QMenu>

namespace results {

namespace {

// Opens a menu on the current picture and turns the chosen item into a command. On a right click
// the items are shown or hidden by the diagram's view type, and the ticks are set afresh from the
// diagram table, the kernel properties and the axle box. A chosen item is translated by
// RightClickCommand into a PictureCommand, whose kind decides whether it draws, starts the
// stepper, flips an option box, triggers another menu's item or opens settings. The ticks are
// therefore display only; the state lives elsewhere.
constexpr int kCheckableItems[] = {4, 5, 9, 13, 35};

} // namespace

void frmMVG::wireContextMenu()
{
    for (int i = 1; i <= 4; ++i)
        connect(picture(i), &PictureBox::mouseDown, this,
                [this](int index, int button) { Pic3DMouseDown(index, button); });
    // Separators and items with a submenu have no command of their own and are passed over, as are
    // numbers without an action.
    for (int item = 1; item <= kRightClickItems; ++item) {
        QAction* action = menuItem("mnuRCitem", item);
        if (action == nullptr || action->isSeparator() || action->menu() != nullptr)
            continue;
        wireAction(action, [this, item] { mnuRCitemClick(item); });
    }
    // Qt ignores setChecked on an action that is not checkable, so without this the ticks set in
    // Pic3DMouseDown would not appear.
    for (int item : kCheckableItems)
        menuItem("mnuRCitem", item)->setCheckable(true);
    // The e-mail items offer what the e-mail menu's item of the same index does:
    // its submenu, or its command.
    for (int16_t i = 1; i <= 2; ++i) {
        QAction* mail = menuItem("mnuemail", i);
        QAction* forward = menuItem("mnuRCemail", i);
        if (mail == nullptr || forward == nullptr)
            continue;
        if (mail->menu() != nullptr) {
            // Drops what this window had connected to the item before, so that it only opens the
            // submenu. Both items then share one menu object.
            disconnect(forward, &QAction::triggered, this, nullptr);
            forward->setMenu(mail->menu());
        } else {
            wireAction(forward, [mail] { mail->trigger(); });
        }
    }
}

void frmMVG::Pic3DMouseDown(int index, int button)
{
    // Button 2 is Qt's right button. A click on a picture that is not current is ignored, because
    // the menu's commands work on m_currentPicture.
    if (index < 1 || index > 4 || button != 2 || index != m_currentPicture)
        return;
    const DiagramTable& table = diagramTable();
    const int16_t n = m_currentPicture;
    const int32_t id = table.cell(n, DiagramTable::DiagramId);
    const RightClickViewType type = RightClickViewTypeOf(id, viewerState().DiagramType);
    if (type == kViewTypeNone)
        return;
    {
        // The guard covers the rotation choice alone and ends before the menu is built.
        Updating updating;
        ShowRotationChoice(static_cast<int16_t>(table.cell(n, DiagramTable::ViewOrientation)));
    }
    const GkHandle outer = FindDiagramOuter(id);
    for (int item = 1; item <= kRightClickItems; ++item) {
        QAction* action = menuItem("mnuRCitem", item);
        action->setVisible(RightClickItemShown(item, type, outer));
        // Clears ticks left from the last time; the five checkable items are set again below.
        action->setChecked(false);
    }
    // The axle item is ticked only for a container, even if the axle box is on for something else.
    const bool axles = common::cQueryObject(FindDiagramOuter).IsContainerByHnd(outer) && m_checks["chkAxle"]->isChecked();
    menuItem("mnuRCitem", 4)->setChecked(table.cell(n, DiagramTable::ContentShown) == 1);
    menuItem("mnuRCitem", 5)->setChecked(common::GetWordProp(outer, common::PropWrap) > 0);
    menuItem("mnuRCitem", 9)->setChecked(table.cell(n, DiagramTable::OpenFlapsShown) == 1);
    menuItem("mnuRCitem", 13)->setChecked(table.cell(n, DiagramTable::LayersShown) == 1);
    menuItem("mnuRCitem", 35)->setChecked(axles);
    // popup returns at once, unlike exec, so the chosen item arrives later through mnuRCitemClick.
    rightClickMenu()->popup(QCursor::pos());
}

void frmMVG::mnuRCitemClick(int item)
{
    // Kept from before the command runs, so that chooseAgain clicks the picture the menu was
    // opened for.
    const int16_t n = m_currentPicture;
    const PictureCommand command = RightClickCommand(item);
    runPictureCommand(command);
    if (command.chooseAgain)
        pictureClick(n);
}

// Draw changes the current picture and DrawAll goes to all of them with the same view mode.
// Trigger quietly does nothing when the menu has no such item.
void frmMVG::runPictureCommand(const PictureCommand& command)
{
    using Kind = PictureCommand::Kind;
    switch (command.kind) {
    case Kind::Draw: SetViewAndDraw(command.viewMode); break;
    case Kind::DrawAll: SetViewAndDrawAll(command.viewMode); break;
    case Kind::BuildUp: StartBuildUpStepper(command.viewMode); break;
    case Kind::Flip: {
        // The option boxes change as if the user had clicked them, enabled or not.
        QCheckBox* box = m_checks[command.box];
        box->setChecked(!box->isChecked());
        // setChecked sends toggled but not clicked, so clicked is sent by hand. It comes after the
        // change and carries the new state, as with a real click.
        emit box->clicked(box->isChecked());
        break;
    }
    case Kind::Trigger:
        if (QAction* action = menuItem(command.menu, command.index))
            action->trigger();
        break;
    case Kind::Settings: {
        WaitCursor wait;
        reports::ShowSettingsCommand(this, static_cast<int16_t>(command.index));
        break;
    }
    case Kind::None: break;
    }
}

} // namespace results
