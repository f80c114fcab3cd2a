/*
 * Gives a test a private copy of the example installation and runs the real program on it without
 * a person at the screen. SetUp points the environment at the copy and replaces the message box
 * and the modal runner, so messages are recorded and dialogs go to answer. A test calls start or
 * startLoggedOn with the texts to type, and answer takes them from the front of a shared queue as
 * the dialogs appear. TearDown undoes the replacements, so a derived fixture that overrides either
 * must call it.
 */
#pragma once
// A site of the site administrator's own in a scratch folder: the example
// installation with its dictionary and a registry store naming it, scripted
// messages, and dialogs answered from a list of what the user types.

#include "admin/adminpasswordstore.h"
#include "admin/frmna.h"
#include "admin/frmpword.h"
#include "admin/siteadmin.h"

#include "common/globalsreset.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/programend.h"
#include "common/singleinstance.h"

#include "platform/dict.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/screenshot.h"

#include "testsupport/scopedenvironment.h"
#include "testsupport/scratchfolder.h"
#include "testsupport/shippeddictionary.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the user types into each dialog the program shows, in order: a text for
// the log-on ("" then OK), "END" for End, or "NEW:a:b" / "CANCEL" for the
// set-password dialog.
class AdminSite : public ::testing::Test {
protected:
    // Any other dialog the program shows goes to this, when set.
    std::function<void(QDialog&)> m_otherDialog;

