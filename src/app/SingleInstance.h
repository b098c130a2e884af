#pragma once

#include <QHash>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

// One running program per user: the first start holds a lock and listens on a local socket;
// a later start finds the lock, asks the first to come to the front and ends.
class TSingleInstance : public QObject
{
    Q_OBJECT
public:
    // The name tells the lock and socket apart, so tests can run their own instances.
    explicit TSingleInstance(const QString &name = QStringLiteral("velmorantis_mutex"), QObject *parent = nullptr);
    ~TSingleInstance() override;

    // True when this process is the first; otherwise the first one has been asked to show itself
    // and is handed the arguments (a document to open, for example).
    bool Acquire(const QStringList &arguments = {});

signals:
    void activationRequested(const QStringList &arguments);

private:
    bool NotifyRunning(const QStringList &arguments);

    QString name;
    QString socketName;
    std::unique_ptr<QLockFile> lock;
    QHash<QLocalSocket *, QByteArray> buffers;
    QLocalServer *server = nullptr;
};
