/*
 * Drives the prompt windows, the about box and the system information launcher without a user. A
 * modal runner receives each prompt, checks or presses its controls and returns, after which the
 * test reads the answer from nqDialogs or from AskPncAlert. Remembered answers go through an ini
 * file and the tool path through the registry, so the order of writes and calls within a test
 * matters.
 */
#include "common/nqdialogs.h"

#include "common/frmabout.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/registryaccess.h"
#include "kernelfixture.h"

#include <platform/ini.h>
#include <platform/screenshot.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Adds to the kernel fixture an open dictionary, a settings file inside the test site and a runner
// that acts on each prompt.
class Prompts : public KernelTest {
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        openEnglishDictionary();
        // The settings file lies in the test's own site, so an answer remembered by one test does
        // not reach another.
        common::pathTable().UserSettingsPath = site() + "nzqabc.ini";
    }
    void TearDown() override
    {
        common::setModalRunner(nullptr);
        KernelTest::TearDown();
    }
    // The next window is shown, photographed and then handled by act.
    void drive(const std::string& name, std::function<void(common::FrmCheckSolns&)> act)
    {
        // The runner stays installed until it is replaced or cleared, so one drive() call can
        // serve several windows. The cast requires that the next dialog be a FrmCheckSolns.
        common::setModalRunner([this, name, act](QDialog& dialog) {
            ++m_shown;
            dialog.show();
            platform::ui::saveScreenshot(dialog, name);
            act(static_cast<common::FrmCheckSolns&>(dialog));
        });
    }
    // Counts the windows that really opened, which lets a test prove that a prompt was skipped.
    int m_shown = 0;
};

struct ButtonWant {
    bool visible;
    const char* caption;
    // Left empty for a hidden button, whose caption and position are not compared.
    QRect pixels;
};

struct Layout {
    const char* name;
    std::function<void(common::nqDialogs&)> ask;
    QString title;
    QSize size;
    ButtonWant buttons[3];
    QRect check;
    // True when the question picture is expected, false for the caution picture; exactly one of
    // them is visible.
    bool question;
};

TEST_F(Prompts, ThreeLayoutsPlaceTheirControlsFromTwipsAndCaptionButtonsByCode)
{
    const Layout layouts[] = {
        {"SaveAlert",
         [](common::nqDialogs& d) { d.AlertDialog(1); },
         "Save Results",
         {459, 200},
         {{false, "No", {}}, {true, "OK", {226, 112, 96, 28}}, {true, "Cancel", {338, 112, 96, 28}}},
         {57, 152, 377, 25},
         false},
        {"CloseAlert",
         [](common::nqDialogs& d) { d.AlertDialog(2); },
         "Close Results",
         {459, 253},
         {{true, "No", {220, 160, 96, 28}}, {true, "Yes", {72, 160, 96, 28}}, {true, "Cancel", {352, 160, 96, 28}}},
         {72, 216, 377, 25},
         false},
        {"NameCodeAlert",
         [](common::nqDialogs& d) { d.pncDlg(); },
         "Problem Name and Code",
         {438, 174},
         {{true, "No", {136, 88, 75, 23}}, {true, "Yes", {240, 88, 75, 23}}, {false, "Cancel", {}}},
         {72, 128, 337, 25},
         true},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        drive(std::string("prompt-") + l.name, [&l](common::FrmCheckSolns& w) {
            EXPECT_EQ(w.windowTitle(), l.title);
            EXPECT_EQ(w.size(), l.size);
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(w.CmdOpn(i)->isVisible(), l.buttons[i].visible);
                // Visibility is checked for all three buttons, but a hidden one has no expected
                // place, so the rest is skipped.
                if (!l.buttons[i].visible)
                    continue;
                EXPECT_EQ(w.CmdOpn(i)->text(), l.buttons[i].caption);
                EXPECT_EQ(w.CmdOpn(i)->geometry(), l.buttons[i].pixels);
            }
            EXPECT_EQ(w.ChkShow()->geometry(), l.check);
            EXPECT_EQ(w.ChkShow()->text(), "Do not show me this screen again");
            EXPECT_FALSE(w.ChkShow()->isChecked());
            EXPECT_EQ(w.ImgQn()->isVisible(), l.question);
            EXPECT_EQ(w.ImgCaution()->isVisible(), !l.question);
            // Button 1 is the default in all three layouts, whether its caption is OK or Yes.
            EXPECT_TRUE(w.CmdOpn(1)->isDefault());
            w.reject();
        });
        common::nqDialogs dialogs;

        l.ask(dialogs);
    }
    // Without this count, a dialog that never opened would skip all the checks inside the runner
    // and still pass.
    EXPECT_EQ(m_shown, 3);
}

