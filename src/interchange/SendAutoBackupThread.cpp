/*
 * Runs one automatic backup job away from the GUI thread. run() hands the job, copied into the
 * thread when it is made, to RunJob. RunJob makes the archive, mails it when an address is set,
 * then deletes it or moves it into the keep folder. ArchiveMail builds the Bulgarian letter with
 * the archive as its only file, and MailArchive passes that letter to SendFileMail. All three are
 * static, so the same steps can run on any calling thread. Failures after the archive exists are
 * only logged, so RunJob returns false only when making the archive threw.
 */
#include "interchange/SendAutoBackupThread.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "interchange/AutoBackup.h"
#include "interchange/BackupNames.h"
#include "domain/Dates.h"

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

TFileMail TSendAutoBackupThread::ArchiveMail(const TAutoBackupJob &job, const QString &address)
{
    const QString date = FormatDate(job.day);
    TFileMail mail;
    mail.senderName = job.senderName;
    mail.to = {QString(), address};
    mail.subject = QStringLiteral("Резервно копие на данни за ВЕЛМОРАНТИС (ЕИК:%1) от %2").arg(job.mainEik, date);
    mail.body = QStringLiteral("Здравейте,\n\n"
                               "Това писмо е изпратено от системата за автоматично архивиране на ВЕЛМОРАНТИС. "
                               "Прикаченият архив съдържа текущата база с данни към %1 г.\n\n"
                               "Адресът, на който получавате архивите, се променя от меню \"Настройки\", страница "
                               "\"Защита на данни\". Ако оставите полето празно, архивите няма да се изпращат.\n\n"
                               "Ако имате нужда от помощ, свържете се с нас. Благодарим Ви, че използвате "
                               "ВЕЛМОРАНТИС!\n")
                    .arg(date);
    mail.files = {job.archivePath};
    return mail;
}

bool TSendAutoBackupThread::MailArchive(const TAutoBackupJob &job, const QString &address, QString &error)
{
    return SendFileMail(job.server, ArchiveMail(job, address), error);
}

bool TSendAutoBackupThread::RunJob(const TAutoBackupJob &job)
{
    try {
        // The archive's folder is made first so the archive can be written into it. An EVelError
        // from MakeDataArchive is logged and ends the job with false.
        QDir().mkpath(QFileInfo(job.archivePath).absolutePath());
        MakeDataArchive(job.source, job.archivePath);
    } catch (const EVelError &e) {
        Log.Write(QStringLiteral("Автоматичното архивиране не успя: ") + e.Message());
        return false;
    }
    // A failed mail is logged but does not change the result, and the keep-or-delete step below
    // still runs.
    if (!job.mailTo.isEmpty()) {
        QString error;
        if (!MailArchive(job, job.mailTo, error))
            Log.Write(QStringLiteral("Архивът %1 не беше изпратен: %2").arg(job.archivePath, error));
    }
    // When the archive is already gone there is nothing left to keep or delete, and the job still
    // counts as done.
    if (!QFile::exists(job.archivePath))
        return true;
    // Without keep, the archive is removed whether or not the mail went out.
    if (!job.keep) {
        QFile::remove(job.archivePath);
        return true;
    }
    const QString folder = job.keepFolder;
    // target below joins keepFolder straight to the file name, so the folder is taken to end in a
    // separator. The archive's own folder gets one too, so the two compare alike. The archive
    // stays put when no keep folder is set or it is already there.
    if (folder.isEmpty() || SameFolder(folder, QFileInfo(job.archivePath).absolutePath() + QLatin1Char('/')))
        return true;
    const QString target = folder + QFileInfo(job.archivePath).fileName();
    QDir().mkpath(folder);
    // An earlier archive of the same name is removed first, since QFile::rename and QFile::copy do
    // not overwrite an existing file.
    QFile::remove(target);
    // A rename cannot cross file systems; a copy can.
    if (!QFile::rename(job.archivePath, target)) {
        // After a good copy the original is removed, so only the kept one remains. A failed copy
        // leaves the archive where it was made, and the job still returns true.
        if (QFile::copy(job.archivePath, target))
            QFile::remove(job.archivePath);
        else
            Log.Write(QStringLiteral("Архивът %1 не може да бъде преместен в %2.").arg(job.archivePath, folder));
    }
    return true;
}
