/*
 * Builds, connects, switches and destroys the program's single TDB. Local mode gets a TSQLiteDB on
 * the company file. Server mode gets a TMySQLDB built from the current company's remote details,
 * and it refuses with a message when there are none. CreateMainCompanyFileIfMissing writes the
 * main file and the seller's name before a local connect needs them. ReconnectCompany needs
 * CreateAndConnectDB to have made DB first.
 */
#include "db/DatabaseStartup.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "db/MySQLDB.h"
#include "db/RemoteConfig.h"
#include "db/SQLiteDB.h"
#include "db/Schema.h"

#include <QFile>

void CreateMainCompanyFileIfMissing()
{
    // In server mode, or when the file is already there, nothing is written, so calling this on
    // every start is harmless.
    if (!LocalDatabase || QFile::exists(DbDir + kMainCompanyFile))
        return;
    const QString path = DbDir + kMainCompanyFile;
    CreateCompanyFile(path);
    Log.Write(QStringLiteral("Създадена е нова база данни: ") + path);
    // The name given at the first start is the seller's name on every document.
    const QString name = Companies.isEmpty() ? QString() : Companies[0].Name.trimmed();
    if (!name.isEmpty()) {
        // The name goes through a separate TSQLiteDB opened with Open alone (no upgrade, no
        // profile), so DB need not exist yet.
        TSQLiteDB db(path);
        db.Open();
        SetOptions(db, {QStringLiteral("name")}, {name}, {TFieldType::ftString});
    }
}

bool CreateAndConnectDB()
{
    if (LocalDatabase) {
        DB = std::make_unique<TSQLiteDB>();
    } else {
        const TMyCompany *company = CurrentCompany();
        const auto details = company ? RemoteDetailsFor(*company) : std::nullopt;
        if (!details) {
            Log.Write(QStringLiteral("Фирмата няма база данни на сървъра."));
            ShowSysMessage(QStringLiteral("В момента нямате връзка със сървъра! Моля опитайте по-късно!"));
            return false;
        }
        DB = std::make_unique<TMySQLDB>(*details);
    }
    return DB->Connect();
}

void ReconnectCompany(const TMyCompany &company)
{
    if (!DB)
        throw EDatabaseError(QStringLiteral("Няма връзка с базата с данни."));
    DB->ReconnectTo(company);
}

void DestroyDB()
{
    DB.reset();
}
