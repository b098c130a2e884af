/*
 * Adds the indexes a company database lacks. On a server, ServerIndexes parses the wanted indexes
 * out of the embedded MySQL index script into table, name, definition and statement. The existing
 * indexes are read from information_schema.statistics in one query, and only the missing
 * statements are run. A local file runs its whole SQLite index script through ExecuteScript, which
 * logs and skips statements that fail.
 */
#include "db/Indexes.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "db/DB.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Checks one index by its lower-cased table and index name. It is used only after a CREATE INDEX
// has failed.
bool ServerHasIndex(TDB &db, const TServerIndex &index)
{
    TQuery q(db);
    q.SetSQL(QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.statistics WHERE (table_schema = DATABASE()) "
                            "AND (LOWER(table_name) = :t) AND (LOWER(index_name) = :i)"));
    q.SetParam(QStringLiteral("t"), index.Table.toLower());
    q.SetParam(QStringLiteral("i"), index.Name.toLower());
    q.Open();
    return q.FieldAsInteger(QStringLiteral("n")) > 0;
}

void CreateMissingServerIndexes(TDB &db)
{
    // The entries are "table.index" in lower case, so names that differ only in case match.
    QSet<QString> existing;
    try {
        TQuery q(db);
        q.Open(QStringLiteral("SELECT DISTINCT LOWER(table_name) AS t, LOWER(index_name) AS i "
                              "FROM information_schema.statistics WHERE table_schema = DATABASE()"));
        for (; !q.Eof(); q.Next())
            existing.insert(q.FieldAsString(QStringLiteral("t")) + QLatin1Char('.') + q.FieldAsString(QStringLiteral("i")));
        q.Close();
    } catch (const EDatabaseError &e) {
        Log.Write(e.Message());
        return;
    }
    QList<TServerIndex> missing;
    for (const TServerIndex &index : ServerIndexes()) {
        // Example: an index "IX_Name" on "Clients" is looked up as "clients.ix_name".
        if (!existing.contains(index.Table.toLower() + QLatin1Char('.') + index.Name.toLower()))
            missing.append(index);
    }
    if (!missing.isEmpty())
        Log.Write(QStringLiteral("Създаване на липсващи индекси: %1").arg(missing.size()));
    for (const TServerIndex &index : std::as_const(missing)) {
        try {
            db.ExecuteSQL(index.Statement);
        } catch (const EDatabaseError &) {
            // Read without waiting for another desk's schema change: the index may have come meanwhile.
            if (!ServerHasIndex(db, index))
                throw;
        }
    }
}

} // namespace

void CreateMissingIndexes(TDB &db)
{
    if (db.IsMySQL())
        CreateMissingServerIndexes(db);
    else
        db.ExecuteScript(SplitSqlScript(ResourceText(QStringLiteral(":/SQL_INDEXES_SQLITE"))));
}

QList<TServerIndex> ServerIndexes()
{
    // Example: "CREATE UNIQUE INDEX ix ON `t` (a, b)" gives table "t", name "ix" and definition
    // "UNIQUE INDEX ix (a, b)". The backquotes are optional, and DotMatchesEverythingOption lets
    // the column list span lines.
    static const QRegularExpression pattern(QStringLiteral("^CREATE (UNIQUE )?INDEX (\\w+) ON `?(\\w+)`? (\\(.*\\))$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QList<TServerIndex> indexes;
    for (const QString &statement : SplitSqlScript(ResourceText(QStringLiteral(":/SQL_INDEXES_MYSQL")))) {
        const QRegularExpressionMatch match = pattern.match(statement);
        // A statement of any other form stops the whole list with an error, so every statement in
        // the script has to be a CREATE INDEX.
        if (!match.hasMatch())
            throw EDatabaseError(QStringLiteral("Неразпознат индекс: ") + statement);
        indexes.append({match.captured(3), match.captured(2),
                        match.captured(1) + QStringLiteral("INDEX ") + match.captured(2) + QLatin1Char(' ')
                            + match.captured(4),
                        statement});
    }
    return indexes;
}
