// The deployment of the open catalogue: the FTP upload of its "catalogue"
// folder (log-on, transfer dialog, the web address recorded), the copy into a
// folder on a disk or network (its address recorded), and the visit of either
// address.

#include "webpub/frmwebpub.h"

#include "webpub/deployment.h"
#include "webpub/frmcatalogadd.h"
#include "webpub/frmlogon.h"
#include "webpub/frmwebpageftp.h"

#include "common/filedialog.h"
#include "common/folders.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/qttext.h"
#include "common/waitcursor.h"

#include <platform/changelock.h>
#include <platform/files.h>
#include <platform/ftp.h>
#include <platform/ini.h>
#include <platform/paths.h>
#include <platform/text.h>
#include <platform/wildcard.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>

#include <filesystem>
#include <functional>

namespace webpub {

namespace {

namespace fs = std::filesystem;
namespace ftp = platform::ftp;

void info(const std::string& text)
{
    common::BeepMsgBox(text, common::MB_OK, common::MB_ICONINFORMATION, common::programTitle());
}

// Ends every upload path in this class, even one that sent nothing. With failures = 2 the text
// gains a second line starting "2 "; with 0 that line is left out.
void closingMessage(long failures)
{
    std::string text = common::GetPhrase(6922);
    if (failures > 0)
        text += "\n" + std::to_string(failures) + " " + common::GetPhrase(6975);
    info(text);
}

// Shared by the first contact in ConnectFtpSite and by CatalogueUpload::ended. Refused and Aborted
// results are filtered out by ended during an upload, so there the default text stands for the
// remaining kinds of failure.
void connectionMessage(const ftp::Result& r)
{
    std::string text;
    switch (r.outcome) {
    case ftp::Outcome::Unreachable: text = common::GetPhrase(1766) + "\n" + common::GetPhrase(1767); break;
    case ftp::Outcome::LoginRefused: text = common::GetPhrase(1768); break;
    case ftp::Outcome::TimedOut: text = common::GetPhrase(1769); break;
    default: text = common::GetPhrase(1770); break;
    }
    common::BeepMsgBox(text, common::MB_OK, common::MB_ICONCRITICAL, common::programTitle());
}

// The host name has been through NormaliseRemotePath at log-on, so slashes at its end are taken
// off again here: "host//" gives "host". The empty test must come first, since back() on an empty
// string is undefined. useTls is cast as it stands and must therefore hold a TlsUse value.
ftp::Login loginOf(const FtpSiteDetailsRecord& d)
{
    std::string host = d.hostName;
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return {host, d.userName, d.password, static_cast<ftp::TlsUse>(d.useTls)};
}

// The addresses written through here are read back by visitAddress from the same "general"
// section, so a key renamed in one place must be renamed in the other.
bool writeGeneral(const std::string& registerFile, const char* key, const std::string& value)
{
    return platform::changeIniFile(registerFile,
                                   [&](platform::ini::Editor& edit) { edit.writeString("general", key, value); });
}


// One upload of the open catalogue's "catalogue" folder through a connected
// session, in the order of the transfer: the target folder's segments, the
// catalogue's own folder, every file, then the closing message. release ends
// the transfer dialog and enables the window again (the dialog is gone after it).
class CatalogueUpload {
public:
    CatalogueUpload(ftp::Session& session, frmWebPageFTP& dialog, std::function<void()> release)
        : m_ftp(session), m_dialog(dialog), m_release(std::move(release))
    {
    }

