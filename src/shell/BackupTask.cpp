/*
 * Runs one work function at a time on a QThread created anew by each Start. The work gets a
 * callback that turns a 0..1 fraction into a percent progress signal, queued to this object's
 * thread. Errors are stored in two fields that the finished signal reads once the thread ends.
 */
#include "shell/BackupTask.h"

#include "app/Errors.h"

#include <QThread>

TBackupTask::TBackupTask(QObject *parent) : QObject(parent) {}

TBackupTask::~TBackupTask()
{
    Wait();
    delete thread;
}

void TBackupTask::Start(const TWork &work)
{
    // Waits for any previous run and deletes its thread before a new one is made.
    Wait();
    delete thread;
    errorClass.clear();
    errorMessage.clear();
    thread = QThread::create([this, work] {
        const auto report = [this](double done) {
            // The fraction is truncated to a whole percent: 0.379 becomes 37.
            QMetaObject::invokeMethod(this, [this, done] { emit progress(int(done * 100)); }, Qt::QueuedConnection);
        };
        try {
            work(report);
        } catch (const EVelError &e) {
            errorClass = e.ClassName();
            errorMessage = e.Message();
        } catch (const std::exception &e) {
            errorClass = QStringLiteral("Exception");
            errorMessage = QString::fromLocal8Bit(e.what());
        }
    });
    // With this as context the lambda runs on this object's thread; ok is true only when both
    // error fields stayed empty.
    connect(thread, &QThread::finished, this,
            [this] { emit finished(errorMessage.isEmpty() && errorClass.isEmpty(), errorClass, errorMessage); });
    thread->start();
}

bool TBackupTask::IsRunning() const
{
    return thread && thread->isRunning();
}

void TBackupTask::Wait()
{
    if (thread)
        thread->wait();
}
