/*
 * Opens a company's SQLite file, holds a shared lock on it while connected, and brings an older
 * file up to the current schema before the company's options are loaded. Connect runs its steps in
 * a fixed order: open, lock, version check and upgrade, collation rebuild, indexes, data upgrade,
 * options. A failure after opening closes the connection again. TakeAlone and ShareAgain switch
 * the same lock between exclusive and shared, and Lock replaces it whenever the file path changes.
 */
#include "db/SQLiteDB.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/Version.h"
#include "db/Compaction.h"
#include "db/Indexes.h"
#include "db/SQLiteFunctions.h"
#include "db/SchemaUpgrade.h"
#include "db/StandardSchema.h"

#include <QFileInfo>
#include <QSqlError>
#include <QUrl>

TSQLiteDB::TSQLiteDB(const QString &filePath) : TDB(QStringLiteral("QSQLITE")), filePath(filePath) {}

QString TSQLiteDB::FilePath() const
{
    // A path given to the constructor or to SetConnectionString wins. Otherwise the current
    // company's file is used, or an empty path when there is no company.
    if (!filePath.isEmpty())
        return filePath;
    const TMyCompany *company = CurrentCompany();
    return company ? DbDir + company->FileName : QString();
}

void TSQLiteDB::OpenDatabase()
{
    const QString path = FilePath();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw EDatabaseError(QStringLiteral("Базата с данни (файлът %1) липсва!").arg(path));
    QSqlDatabase database = Database();
    // mode=rw: a missing file is an error, never a new empty database.
    database.setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                             + QStringLiteral("?mode=rw"));
    // The URI form needs the absolute, encoded file path. A locked file is waited on for up to
    // 5000 ms before an error is reported.
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!database.open())
        throw EDatabaseError(database.lastError().text());
    // The functions and the collation live on the connection, so they are registered again after
    // each open.
    RegisterSQLiteFunctions(database);
}

TCompanyLock &TSQLiteDB::Lock()
{
    const QString path = FilePath();
    // A new lock object is made when the file changes, for example after SetConnectionString, so
    // the old one never stands for the new file.
    if (!useLock || useLock->DatabaseFile() != path)
        useLock = std::make_unique<TCompanyLock>(path);
    return *useLock;
}

bool TSQLiteDB::TakeAlone()
{
    // With no file there is nothing to lock, so being alone is granted.
    return FilePath().isEmpty() || Lock().Exclusive();
}

void TSQLiteDB::ShareAgain()
{
    if (!FilePath().isEmpty())
        Lock().Share();
}

bool TSQLiteDB::Connect()
{
    Log.Write(QStringLiteral("Свързване с база данни."));
    Close();
    OpenDatabase();
    // Another copy is putting an archive in this file's place.
    if (!Lock().Share()) {
        Close();
        throw EDatabaseError(QStringLiteral("Базата с данни (файлът %1) се възстановява от архив в друго копие на "
                                            "програмата. Изчакайте възстановяването да завърши и опитайте отново.")
                                 .arg(FilePath()));
    }
    try {
        const int version = ReadSchemaVersion(*this);
        Log.Write(QStringLiteral("Текуща версия на база данни: %1").arg(version));
        if (version < DB_VERSION) {
            Log.Write(QStringLiteral("Ъпдейт на база данни. Нова версия: %1").arg(DB_VERSION_TEXT));
            UpgradeSchema(*this, version);
        }
        try {
            RebuildCollatedTables(*this);
        } catch (const EDatabaseError &e) {
            // Nothing was changed, and our own connections still know the collation.
            Log.Write(e.Message());
        }
        CreateMissingIndexes(*this);
        RunDataUpgrade(*this);
        LoadCompanyOptions();
    } catch (...) {
        // A file whose profile was not loaded must not stay open under another company's profile.
        Close();
        throw;
    }
    return true;
}

void TSQLiteDB::SetConnectionString(const QString &path)
{
    Close();
    filePath = path;
    Connect();
}

void TSQLiteDB::ReconnectTo(const TMyCompany &company)
{
    SetConnectionString(DbDir + company.FileName);
}

void TSQLiteDB::Repair()
{
    Close();
    for (const TMyCompany &company : Companies) {
        Log.Write(QStringLiteral("Поправяне на базата ") + company.FileName);
        CompactDatabaseFile(DbDir + company.FileName);
    }
    // This only reopens the file; it takes no lock, runs no upgrade and loads no options, unlike
    // Connect.
    OpenDatabase();
}
