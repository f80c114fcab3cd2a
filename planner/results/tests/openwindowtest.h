#pragma once
// The fixture load of the report tests with the results window opened on it as a
// stored solution would open it: close and save alerts answered by the settings,
// no host hooks, the placeholders of the start forgotten.

#include "results/frmmvg.h"
#include "results/outertree.h"
#include "results/storedsolution.h"
#include "results/viewsetup.h"

#include "reports_testkit/reportstest.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include <testsupport/scopedenvironment.h>

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

namespace viewertest {

class OpenWindowTest : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        registry =
            std::make_unique<testsupport::ScopedEnvironment>("CARGOVANE_REGISTRY", (root() / "registry.ini").c_str());
        buildFixture();
        common::pathTable().StartMode = 200;
        common::pathTable().TempFolder = root().string() + "/";
        common::pathTable().ExeFolder = root().string() + "/bin/";
        results::viewerHostHooks() = {};
        writeSettings("[Main-Viewer]\nCloseAlert=-1\nSaveAlert=-1\n");
        beforeOpen();
        m_window = results::OpenResultsWindow();
        ASSERT_NE(m_window, nullptr);
        results::pendingCommands().clear();
    }
    void TearDown() override
    {
        if (m_window)
            m_window->close();
        delete m_window.data();
        QApplication::processEvents();
        results::viewerHostHooks() = {};
        ReportsTest::TearDown();
    }
    // Runs just before the window opens, so that what it reads at its start can be set.
    virtual void beforeOpen() {}
    // Container 1 holding count cartons of product 1 in rows of five, layer by
    // layer, everything with its drawn sizes, so the pictures show real boxes.
    static void loadFirstContainerInRows(int count)
    {
        const GkHandle truck = common::FindOuterByKey("nqCargoVane1");
        const GkHandle carton = common::FindOuterByKey("nqProduct1");
        const std::pair<GkHandle, std::array<double, 3>> sizes[] = {{truck, {5900, 2350, 2390}},
                                                                    {carton, {600, 400, 300}}};
        for (const auto& [outer, size] : sizes)
            for (uint16_t k = 0; k < 3; ++k)
                common::SetDoubleProp(outer, static_cast<uint16_t>(common::PropLength + k), size[k]);
        results::DeleteAllInners(truck);
        common::RemoveProp(truck, common::PropSequenceStop); // the fixture's stop 0 would hide every placement
        for (int k = 0; k < count; ++k)
            GkOuterNewInner(truck, (k % 5) * 600, (k / 5 % 4) * 400, k / 20 * 300, 0, carton);
    }
    bool pending(const std::string& name) const
    {
        const auto& names = results::pendingCommands();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    std::unique_ptr<testsupport::ScopedEnvironment> registry;
    QPointer<results::frmMVG> m_window;
};

} // namespace viewertest