    // Each step that returns false has already shown its messages and released the dialog, so run
    // must return at once without touching m_dialog. The test for orders and pages comes after the
    // target folders, which are therefore made even when no file follows. A missing page folder
    // together with an Abort passes that test and ends in endAborted.
    void run()
    {
        prepare();
        if (!makeTargetFolders())
            return;
        if (m_orders < 1 || (!m_hasPages && !m_dialog.Abort)) {
            endWithoutPages();
            return;
        }
        if (!makeCatalogueFolder() || !putFiles())
            return;
        if (m_dialog.Abort)
            endAborted();
        else
            endWhole();
    }

private:
    // The files to send, the address the catalogue will have, the dialog's first texts.
    void prepare()
    {
        const CurrentCatalogueRecord& c = CurrentCatalogue();
        const FtpSiteDetailsRecord& d = FtpSiteDetails();
        // File names are appended to this folder with no separator between, so it must end in one.
        m_local = c.context().pageFolder();
        m_registerFile = c.context().registerFile();
        m_orders = platform::ini::getInt(m_registerFile, "general", "Number", 0);
        m_remote = CleanCatalogueName(c.name);
        // With an error code is_directory does not throw; a folder that is missing or can't be
        // read counts as having no pages.
        std::error_code ec;
        m_hasPages = fs::is_directory(m_local, ec);
        if (m_hasPages)
            m_files = platform::wildcard::list(m_local, "*");
        // The extra step is the catalogue's own folder on the server: 3 files give 4 steps. It
        // also keeps m_steps at 1 or more, so the percentages never divide by zero.
        m_steps = static_cast<long>(m_files.size()) + 1;
        // Recorded before anything is sent, so the address is there even if the upload stops
        // later. It uses the same cleaned name, m_remote, as the folder made on the server; the
        // two must stay alike for the address to lead to the pages.
        writeGeneral(m_registerFile, "lastAddress", CatalogueWebAddress(d.hostName, d.userName, d.targetFolder, m_remote));
        m_dialog.progress()->setRange(0, static_cast<int>(m_steps));
        m_dialog.progress()->setValue(0);
        m_dialog.lblTransfer()->setText(common::QtText(common::GetPhrase(6706) + " " + c.name + " " +
                                                       common::GetPhrase(6962) + " " + d.hostName + " " +
                                                       d.targetFolder + m_remote));
    }

    // Each segment of the target folder made in turn (an existing one's
    // refusal is no failure); false when the upload ended on the way.
    bool makeTargetFolders()
    {
        // m_path grows by plain joining, so the segments have to bring their own slashes: "a/" and
        // "b/" make "a/" and then "a/b/". A parent is made before its child. On Abort the loop
        // stops but true is returned, because the connection still has to be closed by one of the
        // later endings.
        for (const std::string& segment : SplitRemoteFolder(FtpSiteDetails().targetFolder)) {
            m_path += segment;
            if (ended(m_ftp.makeFolder(m_path)))
                return false;
            if (m_dialog.Abort)
                break;
        }
        return true;
    }

    // No orders, or none of their pages: nothing is sent.
    void endWithoutPages()
    {
        if (m_orders >= 1)
            info(common::GetPhrase(6974) + "\n" + m_local);
        // Nothing was put, so no failures are reported here, and the dialog is released at once
        // instead of waiting for its OK.
        closingMessage(0);
        finish(true);
    }

    // Abort is tested twice because it may be set while the server call is running. An aborted
    // upload still returns true, so that run reaches endAborted; false is kept for an upload that
    // has already ended.
    bool makeCatalogueFolder()
    {
        m_folder = m_path + m_remote + "/";
        if (!m_dialog.Abort) {
            m_dialog.show();
            if (ended(m_ftp.makeFolder(m_folder)))
                return false;
        }
        if (!m_dialog.Abort) {
            m_dialog.lblcStatus()->setText(common::QtText(common::GetPhrase(6916) + " " + m_remote));
            m_dialog.fra3Progress()->setTitle(
                common::QtText(common::GetPhrase(6917) + " " + std::to_string(m_steps) + ")"));
            // The folder counts as the first step, so the bar starts at 1 and putFiles counts on
            // from there.
            m_dialog.progress()->setValue(static_cast<int>(m_value = 1));
            m_percent = 100.0 / static_cast<double>(m_steps);
            m_dialog.setProgressText(std::to_string(static_cast<int>(m_percent)) + "%");
        }
        return true;
    }

