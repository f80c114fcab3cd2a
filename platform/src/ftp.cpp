#include "platform/ftp.h"

#include <cstdio>
#include <memory>

#include <curl/curl.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace platform::ftp {

namespace {

enum Kind { kList, kMakeFolder, kEnterFolder, kPut };
constexpr int kTickMs = 10;
// How long one tick may drive the transfer before the message loop runs again.
constexpr int kTickBudgetMs = 6;
constexpr long kConnectTimeout = 20, kLowSpeedTime = 60;

size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

size_t readFile(char* buffer, size_t size, size_t count, void* file)
{
    return std::fread(buffer, size, count, static_cast<std::FILE*>(file));
}

void wipe(std::string& secret)
{
    volatile char* p = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i)
        p[i] = 0;
    secret.clear();
}

Outcome outcomeOf(CURLcode code)
{
    switch (code) {
    case CURLE_OK: return Outcome::Done;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT: return Outcome::Unreachable;
    case CURLE_LOGIN_DENIED: return Outcome::LoginRefused;
    case CURLE_OPERATION_TIMEDOUT: return Outcome::TimedOut;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
    case CURLE_REMOTE_FILE_NOT_FOUND: return Outcome::Refused;
    default: return Outcome::Failed;
    }
}

struct CurlInit {
    CurlInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

} // namespace

bool validHost(const std::string& host)
{
    if (host.empty())
        return false;
    for (unsigned char c : host)
        if (c == '/' || c == '@' || c == '\\' || c <= ' ' || c == 127)
            return false;
    return true;
}

// One command's easy handle on the session's multi handle, which keeps the
// connection for the next command.
struct Session::Handle {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    std::FILE* file = nullptr;
    QEventLoop* loop = nullptr;
    ~Handle()
    {
        if (multi && easy)
            curl_multi_remove_handle(multi, easy);
        if (easy)
            curl_easy_cleanup(easy);
        if (file)
            std::fclose(file);
    }
};

Session::Session(Login login) : m_login(std::move(login))
{
    static CurlInit init;
    m_multi = curl_multi_init();
}

Session::~Session()
{
    close();
}

Result Session::list()
{
    return run(std::string(), kList);
}

Result Session::makeFolder(const std::string& folder)
{
    return run(folder, kMakeFolder);
}

Result Session::enterFolder(const std::string& folder)
{
    return run(folder, kEnterFolder);
}

Result Session::put(const std::string& localPath, const std::string& remotePath)
{
    return run(remotePath, kPut, localPath);
}

void Session::abort()
{
    m_abort = true;
    if (m_running && m_running->loop)
        m_running->loop->quit();
}

void Session::close()
{
    wipe(m_login.password);
    if (m_multi)
        curl_multi_cleanup(static_cast<CURLM*>(m_multi));
    m_multi = nullptr;
}

namespace {

// The command's address, built part by part so that no outside text can
// change its host; empty when it cannot be built.
std::string commandAddress(const std::string& host, const std::string& path)
{
    CURLU* url = curl_url();
    std::unique_ptr<CURLU, void (*)(CURLU*)> urlOwner(url, curl_url_cleanup);
    const std::string base = "ftp://" + host + "/";
    if (curl_url_set(url, CURLUPART_URL, base.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url, CURLUPART_PATH, ("/" + path).c_str(), CURLU_URLENCODE) != CURLUE_OK)
        return {};
    char* text = nullptr;
    if (curl_url_get(url, CURLUPART_URL, &text, 0) != CURLUE_OK)
        return {};
    const std::string address = text;
    curl_free(text);
    return address;
}

// What every command has: its address, the time-outs, the log-on (as
// options, never inside the address), TLS as the log-on asks, binary transfers.
void setSessionOptions(CURL* c, const std::string& address, char* error, const Login& login)
{
    curl_easy_setopt(c, CURLOPT_URL, address.c_str());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectTimeout);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kLowSpeedTime);
    curl_easy_setopt(c, CURLOPT_USERNAME, login.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, login.password.c_str());
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     static_cast<long>(login.tls == TlsUse::None      ? CURLUSESSL_NONE
                                       : login.tls == TlsUse::Require ? CURLUSESSL_ALL
                                                                      : CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
}

// What the command of that kind does; false when the file to put cannot be
// opened. file is the opened file, for its owner to close.
bool setCommandOptions(CURL* c, int kind, const std::string& localPath, std::FILE*& file)
{
    if (kind == kMakeFolder) {
        // The folder is entered, and made where it is missing: an existing one
        // is never asked for again.
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(c, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR));
    } else if (kind == kEnterFolder) {
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    } else if (kind == kList) {
        curl_easy_setopt(c, CURLOPT_DIRLISTONLY, 1L);
    } else {
        file = std::fopen(localPath.c_str(), "rb");
        if (!file)
            return false;
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, readFile);
        curl_easy_setopt(c, CURLOPT_READDATA, file);
        curl_easy_setopt(c, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR));
    }
    return true;
}

struct Completion {
    bool finished = false;
    CURLcode code = CURLE_OK;
};

// Drives the multi handle from a timer while the message loop runs (so the
// window stays alive and Abort can be pressed) until the command ends or
// someone quits the loop.
Completion driveCommand(CURLM* multi, QEventLoop& loop, const bool& abort)
{
    Completion result;
    QTimer tick;
    tick.setInterval(kTickMs);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        int still = 0;
        // The command's replies come within a tick's budget, so each round
        // trip does not wait for the next tick.
        QElapsedTimer budget;
        budget.start();
        curl_multi_perform(multi, &still);
        while (still > 0 && budget.elapsed() < kTickBudgetMs && !abort) {
            curl_multi_poll(multi, nullptr, 0, 1, nullptr);
            curl_multi_perform(multi, &still);
        }
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left))
            if (m->msg == CURLMSG_DONE) {
                result.code = m->data.result;
                result.finished = true;
            }
        if (result.finished || still == 0)
            loop.quit();
    });
    tick.start();
    loop.exec();
    tick.stop();
    return result;
}

} // namespace

Result Session::run(const std::string& path, int kind, const std::string& localPath)
{
    if (m_abort)
        return {Outcome::Aborted, {}};
    if (!validHost(m_login.host))
        return {Outcome::Unreachable, "host"};
    Handle h;
    h.easy = curl_easy_init();
    h.multi = static_cast<CURLM*>(m_multi);
    if (!h.easy || !h.multi)
        return {Outcome::Failed, "libcurl"};
    const std::string address = commandAddress(m_login.host, path);
    if (address.empty())
        return {Outcome::Unreachable, "address"};
    char error[CURL_ERROR_SIZE] = {0};
    setSessionOptions(h.easy, address, error, m_login);
    if (!setCommandOptions(h.easy, kind, localPath, h.file))
        return {Outcome::Failed, localPath};
    curl_multi_add_handle(h.multi, h.easy);

    QEventLoop loop;
    h.loop = &loop;
    m_running = &h;
    const Completion done = driveCommand(h.multi, loop, m_abort);
    m_running = nullptr;
    if (!done.finished)
        return {m_abort ? Outcome::Aborted : Outcome::Failed, {}};
    return {outcomeOf(done.code),
            done.code == CURLE_OK ? std::string() : std::string(error[0] ? error : curl_easy_strerror(done.code))};
}

} // namespace platform::ftp
