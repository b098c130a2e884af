/*
 * Values gather in one flat buffer, row after row. Add runs the prepared full-size statement each
 * time the buffer holds exactly one batch, and Finish prepares a shorter statement for what is
 * left.
 */
#include "TableWriter.h"

#include "app/Errors.h"

#include <QSqlError>

#include <algorithm>

namespace {

// SQLite allows 32766 parameters in one statement, MariaDB 65535; a few hundred rows per
// statement already take away nearly all the per-statement cost.
constexpr int kMaxParameters = 8000;
constexpr int kMaxRows = 500;

} // namespace

TTableWriter::TTableWriter(const QSqlDatabase &database, const QString &table, const QStringList &columns)
    : database(database), table(table), columns(columns)
{
    // Keeps the parameters of one statement under kMaxParameters. For example, 7 columns give 8000
    // / 7 = 1142, clamped to 500, while 20 columns give 400.
    rowsPerStatement = std::clamp(kMaxParameters / int(columns.size()), 1, kMaxRows);
    full = std::make_unique<QSqlQuery>(database);
    if (!full->prepare(InsertText(rowsPerStatement)))
        throw EDatabaseError(table + QStringLiteral(": ") + full->lastError().text());
    buffer.reserve(rowsPerStatement * columns.size());
}

QString TTableWriter::InsertText(int rows) const
{
    // One placeholder group per row, such as (?,?,?) for three columns, repeated rows times and
    // joined by commas.
    QString one = QStringLiteral("(") + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QStringLiteral(")");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(QLatin1Char(',')))
           + QStringList(rows, one).join(QLatin1Char(','));
}

void TTableWriter::Add(const QVariantList &values)
{
    Q_ASSERT(values.size() == columns.size());
    buffer.append(values);
    if (buffer.size() == rowsPerStatement * columns.size())
        Write(*full, rowsPerStatement);
}

void TTableWriter::Finish()
{
    if (buffer.isEmpty())
        return;
    // With 500-row batches, adding 1203 rows leaves 203 rows here after two full runs.
    const int rows = buffer.size() / columns.size();
    QSqlQuery rest(database);
    if (!rest.prepare(InsertText(rows)))
        throw EDatabaseError(table + QStringLiteral(": ") + rest.lastError().text());
    Write(rest, rows);
}

void TTableWriter::Write(QSqlQuery &query, int rows)
{
    // Positions run across rows: value j of row r binds at r * columns + j.
    for (int i = 0; i < buffer.size(); ++i)
        query.bindValue(i, buffer[i]);
    if (!query.exec())
        throw EDatabaseError(table + QStringLiteral(": ") + query.lastError().text());
    written += rows;
    buffer.clear();
}
