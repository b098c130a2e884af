#pragma once

#include <QString>
#include <QVariantList>

#include <memory>

class TSQLiteDB;
struct sqlite3;

// What a statement returned: the number of rows and the sum of every numeric value in them,
// enough to tell whether two ways of computing a figure agree.
struct TFloorResult
{
    qint64 Rows = 0;
    double Sum = 0;
};

// The floor of the benchmarks: statements run straight through the SQLite C API, with no layer
// of ours in between, on a connection of its own to the company file. The connection gets the
// same collation and functions as the program's, so statements on text columns behave alike.
class TSqliteFloor
{
public:
    explicit TSqliteFloor(const QString &path);
    ~TSqliteFloor();

    // Prepares the statement, binds the values by position (texts, integers, doubles), steps
    // through every row and finalizes. Errors are raised (EDatabaseError).
    TFloorResult Run(const char *sql, const QVariantList &binds = {});
    qint64 LastInsertId() const;

private:
    std::unique_ptr<TSQLiteDB> db;
    sqlite3 *handle = nullptr;
};
