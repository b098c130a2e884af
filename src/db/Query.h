#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDB;
class QSqlQuery;

enum class TFieldType { ftString, ftInteger, ftFloat, ftDateTime, ftDate, ftBoolean };

// A statement with named parameters (":name") on the connection of its TDB. A result is read
// whole when it is opened, so the connection is free for other statements while it is walked.
// NULL reads as "", 0, 0.0, false or an invalid date.
class TQuery
{
public:
    explicit TQuery(TDB &db);

    // Replaces the statement; the parameters and any open result are dropped.
    void SetSQL(const QString &sql);
    const QString &GetSQL() const { return sql; }
    // The bound parameters in the order they were set, names with their ":".
    const QList<QPair<QString, QVariant>> &Params() const { return params; }

    void SetParam(const QString &name, const QVariant &value);
    void SetParamTyped(const QString &name, const QVariant &value, TFieldType type);

    // Runs a statement that returns no rows; errors are raised.
    void Execute(const QString &sql = QString());
    // Opens the result; on an error the statement and its parameters are logged, then the error
    // is raised, or with raiseErrors false the query stays closed and false is returned.
    bool Open(const QString &sql = QString(), bool raiseErrors = true);

    QString FieldAsString(const QString &name) const { return FieldAsString(FieldIndex(name)); }
    qint64 FieldAsInteger(const QString &name) const { return FieldAsInteger(FieldIndex(name)); }
    double FieldAsFloat(const QString &name) const { return FieldAsFloat(FieldIndex(name)); }
    QDateTime FieldAsDateTime(const QString &name) const { return FieldAsDateTime(FieldIndex(name)); }
    // The date part alone, without turning it into a point in time.
    QDate FieldAsDate(const QString &name) const { return FieldAsDate(FieldIndex(name)); }
    bool FieldAsBoolean(const QString &name) const { return FieldAsInteger(name) != 0; }
    bool FieldHasValue(const QString &name) const { return !FieldValue(name).isNull(); }
    QVariant FieldValue(const QString &name) const { return FieldValue(FieldIndex(name)); }

    // The same by the column's position, which FieldIndex finds once for lists of many rows.
    int FieldIndex(const QString &name) const;
    QString FieldAsString(int index) const;
    qint64 FieldAsInteger(int index) const;
    double FieldAsFloat(int index) const;
    QDateTime FieldAsDateTime(int index) const;
    QDate FieldAsDate(int index) const;
    bool FieldAsBoolean(int index) const { return FieldAsInteger(index) != 0; }
    QVariant FieldValue(int index) const;

    bool IsActive() const { return active; }
    void Close();
    int RecordCount() const { return rows.size(); }
    void Next();
    bool Eof() const { return !active || position >= rows.size(); }
    int RecNo() const { return Eof() ? 0 : position + 1; }

    // The id given to the row inserted by the last Execute.
    qint64 LastInsertId() const { return lastInsertId; }
    int RowsAffected() const { return rowsAffected; }

    static QString DateTimeText(const QDateTime &value);

private:
    void Run(bool read);
    void Bind(QSqlQuery &query) const;
    void LogStatement() const;

    TDB &db;
    QString sql;
    QList<QPair<QString, QVariant>> params;
    int ColumnIndex(const QString &name) const;

    // A result as values by column position; names are looked up once per name.
    QStringList columns;
    mutable QHash<QString, int> columnIndex;
    QList<QVariantList> rows;
    int position = 0;
    bool active = false;
    qint64 lastInsertId = 0;
    int rowsAffected = 0;
};
