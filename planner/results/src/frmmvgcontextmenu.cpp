// The right-click menu of the results window's pictures: which of its 37 items
// show for the current picture's diagram, their check marks, and what each does.

#include "results/frmmvg.h"

#include "windowguards.h"

#include "results/picturebox.h"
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

constexpr int kCheckableItems[] = {4, 5, 9, 13, 35};

} // namespace

void frmMVG::wireContextMenu()
{
    for (int i = 1; i <= 4; ++i)
        connect(picture(i), &PictureBox::mouseDown, this,
                [this](int index, int button) { Pic3DMouseDown(index, button); });
    for (int item = 1; item <= kRightClickItems; ++item) {
        QAction* action = menuItem("mnuRCitem", item);
        if (action == nullptr || action->isSeparator() || action->menu() != nullptr)
            continue;
        wireAction(action, [this, item] { mnuRCitemClick(item); });
    }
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
            disconnect(forward, &QAction::triggered, this, nullptr);
            forward->setMenu(mail->menu());
        } else {
            wireAction(forward, [mail] { mail->trigger(); });
        }
    }
}

void frmMVG::Pic3DMouseDown(int index, int button)
{
    if (index < 1 || index > 4 || button != 2 || index != m_currentPicture)
        return;
    const DiagramTable& table = diagramTable();
    const int16_t n = m_currentPicture;
    const int32_t id = table.cell(n, DiagramTable::DiagramId);
    const RightClickViewType type = RightClickViewTypeOf(id, viewerState().DiagramType);
    if (type == kViewTypeNone)
        return;
    {
        Updating updating;
        ShowRotationChoice(static_cast<int16_t>(table.cell(n, DiagramTable::ViewOrientation)));
    }
    const GkHandle outer = FindDiagramOuter(id);
    for (int item = 1; item <= kRightClickItems; ++item) {
        QAction* action = menuItem("mnuRCitem", item);
        action->setVisible(RightClickItemShown(item, type, outer));
        action->setChecked(false);
    }
    const bool axles = common::cQueryObject(FindDiagramOuter).IsContainerByHnd(outer) && m_checks["chkAxle"]->isChecked();
    menuItem("mnuRCitem", 4)->setChecked(table.cell(n, DiagramTable::ContentShown) == 1);
    menuItem("mnuRCitem", 5)->setChecked(common::GetWordProp(outer, common::PropWrap) > 0);
    menuItem("mnuRCitem", 9)->setChecked(table.cell(n, DiagramTable::OpenFlapsShown) == 1);
    menuItem("mnuRCitem", 13)->setChecked(table.cell(n, DiagramTable::LayersShown) == 1);
    menuItem("mnuRCitem", 35)->setChecked(axles);
    rightClickMenu()->popup(QCursor::pos());
}

void frmMVG::mnuRCitemClick(int item)
{
    const int16_t n = m_currentPicture;
    // The option boxes change as if the user had clicked them, enabled or not.
    auto flip = [this](const char* name) {
        QCheckBox* box = m_checks[name];
        box->setChecked(!box->isChecked());
        emit box->clicked(box->isChecked());
    };
    auto trigger = [this](const char* menu, int index) {
        if (QAction* action = menuItem(menu, index))
            action->trigger();
    };
    switch (item) {
    case 1: SetViewAndDraw(1); break;
    case 2: SetViewAndDraw(9); break;
    case 3: SetViewAndDrawAll(14); break;
    case 4: flip("chk3sContent"); break;
    case 5: flip("chk3sw"); break;
    case 6: SetViewAndDrawAll(21); break;
    case 7: SetViewAndDraw(4); break;
    case 8: SetViewAndDraw(6); break;
    case 9: flip("chk3Oflaps"); break;
    case 11: SetViewAndDrawAll(20); break;
    case 12: SetViewAndDrawAll(19); break;
    case 13: flip("chk3SL"); return;
    case 14: trigger("mnuColour", 1); return;
    case 15: trigger("mnuImage", 2); return;
    case 17: trigger("mnuFile", 11); return;
    case 21: trigger("mnuExport", 1); return;
    case 27: {
        WaitCursor wait;
        reports::ShowSettingsCommand(this, 5);
        return;
    }
    case 33: trigger("mnuEdit", 4); return;
    case 35: flip("chkAxle"); break;
    case 37: trigger("mnuView", 16); return;
    default: return;
    }
    pictureClick(n);
}

} // namespace results