TEST_F(Prompts, ButtonsReturnTheirCodeAndAFrameCloseThePresetAnswer)
{
    // A pressed button returns its index plus one, so index 0 gives 1 and index 2 gives 3. Closing
    // by the frame gives the preset instead: 3 for the alerts, the same as Cancel, and 1 for the
    // name and code prompt, the same as No.
    struct Case {
        const char* name;
        bool nameCode;
        int press; // -1 closes the window by its frame
        bool tick;
        uint8_t want;
        // The tick counts only together with a button: AlertClosed ticks the box and still expects
        // false.
        bool flag;
    } cases[] = {
        {"AlertNo", false, 0, true, 1, true},     {"AlertYes", false, 1, false, 2, false},
        {"AlertCancel", false, 2, true, 3, true}, {"AlertClosed", false, -1, true, 3, false},
        {"NameCodeYes", true, 1, true, 2, true},  {"NameCodeClosed", true, -1, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drive("", [&c](common::FrmCheckSolns& w) {
            w.ChkShow()->setChecked(c.tick);
            if (c.press < 0)
                w.reject();
            else
                w.CmdOpn(c.press)->click();
        });
        common::nqDialogs dialogs;

        if (c.nameCode)
            dialogs.pncDlg();
        else
            dialogs.AlertDialog(2);

        EXPECT_EQ(dialogs.ReturnCode, c.want);
        EXPECT_EQ(dialogs.showFlag, c.flag);
    }
}

TEST_F(Prompts, NameCodeAlertRemembersATickedAnswer)
{
    const std::string settings = common::pathTable().UserSettingsPath;
    drive("", [](common::FrmCheckSolns& w) {
        w.ChkShow()->setChecked(true);
        w.CmdOpn(1)->click();
    });
    EXPECT_EQ(common::AskPncAlert(), 2);
    // The tick is stored as "-1", and the answer 2 itself is not what this entry holds.
    EXPECT_EQ(platform::ini::getString(settings, "Main-Viewer", "pncAlert", ""), "-1");

    // With the entry at "-1" the call returns 1 without opening a window, although the earlier
    // answer was 2; m_shown staying at 1 proves it.
    EXPECT_EQ(common::AskPncAlert(), 1);
    EXPECT_EQ(m_shown, 1);

    // Writing "0" turns the prompt back on. An answer given without the tick then leaves the entry
    // at "0".
    platform::ini::writeString(settings, "Main-Viewer", "pncAlert", "0");
    drive("", [](common::FrmCheckSolns& w) { w.CmdOpn(0)->click(); });
    EXPECT_EQ(common::AskPncAlert(), 1);
    EXPECT_EQ(platform::ini::getString(settings, "Main-Viewer", "pncAlert", ""), "0");
}

TEST_F(Prompts, AboutBoxShowsTheReleaseOfEveryInstallation)
{
    loadSite();
    // The version text must be the same for both installation types.
    for (uint8_t type : {0, 1}) {
        SCOPED_TRACE(type);
        common::pathTable().InstallType = type;
        common::frmAbout about;
        about.show();
        platform::ui::saveScreenshot(about, "about");
        EXPECT_EQ(about.windowTitle(), "About CargoVane");
        EXPECT_EQ(about.lblVersion()->text(), "Version : 1.0");
        EXPECT_TRUE(about.lblDisclaimer()->text().startsWith("This program is protected"));
    }
}

TEST_F(Prompts, SystemInfoWithoutAToolSaysSoAndOtherwiseRunsIt)
{
    // No tool path has been registered yet, so the call reports phrase 1746 instead of starting
    // anything.
    common::StartSysInfo();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(1746));

    const std::string key = "HKLM\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
    // A registered path that does not exist fails later, at the start of the program, and is told
    // under a different title.
    ASSERT_EQ(common::WriteRegistryString(key, "PATH", site() + "missing-tool"), 0);
    common::StartSysInfo();
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1].title, common::GetPhrase(3845));

    ASSERT_EQ(common::WriteRegistryString(key, "PATH", "/bin/true"), 0);
    EXPECT_EQ(common::SystemInfoProgram(), "/bin/true");
    common::StartSysInfo();
    // The count staying at 2 shows that a program that starts adds no message.
    EXPECT_EQ(messages().size(), 2u);
}

} // namespace
