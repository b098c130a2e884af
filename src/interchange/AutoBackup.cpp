/*
 * Runs the daily automatic backup of the open company on a background thread. Check decides
 * whether a backup is due and calls Start. Start records the date in the settings, builds the job
 * with JobFor and launches a TSendAutoBackupThread, held in a file-level QPointer. Running and
 * Wait read the same pointer, so one worker is tracked at a time.
 */
#include "interchange/AutoBackup.h"

#include "app/Companies.h"
#include "app/IniFile.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "domain/UtilsEmail.h"
#include "interchange/BackupNames.h"
#include "interchange/SendAutoBackupThread.h"

#include <QPointer>

namespace {

// The QPointer turns null once the finished thread deletes itself, so Running and Wait need no
// other state.
QPointer<TSendAutoBackupThread> worker;

} // namespace

bool TAutoBackup::Check(TDB &db, const QDate &today)
{
    const TMyCompany *company = CurrentCompany();
    // The Running test keeps a second worker from starting while one is still busy.
    if (!company || Running())
        return false;
    if (!AutoBackupDue(db.IsMySQL(), SysSettings.create_db_auto_backup, company->LastAutoBackupDate, today))
        return false;
    Start(db, today);
    return true;
}

TAutoBackupJob TAutoBackup::JobFor(const TDB &db, const QDate &today)
{
    TAutoBackupJob job;
    const TMyCompany *company = CurrentCompany();
    const QString eik = company ? company->EIK : QString();
    // The main EIK is the first company's, or the open company's own when the company list is
    // empty.
    const QString mainEik = Companies.isEmpty() ? eik : Companies.first().EIK;
    job.source = BackupSourceOf(db);
    job.archivePath = BackupFolder() + AutoArchiveName(eik, mainEik, ComputerId(), today);
    job.senderName = CompanyProfile.name;
    job.mainEik = mainEik;
    job.day = today;
    // The keyring is asked only when there is somewhere to mail to.
    if (CheckEmailAddress(SysSettings.service_mail.trimmed()))
        job.server = ConfiguredMailServer();
    // A server company's archives are only kept; a local one's also go to the user's mailbox.
    if (!db.IsMySQL() && job.server.Configured() && CheckEmailAddress(SysSettings.service_mail.trimmed()))
        job.mailTo = SysSettings.service_mail.trimmed();
    job.keep = SysSettings.create_db_auto_backup;
    job.keepFolder = SysSettings.service_directory;
    return job;
}

void TAutoBackup::Start(TDB &db, const QDate &today)
{
    // The date is recorded before the job is built, so the day counts as done even when no archive
    // is made below.
    if (CurrentCompanyIndex >= 0 && CurrentCompanyIndex < Companies.size()) {
        TMyCompany &company = Companies[CurrentCompanyIndex];
        company.LastAutoBackupDate = DayNumber(today);
        WriteSettingInteger(kMainSection, company.EIK + QStringLiteral("_last_autobackup_date"),
                            company.LastAutoBackupDate);
    }
    const TAutoBackupJob job = JobFor(db, today);
    // An archive that would be neither mailed nor kept is not made at all.
    if (job.mailTo.isEmpty() && !job.keep)
        return;
    worker = new TSendAutoBackupThread(job);
    // Tying finished to deleteLater frees the thread object once it ends, which also clears the
    // QPointer.
    QObject::connect(worker.data(), &QThread::finished, worker.data(), &QObject::deleteLater);
    worker->start(QThread::LowPriority);
}

bool TAutoBackup::Running()
{
    return worker && worker->isRunning();
}

void TAutoBackup::Wait()
{
    if (worker)
        worker->wait();
}
