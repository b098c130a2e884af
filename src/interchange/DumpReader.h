#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// One table of a server dump: the statement that makes it, rebuilt from the parts that were
// read and checked, and its columns in order.
struct TDumpTable
{
    QString name;
    QString createSql;
    QStringList columns;
};

// A company's server dump read as data, never run as it stands: only the statements that the
// program's own dump writes are taken (the company's tables made and filled, and the session
// settings around them, which are left out). Each table's definition is checked part by part
// against the forms the server writes, each row's values are read as literals. Anything else,
// a statement of another kind, another table, a client command or a second statement hidden in
// a line, raises EDatabaseError naming it.
class TDumpReader
{
public:
    // EFileError when the file cannot be read.
    explicit TDumpReader(const QString &file);

    using TableSink = std::function<void(const TDumpTable &table)>;
    using RowSink = std::function<void(const TDumpTable &table, const QVariantList &values)>;

    // Reads every statement in order; tables and rows go to the sinks when given. A first walk
    // without sinks checks the whole dump before anything is made of it.
    void Walk(const TableSink &onTable = {}, const RowSink &onRow = {}) const;

private:
    QByteArray data;
};