    void SetUp() override
    {
        const char* source = std::getenv("CV_SOURCE_DIR");
        m_site = m_scratch.path() / "site";
        // An unset or empty CV_SOURCE_DIR means the current folder. The installation is copied so
        // that tests may change it freely.
        std::filesystem::copy(std::filesystem::path(source && *source ? source : ".") / "data/site", m_site, std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(testsupport::shippedDictionary(), m_site / "system/zqlang1.lan",
                      std::filesystem::copy_options::overwrite_existing);
        const std::string store = (m_scratch.path() / "registry.ini").string();
        ASSERT_TRUE(platform::files::writeAtomic(
            store, "[HKLM\\SOFTWARE\\cargovane\\paths]\r\nAppPath=" + m_site.string() + "\r\n"));
        // Held in a member because the settings must outlast SetUp and stay in force while the
        // program runs.
        m_environment.push_back(std::make_unique<testsupport::ScopedEnvironment>("CARGOVANE_REGISTRY", store.c_str()));
        const std::string data = (m_scratch.path() / "data").string();
        m_environment.push_back(std::make_unique<testsupport::ScopedEnvironment>("XDG_DATA_HOME", data.c_str()));
        common::resetGlobalsForTests();
        platform::dict::resetForTests();
        m_box = std::make_shared<common::ScriptedMessageBox>();
        common::setMessageBoxBackend(m_box);
        // The runner captures this fixture, which is why TearDown has to take it out again.
        common::setModalRunner([this](QDialog& dialog) { answer(dialog); });
    }
    void TearDown() override
    {
        // The frame is destroyed first, while the message box and the runner it may call are still
        // in place.
        m_frame.reset();
        admin::setClockForTests(nullptr);
        common::setModalRunner(nullptr);
        common::setMessageBoxBackend(nullptr);
        common::releaseInstance();
    }

    std::string storeFile() const { return (m_site / "system/siteadmin.pwd").string(); }
    void setService(bool on)
    {
        platform::ini::writeString(m_site / "zqsetup.ini", "SiteAdmin", "ServiceLogon", on ? "1" : "0");
    }
    void setDay(int day)
    {
        std::tm t{};
        // tm counts years from 1900 and months from 0, so 127 and 2 mean March 2027 and setDay(5)
        // is 5 March. Noon keeps the day well clear of midnight, and mktime carries a day past 31
        // into April.
        t.tm_year = 127;
        t.tm_mon = 2;
        t.tm_mday = day;
        t.tm_hour = 12;
        const auto when = std::chrono::system_clock::from_time_t(std::mktime(&t));
        // The moment is captured by value, so the clock stands still until it is set again.
        admin::setClockForTests([when] { return when; });
    }
    // Starts the program with the typed answers; true when the frame came up.
    bool start(std::deque<std::string> typed, const std::vector<std::string>& args = {"u01"})
    {
        m_typed = std::move(typed);
        // The earlier frame and its instance go before the new run, so one test can start the
        // program several times. If the run ends early, m_frame stays null.
        m_frame.reset();
        common::releaseInstance();
        try {
            m_frame = admin::RunSiteAdmin(args);
            return true;
        } catch (const common::ProgramEnd&) {
            return false;
        }
    }
    // The administrator's password "Secret" stored, then the program started and
    // logged on with it.
    void startLoggedOn()
    {
        std::string error;
        ASSERT_TRUE(admin::WriteAdminPassword(storeFile(), "Secret", error));
        ASSERT_TRUE(start({"Secret"}, {"u01"}));
    }
    const std::vector<common::MessageRequest>& messages() const { return m_box->shown(); }
    int beeps() const { return m_box->beeps(); }
    void answerWith(std::vector<int> answers)
    {
        // A new box starts with no messages, so messages() counts from zero again, and a reference
        // taken from it earlier must not be used any more.
        m_box = std::make_shared<common::ScriptedMessageBox>(std::move(answers));
        common::setMessageBoxBackend(m_box);
    }

    std::unique_ptr<admin::frmNA> m_frame;
    int m_logOns = 0;

    std::filesystem::path m_site;

private:
    void answer(QDialog& dialog)
    {
        // The dialog is shown and driven by direct clicks without an event loop of its own, so
        // control returns to the program as soon as the answers are given.
        dialog.show();
        if (auto* logOn = dynamic_cast<admin::frmPWord*>(&dialog)) {
            ++m_logOns;
            platform::ui::saveScreenshot(dialog, "frmPWord");
            // Types one text after another until one is accepted, the queue runs dry or "END"
            // comes up. Texts left after an accepted log-on stay for later dialogs.
            while (!m_typed.empty() && m_typed.front() != "END" && !logOn->LogOnAccepted) {
                logOn->txtcPW->setText(QString::fromStdString(m_typed.front()));
                m_typed.pop_front();
                logOn->cmdOK->click();
                if (!logOn->LogOnAccepted) {
                    // A refused password must also be cleared from the field.
                    EXPECT_TRUE(logOn->txtcPW->text().isEmpty());
                }
            }
            if (!logOn->LogOnAccepted) {
                // Takes the "END" off the queue. With an empty queue End is clicked as well, so a
                // test that gives too few answers does not hang.
                if (!m_typed.empty())
                    m_typed.pop_front();
                logOn->cmdEnd->click();
            }
        } else if (auto* first = dynamic_cast<admin::frmSetPassword*>(&dialog)) {
            platform::ui::saveScreenshot(dialog, "frmSetPassword");
            while (!first->Saved && !m_typed.empty() && m_typed.front().rfind("NEW:", 0) == 0) {
                const std::string step = m_typed.front();
                m_typed.pop_front();
                // The search starts behind "NEW:". In "NEW:abc:abd" the colon is at 7, so the new
                // password is "abc" and the confirmation "abd". The first colon divides the two,
                // so the new password cannot contain one.
                const std::size_t colon = step.find(':', 4);
                first->txtNew->setText(QString::fromStdString(step.substr(4, colon - 4)));
                first->txtConfirm->setText(QString::fromStdString(step.substr(colon + 1)));
                first->cmdOK->click();
            }
            if (!first->Saved) {
                // Whatever stands next, normally "CANCEL", is used up by cancelling.
                if (!m_typed.empty())
                    m_typed.pop_front();
                first->cmdCancel->click();
            }
        } else if (m_otherDialog) {
            m_otherDialog(dialog);
        }
    }

    // Declared before the environment settings, so it is destroyed after them and the folder
    // exists as long as they name it.
    testsupport::ScratchFolder m_scratch{"cv-admin"};
    std::vector<std::unique_ptr<testsupport::ScopedEnvironment>> m_environment;
    std::shared_ptr<common::ScriptedMessageBox> m_box;
    std::deque<std::string> m_typed;
};
