#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

// One running program per user: the first start holds a lock and listens on a local socket;
// a later start finds the lock, asks the first to come to the front and ends.
class TSingleInstance : public QObject
{
    Q_OBJECT
public:
    // The name tells the lock and socket apart, so tests can run their own instances.
    explicit TSingleInstance(const QString &name = QStringLiteral("velmorantis_mutex"), QObject *parent = nullptr);
    ~TSingleInstance() override;

    // True when this process is the first; otherwise the first one has been asked to show itself.
    bool Acquire();

signals:
    void activationRequested();

private:
    bool NotifyRunning();

    QString name;
    QString socketName;
    std::unique_ptr<QLockFile> lock;
    QLocalServer *server = nullptr;
};
