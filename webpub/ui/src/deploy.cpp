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

namespace webpub {

namespace {

namespace fs = std::filesystem;
namespace ftp = platform::ftp;

void info(const std::string& text)
{
    common::BeepMsgBox(text, common::MB_OK, common::MB_ICONINFORMATION, common::programTitle());
}

void closingMessage(long failures)
{
    std::string text = common::GetPhrase(6922);
    if (failures > 0)
        text += "\n" + std::to_string(failures) + " " + common::GetPhrase(6975);
    info(text);
}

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

ftp::Login loginOf(const FtpSiteDetailsRecord& d)
{
    std::string host = d.hostName;
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return {host, d.userName, d.password, static_cast<ftp::TlsUse>(d.useTls)};
}

bool writeGeneral(const std::string& registerFile, const char* key, const std::string& value)
{
    return platform::changeIniFile(registerFile,
                                   [&](platform::ini::Editor& edit) { edit.writeString("general", key, value); });
}

} // namespace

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
    bool use = false;
    {
        frmLogOn logOn(this);
        common::runModal(logOn);
        use = logOn.Use;
    }
    setFocus();
    if (!use)
        return;
    m_ftp = std::make_unique<ftp::Session>(loginOf(FtpSiteDetails()));
    if (!ConnectFtpSite()) {
        m_ftp.reset();
        return;
    }
    setEnabled(false);
    m_transfer.reset();
    UploadCatalogue();
}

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
    const CurrentCatalogueRecord& c = CurrentCatalogue();
    const FtpSiteDetailsRecord& d = FtpSiteDetails();
    m_transfer = std::make_unique<frmWebPageFTP>(c.name, d.hostName, d.targetFolder, this,
                                                 [this] { m_ftp->abort(); });
    frmWebPageFTP& dialog = *m_transfer;
    QCoreApplication::processEvents();
    const std::string local = c.context().pageFolder();
    const std::string registerFile = c.context().registerFile();
    const long orders = platform::ini::getInt(registerFile, "general", "Number", 0);
    const std::string remote = CleanCatalogueName(c.name);
    std::error_code ec;
    const bool hasPages = fs::is_directory(local, ec);
    const std::vector<std::string> files = hasPages ? platform::wildcard::list(local, "*") : std::vector<std::string>{};
    const long steps = static_cast<long>(files.size()) + 1;
    writeGeneral(registerFile, "lastAddress", CatalogueWebAddress(d.hostName, d.userName, d.targetFolder, remote));
    dialog.progress()->setRange(0, static_cast<int>(steps));
    dialog.progress()->setValue(0);
    dialog.lblTransfer()->setText(common::QtText(common::GetPhrase(6706) + " " + c.name + " " +
                                                 common::GetPhrase(6962) + " " + d.hostName + " " + d.targetFolder +
                                                 remote));
    long failures = 0;
    auto finish = [&](bool enableNow) {
        m_ftp->close();
        if (enableNow) {
            m_transfer.reset();
            setEnabled(true);
        }
    };
    // A refusal is counted and the upload goes on, an abort is seen at the
    // next check; anything else ends the upload with its message.
    auto ended = [&](const ftp::Result& r) {
        if (r.outcome == ftp::Outcome::Refused)
            ++failures;
        if (r.ok() || r.outcome == ftp::Outcome::Refused || r.outcome == ftp::Outcome::Aborted)
            return false;
        connectionMessage(r);
        closingMessage(failures);
        finish(true);
        return true;
    };
    std::string path;
    for (const std::string& segment : SplitRemoteFolder(d.targetFolder)) {
        path += segment;
        if (ended(m_ftp->makeFolder(path)))
            return;
        if (dialog.Abort)
            break;
    }
    if (orders < 1 || (!hasPages && !dialog.Abort)) {
        if (orders >= 1)
            info(common::GetPhrase(6974) + "\n" + local);
        closingMessage(0);
        finish(true);
        return;
    }
    const std::string folder = path + remote + "/";
    long value = 0;
    double percent = 0;
    if (!dialog.Abort) {
        dialog.show();
        if (ended(m_ftp->makeFolder(folder)))
            return;
    }
    if (!dialog.Abort) {
        dialog.lblcStatus()->setText(common::QtText(common::GetPhrase(6916) + " " + remote));
        dialog.fra3Progress()->setTitle(common::QtText(common::GetPhrase(6917) + " " + std::to_string(steps) + ")"));
        dialog.progress()->setValue(value = 1);
        percent = 100.0 / static_cast<double>(steps);
        dialog.setProgressText(std::to_string(static_cast<int>(percent)) + "%");
    }
    for (std::size_t i = 0; i < files.size() && !dialog.Abort; ++i) {
        const std::string& name = files[i];
        dialog.lblcStatus()->setText(common::QtText(common::GetPhrase(6918) + " " + name));
        percent += 100.0 / static_cast<double>(steps);
        dialog.setProgressText(std::to_string(static_cast<int>(percent)) + "%");
        dialog.progress()->setValue(static_cast<int>(++value));
        dialog.fra3Progress()->setTitle(common::QtText(common::GetPhrase(6918) + " (" + std::to_string(value) + " " +
                                                       common::GetPhrase(1024) + " " + std::to_string(steps) + ")"));
        if (ended(m_ftp->put(local + name, folder + name)))
            return;
    }
    if (dialog.Abort) {
        finish(false);
        dialog.endAborted();
        closingMessage(failures);
        common::MessageBeep();
        return;
    }
    dialog.setFocus();
    finish(false);
    dialog.progress()->setValue(static_cast<int>(steps));
    dialog.setProgressText("100%");
    dialog.Finished = true;
    dialog.lblcStatus()->clear();
    // Deployed says that the catalogue went whole.
    if (failures == 0)
        writeGeneral(registerFile, "Deployed", "1");
    closingMessage(failures);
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
    if (platform::paths::findShipped(chosen, "catalogue.html")) {
        info("(" + chosen + ")\n" + common::GetPhrase(1779));
        return;
    }
    if (!platform::paths::isPlainComponent(c.name))
        return;
    const std::string target = chosen + c.name + "/";
    std::error_code ec;
    fs::create_directory(target, ec);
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
    writeGeneral(c.context().registerFile(), "IntranetAddress", target + "catalogue.html");
}

frmCatalogAdd* FrmWebPub::addressWindow() const
{
    return static_cast<frmCatalogAdd*>(m_addressWindow.data());
}

void FrmWebPub::visitAddress(int kind)
{
    if (!requireCatalogue())
        return;
    const std::string key = kind == 1 ? "lastAddress" : "IntranetAddress";
    CatalogueAddress() = {static_cast<uint8_t>(kind),
                          platform::ini::getString(CurrentCatalogue().context().registerFile(), "general", key, "", 256)};
    auto* window = new frmCatalogAdd(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    CatalogueAddress().address.clear();
    m_addressWindow = window;
}

} // namespace webpub
