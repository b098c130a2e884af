#include "app/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QUrl>

#include <unistd.h>

namespace {

const QByteArray kActivate = "activate";

// One line per argument, percent-encoded, so no argument can break the message apart.
QByteArray ActivationMessage(const QStringList &arguments)
{
    QByteArray message = kActivate + '\n';
    for (const QString &argument : arguments)
        message += QUrl::toPercentEncoding(argument) + '\n';
    return message + '\n';
}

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

bool TSingleInstance::Acquire(const QStringList &arguments)
{
    lock = std::make_unique<QLockFile>(RuntimeDir() + QLatin1Char('/') + socketName + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        NotifyRunning(arguments);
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
                QByteArray &received = buffers[peer];
                received += peer->readAll();
                // The message ends with an empty line.
                if (!received.endsWith("\n\n"))
                    return;
                QList<QByteArray> lines = received.split('\n');
                buffers.remove(peer);
                peer->disconnectFromServer();
                if (lines.isEmpty() || lines.takeFirst() != kActivate)
                    return;
                QStringList arguments;
                for (const QByteArray &line : lines) {
                    if (!line.isEmpty())
                        arguments.append(QUrl::fromPercentEncoding(line));
                }
                emit activationRequested(arguments);
            });
            connect(peer, &QLocalSocket::disconnected, this, [this, peer] { buffers.remove(peer); });
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
    return true;
}

bool TSingleInstance::NotifyRunning(const QStringList &arguments)
{
    // The first instance may still be starting and not listening yet: try for a few seconds.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000) {
        QLocalSocket socket;
        socket.connectToServer(socketName);
        if (socket.waitForConnected(500)) {
            socket.write(ActivationMessage(arguments));
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}
