/*
 * Builds a company database on SQLite (a file under the test environment's root) or MySQL (a
 * uniquely named database on the test server) and installs it as the global DB. Open reports
 * failure through error and a false result, never an exception, so callers can use QVERIFY2. The
 * static helpers run SQL on whatever DB holds: DB->Query for reads, DB->AuxQuery for inserts. They
 * therefore work only between a successful Open and destruction. AddBackendRows and
 * OPEN_COMPANY_DATABASE pair up: one adds a global "backend" column and the other fetches it and
 * opens that back end.
 */
#pragma once

#include "TestEnvironment.h"
#include "TestServers.h"
#include "app/Errors.h"
#include "db/DB.h"
#include "db/MySQLDB.h"
#include "db/SQLiteDB.h"
#include "db/Schema.h"

#include <QtTest>

#include <memory>

// A fresh company database of one back end ("sqlite" or "mysql") installed as the program's DB
// for one test, in a private test environment, and removed again at the end.
struct TCompanyDatabase
{
    // Declared first, so it is constructed before Open asks for its Root().
    TTestEnvironment env;
    // Gathers the messages the program reports. A failed Connect puts them into error.
    TScriptedMessenger messenger;
    // database stays empty for SQLite; OpenAnother and the destructor use that to tell the back
    // ends apart.
    TRemoteDetails remote;
    QString error;

    static TRemoteDetails ServerDetails(const TMySQLTestServer &server)
    {
        TRemoteDetails details;
        details.server = server.host;
        details.port = server.port;
        details.user = server.user;
        details.password = server.password;
        return details;
    }

    // A second connection to the same database, for what another desk does at the same time.
    std::unique_ptr<TDB> OpenAnother() const
    {
        // SQLite gets no second connection, so callers receive null.
        if (remote.database.isEmpty())
            return nullptr;
        auto other = std::make_unique<TMySQLDB>(remote);
        other->Open();
        return other;
    }

    bool Open(const QString &backend)
    {
        try {
            if (backend == QLatin1String("sqlite")) {
                // Nothing is inserted between the root and the file name, so Root() must already
                // end with a separator.
                const QString path = env.Root() + QStringLiteral("company.vlm");
                CreateCompanyFile(path);
                DB = std::make_unique<TSQLiteDB>(path);
            } else {
                const auto server = MySQLTestServer();
                if (!server) {
                    error = kNoMySQLTestServer;
                    return false;
                }
                remote = ServerDetails(*server);
                // A unique name keeps runs on the same server from sharing a database.
                remote.database = UniqueTestDatabaseName(QStringLiteral("vlm_domain"));
                CreateRemoteCompanyDatabase(remote);
                DB = std::make_unique<TMySQLDB>(remote);
            }
            // On failure error reads "Connect failed: " followed by the messages joined with '|',
            // e.g. "Connect failed: a|b".
            if (!DB->Connect()) {
                error = QStringLiteral("Connect failed: ") + messenger.messages.join(QLatin1Char('|'));
                return false;
            }
        } catch (const EVelError &e) {
            // Errors thrown while creating the file or database end up as error text too.
            error = e.Message();
            return false;
        }
        return true;
    }

    ~TCompanyDatabase()
    {
        // Closes the test connection before the database it uses is dropped.
        DB.reset();
        if (remote.database.isEmpty())
            return;
        TRemoteDetails server = remote;
        // The admin connection opens on the server alone, with no database selected.
        server.database.clear();
        // Any failure is swallowed so the destructor never throws.
        try {
            TMySQLDB admin(server);
            admin.Open();
            admin.ExecuteSQL(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(remote.database));
        } catch (const EVelError &) {
        }
    }

    // Test data helpers: statements run on DB as they stand.
    static void Exec(const QString &sql) { DB->ExecuteSQL(sql); }

    static qint64 Count(const QString &from)
    {
        // from is appended as given, so it may carry a WHERE clause, e.g. "invoices WHERE paid =
        // 0".
        DB->Query.Open(QStringLiteral("SELECT COUNT(*) AS n FROM ") + from);
        const qint64 n = DB->Query.FieldAsInteger(QStringLiteral("n"));
        DB->Query.Close();
        return n;
    }

    static QString Value(const QString &sql)
    {
        DB->Query.Open(sql);
        const QString value = DB->Query.Eof() ? QStringLiteral("<none>") : DB->Query.FieldAsString(QStringLiteral("v"));
        DB->Query.Close();
        return value;
    }

    static double Float(const QString &sql)
    {
        DB->Query.Open(sql);
        // Unlike Value, no Eof check is made; the query must return a row.
        const double value = DB->Query.FieldAsFloat(QStringLiteral("v"));
        DB->Query.Close();
        return value;
    }

    static QStringList Column(const QString &sql)
    {
        QStringList values;
        DB->Query.Open(sql);
        for (; !DB->Query.Eof(); DB->Query.Next())
            values.append(DB->Query.FieldAsString(QStringLiteral("v")));
        DB->Query.Close();
        return values;
    }

    static qint64 Insert(const QString &sql)
    {
        // AuxQuery leaves Query free, so an insert cannot close a read another helper has open.
        DB->AuxQuery.Execute(sql);
        return DB->AuxQuery.LastInsertId();
    }

    static qint64 AddArticle(const QString &name, double priceBase = 0)
    {
        return Insert(QStringLiteral("INSERT INTO articles (code, name, measure_id, group_id, service, price_base, "
                                     "current_quantity, price, price_agg) VALUES ('', '%1', 70, 0, 0, %2, 0, 0, 0)")
                          .arg(name)
                          .arg(priceBase));
    }

    // A movement entered by hand in the store window: doc_id 0 for entries, -1 for exits.
    static qint64 AddManualMovement(qint64 article, double quantity, double price, const QString &added,
                                    int unpaid = 0)
    {
        // The sign of quantity picks both codes: 5 gives operation 1 and doc_id 0, while -2 gives
        // operation 0 and doc_id -1. A quantity of 0 falls on the exit side.
        return Insert(QStringLiteral("INSERT INTO store (article_id, operation, quantity, added, doc_id, doc_type, "
                                     "doc_number, price_base, price, gain, discount, unpaid) VALUES "
                                     "(%1, %2, %3, '%4', %5, 0, 0, 0, %6, 0, 0, %7)")
                          .arg(article)
                          .arg(quantity > 0 ? 1 : 0)
                          .arg(quantity)
                          .arg(added)
                          .arg(quantity > 0 ? 0 : -1)
                          .arg(price)
                          .arg(unpaid));
    }
};

// For a test's initTestCase_data: the macro reads this column with QFETCH_GLOBAL, so every test
// function runs once per back end.
inline void AddBackendRows()
{
    QTest::addColumn<QString>("backend");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("mysql") << QStringLiteral("mysql");
}

// Skips instead of failing the mysql row when no test server is available. The database is
// destroyed when the named variable leaves scope.
#define OPEN_COMPANY_DATABASE(name)                                                               \
    QFETCH_GLOBAL(QString, backend);                                                              \
    if (backend == QLatin1String("mysql") && !MySQLTestServer())                                  \
        QSKIP(qPrintable(kNoMySQLTestServer));                                                    \
    TCompanyDatabase name;                                                                        \
    QVERIFY2(name.Open(backend), qPrintable(name.error))
