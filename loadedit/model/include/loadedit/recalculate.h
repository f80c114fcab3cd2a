#pragma once
// Switching a load between its two view modes: 0 the scene picture (the chosen
// side and projection), 1 the editing view (the plan of side 1, also used for
// saving), and bringing what derives from the layers up to date.

namespace loadedit {

class CLoadModel;

// Nothing when force is 0 and the mode is the current one. Otherwise the side,
// projection and rectangle of the mode, the projected axes and drawing size, and
// every block's extent, every layer's extent and z base.
void Recalculate(CLoadModel& load, int viewMode, int force);
// The view lengths, the projected axes and the drawing size for the current side
// and projection, with the current rectangle's size.
void SetProjection(CLoadModel& load);

} // namespace loadedit
