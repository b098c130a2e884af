/*
 * Starts the two online jobs, the version check and the bank offices update, on TOnlineJobs.
 * Before that it reads the service address from the settings and, for offices, the archive
 * password from secret storage. Problems found before a job starts go straight to done. Otherwise
 * the finishing callback checks the shared cancel flag and replaces the result with a cancellation
 * message when the flag is set.
 */
#include "online/OnlineCommands.h"

#include "app/Errors.h"
#include "app/SystemSettings.h"
#include "db/SecretStore.h"
#include "online/OnlineJobs.h"

#include <QFile>
#include <QObject>

const QString kVersionCheckCancelledText = QStringLiteral("Проверката за нова версия е прекъсната.");
const QString kOfficesCancelledText =
    QStringLiteral("Обновяването на банковите клонове е прекъснато. Списъкът с клонове остава както беше.");

void CheckForUpdate(QObject *context, const std::function<void(const TVersionOutcome &)> &done, TJobCancel cancel)
{
    QString why;
    const TIniFile ini = ReadSettingsFile();
    const std::optional<QUrl> base = ServiceBaseUrl(ini.ReadString(kMainSection, kServiceUrlKey, QString()), &why);
    if (!base) {
        TVersionOutcome outcome;
        outcome.message = why;
        done(outcome);
        return;
    }
    const TInstallationInfo info = CurrentInstallationInfo();
    // A flag is created when none is given, because the finishing callback always reads it.
    if (!cancel)
        cancel = NewJobCancel();
    TOnlineJobs::Instance().Run<TVersionOutcome>(
        context, [base, info](const std::atomic_bool &cancel) { return FetchVersion(*base, info, &cancel); },
        [cancel, done](const TVersionOutcome &fetched) {
            if (!cancel->load()) {
                done(fetched);
                return;
            }
            TVersionOutcome outcome;
            outcome.message = kVersionCheckCancelledText;
            done(outcome);
        },
        cancel);
}

void UpdateBankOffices(TDB &db, bool localDatabase, const QString &workDir, QObject *context,
                       const std::function<void(const TServiceOutcome &)> &done, TJobCancel cancel)
{
    // Without a local database nothing is downloaded, and done is told the update succeeded.
    if (!localDatabase) {
        done({true, kOfficesUpdatedText});
        return;
    }
    QString why;
    const TIniFile ini = ReadSettingsFile();
    const std::optional<QUrl> base = ServiceBaseUrl(ini.ReadString(kMainSection, kServiceUrlKey, QString()), &why);
    if (!base) {
        done({false, why});
        return;
    }
    const std::optional<QString> password = ReadSecret(kOfficesPasswordSecret);
    if (!password || password->isEmpty()) {
        done({false, QStringLiteral("Паролата на архива с банковите клонове не е въведена. Въведете я в Настройки -> "
                                    "\"Поддръжка и обновяване\".")});
        return;
    }
    const TInstallationInfo info = CurrentInstallationInfo();
    const QString zipPath = workDir + QStringLiteral("fresh.zip");
    // The database is captured by pointer, so db must outlive the job.
    TDB *database = &db;
    // The password is copied so that the finishing callback holds its own copy.
    const QString secret = *password;
    if (!cancel)
        cancel = NewJobCancel();
    TOnlineJobs::Instance().Run<TServiceOutcome>(
        context,
        [base, info, zipPath](const std::atomic_bool &cancel) { return DownloadOffices(*base, info, zipPath, &cancel); },
        [database, zipPath, secret, workDir, done, cancel](const TServiceOutcome &downloaded) {
            // A cancel that came after the download completed still leaves the offices as they were.
            if (cancel->load()) {
                // The downloaded archive is deleted, so a cancelled run leaves no file behind.
                QFile::remove(zipPath);
                done({false, kOfficesCancelledText});
                return;
            }
            TServiceOutcome outcome = downloaded;
            // A database error goes to the one handler, which tells the user.
            if (downloaded.ok && !Guarded([&] { outcome = InstallOffices(*database, zipPath, secret, workDir); }))
                outcome = {};
            done(outcome);
        },
        cancel);
}
