#include "db/Indexes.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "db/DB.h"

#include <QRegularExpression>
#include <QSet>

namespace {

void CreateMissingServerIndexes(TDB &db)
{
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
    QStringList missing;
    for (const TServerIndex &index : ServerIndexes()) {
        if (!existing.contains(index.Table.toLower() + QLatin1Char('.') + index.Name.toLower()))
            missing.append(index.Statement);
    }
    if (!missing.isEmpty())
        Log.Write(QStringLiteral("Създаване на липсващи индекси: %1").arg(missing.size()));
    db.ExecuteScript(missing);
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
    static const QRegularExpression pattern(QStringLiteral("^CREATE (UNIQUE )?INDEX (\\w+) ON `?(\\w+)`? (\\(.*\\))$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QList<TServerIndex> indexes;
    for (const QString &statement : SplitSqlScript(ResourceText(QStringLiteral(":/SQL_INDEXES_MYSQL")))) {
        const QRegularExpressionMatch match = pattern.match(statement);
        if (!match.hasMatch())
            throw EDatabaseError(QStringLiteral("Неразпознат индекс: ") + statement);
        indexes.append({match.captured(3), match.captured(2),
                        match.captured(1) + QStringLiteral("INDEX ") + match.captured(2) + QLatin1Char(' ')
                            + match.captured(4),
                        statement});
    }
    return indexes;
}
