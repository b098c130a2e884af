#include "app/SingleInstance.h"

#include "app/JFCLogFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QUrl>

#include <cerrno>

#include <sys/stat.h>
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

// The folder of the lock and the socket, which only this user may enter; empty when there is none.
QString RuntimeDir()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime;
    // The shared temporary folder gets a folder of our own: there another user could put a
    // socket of the same name in our way, or listen on it.
    const QString dir = QDir::tempPath() + QStringLiteral("/velmorantis-run-") + QString::number(getuid());
    const QByteArray path = QFile::encodeName(dir);
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    struct stat info;
    if (lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
        return QString();
    if ((info.st_mode & 0777) != 0700 && chmod(path.constData(), 0700) != 0)
        return QString();
    return dir;
}

} // namespace

TSingleInstance::TSingleInstance(const QString &instanceName, QObject *parent)
    : QObject(parent), name(instanceName)
{
}

TSingleInstance::~TSingleInstance()
{
    if (server)
        server->close();
}

bool TSingleInstance::Acquire(const QStringList &arguments)
{
    const QString folder = RuntimeDir();
    if (folder.isEmpty()) {
        // Better two running copies than none.
        Log.Write(QStringLiteral("Няма лична папка за заключването на програмата в %1; второ стартиране няма да "
                                 "бъде разпознато.")
                      .arg(QDir::tempPath()));
        return true;
    }
    const QString base = folder + QLatin1Char('/') + name + QLatin1Char('-') + QString::number(getuid());
    socketName = base + QStringLiteral(".socket");
    lock = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        NotifyRunning(arguments);
        return false;
    }
    // A socket left by a crashed run would make listen() fail.
    QLocalServer::removeServer(socketName);
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(socketName)) {
        // The program works on; only a second start cannot reach it.
        Log.Write(QStringLiteral("Второ стартиране на програмата няма да я покаже: гнездото %1 не може да бъде "
                                 "отворено (%2).")
                      .arg(socketName, server->errorString()));
        return true;
    }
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
