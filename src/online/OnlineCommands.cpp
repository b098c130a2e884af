#include "online/OnlineCommands.h"

#include "app/Errors.h"
#include "app/SystemSettings.h"
#include "db/SecretStore.h"
#include "online/OnlineJobs.h"

#include <QObject>

void CheckForUpdate(QObject *context, const std::function<void(const TVersionOutcome &)> &done)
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
    TOnlineJobs::Instance().Run<TVersionOutcome>(
        context, [base, info](const std::atomic_bool &cancel) { return FetchVersion(*base, info, &cancel); }, done);
}

void UpdateBankOffices(TDB &db, bool localDatabase, const QString &workDir, QObject *context,
                       const std::function<void(const TServiceOutcome &)> &done)
{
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
    TDB *database = &db;
    const QString secret = *password;
    TOnlineJobs::Instance().Run<TServiceOutcome>(
        context,
        [base, info, zipPath](const std::atomic_bool &cancel) { return DownloadOffices(*base, info, zipPath, &cancel); },
        [database, zipPath, secret, workDir, done](const TServiceOutcome &downloaded) {
            TServiceOutcome outcome = downloaded;
            // A database error goes to the one handler, which tells the user.
            if (downloaded.ok && !Guarded([&] { outcome = InstallOffices(*database, zipPath, secret, workDir); }))
                outcome = {};
            done(outcome);
        });
}
