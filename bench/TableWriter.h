#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

// Inserts rows into one table many at a time: one prepared multi-row INSERT, bound and run
// again for every full batch; the rest goes with Finish. Errors are raised (EDatabaseError).
class TTableWriter
{
public:
    TTableWriter(const QSqlDatabase &database, const QString &table, const QStringList &columns);

    // One value per column, in the order of the columns.
    void Add(const QVariantList &values);
    void Finish();
    qint64 Written() const { return written; }

private:
    QString InsertText(int rows) const;
    void Write(QSqlQuery &query, int rows);

    QSqlDatabase database;
    QString table;
    QStringList columns;
    int rowsPerStatement = 1;
    std::unique_ptr<QSqlQuery> full;
    QVariantList buffer;
    qint64 written = 0;
};
