#include "common/singleinstance.h"

#include "common/folders.h"
#include "common/pathtable.h"
#include "common/programend.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <memory>
#include <unistd.h>

namespace common {
namespace {

constexpr int kConnectTimeoutMs = 500;
constexpr QByteArrayView kActivate = "activate\n";

struct Instance {
    std::unique_ptr<QLocalServer> server;
    std::function<void()> handler;
};

Instance& instance()
{
    static Instance i;
    return i;
}

void bringWindowsToFront()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() && !window->isMinimized())
            continue;
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
    }
}

void activate()
{
    if (instance().handler)
        instance().handler();
    else
        bringWindowsToFront();
}

void acceptKnocks(QLocalServer* server)
{
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
            if (socket->readAll().contains(QByteArray(kActivate.data(), kActivate.size())))
                activate();
        });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

bool knock(const QString& key)
{
    QLocalSocket socket;
    socket.connectToServer(key);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    socket.write(kActivate.data(), kActivate.size());
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

// The socket lives in the user's private temporary folder, where no other user can
// put a listener of the same name that would turn every start away. A folder too
// long for a socket path leaves the name to Qt's own temporary folder.
QString socketPath(const std::string& key)
{
    constexpr std::size_t kSocketPathLimit = 100;
    std::string folder = privateTempFolderOrEmpty();
    std::string path = folder + key;
    return QString::fromStdString(!folder.empty() && path.size() < kSocketPathLimit ? path : key);
}

} // namespace

std::string instanceKey(const std::string& programName, const std::string& programFolder)
{
    QByteArray folderHash =
        QCryptographicHash::hash(QByteArray::fromStdString(programFolder), QCryptographicHash::Sha256).toHex().left(16);
    return "cargovane-" + programName + "-" + std::to_string(::getuid()) + "-" + folderHash.toStdString();
}

void setActivationHandler(std::function<void()> handler)
{
    instance().handler = std::move(handler);
}

void ActivatePrevInstance(const std::string& programName, const std::string& programFolder)
{
    const QString key = socketPath(instanceKey(programName, programFolder));
    if (instance().server && instance().server->serverName() == key)
        return;
    if (knock(key)) {
        // This instance gives up the program's title to the one it activated.
        programTitle() = "Additional Instance";
        EndProgram(0, "another " + programName + " runs for this user and installation");
    }
    // No one answered: a socket left by a crashed instance is taken over.
    QLocalServer::removeServer(key);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(key))
        return; // without the guard the program still runs; a later start just won't find it
    QLocalServer* raw = server.get();
    QObject::connect(raw, &QLocalServer::newConnection, raw, [raw] { acceptKnocks(raw); });
    instance().server = std::move(server);
}

void releaseInstance()
{
    instance().server.reset();
}

} // namespace common
