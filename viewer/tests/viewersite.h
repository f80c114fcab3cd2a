#pragma once
// What the viewer's tests stand on: the example installation in a scratch folder
// with its dictionary, a registry store naming it, user U01 (private folder
// "private/u01"), a temporary folder of the test's own, scripted messages, file
// and folder dialogs and modal windows; and stored solutions saved through the
// kernel from the report tests' fixture load (two containers, "nqViewerZQ").

#include "common/filedialog.h"
#include "common/messagebox.h"

#include "testsupport/examplesite.h"
#include "testsupport/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QDialog;

namespace viewertest {

enum class Stored { Metric, Inch, NotViewable };

// Saves the fixture load as path: a viewable solution in metric or inch units,
// or a kernel file without the viewer settings outer. Nothing stays loaded.
void saveSolution(const std::string& path, Stored kind = Stored::Metric);

// The folder of the list tests: two viewable solutions (one metric with a long
// name "metric-order.nlf", one in inches "inch.nlf"), one named in capitals
// "UPPER.NLF", a kernel file without the viewer outer "plain.nlf" and a text
// file "text.nlf".
void fillMixedFolder(const std::string& folder);

class ViewerSite : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string site() const { return m_site.string() + "/"; }
    std::string privateFolder() const { return site() + "private/u01/"; }
    std::string tempFolder() const { return m_temp; }
    std::filesystem::path root() const { return m_scratch.path(); }
    std::string settingsFile() const { return site() + "system/nzqu01.ini"; }
    std::string setting(const char* section, const char* key) const;
    std::string cacheFile() const { return m_temp + "u01solnListZQ.txt"; }

    // Sets the path table as the start-up would for user U01, without a window.
    void useSiteWithoutStart();
    void answerWith(std::vector<int> answers);
    const std::vector<common::MessageRequest>& messages() const { return m_box->shown(); }
    // Closes the open results window and lets what its close starts run.
    void closeResultsWindow();

    std::function<void(QDialog&)> m_dialog; // what the user does in a modal window
    int m_dialogs = 0;
    std::shared_ptr<common::ScriptedFileDialog> m_files;

private:
    testsupport::ScratchFolder m_scratch{"cv-viewer"};
    std::filesystem::path m_site;
    std::string m_temp;
    std::filesystem::path m_workingFolder;
    std::unique_ptr<testsupport::ExampleSite> m_example;
    std::shared_ptr<common::ScriptedMessageBox> m_box;
};

} // namespace viewertest
