#pragma once
// Mail in place of the machine's mail client: a message of recipient, subject,
// text and attachments sent over SMTP with libcurl. The server settings are kept
// in the registry layer under the default mail client's key:
//   [HKLM\SOFTWARE\Clients\Mail]          @ = the client's name
//   [HKLM\SOFTWARE\Clients\Mail\<name>]   SmtpServer = smtp://host:port or smtps://host:port
//                                         Sender = the sender's address
//                                         Login = the server's login name (none: no login)
//                                         RequireTls = 1 to refuse a server without TLS
//                                         PlainTextLogin = 1 to send the password without TLS
// With a login the connection must be TLS (smtps://, or STARTTLS, which the
// server must offer) unless PlainTextLogin says otherwise: a password never goes
// out in the clear on a default.
// A password is never stored: the compose dialog asks for it when the server
// has a login, and the program keeps it in memory for its run only.

#include <string>
#include <vector>

namespace platform::mail {

// Texts are Windows-1252 bytes, as the suite stores them.
struct Message {
    std::string recipient;
    std::string subject;
    std::string text;
    std::vector<std::string> attachments; // paths, attached in this order
};

struct Server {
    std::string url;
    std::string sender;
    std::string login;
    bool requireTls = false;
    bool plainTextLogin = false;
};

struct Client {
    std::string name; // trimmed; empty when none is registered
    Server server;
};

inline constexpr const char* kClientsKey = "HKLM\\SOFTWARE\\Clients\\Mail";
// The default mail client and its server, read from the registry layer.
Client defaultClient();

// 0 usable, 1 no client registered, 2 a client without a usable server address.
int clientState(const Client& client);
// A smtp:// or smtps:// address with a host.
bool usableServerUrl(const std::string& url);

// Why a message was not sent, for callers that tell the cases apart.
enum class Failure {
    None,
    NoClient, // no mail client registered, or one without a usable server address
    Unreachable, // the server's name cannot be resolved, or no connection to it
    LoginRefused, // the server refused the login
    Other, // anything else (an attachment that cannot be read, a refused message, ...)
};

struct SendResult {
    bool sent = false;
    std::string error; // libcurl's text when not sent
    Failure failure = Failure::Other; // None when sent
};
SendResult send(const Server& server, const Message& message, const std::string& password = {});

} // namespace platform::mail
