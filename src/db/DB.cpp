/*
 * Implements TDB, a wrapper around one named Qt SQL connection, and the global DB instance. Each
 * TDB registers a uniquely named connection when constructed and removes it when destroyed. It
 * owns the queries Query and AuxQuery and a lazily filled bank list, which Close and
 * LoadCompanyOptions empty. Free helpers split an SQL script into statements and read embedded
 * text files.
 */
#include "db/DB.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "db/CompanyProfile.h"
#include "db/SQLiteFunctions.h"

#include <QAtomicInteger>
#include <QFile>
#include <QSqlError>

std::unique_ptr<TDB> DB;

namespace {

QString NewConnectionName()
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("velmorantis_db_%1").arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

// The constructor only registers the connection under a fresh name; nothing is opened until Open.
TDB::TDB(const QString &driver) : Query(*this), AuxQuery(*this), connectionName(NewConnectionName())
{
    QSqlDatabase::addDatabase(driver, connectionName);
}

TDB::~TDB()
{
    Query.Close();
    AuxQuery.Close();
    {
        // The handle lives only in this block, so none is alive when removeDatabase runs.
        QSqlDatabase database = QSqlDatabase::database(connectionName, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

QSqlDatabase TDB::Database() const
{
    return QSqlDatabase::database(connectionName, false);
}

void TDB::Open()
{
    Close();
    OpenDatabase();
}

void TDB::Close()
{
    Query.Close();
    AuxQuery.Close();
    BankCache.clear();
    // Closing also forgets the transaction nesting and the rollback flag, so the next Open starts
    // clean.
    transactionDepth = 0;
    rollbackOnly = false;
    QSqlDatabase database = Database();
    database.close();
}

bool TDB::IsOpen() const
{
    return Database().isOpen();
}

bool TDB::IsConnectionLost(const QSqlError &) const
{
    return false;
}

// Unlike Open, this keeps the queries, the bank cache and the transaction state, and only renews
// the connection.
void TDB::Reopen()
{
    QSqlDatabase database = Database();
    database.close();
    OpenDatabase();
}

QString TDB::Collated(const QString &expression) const
{
    return IsSQLite() ? expression + QStringLiteral(" COLLATE ") + QLatin1String(kUnicodeCollation) : expression;
}

QString TDB::CodeCollated(const QString &expression) const
{
    return IsSQLite() ? expression + QStringLiteral(" COLLATE NOCASE") : expression;
}

void TDB::ExecuteSQL(const QString &sql)
{
    AuxQuery.Execute(sql);
}

// Runs every statement even after a failure and logs each EDatabaseError. The result is the number
// of failures, 0 when all succeeded.
int TDB::ExecuteScript(const QStringList &statements)
{
    int failed = 0;
    for (const QString &statement : statements) {
        try {
            AuxQuery.Execute(statement);
        } catch (const EDatabaseError &e) {
            Log.Write(e.Message());
            ++failed;
        }
    }
    return failed;
}

void TDB::LoadCompanyOptions()
{
    ReadCompanyProfile(*this, CompanyProfile);
    BankCache.clear();
}

const QList<TBankObject> &TDB::Banks()
{
    // The list is filled on the first call after a clear. An empty banks table leaves it empty, so
    // every call then queries again.
    if (BankCache.isEmpty()) {
        // A query of its own: a caller may be walking a result of Query.
        TQuery query(*this);
        query.Open(QStringLiteral("SELECT id, bank, bic, iban_start, address, site FROM banks ORDER BY ")
                       + Collated(QStringLiteral("bank")),
                   true);
        while (!query.Eof()) {
            TBankObject bank;
            bank.ID = query.FieldAsInteger(QStringLiteral("id"));
            // Double quotes are dropped from the name, so a stored "Bank" AD lists as Bank AD.
            bank.Name = query.FieldAsString(QStringLiteral("bank")).remove(QLatin1Char('"'));
            bank.BIC = query.FieldAsString(QStringLiteral("bic"));
            bank.IBANStart = query.FieldAsString(QStringLiteral("iban_start"));
            bank.Address = query.FieldAsString(QStringLiteral("address"));
            bank.Site = query.FieldAsString(QStringLiteral("site"));
            BankCache.append(bank);
            query.Next();
        }
        query.Close();
    }
    return BankCache;
}

// A line ending in a semicolon ends a statement, and that semicolon is dropped. Lines starting
// with -- are skipped, even inside a statement, and a last statement with no semicolon is kept.
// For example, "CREATE A;\nINSERT\n  B;" gives "CREATE A" and "INSERT\n  B".
QStringList SplitSqlScript(const QString &script)
{
    QStringList statements;
    QString current;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("--")) || (line.isEmpty() && current.isEmpty()))
            continue;
        current += raw + QLatin1Char('\n');
        if (line.endsWith(QLatin1Char(';'))) {
            current = current.trimmed();
            current.chop(1);
            statements.append(current);
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

QString ResourceText(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Липсва вграденият файл %1.").arg(name));
    return QString::fromUtf8(file.readAll());
}
