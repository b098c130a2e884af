/*
 * Restores a company's data from a zip archive in two stages. PrepareRestore checks the archive's
 * entry names. For a local company it then extracts the SQLite file beside the live one, checks
 * its integrity, upgrades it and checks its tables. For a server company it loads the dump into a
 * scratch database and upgrades that. Either way the live data is untouched, and a failure removes
 * what was made. ApplyRestore takes the company for itself and swaps the prepared data in, while
 * DiscardRestore removes a preparation that will not be used.
 */
#include "interchange/RestoreArchive.h"

#include "app/Companies.h"
#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/Version.h"
#include "db/Indexes.h"
#include "db/MySQLDB.h"
#include "db/SQLiteDB.h"
#include "db/Schema.h"
#include "db/SchemaUpgrade.h"
#include "db/StandardSchema.h"
#include "db/Transaction.h"
#include "interchange/DumpReader.h"
#include "interchange/ZipArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace {

void CheckEntries(const QString &archivePath, const QString &expected)
{
    // Every entry name is checked before anything is extracted, and one bad name rejects the whole
    // archive.
    const QStringList names = ZipEntryNames(archivePath);
    for (const QString &name : names) {
        if (!IsSafeEntryName(name))
            throw EFileError(QStringLiteral("Архивът %1 съдържа файл с недопустимо име (%2) и не може да бъде "
                                            "възстановен.")
                                 .arg(QFileInfo(archivePath).fileName(), name));
    }
    // The archive must hold the entry of this very company, not just some database.
    if (!names.contains(expected))
        throw EFileError(QStringLiteral("Архивът %1 не съдържа базата с данни на текущата фирма (%2). Изберете "
                                        "архив на данните на тази фирма.")
                             .arg(QFileInfo(archivePath).fileName(), expected));
}

void CheckTables(const QStringList &present)
{
    // Extra tables are allowed; only tables of CompanyTables that are absent raise an error. The
    // text is a lowercase fragment because Unusable puts it into a sentence.
    const QSet<QString> have(present.begin(), present.end());
    QStringList missing;
    for (const QString &table : CompanyTables()) {
        if (!have.contains(table))
            missing << table;
    }
    if (!missing.isEmpty())
        throw EDatabaseError(QStringLiteral("в архива липсват таблиците %1").arg(missing.join(QStringLiteral(", "))));
}

QString Unusable(const QString &archivePath, const QString &reason)
{
    return QStringLiteral("Архивът %1 не може да бъде възстановен: %2. Текущата база с данни не е променена.")
        .arg(QFileInfo(archivePath).fileName(), reason);
}

int CheckAndUpgradeFile(const QString &file)
{
    // This opens the extracted copy, never the live database.
    TSQLiteDB check(file);
    check.Open();
    check.Query.Open(QStringLiteral("PRAGMA integrity_check"));
    const QString verdict = check.Query.FieldAsString(QStringLiteral("integrity_check"));
    check.Query.Close();
    // A sound file gives just "ok"; any other text of the first row becomes the reason.
    if (verdict != QLatin1String("ok"))
        throw EDatabaseError(QStringLiteral("файлът на базата е повреден (%1)").arg(verdict));
    // The version returned is the one read before any upgrade, and ApplyRestore logs it.
    const int version = ReadSchemaVersion(check);
    if (version > DB_VERSION)
        throw EDatabaseError(QStringLiteral("архивът е от по-нова версия на програмата (%1); обновете програмата")
                                 .arg(version));
    if (version < DB_VERSION)
        UpgradeSchema(check, version);
    // These two steps run at every version, not only after an upgrade.
    RebuildCollatedTables(check);
    CreateMissingIndexes(check);
    QStringList tables;
    check.Query.Open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    for (; !check.Query.Eof(); check.Query.Next())
        tables << check.Query.FieldAsString(QStringLiteral("name"));
    check.Query.Close();
    // The tables are checked after the upgrade, so a table that the upgrade adds counts as
    // present.
    CheckTables(tables);
    check.Close();
    return version;
}

QString Quoted(const QString &name)
{
    return QLatin1Char('`') + name + QLatin1Char('`');
}

