#include "webpub/publishermain.h"

#include "webpub/batchrequest.h"
#include "webpub/frmwebpub.h"
#include "webpub/records.h"

#include "reports/resultsservices.h"
#include "results/storedsolution.h"

#include "common/commandline.h"
#include "common/pathtable.h"
#include "common/qttext.h"
#include "common/registryaccess.h"
#include "common/screenmode.h"
#include "common/singleinstance.h"
#include "common/startup.h"

#include <platform/ini.h>

#include <scenecore/gk.h>


namespace webpub {

namespace {

constexpr int16_t kBatchMode = 204;
constexpr int kHelpTopicPublisher = 8;

// The results window of a program that shows none: the report code's calls
// into it change nothing.
class PublisherResultsStub : public reports::ResultsServices {
public:
    void PrepareContainerContext(int16_t, int16_t) override {}
    void SetViewerWindowsHidden(int16_t) override {}
    void switchNewDiagram(int16_t) override {}
    void mvUpdateNLF() override {}
    bool AskMissingNameOrCode(int16_t, std::string&) override { return false; }
    bool EditTemplateProperties(reports::TemplateRecord&) override { return false; }
    void ShowSecondaryAction(const std::string&, const std::string&) override {}
    void HideSecondaryAction() override {}
};

PublisherResultsStub& stub()
{
    static PublisherResultsStub services;
    return services;
}

} // namespace

int16_t GraphicsExport(int16_t)
{
    return 0;
}

int16_t ReadPublisherSolutionDialogMode()
{
    // A missing entry reads as 2, and a stored value other than 1 also becomes 2, so 0 or 7 gives
    // 2.
    const long mode = platform::ini::getInt(common::pathTable().UserSettingsPath, "Main-Viewer", "SolDialog", 2);
    return mode == 1 ? 1 : 2;
}

void InstallPublisherStubs()
{
    // The stub is a function-local static, so this pointer stays valid after the function returns.
    reports::setResultsServices(&stub());
    results::ViewerHostHooks& hooks = results::viewerHostHooks();
    hooks.solutionDialogMode = ReadPublisherSolutionDialogMode;
    // Both dialog hooks answer with an empty string at once, without opening a window.
    hooks.solutionFileDialog = [] { return std::string(); };
    hooks.solutionListDialog = [] { return std::string(); };
    hooks.afterResultsClosed = nullptr;
}

PublisherStart Main(const std::vector<std::string>& args)
{
    common::RunProgramSetup(args);
    common::PathTable& paths = common::pathTable();
    common::programTitle() = kPublisherTitle;
    const bool batch = paths.StartMode == kBatchMode;
    if (!batch)
        common::ActivatePrevInstance("webpublisher", common::GetProgramFolder());
    common::programHelpFile() = paths.HelpFolder + common::helpTopicTable()[kHelpTopicPublisher].file;
    InstallPublisherStubs();
    PublisherStart start;
    if (batch) {
        start.exitCode = RunBatchRequest();
        // The batch path withdraws the services before returning; the window path leaves them set
        // because its window outlives this function.
        reports::setResultsServices(nullptr);
        return start;
    }
    ResetCurrentCatalogue();
    auto window = std::make_unique<FrmWebPub>();
    window->show();
    start.window = std::move(window);
    start.exitCode = -1;
    return start;
}

} // namespace webpub
