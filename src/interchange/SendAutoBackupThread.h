#pragma once

#include "interchange/BackupArchive.h"
#include "interchange/FileMail.h"

#include <QThread>

// What one automatic backup does, decided on the GUI thread.
struct TAutoBackupJob
{
    TBackupSource source;
    QString archivePath;  // in the backup folder
    QString mailTo;       // empty: not mailed
    TMailServer server;   // read on the GUI thread, where the keyring is asked
    QString senderName;   // the company's name
    QString mainEik;
    QDate day;
    bool keep = false;    // kept in keepFolder, else deleted once mailed
    QString keepFolder;
};

// Makes the automatic archive with a connection of its own, mails it, then keeps, moves or
// deletes it. Touches no window and not the program's database connection; failures are logged.
class TSendAutoBackupThread : public QThread
{
    Q_OBJECT
public:
    explicit TSendAutoBackupThread(const TAutoBackupJob &job, QObject *parent = nullptr);

    // The steps of run(), on the calling thread; false when the archive could not be made.
    static bool RunJob(const TAutoBackupJob &job);
    // Mails the archive to `address` through the job's server; false with the reason in `error`.
    static bool MailArchive(const TAutoBackupJob &job, const QString &address, QString &error);
    // The letter that carries an automatic archive.
    static TFileMail ArchiveMail(const TAutoBackupJob &job, const QString &address);

protected:
    void run() override;

private:
    TAutoBackupJob job;
};
