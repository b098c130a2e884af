#include "interchange/SendAutoBackupThread.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "interchange/AutoBackup.h"
#include "interchange/BackupNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TSendAutoBackupThread::TSendAutoBackupThread(const TAutoBackupJob &job, QObject *parent) : QThread(parent), job(job)
{
}

void TSendAutoBackupThread::run()
{
    RunJob(job);
}

bool TSendAutoBackupThread::RunJob(const TAutoBackupJob &job)
{
    try {
        QDir().mkpath(QFileInfo(job.archivePath).absolutePath());
        MakeDataArchive(job.source, job.archivePath);
    } catch (const EVelError &e) {
        Log.Write(QStringLiteral("Автоматичното архивиране не успя: ") + e.Message());
        return false;
    }
    if (!job.mailTo.isEmpty() && TAutoBackup::MailArchive) {
        QString error;
        if (!TAutoBackup::MailArchive(job.archivePath, job.mailTo, error))
            Log.Write(QStringLiteral("Архивът %1 не беше изпратен: %2").arg(job.archivePath, error));
    }
    if (!QFile::exists(job.archivePath))
        return true;
    if (!job.keep) {
        QFile::remove(job.archivePath);
        return true;
    }
    const QString folder = job.keepFolder;
    if (folder.isEmpty() || SameFolder(folder, QFileInfo(job.archivePath).absolutePath() + QLatin1Char('/')))
        return true;
    const QString target = folder + QFileInfo(job.archivePath).fileName();
    QDir().mkpath(folder);
    QFile::remove(target);
    // A rename cannot cross file systems; a copy can.
    if (!QFile::rename(job.archivePath, target)) {
        if (QFile::copy(job.archivePath, target))
            QFile::remove(job.archivePath);
        else
            Log.Write(QStringLiteral("Архивът %1 не може да бъде преместен в %2.").arg(job.archivePath, folder));
    }
    return true;
}
