// The front menu's settings: the site's language, the user's screen mode and
// the transfer of the help pages.

#include "launcher/framerestart.h"
#include "launcher/frmfilecopy.h"
#include "launcher/frmfront.h"

#include "common/folders.h"
#include "common/help.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/screenmode.h"
#include "common/startup.h"

#include "platform/changelock.h"
#include "platform/ini.h"

#include <QAction>
#include <QMainWindow>

namespace launcher {
namespace {

constexpr int kSetupNotWritten = 9972; // the site set-up file could not be written

std::string dictionaryFile(int language)
{
    return "zqlang" + std::to_string(language) + ".lan";
}

// Steps 1 to 4 of a switch: the files and the path table. False, told, when the
// site's set-up file could not be written (nothing of the switch is then made).
bool writeLanguage(int language)
{
    common::PathTable& p = common::pathTable();
    const std::string setup = common::appFolder() + "zqsetup.ini";
    const bool written = platform::changeIniFile(setup, [language](platform::ini::Editor& editor) {
        editor.writeString("Dictionary", "Language", std::to_string(language));
        editor.writeString("Dictionary", "langfile", dictionaryFile(language));
    });
    if (!written) {
        common::BeepMsgBox(common::GetPhrase(kSetupNotWritten) + "\n" + setup, common::MB_OK, common::MB_ICONCRITICAL,
                           common::programTitle());
        return false;
    }
    platform::ini::writeString(p.UserSettingsPath, "printing", "slang", std::to_string(language));
    platform::ini::writeString(p.UserSettingsPath, "Export", "slang", std::to_string(language));
    p.Language = static_cast<uint8_t>(language);
    p.DictionaryFileName = dictionaryFile(language);
    p.DictionaryPath = p.DictionaryFolder + p.DictionaryFileName;
    p.DictionaryErrors[0] = "Dictionary not found.\n Dictionary=" + p.DictionaryPath;
    return true;
}

void checkLanguage(frmFront& front, int language)
{
    for (int n = 1; n <= 6; ++n)
        front.actions.at("mnuLang" + std::to_string(n))->setChecked(n == language);
}

} // namespace

bool frmFront::SwitchLanguage(int newLanguage, int previousLanguage)
{
    for (int n = 1; n <= 5; ++n)
        actions.at("mnuLang" + std::to_string(n))->setChecked(false);
    // The switch back of a missing dictionary runs once: when the previous
    // language's dictionary is gone as well, the site keeps that language's
    // keys and nothing more is switched.
    for (int attempt = 0, language = newLanguage; attempt < 2; ++attempt, language = previousLanguage) {
        if (!writeLanguage(language)) {
            checkLanguage(*this, common::pathTable().Language);
            return false;
        }
        if (common::fileExists(common::pathTable().DictionaryPath)) {
            common::InitLanguage();
            ApplyFrontCaptions();
            return attempt == 0;
        }
        common::BeepMsgBox(common::pathTable().DictionaryErrors[0], common::MB_OK, common::MB_ICONCRITICAL,
                           common::programTitle());
        if (attempt == 0)
            common::BeepMsgBox("Switching back to last Dictionary", common::MB_OK, common::MB_ICONINFORMATION,
                               common::programTitle());
    }
    return false;
}

void frmFront::EnableScreenModes(int screenWidth)
{
    const bool smallest = screenWidth == common::modeSize(1).width;
    bool fits = !smallest;
    for (int mode = 1; mode <= 8; ++mode) {
        fits = fits && common::modeSize(mode).width <= screenWidth;
        actions.at("mnuResolution" + std::to_string(mode))->setEnabled(fits);
    }
    const int current = common::screenLayout().ScreenMode;
    for (int mode = 1; mode <= 8; ++mode)
        actions.at("mnuResolution" + std::to_string(mode))->setChecked(mode == current);
}

bool frmFront::ChooseScreenMode(int mode)
{
    auto* frame = qobject_cast<QMainWindow*>(m_frame);
    common::ScreenLayout& layout = common::screenLayout();
    if (mode < 1 || mode > 8)
        return false;
    if (mode == layout.ScreenMode || (frame && frame->isMaximized())) {
        // The entry keeps the check of the mode in use.
        actions.at("mnuResolution" + std::to_string(mode))->setChecked(mode == layout.ScreenMode);
        return false;
    }
    for (int n = 1; n <= 8; ++n)
        actions.at("mnuResolution" + std::to_string(n))->setChecked(n == mode);
    layout.ScreenMode = static_cast<int16_t>(mode);
    platform::ini::writeString(common::pathTable().UserSettingsPath, "Resolution", "ScreenMode", std::to_string(mode));
    if (frame) {
        frameRestartFlag() = true;
        frame->close();
    }
    return true;
}

void frmFront::TransferHelpFiles()
{
    actions.at("mnuTools6")->setVisible(false);
    actions.at("mnuTools7")->setVisible(false);
    {
        FrmFileCopy progress(this);
        common::CopyHelpFiles(progress.progress());
    }
    common::ReadHelpPath();
}

} // namespace launcher
