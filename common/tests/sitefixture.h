#pragma once
// A fresh copy of the bundled example installation for each test: its own folder,
// its own registry store pointing at it, its own data and Windows folders, the
// built English dictionary in its system folder, scripted message boxes and the
// library's global records reset.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/messagebox.h"

#include "testsupport/scopedenvironment.h"
#include "testsupport/scratchfolder.h"

class SiteTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The site folder with its trailing '/'.
    std::string site() const { return m_site.string() + "/"; }
    std::filesystem::path root() const { return m_root; }
    std::string registryFile() const { return (m_root / "registry.ini").string(); }

    // Answers for the next message boxes, in order.
    void answerWith(std::vector<int> answers);
    const std::vector<common::MessageRequest>& messages() const { return m_box->shown(); }

    void writeFile(const std::string& path, const std::string& bytes);
    std::string readFile(const std::string& path) const;

    // The start-up chain up to the command line, as a program runs it.
    void loadSite();

private:
    // The site's folder and the variables that point the library into it, all
    // put back at the end of the test.
    std::unique_ptr<testsupport::ScratchFolder> m_scratch;
    std::vector<std::unique_ptr<testsupport::ScopedEnvironment>> m_environment;
    std::filesystem::path m_root;
    std::filesystem::path m_site;
    std::shared_ptr<common::ScriptedMessageBox> m_box;
};

// Runs the second-start helper with args as its own process, answering its knock
// from this one, until it has ended and done() holds (10 s at most). Its exit code,
// or -1 when it crashed.
int runSecondStart(const std::vector<std::string>& args, const std::function<bool()>& done);

// The source tree.
std::filesystem::path sourceDir();
