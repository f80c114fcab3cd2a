#pragma once
// The rows of the diagram table behind the results window's build-up views and
// its step panel: the current container built up to a quarter, half, three
// quarters and all of its placements, a picture stepped through its build-up,
// and the choices of pictures 1 and 2 that the standard layout gets back.

#include <array>
#include <cstdint>
#include <string>

namespace results {

// Picture n shows the current container's build-up to fraction of its total
// placements, with the caption of its progress.
void SetBuildUpViewRow(int16_t n, int32_t total, double fraction);

// The stop of picture n after step button 1-8, written into its row, over the
// total placements of the picture's container.
struct BuildUpStep {
    int32_t stop = 0;
    int32_t total = 0;
};
BuildUpStep StepPictureBuildUp(int16_t n, int16_t button);
// The step panel's caption: the steps and where the stop stands of the total.
std::string BuildUpStepCaption(const BuildUpStep& step);

// Diagram id and view mode of pictures 1 and 2 (entries 1-4) while the window
// shows its standard layout; all 0 in any other layout.
using StandardPictureChoices = std::array<int16_t, 5>;
StandardPictureChoices SaveStandardPictureChoices();
// Picture n (1 or 2) back to its saved choice; without one, picture 1 shows the
// current product and picture 2 the current container.
void RestoreStandardPictureRow(int16_t n, const StandardPictureChoices& saved);

} // namespace results
