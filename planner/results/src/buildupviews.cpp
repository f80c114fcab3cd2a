/*
 * Writes the build-up cells of a picture's row in the diagram table, steps the stop when a button
 * is pressed, and words the resulting position as a caption. It also carries the diagram and view
 * of pictures 1 and 2 across a change: they are saved from the table first and written back a row
 * at a time.
 */
#include "results/buildupviews.h"

#include "results/buildupsteps.h"
#include "results/loadcounts.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"
#include "results/viewertables.h"

#include "common/diagrams.h"
#include "common/phrases.h"

#include <cmath>

namespace results {

namespace {

constexpr int kPhraseSteps = 3863, kPhraseOf = 1024;
constexpr int16_t kStandardLayout = 4;

int32_t cell(int16_t picture, int c)
{
    return diagramTable().cell(picture, c);
}

void setCell(int16_t picture, int c, int32_t value)
{
    diagramTable().setCell(picture, c, value);
}

} // namespace

// With no items the row shows 0, whatever stop was worked out. Percent is rounded to the nearest
// whole number: a fraction of 0.375 is stored as 38.
void SetBuildUpViewRow(int16_t n, int32_t total, double fraction)
{
    const int32_t stop = BuildUpStop(total, fraction);
    setCell(n, DiagramTable::ViewMode, 3);
    setCell(n, DiagramTable::SequenceStop, stop);
    setCell(n, DiagramTable::ItemsShown, total > 0 ? stop : 0);
    setCell(n, DiagramTable::Percent, static_cast<int32_t>(std::lround(fraction * 100)));
    setCell(n, DiagramTable::BuildupTotal, total);
    setCell(n, DiagramTable::BuildupCaption, 1);
}

BuildUpStep StepPictureBuildUp(int16_t n, int16_t button)
{
    const GkHandle outer = FindDiagramOuter(cell(n, DiagramTable::DiagramId));
    BuildUpStep step;
    step.total = GetNumInnersIfContainer(outer);
    step.stop = StepBuildUpStop(outer, step.total, cell(n, DiagramTable::SequenceStop), button);
    // Only the stop is written back; ItemsShown and Percent keep their earlier values.
    setCell(n, DiagramTable::SequenceStop, step.stop);
    return step;
}

std::string BuildUpStepCaption(const BuildUpStep& step)
{
    return common::GetPhrase(kPhraseSteps) + "     (" + std::to_string(step.stop) + " " + common::GetPhrase(kPhraseOf) +
        " " + std::to_string(step.total) + ")";
}

StandardPictureChoices SaveStandardPictureChoices()
{
    // All zeros unless the standard layout is up. Picture 1 uses elements 1 and 2, picture 2
    // elements 3 and 4, each as diagram, then view.
    StandardPictureChoices saved{};
    if (viewerState().DiagramType != kStandardLayout)
        return saved;
    for (int16_t n = 1; n <= 2; ++n) {
        saved[static_cast<std::size_t>(2 * n - 1)] = static_cast<int16_t>(cell(n, DiagramTable::DiagramId));
        saved[static_cast<std::size_t>(2 * n)] = static_cast<int16_t>(cell(n, DiagramTable::ViewMode));
    }
    return saved;
}

void RestoreStandardPictureRow(int16_t n, const StandardPictureChoices& saved)
{
    const ViewerState& state = viewerState();
    const int16_t diagram = saved[static_cast<std::size_t>(2 * n - 1)];
    // A saved diagram of 0 means none was kept: picture 1 then takes the current product, the
    // other the current container.
    const int32_t fallback = n == 1 ? common::ProductDiagramId(state.CurrentProduct)
                                    : common::ContainerDiagramId(state.CurrentContainer);
    setCell(n, DiagramTable::DiagramId, diagram != 0 ? diagram : fallback);
    setCell(n, DiagramTable::ViewMode, saved[static_cast<std::size_t>(2 * n)]);
}

} // namespace results
