/*
 * Gives one test a connected, empty company database on SQLite or on the MySQL test server. `Open`
 * builds and connects it, and the destructor drops a server database again. The header also
 * provides the back-end data rows and macros that skip a missing server or open a database in a
 * test function.
 */
#pragma once

#include "TestServers.h"
#include "app/Errors.h"
#include "db/DB.h"
#include "db/MySQLDB.h"
#include "db/SQLiteDB.h"
#include "db/Schema.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A fresh company database of one back end ("sqlite" or "mysql") for one test, connected,
// and removed again at the end.
struct TBackendDatabase
{
    // The SQLite company file lives in this temporary directory, which is removed when the struct
    // is destroyed.
    QTemporaryDir dir;
    QString backend;
    QString path;
    // Only the "mysql" branch of `Open` fills this; the destructor uses its database name to
    // decide whether to drop one.
    TRemoteDetails remote;
    std::unique_ptr<TDB> db;
    QString error;

    // The connection fields are copied; the database name is left empty for the caller to choose.
    static TRemoteDetails ServerDetails(const TMySQLTestServer &server)
    {
        TRemoteDetails details;
        details.server = server.host;
        details.port = server.port;
        details.user = server.user;
        details.password = server.password;
        return details;
    }

    // On any failure, `Open` returns false with `error` set: a missing server, a failed connect,
    // or an `EVelError` from creating the file or database.
    bool Open(const QString &kind)
    {
        backend = kind;
        try {
            if (kind == QLatin1String("sqlite")) {
                path = dir.path() + QStringLiteral("/company.vlm");
                CreateCompanyFile(path);
                db = std::make_unique<TSQLiteDB>(path);
            } else {
                const auto server = MySQLTestServer();
                if (!server) {
                    error = kNoMySQLTestServer;
                    return false;
                }
                remote = ServerDetails(*server);
                // A unique name keeps runs on a shared server from seeing each other's data.
                remote.database = UniqueTestDatabaseName(QStringLiteral("vlm_test"));
                CreateRemoteCompanyDatabase(remote);
                db = std::make_unique<TMySQLDB>(remote);
            }
            if (!db->Connect()) {
                error = QStringLiteral("Connect failed");
                return false;
            }
        } catch (const EVelError &e) {
            error = e.Message();
            return false;
        }
        return true;
    }

    ~TBackendDatabase()
    {
        // The test's connection is closed before its database is dropped.
        db.reset();
        if (!remote.database.isEmpty()) {
            // Connects without a database name, since the database being dropped cannot be the one
            // in use.
            TRemoteDetails server = remote;
            server.database.clear();
            try {
                TMySQLDB admin(server);
                admin.Open();
                // Errors are swallowed so that a failed drop cannot throw out of a destructor.
                admin.ExecuteSQL(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(remote.database));
            } catch (const EVelError &) {
            }
        }
    }
};

// Rows "sqlite" and "mysql" for initTestCase_data(); init() skips the server row when no test
// server was started, and a started but unreachable server fails the test in Open.
inline void AddBackendRows()
{
    QTest::addColumn<QString>("backend");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("mysql") << QStringLiteral("mysql");
}

#define SKIP_MISSING_BACKEND()                                                                    \
    do {                                                                                          \
        QFETCH_GLOBAL(QString, backend);                                                          \
        if (backend == QLatin1String("mysql") && !MySQLTestServer())                              \
            QSKIP(qPrintable(kNoMySQLTestServer));                                                \
    } while (false)

// Declares `backend`, the database and `db` in the caller's scope, so it can be used only once per
// function. If `Open` fails, the test function returns here.
#define OPEN_BACKEND(name)                                                                        \
    QFETCH_GLOBAL(QString, backend);                                                              \
    TBackendDatabase name;                                                                        \
    QVERIFY2(name.Open(backend), qPrintable(name.error));                                         \
    TDB &db = *name.db
