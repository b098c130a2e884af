#pragma once

#include "db/BankObject.h"
#include "db/Query.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

class QSqlError;
struct TMyCompany;

// The company database: one connection with its two queries. Query reads; AuxQuery writes
// while a result of Query is still being walked. A connection belongs to the thread that made it.
class TDB
{
public:
    virtual ~TDB();
    TDB(const TDB &) = delete;
    TDB &operator=(const TDB &) = delete;

    // Opens the connection, brings the schema up to date where the back end has upgrades,
    // and loads the company profile.
    virtual bool Connect() = 0;
    // Closes and connects to another company's database (company switch).
    virtual void ReconnectTo(const TMyCompany &company) = 0;
    virtual bool IsSQLite() const { return false; }
    virtual bool IsMySQL() const { return false; }

    // Opens the connection only: no upgrade, no profile. Workers use this on their own TDB.
    void Open();
    void Close();
    bool IsOpen() const;
    // Local: compacts every company's file; server: repairs the company's tables.
    virtual void Repair() = 0;
    // A restore replaces the company's data only while no other running copy of the program
    // has the company open: false while one has. On true a local company is held alone until
    // ShareAgain or the next Connect.
    virtual bool TakeAlone() { return true; }
    virtual void ShareAgain() {}
    QSqlDatabase Database() const;

    // A statement without parameters, on AuxQuery.
    void ExecuteSQL(const QString &sql);
    // Runs each statement in order; a failing one is logged and skipped. Returns the number
    // of statements that failed.
    int ExecuteScript(const QStringList &statements);

    // Reads the company profile and the numbering series; empties the bank cache.
    void LoadCompanyOptions();
    // The banks ordered by name, read once per connection.
    const QList<TBankObject> &Banks();

    // Text compared and sorted as the server's utf8mb4_unicode_ci columns do by themselves. The
    // columns of a local file are plain TEXT, readable by any SQLite tool, so its queries name
    // the comparison: Collated for names (any alphabet, without regard to case), CodeCollated
    // for codes of Latin letters and digits looked up through an index built the same way.
    QString Collated(const QString &expression) const;
    QString CodeCollated(const QString &expression) const;

    // Back-end details used by the queries.
    virtual bool IsConnectionLost(const QSqlError &error) const;
    virtual void Reopen();
    bool InTransaction() const { return transactionDepth > 0; }

    TQuery Query;
    TQuery AuxQuery;

protected:
    explicit TDB(const QString &driver);
    // Opens the QSqlDatabase with the back end's settings; raises EDatabaseError on failure.
    virtual void OpenDatabase() = 0;

    QString connectionName;

private:
    friend class TTransaction;
    QList<TBankObject> BankCache;
    int transactionDepth = 0;
    bool rollbackOnly = false;
};

// The one database of the program, created at start-up.
extern std::unique_ptr<TDB> DB;

// Splits an SQL script into statements: each ends with ";" at the end of a line; lines that
// start with "--" are comments.
QStringList SplitSqlScript(const QString &script);
// The text of an embedded script (":/SQL_...").
QString ResourceText(const QString &name);
