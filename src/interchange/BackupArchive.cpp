/*
 * Builds zip archives of company data. MakeDataArchive copies one company's database into a
 * temporary work folder, either as a consistent SQLite copy through CopyDatabaseFile or as a dump
 * of the server tables, and zips it. MakeFullArchive does the same for every company and adds the
 * eligible files of DataDir. Both report progress in two halves, the first for copying or dumping
 * and the second for zipping. The temporary folder and its copies are removed when the
 * QTemporaryDir goes out of scope.
 */
#include "interchange/BackupArchive.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/Errors.h"
#include "db/MySQLDB.h"
#include "db/SQLiteDB.h"
#include "db/SQLiteFunctions.h"
#include "db/Schema.h"
#include "db/SecretStore.h"
#include "interchange/DatabaseDump.h"
#include "interchange/ZipArchive.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>

namespace {

QTemporaryDir WorkFolder()
{
    // Beside the archives, so the copies stay on the disk the user chose for them.
    QDir().mkpath(DataDir);
    return QTemporaryDir(DataDir + QStringLiteral(".velmorantis-backup-XXXXXX"));
}

void Check(const QTemporaryDir &dir)
{
    // Throwing here stops any copy from being written into a folder that does not exist.
    if (!dir.isValid())
        throw EFileError(QStringLiteral("Временна папка в %1 не може да бъде създадена.").arg(DataDir));
}

bool LeftOutOfFullArchive(const QFileInfo &file)
{
    const QString name = file.fileName();
    static const QStringList skipped = {QStringLiteral("*.zip"),     QStringLiteral("*-journal"),
                                        QStringLiteral("*-wal"),     QStringLiteral("*-shm"),
                                        QStringLiteral("*.tmp"),     QStringLiteral("*.compact"),
                                        QStringLiteral("export.sql"), QStringLiteral(".*"),
                                        QStringLiteral("*.vlm"),
                                        // The log, and the public company data that is downloaded again.
                                        QStringLiteral("velmorantis.txt*"), QStringLiteral("nap_companies.txt")};
    // The secret file is compared by absolute path, so it is left out even when no name pattern
    // matches it.
    if (file.absoluteFilePath() == QFileInfo(SecretFilePath()).absoluteFilePath())
        return true;
    for (const QString &pattern : skipped) {
        if (QDir::match(pattern, name))
            return true;
    }
    return false;
}

} // namespace

TBackupSource BackupSourceOf(const TDB &db)
{
    TBackupSource source;
    // The dynamic_cast picks the kind of database; one of neither type gives an empty source with
    // an empty entry name.
    if (const auto *server = dynamic_cast<const TMySQLDB *>(&db)) {
        source.remote = server->Details();
        source.entryName = kServerDumpName;
    } else if (const auto *local = dynamic_cast<const TSQLiteDB *>(&db)) {
        source.sqliteFile = local->FilePath();
        source.entryName = QFileInfo(source.sqliteFile).fileName();
    }
    return source;
}

void CopyDatabaseFile(const QString &source, const QString &target)
{
    if (!QFileInfo(source).isFile())
        throw EDatabaseError(QStringLiteral("Базата с данни (файлът %1) липсва!").arg(source));
    // The atomic counter gives each call its own connection name, so calls on different threads
    // never share a QSqlDatabase connection.
    static QAtomicInteger<int> counter;
    const QString name = QStringLiteral("velmorantis_backup_%1").arg(counter.fetchAndAddRelaxed(1));
    QString error;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // The file URI with mode=ro opens the database read-only, which works only with
        // QSQLITE_OPEN_URI below. The busy timeout waits up to five seconds for another writer's
        // lock.
        database.setDatabaseName(QUrl::fromLocalFile(QFileInfo(source).absoluteFilePath()).toString(QUrl::FullyEncoded)
                                 + QStringLiteral("?mode=ro"));
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!database.open()) {
            error = database.lastError().text();
        } else {
            // Files of earlier builds may still name our collation in their schema.
            RegisterSQLiteFunctions(database);
            QSqlQuery query(database);
            // VACUUM INTO writes a consistent snapshot into a new file, and it fails when the
            // target already exists.
            query.prepare(QStringLiteral("VACUUM INTO ?"));
            query.addBindValue(target);
            if (!query.exec())
                error = query.lastError().text();
        }
        // The connection is closed and its QSqlDatabase handle destroyed at the end of the block,
        // before removeDatabase, which needs no handle to that connection left in use.
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!error.isEmpty()) {
        // A partly written target is removed before the error is raised.
        QFile::remove(target);
        throw EDatabaseError(QStringLiteral("Копието на базата %1 не може да бъде направено: %2").arg(source, error));
    }
}

void MakeDataArchive(const TBackupSource &source, const QString &archivePath, const TProgress &progress)
{
    QTemporaryDir dir = WorkFolder();
    Check(dir);
    const QString copy = dir.filePath(source.entryName);
    if (source.remote)
        DumpServerTables(*source.remote, CompanyTables(), copy);
    else
        CopyDatabaseFile(source.sqliteFile, copy);
    if (progress)
        progress(0.5);
    WriteZip(archivePath, {{source.entryName, copy}}, [&](double done) {
        if (progress)
            progress(0.5 + done / 2);
    });
}

void MakeFullArchive(const QString &archivePath, const TProgress &progress)
{
    QTemporaryDir dir = WorkFolder();
    Check(dir);
    QList<TZipEntry> entries;
    QSet<QString> names;
    // Only the first path given for an entry name is kept, so a DataDir file with the same name as
    // a company copy does not replace that copy.
    const auto add = [&](const QString &name, const QString &path) {
        if (!names.contains(name)) {
            names.insert(name);
            entries.append({name, path});
        }
    };
    for (int i = 0; i < Companies.size(); ++i) {
        const TMyCompany &company = Companies[i];
        if (LocalDatabase) {
            // A company with an unsafe file name or a missing file is skipped without an error,
            // and the archive holds the rest.
            if (!IsSafeEntryName(company.FileName) || !QFileInfo(DbDir + company.FileName).isFile())
                continue;
            const QString copy = dir.filePath(company.FileName);
            CopyDatabaseFile(DbDir + company.FileName, copy);
            add(company.FileName, copy);
        } else if (const auto remote = RemoteDetailsFor(company)) {
            // The dump is named after the company file's base name, so "firma.db" becomes
            // "firma.sql".
            const QString name = QFileInfo(company.FileName).completeBaseName() + QStringLiteral(".sql");
            if (!IsSafeEntryName(name))
                continue;
            const QString dump = dir.filePath(name);
            DumpServerTables(*remote, CompanyTables(), dump);
            add(name, dump);
        }
        if (progress)
            progress(0.5 * (i + 1) / Companies.size());
    }
    // Hidden files are listed too; the ".*" pattern in LeftOutOfFullArchive then drops names
    // starting with a dot.
    const QFileInfoList files = QDir(DataDir).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &file : files) {
        if (!LeftOutOfFullArchive(file) && IsSafeEntryName(file.fileName()))
            add(file.fileName(), file.absoluteFilePath());
    }
    WriteZip(archivePath, entries, [&](double done) {
        if (progress)
            progress(0.5 + done / 2);
    });
}
