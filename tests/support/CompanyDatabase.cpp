/*
 * Builds a fresh company database for one test, on a local SQLite file or a new database on the
 * MySQL test server, and removes it again afterwards. Open and Install both go through Create and
 * differ only in which pointer gets the connection: the fixture's own db, or the program's DB. The
 * static helpers all work on DB, so they need an Install first. Close resets the connections and
 * then drops the server database through a separate connection that names no database.
 */
#include "CompanyDatabase.h"

#include "app/Errors.h"
#include "db/CompanyProfile.h"
#include "db/MySQLDB.h"
#include "db/SQLiteDB.h"
#include "db/Schema.h"

#include <QDir>
#include <QFileInfo>

TCompanyDatabase::~TCompanyDatabase()
{
    // Close runs here too, so a fixture leaving scope after a failed check still drops its server
    // database.
    Close();
}

bool TCompanyDatabase::Open(const QString &kind)
{
    return Create(kind, db);
}

bool TCompanyDatabase::Install(const QString &kind)
{
    // This is set before Create, so Close resets DB whether or not Create succeeds.
    installed = true;
    return Create(kind, DB);
}

bool TCompanyDatabase::Create(const QString &kind, std::unique_ptr<TDB> &connection)
{
    backend = kind;
    try {
        if (kind == QLatin1String("sqlite")) {
            // A path set beforehand is kept, as TCompanyEnvironment does. Otherwise the file goes
            // into the fixture's temporary folder.
            if (path.isEmpty())
                path = dir.path() + QStringLiteral("/company.vlm");
            // mkpath creates the parent folders of a path that lies outside the temporary folder.
            QDir().mkpath(QFileInfo(path).absolutePath());
            CreateCompanyFile(path);
            connection = std::make_unique<TSQLiteDB>(path);
        } else {
            const auto server = MySQLTestServer();
            if (!server) {
                error = kNoMySQLTestServer;
                return false;
            }
            remote = ServerDetails(*server);
            // Close drops the database under this name, and an empty name marks a local file.
            remote.database = UniqueTestDatabaseName(QStringLiteral("vlm_test"));
            CreateRemoteCompanyDatabase(remote);
            connection = std::make_unique<TMySQLDB>(remote);
        }
        // A false result from Connect gets a fixed message. An EVelError thrown while creating or
        // connecting is caught below and its message kept instead.
        if (!connection->Connect()) {
            error = QStringLiteral("Connect failed");
            return false;
        }
        // With an empty currency the options stay as created. Otherwise the database options and
        // the in-memory CompanyProfile both get it, so code that reads either sees the same value.
        if (!currency.isEmpty()) {
            connection->ExecuteSQL(QStringLiteral("UPDATE options SET currency = '%1'").arg(currency));
            CompanyProfile.currency = currency;
        }
    } catch (const EVelError &e) {
        error = e.Message();
        return false;
    }
    return true;
}

void TCompanyDatabase::Close()
{
    // DB is reset only when this fixture installed it. A fixture opened with Open leaves DB alone.
    if (installed)
        DB.reset();
    installed = false;
    db.reset();
    // A local file has no database to drop. The temporary folder removes the file when it is
    // destroyed.
    if (remote.database.isEmpty())
        return;
    // The copy has its database name cleared, so the admin connection does not select the database
    // it drops.
    TRemoteDetails server = remote;
    server.database.clear();
    // Errors while dropping are swallowed, because Close also runs from the destructor.
    try {
        TMySQLDB admin(server);
        admin.Open();
        admin.ExecuteSQL(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(remote.database));
    } catch (const EVelError &) {
    }
    // Clearing the name makes a second Close, such as an explicit one followed by the
    // destructor's, skip the server.
    remote.database.clear();
}

std::unique_ptr<TDB> TCompanyDatabase::OpenAnother() const
{
    if (remote.database.isEmpty())
        return nullptr;
    auto other = std::make_unique<TMySQLDB>(remote);
    other->Open();
    return other;
}

// Only the connection fields are copied, and database is left empty for the caller to set.
TRemoteDetails TCompanyDatabase::ServerDetails(const TMySQLTestServer &server)
{
    TRemoteDetails details;
    details.server = server.host;
    details.port = server.port;
    details.user = server.user;
    details.password = server.password;
    return details;
}

void TCompanyDatabase::Exec(const QString &sql)
{
    DB->ExecuteSQL(sql);
}

// from is appended after FROM as it stands, so it may carry a condition, e.g. Count("store WHERE
// unpaid = 1").
qint64 TCompanyDatabase::Count(const QString &from)
{
    DB->Query.Open(QStringLiteral("SELECT COUNT(*) AS n FROM ") + from);
    const qint64 n = DB->Query.FieldAsInteger(QStringLiteral("n"));
    DB->Query.Close();
    return n;
}

QString TCompanyDatabase::Value(const QString &sql)
{
    DB->Query.Open(sql);
    const QString value = DB->Query.Eof() ? QStringLiteral("<none>") : DB->Query.FieldAsString(QStringLiteral("v"));
    DB->Query.Close();
    return value;
}

double TCompanyDatabase::Float(const QString &sql)
{
    DB->Query.Open(sql);
    const double value = DB->Query.FieldAsFloat(QStringLiteral("v"));
    DB->Query.Close();
    return value;
}

QStringList TCompanyDatabase::Column(const QString &sql)
{
    QStringList values;
    DB->Query.Open(sql);
    for (; !DB->Query.Eof(); DB->Query.Next())
        values.append(DB->Query.FieldAsString(QStringLiteral("v")));
    DB->Query.Close();
    return values;
}

// This runs on AuxQuery rather than Query and returns the new row's LastInsertId.
qint64 TCompanyDatabase::Insert(const QString &sql)
{
    DB->AuxQuery.Execute(sql);
    return DB->AuxQuery.LastInsertId();
}

qint64 TCompanyDatabase::AddArticle(const QString &name, double priceBase)
{
    return Insert(QStringLiteral("INSERT INTO articles (code, name, measure_id, group_id, service, price_base, "
                                 "current_quantity, price, price_agg) VALUES ('', '%1', 70, 0, 0, %2, 0, 0, 0)")
                      .arg(name)
                      .arg(priceBase));
}

// The sign of quantity picks both operation and doc_id. For example, quantity 5 writes operation 1
// and doc_id 0, while quantity -3 (or 0) writes operation 0 and doc_id -1.
qint64 TCompanyDatabase::AddManualMovement(qint64 article, double quantity, double price, const QString &added,
                                           int unpaid)
{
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

// Each test function of the suite then runs once per row.
void AddBackendRows()
{
    QTest::addColumn<QString>("backend");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("mysql") << QStringLiteral("mysql");
}
