/*
 * Runs the SQL for one TNamedCatalog, splicing its table, name column and articles column into
 * each statement. Reads use db.Query, while Save uses db.AuxQuery with the name bound as a
 * parameter. Rows combines one grouped count query with the name list, so building the page takes
 * two queries whatever its size.
 */
#include "catalogs/NamedCatalogStore.h"

#include "app/JFCLogFile.h"
#include "db/DB.h"
#include "db/Query.h"

QString TNamedCatalogStore::ReadName(qint64 id)
{
    TQuery &q = db.Query;
    // Only the first row of the result is read.
    q.Open(QStringLiteral("SELECT %1 FROM %2 WHERE id = %3").arg(catalog.nameColumn, catalog.table).arg(id));
    const QString name = q.FieldAsString(catalog.nameColumn);
    q.Close();
    return name;
}

QString TNamedCatalogStore::Check(const QString &name) const
{
    return name.trimmed().isEmpty() ? catalog.emptyMessage : QString();
}

qint64 TNamedCatalogStore::Save(qint64 id, const QString &name)
{
    TQuery &q = db.AuxQuery;
    if (id > 0) {
        // The parameter is named after the column, for example :group_name, so the text is passed
        // as data rather than spliced into the SQL.
        q.SetSQL(QStringLiteral("UPDATE %1 SET %2 = :%2 WHERE id = :id").arg(catalog.table, catalog.nameColumn));
        q.SetParam(QStringLiteral("id"), id);
    } else {
        q.SetSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (:%2)").arg(catalog.table, catalog.nameColumn));
    }
    q.SetParam(catalog.nameColumn, name);
    q.Execute();
    Log.Write((id > 0 ? catalog.logChange : catalog.logAdd).arg(name));
    // For an insert, LastInsertId gives the new row's id.
    return id > 0 ? id : q.LastInsertId();
}

QHash<qint64, qint64> TNamedCatalogStore::ArticleCounts()
{
    QHash<qint64, qint64> counts;
    TQuery &q = db.Query;
    // One grouped pass. Ids with no articles are absent from the hash, and counts.value then gives
    // 0. Articles whose column holds 0 are counted under key 0 for the first row.
    q.Open(QStringLiteral("SELECT %1 AS owner, COUNT(id) AS articles_count FROM articles GROUP BY %1")
               .arg(catalog.articleColumn));
    for (; !q.Eof(); q.Next())
        counts.insert(q.FieldAsInteger(QStringLiteral("owner")), q.FieldAsInteger(QStringLiteral("articles_count")));
    q.Close();
    return counts;
}

QList<TCatalogRow> TNamedCatalogStore::Rows()
{
    const QHash<qint64, qint64> counts = ArticleCounts();
    QList<TCatalogRow> rows;
    if (!catalog.firstRow.isEmpty())
        rows.append({0, {catalog.firstRow, QString::number(counts.value(0))}});
    TQuery &q = db.Query;
    q.Open(QStringLiteral("SELECT id, %1 FROM %2 ORDER BY %3, id")
               .arg(catalog.nameColumn, catalog.table, db.Collated(catalog.nameColumn)));
    // Only a capacity hint.
    rows.reserve(rows.size() + q.RecordCount());
    for (; !q.Eof(); q.Next()) {
        const qint64 id = q.FieldAsInteger(QStringLiteral("id"));
        rows.append({id, {q.FieldAsString(catalog.nameColumn), QString::number(counts.value(id))}});
    }
    q.Close();
    return rows;
}

qint64 TNamedCatalogStore::ArticleCount(qint64 id)
{
    TQuery &q = db.Query;
    q.Open(QStringLiteral("SELECT COUNT(id) AS articles_count FROM articles WHERE %1 = %2")
               .arg(catalog.articleColumn)
               .arg(id));
    const qint64 count = q.FieldAsInteger(QStringLiteral("articles_count"));
    q.Close();
    return count;
}

TOutcome TNamedCatalogStore::Delete(qint64 id)
{
    // Any article pointing at the id refuses the delete.
    if (ArticleCount(id) >= 1)
        return TOutcome::Failed(catalog.refusal);
    db.ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE id = %2").arg(catalog.table).arg(id));
    return TOutcome::Done();
}
