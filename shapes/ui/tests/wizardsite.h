#pragma once
// A fresh copy of the example installation for each test of the wizard's windows:
// its own registry store, data and Windows folders, the built dictionary, scripted
// message boxes and file dialogs, and the libraries' records reset.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/filedialog.h"
#include "common/messagebox.h"
#include "testsupport/scopedenvironment.h"
#include "testsupport/scratchfolder.h"

class WizardSite : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path site() const { return m_site; }
    std::filesystem::path root() const { return m_scratch->path(); }
    void answerBoxesWith(std::vector<int> answers);
    const std::vector<common::MessageRequest>& messages() const { return m_box->shown(); }
    common::ScriptedFileDialog& files() { return *m_files; }
    // The start-up chain before the command line, as StartShapes runs it.
    void loadSite();

private:
    std::unique_ptr<testsupport::ScratchFolder> m_scratch;
    std::vector<std::unique_ptr<testsupport::ScopedEnvironment>> m_environment;
    std::filesystem::path m_site;
    std::shared_ptr<common::ScriptedMessageBox> m_box;
    std::shared_ptr<common::ScriptedFileDialog> m_files;
};
