/*
 * Readies the shared viewer state and tables before the results open, giving back nothing on
 * success or a message text when the start has to stop. The start mode is tested before the viewer
 * state is touched.
 */
#include "results/resultsstart.h"

#include "results/viewernames.h"
#include "results/viewerstate.h"
#include "results/viewertables.h"

#include "reports/printphrases.h"

#include "common/colours.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

namespace results {

namespace {

constexpr int kPhraseBadMode = 3842, kPhraseNoPrintPhrases = 1735;

} // namespace

std::optional<std::string> PrepareResultsStart()
{
    // The results colour their cases as secondary packs of the first kind.
    common::SecondaryPackKind() = 1;
    const int16_t mode = common::pathTable().StartMode;
    if (mode != 200 && mode != 201)
        return common::GetPhrase(kPhraseBadMode) + "\niProg=" + std::to_string(mode);
    ViewerState& state = viewerState();
    state.CurrentContainer = 1;
    state.ContainerCount = common::GetWordProp(common::FindOuterByKey("nqCargoVane1"), common::PropVehicleCount);
    state.DiagramIndexSize = kDiagramIndexSize;
    FillViewerNames();
    state.DiagramIndexWidth = kViewChoices;
    // The status is stored and not tested here, so a failure does not stop the start.
    common::LastKernelStatus() = IwSetDSHDir(common::pathTable().ImagesFolder.c_str());
    // Any answer but -1 ends the start, and the view type table is then left unfilled.
    if (reports::LoadPrintPhrases(0) != -1)
        return common::GetPhrase(kPhraseNoPrintPhrases);
    FillViewTypeTable();
    return std::nullopt;
}

} // namespace results
