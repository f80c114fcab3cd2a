#pragma once
// A site of the launcher's own in a scratch folder: the example installation
// with its dictionary, a registry store naming it, the user's data and Windows
// folders, users U01 and U02 (their private folders made), scripted messages
// and a log-in dialog answered by the test.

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

namespace launcher {
class frmZQMDI;
}

class LauncherSite : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string site() const { return m_site.string() + "/"; }
    std::filesystem::path root() const { return m_scratch.path(); }
    // The users file: one section a user, each "ID,Name,private folder below the site".
    void writeUsers(const std::vector<std::string>& users, bool withIds = true);
    // Runs the launcher's start with these arguments; false when it ended the program.
    bool start(const std::vector<std::string>& args);
    void answerWith(std::vector<int> answers);
    const std::vector<common::MessageRequest>& messages() const { return m_box->shown(); }
    int16_t connections() const;
    static void writeFileText(const std::string& path, const std::string& text);
    // A kernel file in the scratch folder whose first load has this type; its path.
    std::string loadFile(const std::string& name, int type) const;
    // Reads Connected as the front menu's timer does until the hand-shake's watch
    // is done; false when it never was within 10 s.
    static bool watchUntilDone();
    // The same for a launch that may have ended already (a program that was done
    // before the hand-shake's wait saw it leaves no watch): true then too.
    static bool finishLaunch();

    std::function<void(QDialog&)> m_dialog; // what the log-in dialog's user does
    int m_dialogs = 0;
    std::unique_ptr<launcher::frmZQMDI> m_frame;

private:
    testsupport::ScratchFolder m_scratch{"cv-launcher"};
    std::filesystem::path m_site;
    std::unique_ptr<testsupport::ExampleSite> m_example;
    std::shared_ptr<common::ScriptedMessageBox> m_box;
};
