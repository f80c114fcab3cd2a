#pragma once
// The kernel's drawings of the results window's pictures: a picture's object in
// its view as its row of the diagram table says, drawn again at a new size or
// turned, the report containers prepared off screen and the quick-info lines.
// Each works on the table, the current load and the picture boxes it is given;
// what the window's controls should show after it is handed back.

#include <cstdint>

namespace results {

class PictureBox;

// What became of a drawing, for the window's controls.
struct PictureDrawn {
    enum class Result {
        Skipped, // nothing to draw in this view
        Missing, // the picture's object is not in the load
        FourSides, // the four side views, drawn without a turn of their own
        Drawn,
    };
    Result result = Result::Skipped;
    int32_t diagramId = 0;
    int16_t viewMode = 0;
    int16_t angle = 0; // the orientation drawn (Drawn only)
    bool rotationReset = false; // the picture's turn went back to none
    bool wrapCleared = false; // the view shows its object unwrapped
};

// Draws picture n from its row of the diagram table into box, with a fresh
// context "nqContextP<n>" (the inverted content takes scratch as its work area).
PictureDrawn DrawDiagramPicture(int16_t n, PictureBox& box, PictureBox& scratch);

// Picture n drawn again at box's new size through the context it has, keeping
// its view, turn and labels. Afresh: the view builds its picture anew (or has
// no context yet), so it must be drawn whole.
enum class SizeRedraw { Done, Afresh, Nothing };
SizeRedraw RedrawAtBoxSize(int16_t n, PictureBox& box);

// Picture n's corner view rebuilt with the turn its row holds. Skipped for the
// views that have no turn (4-9).
PictureDrawn RotateDiagramPicture(int16_t n, PictureBox& box);
// Picture n's build-up context given the turn its row holds and drawn again;
// false when the picture has no context.
bool RotateBuildUpDiagram(int16_t n, PictureBox& box);

// The context the reports draw container n from ("nqContextExportWPP" for
// purpose 1, else "nqContextOrder<n>"), prepared by drawing it once into the
// hidden scratch picture.
void PrepareReportContainerContext(int16_t container, int16_t purpose, PictureBox& scratch);

// The quick-info lines of the current container drawn into box as a one-page
// report in a fixed-pitch font.
void DrawQuickInfoPicture(PictureBox& box);

} // namespace results
