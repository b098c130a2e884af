/*
 * Loads article movements for the deliveries and write-offs lists. The caller fills the conditions
 * and names the owner column and its join. This function adds the text search, runs one query on
 * db.Query and turns each row into a line while summing the totals.
 */
#include "store/MovementLine.h"

#include "db/DB.h"
#include "store/ReportConditions.h"

#include <cmath>

QList<TMovementLine> LoadArticleMovements(TDB &db, TReportConditions &where, const QString &search, bool descending,
                                          const QString &owner, const QString &ownerJoin, double &total)
{
    // An empty search adds no condition, so only the caller's conditions filter.
    if (!search.isEmpty())
        where.AddContains({QStringLiteral("articles.name"), QStringLiteral("articles.code"),
                           QStringLiteral("articles.barcode")},
                          QStringLiteral("search"), search);
    const QString direction = descending ? QStringLiteral(" DESC") : QString();
    TQuery &q = db.Query;
    // %1 becomes the owner column, aliased as owner, and %2 the joined table with its ON clause,
    // e.g. "`groups` ON articles.group_id = `groups`.id".
    q.SetSQL(QStringLiteral("SELECT store.added, store.quantity, store.price, articles.id, articles.code, articles.name, "
                            "measures_base.abbrev_bg, %1 AS owner FROM ((store LEFT JOIN articles ON "
                            "store.article_id = articles.id) LEFT JOIN %2) "
                            "LEFT JOIN measures_base ON articles.measure_id = measures_base.measure_id")
                 .arg(owner, ownerJoin)
             + where.Where() + QStringLiteral(" ORDER BY store.added%1, store.id%1").arg(direction));
    where.Bind(q);
    q.Open();
    QList<TMovementLine> lines;
    lines.reserve(q.RecordCount());
    // total is reset here, so it holds only this call's sum even when the query returns no rows.
    total = 0;
    for (; !q.Eof(); q.Next()) {
        TMovementLine line;
        line.Added = q.FieldAsDateTime(QStringLiteral("added"));
        line.ArticleID = q.FieldAsInteger(QStringLiteral("id"));
        line.Name = q.FieldAsString(QStringLiteral("name"));
        line.Code = q.FieldAsString(QStringLiteral("code"));
        line.Owner = q.FieldAsString(QStringLiteral("owner"));
        // The sign is dropped so a movement out shows positively; e.g. -3 at price 2.50 gives
        // quantity 3 and a line total of 7.50, which is added to total.
        line.Quantity = std::fabs(q.FieldAsFloat(QStringLiteral("quantity")));
        line.Measure = q.FieldAsString(QStringLiteral("abbrev_bg"));
        line.Price = q.FieldAsFloat(QStringLiteral("price"));
        line.Total = line.Price * line.Quantity;
        total += line.Total;
        lines.append(std::move(line));
    }
    q.Close();
    return lines;
}
