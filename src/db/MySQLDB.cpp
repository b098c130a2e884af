/*
 * Connects a TMySQLDB to a company's database on a MariaDB/MySQL server and brings that database
 * up to what the current build expects. OpenDatabase sets the host, the credentials and the TLS
 * options, then puts the session into strict mode. Connect runs the schema upgrade, the index and
 * column-width steps and the data upgrade, then loads the profile; it turns an EVelError into a
 * message and false. ReconnectTo swaps the stored details and repeats Connect. TakeAlone polls the
 * server's process list, and IsConnectionLost tells TQuery which errors a reopen may cure.
 */
#include "db/MySQLDB.h"

#include "app/Companies.h"
#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "db/FieldLimits.h"
#include "db/Indexes.h"
#include "db/SchemaUpgrade.h"
#include "db/ServerErrorText.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace {

const QString kSystemCaBundle = QStringLiteral("/etc/ssl/certs/ca-certificates.crt");

} // namespace

TMySQLDB::TMySQLDB(const TRemoteDetails &details) : TDB(QStringLiteral("QMYSQL")), details(details) {}

QString TMySQLDB::ConnectOptions() const
{
    // The options form one ';'-joined string of NAME=value pairs, the form the Qt MySQL driver
    // takes. Example with verification, no CA file given and the system bundle present:
    // "MYSQL_OPT_CONNECT_TIMEOUT=10;SSL_CA=/etc/ssl/certs/ca-certificates.crt".
    QStringList options{QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10")};
    // Any TLS option makes the client use TLS whenever the server offers it. With a CA file the
    // server's certificate chain must lead to it; a cipher list alone skips that check.
    if (!details.verifyCertificate) {
        options.append(QStringLiteral("SSL_CIPHER=HIGH"));
    } else {
        QString ca = details.caFile;
        if (ca.isEmpty() && QFile::exists(kSystemCaBundle))
            ca = kSystemCaBundle;
        // A ';' or '=' in the path would split the option string into other options, so such a
        // name is refused rather than passed on.
        if (ca.contains(QLatin1Char(';')) || ca.contains(QLatin1Char('=')))
            throw EDatabaseError(QStringLiteral("Недопустимо име на файл със сертификати: %1").arg(ca));
        // When no file is named and there is no system bundle, the certificate directory is given
        // instead.
        if (!ca.isEmpty())
            options.append(QStringLiteral("SSL_CA=") + ca);
        else
            options.append(QStringLiteral("SSL_CAPATH=/etc/ssl/certs"));
    }
    return options.join(QLatin1Char(';'));
}

void TMySQLDB::OpenDatabase()
{
    QSqlDatabase database = Database();
    database.setHostName(details.server);
    database.setPort(details.port);
    database.setDatabaseName(details.database);
    database.setUserName(details.user);
    database.setPassword(details.password);
    database.setConnectOptions(ConnectOptions());
    if (!database.open()) {
        const QSqlError error = database.lastError();
        database.close();
        // The log gets the driver's code and text; the user gets the wording of
        // ServerConnectionErrorText.
        Log.Write(QStringLiteral("Връзка със сървъра %1:%2: %3 %4")
                      .arg(details.server)
                      .arg(details.port)
                      .arg(error.nativeErrorCode(), error.text()));
        throw EDatabaseError(ServerConnectionErrorText(error, details));
    }
    QSqlQuery query(database);
    // Values that do not fit are refused, never cut silently.
    if (!query.exec(QStringLiteral("SET SESSION sql_mode = 'STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION'")))
        throw EDatabaseError(query.lastError().text());
}

void TMySQLDB::Repair()
{
    static const char *const tables[] = {"accounts",    "articles",      "banks",           "clients",   "creators",
                                         "faces",       "invoices",      "invoice_rows",    "measures",  "options",
                                         "places",      "proinvoices",   "proinvoice_rows", "protocols", "protocol_rows",
                                         "receipts",    "receipt_rows"};
    // raiseErrors is true, so the first failing REPAIR raises and the tables after it are not
    // repaired.
    for (const char *table : tables)
        Query.Open(QStringLiteral("REPAIR TABLE ") + QLatin1String(table), true);
    Query.Close();
}

bool TMySQLDB::Connect()
{
    Log.Write(QStringLiteral("Свързване с отдалечена база данни."));
    try {
        // Open has to come first. The schema, index and width steps run before LoadCompanyOptions,
        // so the profile is read from the current schema.
        Open();
        UpgradeServerSchema(*this);
        CreateMissingIndexes(*this);
        WidenNarrowColumns(*this);
        RunDataUpgrade(*this);
        LoadCompanyOptions();
        return true;
    } catch (const EVelError &e) {
        ShowSysMessage(QStringLiteral("В момента нямате връзка със сървъра! Моля опитайте по-късно!"));
        Log.Write(e.Message());
        return false;
    }
}

void TMySQLDB::ReconnectTo(const TMyCompany &company)
{
    const auto remote = RemoteDetailsFor(company);
    if (!remote)
        throw EDatabaseError(QStringLiteral("Фирмата %1 няма база данни на сървъра.").arg(company.Name));
    // The old connection is closed before the new details are set, so a failed Connect leaves DB
    // connected to no company at all, not to the previous one.
    Close();
    details = *remote;
    // The server could not be reached (the user has been told): the switch must not count as done.
    if (!Connect())
        throw EDatabaseError(QStringLiteral("В момента нямате връзка със сървъра! Моля опитайте по-късно!"));
}

bool TMySQLDB::IsConnectionLost(const QSqlError &error) const
{
    // CR_SERVER_GONE_ERROR, CR_SERVER_LOST, CR_SERVER_LOST_EXTENDED, ER_CONNECTION_KILLED
    static const QStringList codes = {QStringLiteral("2006"), QStringLiteral("2013"), QStringLiteral("2055"),
                                      QStringLiteral("1927")};
    return codes.contains(error.nativeErrorCode());
}

bool TMySQLDB::TakeAlone()
{
    // A connection just closed may still be listed for a moment while the server lets it go.
    for (int attempt = 0;; ++attempt) {
        TQuery q(*this);
        q.Open(QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.PROCESSLIST "
                              "WHERE DB = DATABASE() AND ID <> CONNECTION_ID()"));
        const qint64 others = q.FieldAsInteger(QStringLiteral("n"));
        q.Close();
        if (others == 0)
            return true;
        if (attempt == 20)
            return false;
        QThread::msleep(100);
    }
}