// The archive's dump into the fresh tables of the scratch database, through our own connection:
// its statements are read as data and checked in full before the first table is made.
void LoadDumpAsData(const TRemoteDetails &scratch, const TDumpReader &reader)
{
    TMySQLDB load(scratch);
    load.Open();
    // As the dump tool loads its rows: a stored id 0 stays 0.
    load.ExecuteSQL(QStringLiteral("SET SESSION sql_mode = 'STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION,"
                                   "NO_AUTO_VALUE_ON_ZERO'"));
    // Each table name maps to its INSERT with positional named parameters; for example, columns id
    // and name give "INSERT INTO `t` (`id`,`name`) VALUES (:v0,:v1)".
    QHash<QString, QString> inserts;
    // The tables first: a table made inside a transaction would end it.
    reader.Walk([&](const TDumpTable &table) {
        load.ExecuteSQL(table.createSql);
        QStringList columns, names;
        for (int i = 0; i < table.columns.size(); ++i) {
            columns << Quoted(table.columns[i]);
            names << QStringLiteral(":v%1").arg(i);
        }
        inserts.insert(table.name, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(Quoted(table.name), columns.join(QLatin1Char(',')),
                                            names.join(QLatin1Char(','))));
    });
    // All rows go in one transaction, which is committed only after the last row.
    TTransaction transaction(load);
    TQuery q(load);
    // In the second walk only rows are handled; value i of a row is bound to :vi, in the same
    // order as the columns of the INSERT.
    reader.Walk({}, [&](const TDumpTable &table, const QVariantList &values) {
        q.SetSQL(inserts.value(table.name));
        for (int i = 0; i < values.size(); ++i)
            q.SetParam(QStringLiteral("v%1").arg(i), values[i]);
        q.Execute();
    });
    transaction.Commit();
    load.Close();
}

