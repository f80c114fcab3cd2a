#pragma once
// The base of every report test: a fresh installation in its own folder (the
// program folder a copy of the example site, a system folder, a user settings
// file), every global record reset, the dictionary answering "P<n>" for phrase n,
// the print phrases answering their own key ("text20-5"), today fixed at
// 14 March 2026, the regional signs of a dot locale (a comma locale on request),
// and scripted message boxes and file dialogs.

#include "reports_testkit/fakeresults.h"
#include "reports_testkit/fixtureload.h"

#include "common/filedialog.h"
#include "common/messagebox.h"

#include <testsupport/scratchfolder.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace reports_testkit {

class ReportsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string programFolder() const { return m_root.string() + "/site/"; }
    std::string systemFolder() const { return m_root.string() + "/system/"; }
    std::string settingsFile() const { return m_root.string() + "/user/settings.ini"; }
    std::filesystem::path root() const { return m_root; }

    // The dictionary with these phrases (Windows-1252 bytes) in place of "P<n>".
    void usePhrases(const std::map<int, std::string>& phrases);
    // Units and report style of the run; both change which keys are read.
    void useInch(bool inch);
    void useNewStyle(bool newStyle);
    // Decimal sign ",", thousands sign ".".
    void useCommaLocale();
    // Lines joined with CRLF.
    void writeSettings(const std::string& lines);
    void writeFile(const std::string& path, const std::string& bytes) const;
    std::string readFile(const std::string& path) const;
    // The settings file equals the golden file of that name byte for byte; with
    // CV_UPDATE_GOLDEN set the golden file is written from it first.
    void expectSettingsGolden(const std::string& name) const;
    // The same for any file the test wrote.
    void expectFileGolden(const std::string& file, const std::string& name) const;

    // Builds the fixture load in the current units.
    void buildFixture();
    const FixtureLoad& fixture() const { return m_fixture; }

    // Every print phrase of every slot is its own key.
    static void stubPrintPhrases();

    FakeResults m_results;
    std::shared_ptr<common::ScriptedMessageBox> m_box;
    std::shared_ptr<common::ScriptedFileDialog> m_fileDialog;

private:
    std::unique_ptr<testsupport::ScratchFolder> m_scratch;
    std::filesystem::path m_root;
    std::filesystem::path m_workingFolder;
    FixtureLoad m_fixture;
    bool m_inch = false;
};

// The source tree, for shipped data and golden files.
std::filesystem::path sourceDir();

} // namespace reports_testkit
