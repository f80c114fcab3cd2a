#pragma once
// What the results window's option boxes change, without the window: the wrap,
// content, layer, axle and container-content flags on the kernel objects the
// pictures show, the rows of the diagram table that go with them, and a case
// replaced by its open flaps and back. The window redraws what changed.

#include <cstdint>

#include <scenecore/gk.h>

namespace results {

// The option boxes of the view panel as picture n's object allows them and its
// row ticks them; a box that does not apply has its tick cleared in the row.
// rotation is the rotation panel's option (1-4) of the row's turn, 0 for none.
struct ContentOptionBoxes {
    bool layersEnabled = false, flapsEnabled = false, contentEnabled = false, wrapEnabled = false;
    bool layers = false, flaps = false, content = false, wrap = false;
    int rotation = 0;
};
ContentOptionBoxes ContentOptionsOf(int16_t n);

// Wraps the package of that diagram (a pallet load with or without its base)
// or unwraps it.
void SetPackageWrap(int32_t diagramId, bool wrapped);

// Shows or hides the contents of picture current's package, ticking its row
// and those of the pictures showing the same diagram.
void SetContentShown(int16_t current, bool shown);
// Whether a picture of the diagram draws contents (a box product or a container).
bool DrawsContents(int32_t diagramId);

// Shows the layers of picture n's pallet load in place of its block's faces
// (or the faces again). False when the picture shows no layered pallet load.
bool SetLayersShown(int16_t n, bool shown);
// Picture n's row ticks its layers as its pallet load's layer block shows them.
void ReadLayerBlockFlag(int16_t n);

// The container picture 2 shows; 0 when it shows something else.
GkHandle SecondPictureContainer();
void SetAxlesShown(GkHandle container, bool shown);
void SetContainerContentShown(GkHandle container, bool shown);

// Every box product with inners shows or hides its contents, and the current
// container its own.
void ShowAllBoxContents(bool on);
void ShowCurrentContainerContent(bool on);

// The label mode of the Label menu's item 1-3 (1 and 3 the two kinds of
// labels, 2 none).
int16_t LabelModeOfItem(int index);

// Picture n's case replaced in its row by its open-flap diagram (200 + n), the
// case kept as the diagram replaced; and the way back. The caller builds and
// deletes the diagram itself.
void ShowOpenFlapsInRow(int16_t n, int32_t caseDiagram);
void ShowCaseAgainInRow(int16_t n);

} // namespace results
