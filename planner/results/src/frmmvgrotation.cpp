// Quarter turns of the current picture's corner view about the vertical axis.

#include "results/frmmvg.h"

#include "windowguards.h"

#include "results/picturedrawing.h"
#include "results/viewerstate.h"
#include "results/viewertables.h"

#include "common/messagebox.h"
#include "common/phrases.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>

namespace results {

// Turns the current picture's corner view in quarter steps, chosen by four option buttons or the
// matching menu items. Both routes end in Opt3RotClick, which writes the orientation into the
// picture's row and then redraws. A picture in view mode 3 keeps that mode and goes to
// RotateBuildUpDiagram; others are set to mode 1 and go through rotatePicture.
void frmMVG::wireRotation()
{
    for (int i = 1; i <= 4; ++i) {
        // A change of option emits toggled twice, off for the old button and on for the new; only
        // the second may turn the picture.
        connect(m_opt3Rot[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Opt3RotClick(static_cast<int16_t>(i));
        });
        wireAction(menuItem("mnuRotate", i), [this, i] {
            QRadioButton* option = m_opt3Rot[static_cast<std::size_t>(i)];
            // Setting a button that is already checked emits no signal, so the handler is called
            // directly; otherwise setChecked reaches it through toggled. Either way it runs once.
            if (option->isChecked())
                Opt3RotClick(static_cast<int16_t>(i));
            else
                option->setChecked(true);
        });
    }
}

void frmMVG::Opt3RotClick(int16_t index)
{
    if (ControlsUpdating() || !m_opt3Rot[static_cast<std::size_t>(index)]->isChecked())
        return;
    WaitCursor wait;
    DiagramTable& table = diagramTable();
    const int16_t n = m_currentPicture;
    const bool buildUp = table.cell(n, DiagramTable::ViewMode) == 3;
    if (!buildUp)
        table.setCell(n, DiagramTable::ViewMode, 1);
    // Options 1 to 4 stand for 0 to 3 quarter turns, so option 3 passes 2.
    table.setCell(n, DiagramTable::ViewOrientation, QuarterTurnOrientation(0, static_cast<int16_t>(index - 1)));
    m_viewChanged = true;
    if (!buildUp) {
        rotatePicture(n);
        return;
    }
    if (!RotateBuildUpDiagram(n, *picture(n))) {
        // The wait cursor is lifted while the message is open and set again after it, so that the
        // cursor stack is as the WaitCursor object left it.
        QApplication::restoreOverrideCursor();
        common::BeepMsgBox("No Picture holder foundl! Will skip rotationg", common::MB_OK, common::MB_ICONINFORMATION,
                           common::GetPhrase(3845));
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

void frmMVG::rotatePicture(int16_t n)
{
    const PictureDrawn drawn = RotateDiagramPicture(n, *picture(n));
    if (drawn.result == PictureDrawn::Result::Missing) {
        missingObject(drawn.diagramId);
        return;
    }
    // The drawing may have cleared the wrap, so the box is unticked to match.
    if (drawn.wrapCleared) {
        Updating updating;
        m_checks["chk3sw"]->setChecked(false);
    }
}

} // namespace results