    // Every file of the folder put in name order until an Abort; false when the upload ended on the way.
    bool putFiles()
    {
        for (std::size_t i = 0; i < m_files.size() && !m_dialog.Abort; ++i) {
            const std::string& name = m_files[i];
            m_dialog.lblcStatus()->setText(common::QtText(common::GetPhrase(6918) + " " + name));
            // The display moves on before the file is sent. With 3 files and 4 steps the folder
            // shows 25%, then the files show 50%, 75% and 100%, and the title counts 2, 3 and 4.
            // The fraction is kept in m_percent and cut only for display, so rounding errors don't
            // add up in whole percents.
            m_percent += 100.0 / static_cast<double>(m_steps);
            m_dialog.setProgressText(std::to_string(static_cast<int>(m_percent)) + "%");
            m_dialog.progress()->setValue(static_cast<int>(++m_value));
            m_dialog.fra3Progress()->setTitle(common::QtText(common::GetPhrase(6918) + " (" + std::to_string(m_value) +
                                                             " " + common::GetPhrase(1024) + " " +
                                                             std::to_string(m_steps) + ")"));
            // A refused file doesn't stop the loop; ended counts it and the next file follows.
            // Only a result that ended treats as final leaves the loop here.
            if (ended(m_ftp.put(m_local + name, m_folder + name)))
                return false;
        }
        return true;
    }

    // The dialog is kept by finish(false) because its own endAborted is called next. Nothing
    // already sent is removed from the server, and "Deployed" is not written.
    void endAborted()
    {
        finish(false);
        m_dialog.endAborted();
        closingMessage(m_failures);
        common::MessageBeep();
    }

    // Reached when no Abort came, even if some files were refused; those only keep "Deployed" from
    // being written. The bar and the text are set to the full value outright, since the summed
    // fractions may be cut to just under 100.
    void endWhole()
    {
        m_dialog.setFocus();
        finish(false);
        m_dialog.progress()->setValue(static_cast<int>(m_steps));
        m_dialog.setProgressText("100%");
        m_dialog.Finished = true;
        m_dialog.lblcStatus()->clear();
        // Deployed says that the catalogue went whole.
        if (m_failures == 0)
            writeGeneral(m_registerFile, "Deployed", "1");
        closingMessage(m_failures);
    }

    // A refusal is counted and the upload goes on, an abort is seen at the
    // next check; anything else ends the upload with its message.
    bool ended(const ftp::Result& r)
    {
        if (r.outcome == ftp::Outcome::Refused)
            ++m_failures;
        if (r.ok() || r.outcome == ftp::Outcome::Refused || r.outcome == ftp::Outcome::Aborted)
            return false;
        connectionMessage(r);
        closingMessage(m_failures);
        finish(true);
        return true;
    }

    // The connection closed; with releaseNow the dialog goes at once (else its OK closes it).
    void finish(bool releaseNow)
    {
        m_ftp.close();
        if (releaseNow)
            m_release();
    }

