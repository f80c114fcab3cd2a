#pragma once
// The fixture load of the report tests with the results window opened on it as a
// stored solution would open it: close and save alerts answered by the settings,
// no host hooks, the placeholders of the start forgotten.

#include "results/frmmvg.h"
#include "results/storedsolution.h"

#include "reports_testkit/reportstest.h"

#include "common/pathtable.h"

#include <testsupport/scopedenvironment.h>

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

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
    bool pending(const std::string& name) const
    {
        const auto& names = results::pendingCommands();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    std::unique_ptr<testsupport::ScopedEnvironment> registry;
    QPointer<results::frmMVG> m_window;
};

} // namespace viewertest