// The file with what SQLite keeps beside it: a journal left by a killed run would otherwise be
// played back into the next file of that name as if it were its own.
void RemoveDatabaseFile(const QString &path)
{
    // The empty suffix stands for the database file itself.
    for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

QString ScratchName(const TRemoteDetails &details)
{
    // The first 56 characters plus "_restore" (8) stay within MySQL's 64-character limit for a
    // database name; both the live name and the scratch name must pass the check.
    const QString name = details.database.left(56) + QStringLiteral("_restore");
    if (!IsSafeDatabaseName(details.database) || !IsSafeDatabaseName(name))
        throw EDatabaseError(QStringLiteral("Недопустимо име на база данни: %1").arg(details.database));
    return name;
}

void DropDatabase(const TRemoteDetails &details, const QString &name)
{
    // The connection opens without a default database, so the database being dropped is never its
    // own.
    TRemoteDetails server = details;
    server.database.clear();
    TMySQLDB admin(server);
    admin.Open();
    admin.ExecuteSQL(QStringLiteral("DROP DATABASE IF EXISTS ") + Quoted(name));
}

TPreparedRestore PrepareServer(const TRemoteDetails &details, const QString &archivePath, const TProgress &progress)
{
    TPreparedRestore prepared;
    // The temporary folder and the extracted dump go when this function returns.
    QTemporaryDir dir;
    if (!dir.isValid())
        throw EFileError(QStringLiteral("Не може да бъде създадена временна папка."));
    const QString dump = dir.filePath(kServerDumpName);
    ExtractZipEntry(archivePath, kServerDumpName, dump);
    const TDumpReader reader(dump);
    // A walk without callbacks goes through the whole dump before the scratch database is made; if
    // it raises, there is nothing on the server to remove yet.
    reader.Walk();
    // Progress reaches 0.2 after the dump is read and 0.8 after it is loaded; the local path
    // reports 0.4 after extraction.
    if (progress)
        progress(0.2);
    TRemoteDetails scratch = details;
    scratch.database = ScratchName(details);
    {
        TRemoteDetails server = details;
        server.database.clear();
        TMySQLDB admin(server);
        admin.Open();
        // A scratch database left by an earlier run is dropped before a fresh one is made.
        admin.ExecuteSQL(QStringLiteral("DROP DATABASE IF EXISTS ") + Quoted(scratch.database));
        admin.ExecuteSQL(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci")
                             .arg(Quoted(scratch.database)));
    }
    // The name is set before the loading starts, so that DiscardRestore can drop the database
    // later.
    prepared.scratchDatabase = scratch.database;
    try {
        LoadDumpAsData(scratch, reader);
        if (progress)
            progress(0.8);
        TMySQLDB check(scratch);
        check.Open();
        QStringList tables;
        check.Query.SetSQL(QStringLiteral(
            "SELECT table_name AS name FROM information_schema.tables WHERE table_schema = :schema"));
        check.Query.SetParam(QStringLiteral("schema"), scratch.database);
        check.Query.Open();
        for (; !check.Query.Eof(); check.Query.Next())
            tables << check.Query.FieldAsString(QStringLiteral("name"));
        check.Query.Close();
        CheckTables(tables);
        prepared.archiveVersion = ReadSchemaVersion(check);
        UpgradeServerSchema(check);
    } catch (...) {
        // On any failure the scratch database is dropped before the error goes on; PrepareRestore
        // then wraps it in the Unusable text.
        DropDatabase(details, scratch.database);
        throw;
    }
    return prepared;
}

void ApplyServer(TMySQLDB &db, const TPreparedRestore &prepared)
{
    const TRemoteDetails details = db.Details();
    const QString live = details.database;
    // "_old" is 4 characters, so the cut at 56 keeps this name within the limit too.
    const QString old = details.database.left(56) + QStringLiteral("_old");
    if (!IsSafeDatabaseName(live) || !IsSafeDatabaseName(old) || !IsSafeDatabaseName(prepared.scratchDatabase))
        throw EDatabaseError(QStringLiteral("Недопустимо име на база данни: %1").arg(live));
    QStringList renames;
    for (const QString &table : CompanyTables()) {
        // Each table gets two renames, live to old and then scratch to live, so the live name is
        // free by the time the archive's table takes it. For example, `co`.`docs` TO
        // `co_old`.`docs`, `co_restore`.`docs` TO `co`.`docs`.
        renames << Quoted(live) + QLatin1Char('.') + Quoted(table) + QStringLiteral(" TO ") + Quoted(old)
                       + QLatin1Char('.') + Quoted(table);
        renames << Quoted(prepared.scratchDatabase) + QLatin1Char('.') + Quoted(table) + QStringLiteral(" TO ")
                       + Quoted(live) + QLatin1Char('.') + Quoted(table);
    }
    try {
        // A fresh database receives the current tables, replacing any leftover from an earlier
        // restore.
        db.ExecuteSQL(QStringLiteral("DROP DATABASE IF EXISTS ") + Quoted(old));
        db.ExecuteSQL(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(Quoted(old)));
        // One statement: the server swaps every table at once or none of them.
        db.ExecuteSQL(QStringLiteral("RENAME TABLE ") + renames.join(QStringLiteral(", ")));
    } catch (const EVelError &e) {
        // Only the statements inside this try can fail here, and the swap is done in one
        // statement, so the text can say that nothing changed.
        throw EDatabaseError(QStringLiteral("Таблиците на архива не можаха да заменят текущите: %1. Текущата база с "
                                            "данни не е променена.")
                                 .arg(e.Message()));
    }
    // The data is restored from here on: what fails now is told as it is, never as "not changed".
    for (const QString &name : {old, prepared.scratchDatabase}) {
        // A database left behind is only logged, because the restore itself has already succeeded.
        try {
            db.ExecuteSQL(QStringLiteral("DROP DATABASE IF EXISTS ") + Quoted(name));
        } catch (const EVelError &e) {
            Log.Write(QStringLiteral("Базата %1 остана на сървъра: %2").arg(name, e.Message()));
        }
    }
    db.Close();
    bool connected = false;
    QString reason;
    try {
        // Connect may either return false or raise; both cases end in the same error, which tells
        // the user that the data is restored.
        connected = db.Connect();
    } catch (const EVelError &e) {
        reason = e.Message();
    }
    if (!connected)
        throw EDatabaseError(QStringLiteral("Данните са възстановени от архива, но връзката със сървъра не можа да бъде "
                                            "отворена отново (%1). Рестартирайте програмата.")
                                 .arg(reason.isEmpty() ? QStringLiteral("няма връзка") : reason));
}

void ApplyLocal(TSQLiteDB &db, const TPreparedRestore &prepared)
{
    const QString live = db.FilePath();
    // The ".before-restore" name sits beside the live file.
    const QString safety = live + QStringLiteral(".before-restore");
    db.Close();
    // A leftover from an earlier run is removed so that the new link can take the name.
    QFile::remove(safety);
    const QByteArray liveName = QFile::encodeName(live), safetyName = QFile::encodeName(safety);
    // A second name for the old file, so that it can come back if the new one will not connect.
    const bool kept = ::link(liveName.constData(), safetyName.constData()) == 0 || QFile::copy(live, safety);
    // The checked file is renamed over the live name. If keeping the old file or the rename fails,
    // the extra name and the checked file are removed and the old database is connected again.
    if (!kept || std::rename(QFile::encodeName(prepared.checkedFile).constData(), liveName.constData()) != 0) {
        QFile::remove(safety);
        RemoveDatabaseFile(prepared.checkedFile);
        db.Connect();
        throw EFileError(QStringLiteral("Файлът %1 не може да бъде заменен. Текущата база с данни не е променена.")
                             .arg(live));
    }
    try {
        // If the new file will not connect, the kept name is renamed back over the live one, the
        // old file is connected again, and the error goes on.
        db.Connect();
    } catch (...) {
        std::rename(safetyName.constData(), liveName.constData());
        db.Connect();
        throw;
    }
    // On success the extra name goes, and the old file's data goes with it.
    QFile::remove(safety);
}

} // namespace