    // Session and dialog are borrowed from FrmWebPub, which must keep the session for the whole
    // run and the dialog until m_release is called.
    ftp::Session& m_ftp;
    frmWebPageFTP& m_dialog;
    std::function<void()> m_release;
    // m_local and m_registerFile are on this computer; m_path and m_folder are on the server, with
    // m_folder being m_path, m_remote and a slash.
    std::string m_local, m_registerFile, m_remote, m_path, m_folder;
    std::vector<std::string> m_files;
    // m_value counts the steps begun, including the current one, and runs up to m_steps.
    // m_failures counts refusals only.
    long m_orders = 0, m_steps = 0, m_failures = 0, m_value = 0;
    bool m_hasPages = false;
    double m_percent = 0;
};

} // namespace

// A name of nothing but blanks counts as no catalogue. The upload, the copy and the visit each ask
// this first, since they go on to use the current catalogue's paths.
bool FrmWebPub::requireCatalogue()
{
    if (!platform::text::trim(CurrentCatalogue().name).empty())
        return true;
    info(common::GetPhrase(6883));
    return false;
}

void FrmWebPub::ftpUpload()
{
    if (!requireCatalogue())
        return;
    // The answer is copied out because the log-on dialog is destroyed at the end of the block,
    // before the window takes the focus back and the connection starts.
    bool use = false;
    {
        frmLogOn logOn(this);
        common::runModal(logOn);
        use = logOn.Use;
    }
    setFocus();
    if (!use)
        return;
    // okClick has filled FtpSiteDetails by now, so the session is built from the values just
    // entered.
    m_ftp = std::make_unique<ftp::Session>(loginOf(FtpSiteDetails()));
    if (!ConnectFtpSite()) {
        m_ftp.reset();
        return;
    }
    // Disabled only after the connection has succeeded; a failed one returns above with the window
    // still usable. Any transfer dialog kept from an earlier upload is dropped before the new one
    // is built.
    setEnabled(false);
    m_transfer.reset();
    UploadCatalogue();
}

// Asking for a listing serves as the trial of the connection: a wrong host or log-on shows itself
// here, before the window is disabled and the transfer dialog is built.
bool FrmWebPub::ConnectFtpSite()
{
    common::WaitCursor wait;
    const ftp::Result r = m_ftp->list();
    if (r.ok())
        return true;
    connectionMessage(r);
    return false;
}

void FrmWebPub::UploadCatalogue()
{
    // The last argument lets the dialog abort the session while a transfer is running; it reaches
    // the session through m_ftp, which has to be set before this.
    m_transfer = std::make_unique<frmWebPageFTP>(CurrentCatalogue().name, FtpSiteDetails().hostName,
                                                 FtpSiteDetails().targetFolder, this, [this] { m_ftp->abort(); });
    QCoreApplication::processEvents();
    // run works to its end before this returns. The release function destroys the very dialog the
    // upload refers to, then enables the window.
    CatalogueUpload(*m_ftp, *m_transfer, [this] {
        m_transfer.reset();
        setEnabled(true);
    }).run();
}

void FrmWebPub::copyToFolder()
{
    if (!requireCatalogue())
        return;
    const CurrentCatalogueRecord& c = CurrentCatalogue();
    common::BrowseInfo browse;
    browse.Title = common::GetPhrase(1778);
    if (!common::BrowseForFolder(this, browse))
        return;
    const std::string chosen = browse.Folder;
    // A folder in which catalogue.html is found is turned down before anything is created in it.
    if (platform::paths::findShipped(chosen, "catalogue.html")) {
        info("(" + chosen + ")\n" + common::GetPhrase(1779));
        return;
    }
    // The name becomes a single folder below the chosen one, so a name that is not one plain path
    // component stops the copy before the target path is built.
    if (!platform::paths::isPlainComponent(c.name))
        return;
    const std::string target = chosen + c.name + "/";
    std::error_code ec;
    // A folder that exists already is no error. Other errors don't throw; they show up as files
    // that can't be copied.
    fs::create_directory(target, ec);
    // A failed copy doesn't stop the others, so one message can list every file that is missing.
    std::vector<std::string> failed;
    for (const std::string& name : platform::wildcard::list(c.context().pageFolder(), "*"))
        if (!platform::files::copyAtomic(c.context().pageFolder() + name, target + name))
            failed.push_back(target + name);
    if (!failed.empty()) {
        std::string text = common::GetPhrase(1770);
        for (const std::string& f : failed)
            text += "\n" + f;
        common::BeepMsgBox(text, common::MB_OK, common::MB_ICONEXCLAMATION, common::programTitle());
        return;
    }
    // Reached only when no copy failed. "D:/web/" and the name "Spring" give
    // "D:/web/Spring/catalogue.html", a path to the page itself, as VisitableAddress expects.
    writeGeneral(c.context().registerFile(), "IntranetAddress", target + "catalogue.html");
}

// The cast relies on visitAddress storing a frmCatalogAdd in m_addressWindow.
frmCatalogAdd* FrmWebPub::addressWindow() const
{
    return static_cast<frmCatalogAdd*>(m_addressWindow.data());
}

// Callers should pass 1 for the web address or 2 for the folder address: here everything but 1
// reads the folder's key, while the window treats everything but 2 as a web address.
void FrmWebPub::visitAddress(int kind)
{
    if (!requireCatalogue())
        return;
    const std::string key = kind == 1 ? "lastAddress" : "IntranetAddress";
    // Filled before the window is built, because its constructor takes the address from this
    // shared record.
    CatalogueAddress() = {static_cast<uint8_t>(kind),
                          platform::ini::getString(CurrentCatalogue().context().registerFile(), "general", key, "", 256)};
    auto* window = new frmCatalogAdd(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    // The window holds its own copy by now, so the shared address can be emptied. The window
    // deletes itself on closing.
    CatalogueAddress().address.clear();
    m_addressWindow = window;
}

} // namespace webpub
