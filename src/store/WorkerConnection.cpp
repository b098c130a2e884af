/*
 * Builds a function that opens a new connection of the same kind as `db`. The SQLite file path or
 * the MySQL details are copied into the closure, so calling it later on another thread never
 * touches `db`.
 */
#include "store/WorkerConnection.h"

#include "app/Errors.h"
#include "db/MySQLDB.h"
#include "db/SQLiteDB.h"

TConnectionFactory WorkerConnection(const TDB &db)
{
    if (const auto *local = dynamic_cast<const TSQLiteDB *>(&db)) {
        const QString path = local->FilePath();
        return [path]() -> std::unique_ptr<TDB> {
            auto connection = std::make_unique<TSQLiteDB>(path);
            // The connection is opened before it is handed out.
            connection->Open();
            return connection;
        };
    }
    if (const auto *remote = dynamic_cast<const TMySQLDB *>(&db)) {
        const TRemoteDetails details = remote->Details();
        return [details]() -> std::unique_ptr<TDB> {
            auto connection = std::make_unique<TMySQLDB>(details);
            connection->Open();
            return connection;
        };
    }
    // An unknown database kind does not fail here; the returned function throws when it is called.
    return []() -> std::unique_ptr<TDB> { throw EDatabaseError(QStringLiteral("Неизвестен вид база данни.")); };
}
