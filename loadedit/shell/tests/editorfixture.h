#pragma once
// The editor started in code as a user starts it: a profile in a scratch folder
// (with or without the site's English dictionary), an interchange file built
// byte by byte, scripted message boxes and a modal runner that hands each
// dialog to the test.

#include "filefixture.h"
#include "testsupport/scratchfolder.h"

#include <loadedit/colortable.h>
#include <loadedit/jwapp.h>
#include <loadedit/jwdoc.h>
#include <loadedit/mainframe.h>
#include <loadedit/settings.h>

#include <platform/dict.h>
#include <platform/messagebox.h>
#include <platform/modal.h>

#include <QDialog>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace loadedit::testing {

// The hints a document sends to its views.
struct HintRecorder : DocumentView {
    void OnUpdate(int hint) override { hints.push_back(hint); }
    std::vector<int> hints;
};

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_before = platform::setMessageBoxBackend(m_boxes);
        m_runner = platform::setModalRunner([this](QDialog& dialog) {
            ++m_dialogs;
            if (onDialog)
                onDialog(dialog);
        });
    }
    void TearDown() override
    {
        m_app.reset();
        platform::setModalRunner(m_runner);
        platform::setMessageBoxBackend(m_before);
        resetEditorSettingsForTests();
        resetColorTableForTests();
        platform::dict::resetForTests();
    }

    static constexpr const char* kColours =
        "[Colors]\r\nNumColors=1\r\nColor1=255 0 0\r\nPalletDeckIndex=1\r\nPalletBoardIndex=1\r\n";
    // The profile with the English dictionary of the staged site and its colours.
    void writeProfile(const std::string& colours = kColours, bool dictionary = true)
    {
        std::string text;
        if (dictionary)
            text += "[Dictionary]\r\nDictPath=" LOADEDIT_TEST_SITE "/system/\r\nLangFile=zqlang1.lan\r\n";
        m_folder.write("zqsetup.ini", text + colours);
    }
    void writeLoad(const FileFixture& f, const std::string& name = "edtruck.c01")
    {
        const std::vector<uint8_t> bytes = buildFile(f);
        m_folder.write(name, std::string(bytes.begin(), bytes.end()));
    }
    std::string commandLine(const std::string& load = "edtruck.c01") const
    {
        return m_folder.file(load) + "\"" + m_folder.file("zqsetup.ini");
    }
    // Starts the editor on the line; true when it runs.
    bool start(const std::string& line)
    {
        m_app.reset();
        m_app = std::make_unique<CJwApp>();
        return m_app->InitInstance(line);
    }
    bool start(const FileFixture& f, const std::string& name = "edtruck.c01")
    {
        writeProfile();
        writeLoad(f, name);
        return start(commandLine(name));
    }
    CJwDoc& doc() { return *m_app->document(); }
    CMainFrame& frame() { return *m_app->frame(); }
    std::vector<std::string> prompts() const
    {
        std::vector<std::string> texts;
        for (const platform::MessageRequest& r : m_boxes->shown())
            texts.push_back(r.prompt);
        return texts;
    }
    void answer(std::vector<int> answers)
    {
        m_boxes = std::make_shared<platform::ScriptedMessageBox>(std::move(answers));
        platform::setMessageBoxBackend(m_boxes);
    }

    testsupport::ScratchFolder m_folder;
    std::shared_ptr<platform::ScriptedMessageBox> m_boxes = std::make_shared<platform::ScriptedMessageBox>();
    std::shared_ptr<platform::MessageBoxBackend> m_before;
    platform::ModalRunner m_runner;
    std::function<void(QDialog&)> onDialog;
    int m_dialogs = 0;
    std::unique_ptr<CJwApp> m_app;
};

// A column load (kind 1) of one product and two items.
inline FileFixture columnLoad()
{
    FileFixture f;
    f.items = {{1, 0, 1, 0, 0, 0}, {1, 0, 1, 2000, 0, 0}};
    return f;
}

} // namespace loadedit::testing
