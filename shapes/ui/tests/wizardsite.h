#pragma once
// A fresh copy of the example installation for each test of the wizard's windows:
// its own registry store, data and Windows folders, the built dictionary, scripted
// message boxes and file dialogs, and the libraries' records reset.

#include <gtest/gtest.h>

#include <filesystem>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/colours.h"
#include "common/filedialog.h"
#include "common/messagebox.h"
#include "testsupport/examplesite.h"
#include "testsupport/scratchfolder.h"

// Answers the colour dialog from a list; with none left it cancels.
class ScriptedColours : public common::ColourDialogBackend {
public:
    std::deque<std::optional<uint32_t>> answers;
    std::optional<uint32_t> chooseColour(QWidget*, uint32_t) override
    {
        auto a = answers.empty() ? std::nullopt : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return a;
    }
};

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
    std::unique_ptr<testsupport::ExampleSite> m_example;
    std::filesystem::path m_site;
    std::shared_ptr<common::ScriptedMessageBox> m_box;
    std::shared_ptr<common::ScriptedFileDialog> m_files;
};
