/*
 * Compacts a SQLite company file on a private connection. CompactDatabaseFile opens the file by
 * URI in read-write mode with no busy wait. Compact then takes an exclusive lock, copies the live
 * pages with VACUUM INTO to path.compact and renames that copy over the original. Any failure
 * removes the partial copy and returns false.
 */
#include "db/Compaction.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "db/SQLiteFunctions.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <cstdio>

namespace {

bool Run(QSqlDatabase &database, const QString &sql)
{
    QSqlQuery query(database);
    if (query.exec(sql))
        return true;
    Log.Write(query.lastError().text());
    return false;
}

bool Compact(QSqlDatabase &database, const QString &path)
{
    const QString target = path + QStringLiteral(".compact");
    // A leftover .compact file is removed first. If it cannot be removed, VACUUM INTO would refuse
    // to write into it, so the call ends here.
    QFile::remove(target);
    if (QFileInfo::exists(target))
        return false;
    // Exclusive locking mode keeps the lock taken here until the connection closes, so no
    // other connection writes to the old file between the copy and the rename.
    if (!Run(database, QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"))
        || !Run(database, QStringLiteral("BEGIN EXCLUSIVE")) || !Run(database, QStringLiteral("COMMIT")))
        return false;
    QSqlQuery query(database);
    query.prepare(QStringLiteral("VACUUM INTO ?"));
    query.addBindValue(target);
    if (!query.exec()) {
        Log.Write(query.lastError().text());
        QFile::remove(target);
        return false;
    }
    if (std::rename(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(target);
        return false;
    }
    return true;
}

} // namespace

bool CompactDatabaseFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    static QAtomicInteger<int> counter;
    // Each call takes the next counter value (0, 1, 2 and so on), so concurrent calls never share
    // one named Qt connection.
    const QString name = QStringLiteral("velmorantis_compact_%1").arg(counter.fetchAndAddRelaxed(1));
    bool ok = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                                 + QStringLiteral("?mode=rw"));
        // With a zero busy timeout, the exclusive lock fails at once when another connection holds
        // the file, instead of waiting.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=0"));
        if (database.open()) {
            try {
                RegisterSQLiteFunctions(database);
                ok = Compact(database, path);
            } catch (const EDatabaseError &e) {
                Log.Write(e.Message());
            }
            database.close();
        }
    }
    // The inner block ends first, so no QSqlDatabase handle is still alive when the connection is
    // removed.
    QSqlDatabase::removeDatabase(name);
    return ok;
}
