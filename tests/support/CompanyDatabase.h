#pragma once

#include "TestServers.h"
#include "db/DB.h"
#include "db/RemoteConfig.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A fresh company database of one back end ("sqlite" or "mysql") for one test: a new local file
// or a new database on the test server, connected, and removed again at the end.
class TCompanyDatabase
{
public:
    ~TCompanyDatabase();

    // Creates the database and connects `db` to it; on failure returns false and says why in error.
    bool Open(const QString &backend);
    // The same with the connection installed as the program's DB, for code that works on it.
    bool Install(const QString &backend);
    // Closes the connection and drops the server database; the destructor does it too.
    void Close();

    // A second connection to the same server database, for what another desk does at the same
    // time; none for a local file.
    std::unique_ptr<TDB> OpenAnother() const;

    static TRemoteDetails ServerDetails(const TMySQLTestServer &server);

    // Test data on the program's DB: statements run as they stand, values read from column "v".
    static void Exec(const QString &sql);
    static qint64 Count(const QString &from);
    static QString Value(const QString &sql);
    static double Float(const QString &sql);
    static QStringList Column(const QString &sql);
    static qint64 Insert(const QString &sql);
    static qint64 AddArticle(const QString &name, double priceBase = 0);
    // A movement entered by hand in the store window: doc_id 0 for entries, -1 for exits.
    static qint64 AddManualMovement(qint64 article, double quantity, double price, const QString &added,
                                    int unpaid = 0);

    QString backend;
    QString path;           // the local file; set it before opening to place the file elsewhere
    TRemoteDetails remote;  // the server database; its name is empty for a local file
    // The company's currency. Fixtures are leva companies that have not changed over, unless a
    // test sets "EUR" (or empty, for the currency a company made today gets) before opening.
    QString currency = QStringLiteral("BGN");
    std::unique_ptr<TDB> db;
    QString error;

private:
    bool Create(const QString &kind, std::unique_ptr<TDB> &connection);

    QTemporaryDir dir;
    bool installed = false;
};

// Rows "sqlite" and "mysql" for initTestCase_data(). Tests skip the server row when no test server
// was started; a started but unreachable server fails the test in Open.
void AddBackendRows();

#define SKIP_MISSING_SERVER(backend)                                                              \
    do {                                                                                          \
        if ((backend) == QLatin1String("mysql") && !MySQLTestServer())                            \
            QSKIP(qPrintable(kNoMySQLTestServer));                                                \
    } while (false)

// Declares fixture `name` of the given type and opens it on `backend`, or skips or fails the test.
#define OPEN_FIXTURE(Type, name, backend)                                                         \
    SKIP_MISSING_SERVER(backend);                                                                 \
    Type name;                                                                                    \
    QVERIFY2(name.Open(backend), qPrintable(name.error))

#define SKIP_MISSING_BACKEND()                                                                    \
    do {                                                                                          \
        QFETCH_GLOBAL(QString, backend);                                                          \
        SKIP_MISSING_SERVER(backend);                                                             \
    } while (false)

// The database of the current backend row with its own connection, reached as `db`.
#define OPEN_BACKEND(name)                                                                        \
    QFETCH_GLOBAL(QString, backend);                                                              \
    OPEN_FIXTURE(TCompanyDatabase, name, backend);                                                \
    TDB &db = *name.db
