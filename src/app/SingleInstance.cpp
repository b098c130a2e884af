#include "app/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <unistd.h>

namespace {

const QByteArray kActivate = "activate\n";

QString RuntimeDir()
{
    // Without XDG_RUNTIME_DIR the lock goes to the temporary folder; its name carries the user id.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

} // namespace

TSingleInstance::TSingleInstance(const QString &instanceName, QObject *parent)
    : QObject(parent), name(instanceName)
{
    socketName = name + QLatin1Char('-') + QString::number(getuid());
}

TSingleInstance::~TSingleInstance()
{
    if (server)
        server->close();
}

bool TSingleInstance::Acquire()
{
    lock = std::make_unique<QLockFile>(RuntimeDir() + QLatin1Char('/') + socketName + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        NotifyRunning();
        return false;
    }
    // A socket left by a crashed run would make listen() fail.
    QLocalServer::removeServer(socketName);
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    server->listen(socketName);
    connect(server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *peer = server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->readAll().contains(kActivate.trimmed()))
                    emit activationRequested();
                peer->disconnectFromServer();
            });
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
    return true;
}

bool TSingleInstance::NotifyRunning()
{
    // The first instance may still be starting and not listening yet: try for a few seconds.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000) {
        QLocalSocket socket;
        socket.connectToServer(socketName);
        if (socket.waitForConnected(500)) {
            socket.write(kActivate);
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}
