/*
 * Reads the mail settings of the configured client from the registry and sends one message over
 * SMTP with libcurl. defaultClient fills a Client, clientState judges whether it can be used, and
 * send builds envelope, headers and MIME parts from a Message and runs a single blocking transfer.
 * Message texts are Windows-1252 here and are turned into UTF-8 on their way out. A transfer that
 * fails comes back in SendResult with a readable text and a Failure kind that callers can branch
 * on.
 */
#include "platform/mail.h"

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include <curl/curl.h>

#include "platform/registry.h"
#include "platform/text.h"

namespace platform::mail {
namespace {

// A missing value and a blank one both come back as an empty string, so callers need only test
// empty().
std::string trimmedValue(const std::string& key, const char* name)
{
    return text::trim(registry::readValue(key, name).value_or(""));
}

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Takes three bytes as 24 bits and writes them as four 6-bit digits. A lone "M" (0x4D) gives the
// digits 19 and 16 and two pad signs: "TQ==".
std::string base64(const std::string& bytes)
{
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap round for strings shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
            (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += kBase64[(v >> 6) & 63];
        out += kBase64[v & 63];
    }
    if (i < bytes.size()) {
        // One or two bytes are left over; the absent ones count as zero bits and show up as "="
        // signs, one for two bytes left and two for one.
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// A header text: plain when it is printable ASCII, else an encoded word of UTF-8.
std::string headerText(const std::string& cp1252)
{
    bool plain = true;
    for (unsigned char c : cp1252)
        plain = plain && c >= 32 && c < 127;
    if (plain)
        return cp1252;
    return "=?UTF-8?B?" + base64(text::cp1252ToUtf8(cp1252)) + "?=";
}

// An address line value without line breaks, so no header can be added through it.
std::string oneLine(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c != '\r' && c != '\n')
            out += c;
    return text::trim(out);
}

// Puts an address in the angle brackets SMTP wants: "a@b" becomes "<a@b>", one that already starts
// with "<" is kept, and an empty one stays empty.
std::string angled(const std::string& address)
{
    const std::string a = oneLine(address);
    return a.empty() || a.front() == '<' ? a : "<" + a + ">";
}

std::string fileNameOf(const std::string& path)
{
    const std::size_t at = path.find_last_of('/');
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string dateHeader()
{
    const std::time_t now = std::time(nullptr);
    std::tm when{};
    localtime_r(&now, &when);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%a, %d %b %Y %H:%M:%S %z", &when);
    return buffer;
}

// These deleters let unique_ptr release the libcurl objects on the early returns of send as well
// as at its end.
struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* s) const { curl_slist_free_all(s); }
};
struct MimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};

} // namespace

// Looks up in two steps: the "@" value of kClientsKey names the client, and the subkey of that
// name holds its settings. Without a name the other fields keep their defaults, and clientState
// reports 1. A flag is on only when its value is exactly "1" after trimming.
Client defaultClient()
{
    Client client;
    client.name = trimmedValue(kClientsKey, "@");
    if (client.name.empty())
        return client;
    const std::string key = std::string(kClientsKey) + "\\" + client.name;
    client.server.url = trimmedValue(key, "SmtpServer");
    client.server.sender = trimmedValue(key, "Sender");
    client.server.login = trimmedValue(key, "Login");
    client.server.requireTls = trimmedValue(key, "RequireTls") == "1";
    client.server.plainTextLogin = trimmedValue(key, "PlainTextLogin") == "1";
    return client;
}

bool usableServerUrl(const std::string& url)
{
    const std::string lower = text::toLowerAscii(url);
    for (const char* scheme : {"smtp://", "smtps://"}) {
        const std::string s = scheme;
        if (lower.rfind(s, 0) == 0 && lower.size() > s.size() && lower[s.size()] != '/' && lower[s.size()] != ':')
            return true;
    }
    return false;
}

// 0 means ready to send, 1 that no client is named, 2 that its server address cannot be used.
int clientState(const Client& client)
{
    if (client.name.empty())
        return 1;
    return usableServerUrl(client.server.url) ? 0 : 2;
}

namespace {

Failure failureOf(CURLcode result)
{
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT: return Failure::Unreachable;
    case CURLE_LOGIN_DENIED: return Failure::LoginRefused;
    default: return Failure::Other;
    }
}

} // namespace

SendResult send(const Server& server, const Message& message, const std::string& password)
{
    // A function static runs the global start-up once, even with several threads calling, and
    // keeps its outcome: a failed start is not tried again.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised)
        return {false, "the mail library could not be started"};
    // libcurl speaks many protocols, so the scheme is checked here to keep this function to SMTP.
    if (!usableServerUrl(server.url))
        return {false, "no usable mail server address: " + server.url, Failure::NoClient};
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return {false, "the mail library could not be started"};
    // Starts out zeroed so that an empty buffer after the transfer means libcurl left no text, and
    // its general text for the code is used instead.
    char error[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_URL, server.url.c_str());
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    const bool login = !server.login.empty();
    // A login implies TLS unless plainTextLogin waives it, and requireTls demands it even without
    // a login. CURLUSESSL_ALL makes the transfer fail rather than carry on unencrypted.
    const bool tls = server.requireTls || (login && !server.plainTextLogin);
    if (tls)
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (login) {
        curl_easy_setopt(c, CURLOPT_USERNAME, server.login.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.c_str());
    }
    const std::string from = angled(server.sender);
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    // libcurl keeps only the pointer to this list, as it does for the headers and the MIME tree,
    // so their owners must live until curl_easy_perform has returned.
    std::unique_ptr<curl_slist, SlistDeleter> recipients(curl_slist_append(nullptr, angled(message.recipient).c_str()));
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());

    curl_slist* headers = nullptr;
    // Each value taken from the settings or the message has gone through oneLine, either directly
    // or inside angled, before it becomes a header.
    for (const std::string& h : {"Date: " + dateHeader(), "From: " + from, "To: " + angled(message.recipient),
                                 "Subject: " + headerText(oneLine(message.subject))})
        headers = curl_slist_append(headers, h.c_str());
    std::unique_ptr<curl_slist, SlistDeleter> headerList(headers);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());

    std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(c));
    curl_mimepart* body = curl_mime_addpart(mime.get());
    const std::string utf8 = text::cp1252ToUtf8(message.text);
    curl_mime_data(body, utf8.data(), utf8.size());
    curl_mime_type(body, "text/plain; charset=utf-8");
    curl_mime_encoder(body, "quoted-printable");
    for (const std::string& path : message.attachments) {
        // With an error code the test returns false for a missing or unreachable path instead of
        // throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            return {false, "the attachment cannot be read: " + path};
        curl_mimepart* part = curl_mime_addpart(mime.get());
        // This only attaches the path; libcurl reads the contents during the transfer, so the file
        // must still be there then.
        if (curl_mime_filedata(part, path.c_str()) != CURLE_OK)
            return {false, "the attachment cannot be read: " + path};
        curl_mime_filename(part, fileNameOf(path).c_str());
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
    const CURLcode result = curl_easy_perform(c);
    // TLS was demanded here only because of the login, so the text names the setting that lifts
    // the demand. With requireTls set, the general error below is returned.
    if (result == CURLE_USE_SSL_FAILED && login && !server.requireTls)
        return {false, "the mail server " + server.url +
                           " offers no TLS: the password is not sent without it (PlainTextLogin=1 in the mail "
                           "settings allows it)"};
    if (result != CURLE_OK)
        return {false, error[0] != '\0' ? std::string(error) : curl_easy_strerror(result), failureOf(result)};
    return {true, {}, Failure::None};
}

} // namespace platform::mail
