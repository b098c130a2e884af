#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QThread;

// Runs the long part of a backup or restore on a thread of its own, so the window keeps
// painting and showing progress; reports back on the GUI thread.
class TBackupTask : public QObject
{
    Q_OBJECT
public:
    using TWork = std::function<void(const std::function<void(double)> &progress)>;

    explicit TBackupTask(QObject *parent = nullptr);
    ~TBackupTask() override;

    void Start(const TWork &work);
    bool IsRunning() const;
    // Blocks until the work is done; for the program's end and for tests.
    void Wait();

signals:
    void progress(int percent);
    // failed: the error's class name and message, for the application's handler.
    void finished(bool ok, const QString &errorClass, const QString &errorMessage);

private:
    QThread *thread = nullptr;
    QString errorClass;
    QString errorMessage;
};
