// Open flaps of the results window: the current picture's case replaced by its
// open-flap diagram and back, and the rotation panel's button.

#include "results/frmmvg.h"

#include "windowguards.h"

#include "results/openflaps.h"
#include "results/pictureoptions.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"

#include "common/cqueryobject.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>

namespace results {

// Swaps the current picture's case for its open-flap diagram and back from one check box, and lets
// the rotation button switch the view panels. Qt emits toggled for ticks set by code as well, so
// the handler leaves at once while ControlsUpdating is set. Both directions rebuild the diagram
// list before the picture is drawn, and mvCurrentObjectEnv comes last.
void frmMVG::wireFlaps()
{
    connect(m_checks["chk3Oflaps"], &QCheckBox::toggled, this,
            [this](bool on) { chk3OflapsClick(static_cast<int16_t>(on ? -1 : 0)); });
    connect(m_commands["cmdRot"], &QPushButton::clicked, this, [this] { cmdRotClick(); });
}

QCheckBox* frmMVG::checkBox(const std::string& name) const
{
    auto found = m_checks.find(name);
    return found == m_checks.end() ? nullptr : found->second;
}

void frmMVG::cmdRotClick()
{
    // Of view panels 1 to 5 only the third stays visible.
    for (int i = 1; i <= 5; ++i)
        m_panView[static_cast<std::size_t>(i)]->setVisible(i == 3);
    m_viewChanged = true;
}

void frmMVG::chk3OflapsClick(int16_t value)
{
    if (ControlsUpdating())
        return;
    WaitCursor wait;
    m_viewChanged = true;
    DiagramTable& table = diagramTable();
    const int16_t n = m_currentPicture;
    const int32_t shown = table.cell(n, DiagramTable::DiagramId);
    const bool open = common::cQueryObject::IsOpenFlap(shown);
    if (value != 0) {
        if (open)
            return;
        // The case is looked up before the row is touched, so a missing one is reported with the
        // box unticked and no flap diagram created.
        const GkHandle caseOuter = FindDiagramOuter(shown);
        if (caseOuter == 0) {
            Updating updating;
            m_checks["chk3Oflaps"]->setChecked(false);
            missingObject(shown);
            return;
        }
        // Turns the contents off for the current picture, with its own redraw, before the flap
        // diagram is made.
        chk3sContentClick(false);
        CreateOpenFlapDiagram(caseOuter, n);
        ShowOpenFlapsInRow(n, shown);
    } else {
        // Without open flaps there is no former diagram to go back to.
        if (!open)
            return;
        DeleteOpenFlapDiagram(n);
        ShowCaseAgainInRow(n);
    }
    {
        Updating updating;
        buildListByDiagram();
    }
    DrawPicture(n);
    if (value == 0)
        table.setCell(n, DiagramTable::ReplacedDiagram, 0);
    mvCurrentObjectEnv(n);
}

} // namespace results
