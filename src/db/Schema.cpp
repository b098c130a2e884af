/*
 * Creates new company databases, both as local SQLite files and as databases on a MySQL server,
 * from the schema, index and seed scripts kept as resources. It also checks whether a server
 * database exists. A local file is built under a temporary name inside one transaction and only
 * then renamed into place. A server database is created, given its tables with their indexes
 * folded in, and seeded inside a transaction; it is dropped again if any of that fails.
 */
#include "db/Schema.h"

#include "app/Errors.h"
#include "db/DB.h"
#include "db/Indexes.h"
#include "db/MySQLDB.h"
#include "db/RemoteConfig.h"
#include "db/SQLiteFunctions.h"
#include "db/Transaction.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

namespace {

QString NewCompanyCurrencyStatement()
{
    // Sets the currency in every options row. The code is one of two fixed literals, so it is
    // written into the text.
    return QStringLiteral("UPDATE options SET currency = '%1'").arg(NewCompanyCurrencyCode(QDate::currentDate()));
}

QString UniqueName(const char *prefix)
{
    // The counter is atomic, so simultaneous builds get distinct connection names.
    static QAtomicInteger<int> counter;
    return QString::fromLatin1(prefix) + QString::number(counter.fetchAndAddRelaxed(1));
}

void RunScript(QSqlDatabase &database, const QString &resource)
{
    for (const QString &statement : SplitSqlScript(ResourceText(resource))) {
        QSqlQuery query(database);
        // The error names the failing statement, cut to 200 characters.
        if (!query.exec(statement))
            throw EDatabaseError(query.lastError().text() + QStringLiteral(": ") + statement.left(200));
    }
}

void BuildFile(const QString &path)
{
    const QString name = UniqueName("velmorantis_create_");
    QString error;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        try {
            if (!database.open())
                throw EDatabaseError(database.lastError().text());
            RegisterSQLiteFunctions(database);
            // One transaction means the file gets all the scripts and the currency, or nothing.
            if (!database.transaction())
                throw EDatabaseError(database.lastError().text());
            RunScript(database, QStringLiteral(":/SQL_SCHEMA_SQLITE"));
            RunScript(database, QStringLiteral(":/SQL_INDEXES_SQLITE"));
            RunScript(database, QStringLiteral(":/SQL_SEED"));
            QSqlQuery currency(database);
            if (!currency.exec(NewCompanyCurrencyStatement()))
                throw EDatabaseError(currency.lastError().text());
            if (!database.commit())
                throw EDatabaseError(database.lastError().text());
        } catch (const EDatabaseError &e) {
            // The error is kept and raised only after the connection is removed, so the failure
            // leaves no registered connection behind.
            error = e.Message();
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!error.isEmpty())
        throw EDatabaseError(error);
}

// The tables with their indexes written inside: the server builds them with the table at once,
// several times faster than one ALTER each.
QStringList ServerSchema()
{
    QHash<QString, QStringList> indexes;
    for (const TServerIndex &index : ServerIndexes())
        indexes[index.Table].append(index.Definition);
    static const QRegularExpression createTable(QStringLiteral("^CREATE TABLE `?(\\w+)`? \\("));
    QStringList statements = SplitSqlScript(ResourceText(QStringLiteral(":/SQL_SCHEMA_MYSQL")));
    for (QString &statement : statements) {
        const QRegularExpressionMatch match = createTable.match(statement);
        const qsizetype end = statement.lastIndexOf(QStringLiteral("\n)"));
        // Example: the indexes of table clients are inserted, comma separated, before the final
        // "\n)" of "CREATE TABLE `clients` (...\n)". A statement without that closing line is left
        // as it is.
        if (match.hasMatch() && end > 0 && indexes.contains(match.captured(1)))
            statement.insert(end, QStringLiteral(",\n  ") + indexes.take(match.captured(1)).join(QStringLiteral(",\n  ")));
    }
    // Each matched table's indexes are taken out of the hash, so any name left over is a table the
    // schema does not create.
    if (!indexes.isEmpty())
        throw EDatabaseError(QStringLiteral("Индекси на непознати таблици: ") + indexes.keys().join(QStringLiteral(", ")));
    return statements;
}

} // namespace

QString NewCompanyCurrencyCode(const QDate &created)
{
    // From a fixed cut-over date on, the code is EUR; earlier dates and invalid dates give BGN.
    return created.isValid() && created >= QDate(2026, 1, 1) ? QStringLiteral("EUR") : QStringLiteral("BGN");
}

