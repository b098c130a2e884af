/*
 * Prepares a command's start-up without windows: LoadCliSettings sets up paths, the log, the
 * settings, the database mode and the ledger data upgrade. OpenCompany picks the company from
 * --company, checks the local database file when the mode is local, and connects. It returns
 * kExitDone only after the connection succeeds.
 */
#include "cli/CliStartup.h"

#include "app/Companies.h"
#include "app/Startup.h"
#include "app/SystemSettings.h"
#include "cli/CliOutput.h"
#include "db/DatabaseStartup.h"
#include "db/RemoteConfig.h"
#include "db/SchemaUpgrade.h"
#include "domain/LedgerMend.h"

#include <QCoreApplication>

void LoadCliSettings()
{
    InitPathsAndLog(QCoreApplication::applicationDirPath());
    LocalDatabase = true;
    LoadSystemSettings();
    ConfigureDatabaseMode();
    SetDataUpgrade(UpgradeStoreLedger);
}

int OpenCompany(const TCliArguments &arguments)
{
    LoadCliSettings();
    // The choice holds for this run only: the windows keep the company they had open.
    CurrentCompanyIndex = 0;
    if (arguments.Has(kCompanyOption)) {
        const QString eik = arguments.Value(kCompanyOption).trimmed();
        int index = -1;
        // Only the given EIK is trimmed; the catalog EIKs are compared exactly as stored, and the
        // first match stops the loop.
        for (int i = 0; i < Companies.size() && index < 0; ++i) {
            if (Companies[i].EIK == eik)
                index = i;
        }
        if (index < 0)
            return BadInput(QStringLiteral("Фирма с ЕИК %1 няма в списъка на фирмите. Проверете ЕИК или я добавете "
                                           "от прозореца на фирмите.")
                                .arg(eik),
                            QStringLiteral("--company"));
        CurrentCompanyIndex = index;
    }
    // The file check only happens in local mode; with a server, only the connection attempt can
    // fail.
    if (LocalDatabase && !CheckDatabaseFile())
        return kExitFailure;
    if (!CreateAndConnectDB())
        return kExitFailure;
    return kExitDone;
}
