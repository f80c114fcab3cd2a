// Package colours of the results window: the current picture's package painted in
// a chosen colour or given its product colour back, and the colour, control-face
// and label options of the whole solution kept on container 1's outer.

#include "results/frmmvg.h"

#include "windowguards.h"

#include "results/facestyles.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"

#include "common/colours.h"
#include "common/kernelaccess.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>

namespace results {

// Connects the colour menu, tool button 6 and the option controls to handlers that change colours
// or properties and then redraw the pictures. The menu commands act on the outer of the current
// picture, while the options are written as word properties on the outer of diagram 1 and turned
// into styles by ApplyColourOptions. Redraws are skipped when nothing was found or changed. Option
// changes made while ControlsUpdating is true are ignored, so filling the controls from code
// writes nothing back.
void frmMVG::wireColours()
{
    for (int16_t i = 1; i <= 2; ++i)
        wireAction(menuItem("mnuColour", i), [this, i] { mnuColourClick(i); });
    wireAction(toolButton(6), [this] { mnuColourClick(1); });
    const std::pair<const char*, uint16_t> options[] = {{"chkCF", PropShowControlFace}, {"chklabel", PropShowLabels}};
    // The id is copied into a capture of its own, since the handler outlives this array and a
    // structured binding cannot be captured plainly in C++17.
    for (const auto& [name, id] : options)
        connect(m_checks[name], &QCheckBox::toggled, this, [this, id = id](bool on) {
            if (ControlsUpdating())
                return;
            common::SetWordProp(FindDiagramOuter(1), id, on ? 1 : 0);
            ApplyColourOptions();
        });
    for (int i = 1; i <= 2; ++i)
        connect(m_optColour[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            // Switching radio buttons sends toggled twice, once for the button going off and once
            // for the one going on; only the latter is acted on. Without a first outer there is
            // nowhere to store the choice.
            const GkHandle first = FindDiagramOuter(1);
            if (!on || ControlsUpdating() || first == 0)
                return;
            // Option 1 stores 0 and option 2 stores 1.
            common::SetWordProp(first, PropColorMode, i == 2 ? 1 : 0);
            ApplyColourOptions();
        });
}

void frmMVG::mnuColourClick(int16_t index)
{
    if (index != 1 && index != 2)
        return;
    {
        WaitCursor wait;
        if (index == 1)
            ChangePackageColour();
        else
            RestoreOriginalColours();
    }
    // Form_Unload asks about saving while this is set.
    m_viewChanged = true;
}

void frmMVG::ChangePackageColour()
{
    const uint32_t colour = common::ChooseColour(this);
    // The cancel flag is shared and stays set until someone clears it, so it is reset here before
    // the next use of the dialog.
    if (common::ColourDialogCancelled()) {
        common::ColourDialogCancelled() = false;
        return;
    }
    const GkHandle outer = FindDiagramOuter(diagramTable().cell(m_currentPicture, DiagramTable::DiagramId));
    if (outer == 0)
        return;
    PaintPackage(outer, colour);
    redrawAllPictures();
}

void frmMVG::RestoreOriginalColours()
{
    const GkHandle outer = FindDiagramOuter(diagramTable().cell(m_currentPicture, DiagramTable::DiagramId));
    // A false result from RestoreProductColour means no redraw.
    if (outer == 0 || !RestoreProductColour(outer))
        return;
    redrawAllPictures();
}

void frmMVG::ApplyColourOptions()
{
    if (!ApplyColourOptionStyles())
        return;
    redrawAllPictures();
}

void frmMVG::redrawAllPictures()
{
    WaitCursor wait;
    for (int16_t n = 1; n <= viewerState().PictureCount; ++n) {
        DrawPicture(n);
        // Lets each finished picture appear before the next is drawn. Other events can run here
        // too, which is why PictureCount is read again on each pass.
        QCoreApplication::processEvents();
    }
}

} // namespace results