void CreateCompanyFile(const QString &path)
{
    if (QFileInfo::exists(path))
        throw EDatabaseError(QStringLiteral("Файлът %1 вече съществува.").arg(path));
    // The parent folder is made first, so a new company's folder need not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString partial = path + QStringLiteral(".new");
    // A stale partial file from an earlier failed build is removed before building.
    QFile::remove(partial);
    try {
        BuildFile(partial);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    // QFile::rename never replaces a file, so one that appeared meanwhile is kept.
    if (QFile::exists(path) || !QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw EDatabaseError(QStringLiteral("Файлът %1 не може да бъде създаден.").arg(path));
    }
}

bool RemoteDatabaseExists(const TRemoteDetails &details)
{
    TRemoteDetails server = details;
    // The server is joined without a default database, since the database being asked about may
    // not exist.
    server.database.clear();
    TMySQLDB admin(server);
    admin.Open();
    admin.Query.SetSQL(QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.schemata WHERE schema_name = :name"));
    // The name is bound as a parameter, so it never becomes part of the statement text.
    admin.Query.SetParam(QStringLiteral("name"), details.database);
    admin.Query.Open();
    const bool exists = admin.Query.FieldAsInteger(QStringLiteral("n")) > 0;
    admin.Query.Close();
    return exists;
}

const QStringList &CompanyTables()
{
    static const QStringList tables = {
        QStringLiteral("accounts"),        QStringLiteral("articles"),      QStringLiteral("banks"),
        QStringLiteral("offices"),         QStringLiteral("clients"),       QStringLiteral("creators"),
        QStringLiteral("faces"),           QStringLiteral("places"),        QStringLiteral("groups"),
        QStringLiteral("suppliers"),       QStringLiteral("texts"),         QStringLiteral("measures"),
        QStringLiteral("measures_base"),   QStringLiteral("numbers"),       QStringLiteral("options"),
        QStringLiteral("invoices"),        QStringLiteral("proinvoices"),   QStringLiteral("receipts"),
        QStringLiteral("protocols"),       QStringLiteral("invoice_rows"),  QStringLiteral("proinvoice_rows"),
        QStringLiteral("receipt_rows"),    QStringLiteral("protocol_rows"), QStringLiteral("store"),
        QStringLiteral("payment_documents")};
    return tables;
}

bool IsSafeDatabaseName(const QString &name)
{
    // Only ASCII letters, digits and underscore, 1 to 64 characters, pass: "firm_2" passes and
    // "my-firm" does not.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return pattern.match(name).hasMatch();
}

void CreateRemoteCompanyDatabase(const TRemoteDetails &details)
{
    // The name goes into the CREATE, USE and DROP texts, where it cannot be a parameter, so only
    // names that pass the check reach them.
    if (!IsSafeDatabaseName(details.database))
        throw EDatabaseError(QStringLiteral("Недопустимо име на база данни: %1").arg(details.database));
    TRemoteDetails server = details;
    server.database.clear();
    TMySQLDB admin(server);
    admin.Open();
    {
        // Run directly: a refused right is told apart by the server's error number, which the
        // message of a TQuery error does not keep.
        QSqlQuery create(admin.Database());
        if (!create.exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci")
                             .arg(details.database))) {
            const QSqlError error = create.lastError();
            // ER_DBACCESS_DENIED_ERROR, ER_ACCESS_DENIED_ERROR, ER_SPECIFIC_ACCESS_DENIED_ERROR
            if (QStringList{QStringLiteral("1044"), QStringLiteral("1045"), QStringLiteral("1227")}.contains(
                    error.nativeErrorCode()))
                throw EServerRightError(
                    QStringLiteral("Потребителят \"%1\" няма право да създава бази данни на сървъра %2, затова базата "
                                   "\"%3\" не беше създадена. Помолете администратора на сървъра да я създаде или да "
                                   "ви даде право CREATE и опитайте отново.")
                        .arg(details.user, details.server, details.database));
            // The server's own message is preferred when it has one.
            throw EDatabaseError(error.databaseText().isEmpty() ? error.text() : error.databaseText());
        }
    }
    try {
        admin.ExecuteSQL(QStringLiteral("USE %1").arg(details.database));
        // Table statements run outside the transaction, since MySQL commits each table definition
        // at once. Only the seed rows are inside it.
        for (const QString &statement : ServerSchema())
            admin.ExecuteSQL(statement);
        TTransaction transaction(admin);
        for (const QString &statement : SplitSqlScript(ResourceText(QStringLiteral(":/SQL_SEED"))))
            admin.ExecuteSQL(statement);
        admin.ExecuteSQL(NewCompanyCurrencyStatement());
        transaction.Commit();
    } catch (...) {
        // A half-made company database would look like a real one at the next connect.
        admin.AuxQuery.SetSQL(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(details.database));
        try {
            // A failed drop is ignored, so the error that is raised is the first one.
            admin.AuxQuery.Execute();
        } catch (const EDatabaseError &) {
        }
        throw;
    }
}
