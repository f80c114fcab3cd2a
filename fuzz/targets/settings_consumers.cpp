// The user's settings file as its readers take it, from any bytes: the colour
// schemes and a shape file's section colours paint a model without a fault,
// the calipers and pack names are at most 200 entries of their widths, the
// recent files are four slots, and the viewer's labels have a load/product
// choice of 0, 1 or 2, a description column of 1 or 2, and a number pattern
// of one "0" a decimal place.

#include "fuzzinput.h"
#include "scratch.h"

#include "planner/recentfiles.h"

#include "calc/calipers.h"

#include "common/colours.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "common/viewersettings.h"

#include <scenecore/gk.h>

#include <memory>
#include <string>

namespace {

// A box holding one item, described by the shape file "shape.nsf"; made for
// each input and deleted with its kernel file.
struct Model {
    GkHandle file = GkNewFile();
    GkHandle load = GkFileNewLoad(file);
    GkHandle box = GkLoadNewBoxOuter(load);
    GkHandle inner = GkLoadNewBoxOuter(load);
    Model()
    {
        GkOuterNewInner(box, 0, 0, 0, 0, inner);
        GkSetString(box, common::PropDescription, "shape.nsf");
    }
    ~Model() { GkDeleteFile(file); }
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;
};

void startOnce()
{
    static const bool started = [] {
        common::setMessageBoxBackend(std::make_shared<common::ScriptedMessageBox>());
        common::pathTable().UserSettingsPath = fuzz::scratchFolder() + "nzqfz.ini";
        return true;
    }();
    (void)started;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    startOnce();
    const Model model;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::writeScratchFile("nzqfz.ini", text);
    fuzz::writeScratchFile("shape.nsf", text);

    common::ApplySPColours(model.box);
    common::ApplyPPColours(model.box);
    common::ApplyBDColours(model.box);
    common::LoadSectionColours(model.box, fuzz::scratchFolder());
    calc::ReadCalipersAndPackNames();
    planner::LoadRecentFiles();
    common::ReadViewerLabelSettings();
    const int16_t descColumn = common::ReadDescColumn();

    const common::ViewerSettings& labels = common::viewerSettings();
    FUZZ_CHECK(labels.LoadProductChoice >= 0 && labels.LoadProductChoice <= 2);
    FUZZ_CHECK(descColumn == 1 || descColumn == 2);
    FUZZ_CHECK(labels.LabelDecimals > 0
                   ? labels.LabelFormat == "0." + std::string(static_cast<std::size_t>(labels.LabelDecimals), '0')
                   : labels.LabelFormat == "0");

    const auto& tables = calc::Calipers();
    FUZZ_CHECK(tables.calipers.size() <= calc::kMaxListEntries && tables.packNames.size() <= calc::kMaxListEntries);
    for (const auto& c : tables.calipers)
        FUZZ_CHECK(c.name.size() <= 20);
    for (const auto& p : tables.packNames)
        FUZZ_CHECK(p.name.size() <= 15);
    return 0;
}