TPreparedRestore PrepareRestore(const TBackupSource &target, const QString &archivePath, const TProgress &progress)
{
    if (!QFileInfo(archivePath).isFile())
        throw EFileError(QStringLiteral("Моля изберете съществуващ файл!"));
    CheckEntries(archivePath, target.entryName);
    try {
        if (target.remote)
            return PrepareServer(*target.remote, archivePath, progress);
        TPreparedRestore prepared;
        // The checked file sits beside the live file, so the rename in ApplyLocal stays within one
        // folder.
        prepared.checkedFile = target.sqliteFile + QStringLiteral(".restore");
        // Leftovers of an earlier run go first, a journal among them, so that none is played back
        // into the new file.
        RemoveDatabaseFile(prepared.checkedFile);
        try {
            ExtractZipEntry(archivePath, target.entryName, prepared.checkedFile);
            if (progress)
                progress(0.4);
            prepared.archiveVersion = CheckAndUpgradeFile(prepared.checkedFile);
        } catch (...) {
            RemoveDatabaseFile(prepared.checkedFile);
            throw;
        }
        return prepared;
    } catch (const EVelError &e) {
        throw EFileError(Unusable(archivePath, e.Message()));
    }
}

QString CompanyInUseMessage()
{
    const TMyCompany *company = CurrentCompany();
    const QString name = company ? company->Name : QString();
    return QStringLiteral("Фирмата „%1“ е отворена в друго работещо копие на програмата (прозорец или команда от "
                          "командния ред). Затворете го и опитайте отново. Архивът не е възстановен и данните не са "
                          "променени.")
        .arg(name);
}

bool CompanyFreeForRestore(TDB &db)
{
    // This only tests whether no other copy holds the company; the exclusive hold is given up
    // again at once.
    const bool alone = db.TakeAlone();
    db.ShareAgain();
    return alone;
}

void ApplyRestore(TDB &db, const TPreparedRestore &prepared)
{
    // The exclusive hold comes before any change. When another copy holds the company, the
    // prepared data is removed and the error says that nothing changed.
    if (!db.TakeAlone()) {
        DiscardRestore(BackupSourceOf(db), prepared);
        throw EFileError(CompanyInUseMessage());
    }
    if (auto *server = dynamic_cast<TMySQLDB *>(&db))
        ApplyServer(*server, prepared);
    else if (auto *local = dynamic_cast<TSQLiteDB *>(&db))
        ApplyLocal(*local, prepared);
    // The logged version is the archive's own, as read before any upgrade.
    Log.Write(QStringLiteral("Възстановяване на база данни от архив (версия %1).").arg(prepared.archiveVersion));
}

void DiscardRestore(const TBackupSource &target, const TPreparedRestore &prepared)
{
    // Each kind of preparation is removed only when it is set; the server path leaves checkedFile
    // empty, and the local path leaves scratchDatabase empty.
    if (!prepared.checkedFile.isEmpty())
        RemoveDatabaseFile(prepared.checkedFile);
    if (target.remote && !prepared.scratchDatabase.isEmpty())
        DropDatabase(*target.remote, prepared.scratchDatabase);
}

void RestoreDataArchive(TDB &db, const QString &archivePath)
{
    // The preparation runs first, so a bad archive fails before the company is taken for itself.
    ApplyRestore(db, PrepareRestore(BackupSourceOf(db), archivePath));
}
