/*
 * Reads the goods for the stock reports with one query that joins their group and measure. The
 * WHERE clause is built from fixed clauses plus the caller's conditions. The ORDER BY comes from
 * the sort field through OrderExpression, with the article id as a tie-break. The query object
 * belongs to the database and is closed before the list is returned.
 */
#include "store/StockArticles.h"

#include "db/DB.h"

namespace {

QString OrderExpression(const TDB &db, const TStockSortField &order)
{
    // Names and codes are wrapped in the database's collation helpers. Number columns sort by the
    // bare column.
    switch (order.kind) {
    case TStockSortField::Name:
        return db.Collated(order.column);
    case TStockSortField::Code:
        return db.CodeCollated(order.column);
    case TStockSortField::Number:
        break;
    }
    return order.column;
}

} // namespace

QList<TStockArticle> LoadStockArticles(TDB &db, qint64 groupId, const QStringList &conditions,
                                       const TStockSortField &order, bool descending)
{
    // Services are excluded in every case. The group clause and its parameter are added only for a
    // group id of 0 or more.
    QStringList where{QStringLiteral("(articles.service = 0)")};
    if (groupId >= 0)
        where << QStringLiteral("(articles.group_id = :group_id)");
    where << conditions;
    // The direction applies to both the sort key and the id tie-break. Equal values therefore
    // follow the ids in the same direction.
    const QString direction = descending ? QStringLiteral(" DESC") : QString();
    // Reuses the database's own query object rather than a new TQuery.
    TQuery &q = db.Query;
    q.SetSQL(QStringLiteral("SELECT articles.id, articles.code, articles.name, articles.price, articles.price_base, "
                            "articles.current_quantity, measures_base.abbrev_bg, articles_groups.group_name, "
                            "articles.notes FROM (articles LEFT JOIN `groups` AS articles_groups ON "
                            "articles.group_id = articles_groups.id) LEFT JOIN measures_base ON "
                            "articles.measure_id = measures_base.measure_id WHERE ")
             + where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ") + OrderExpression(db, order)
             + direction + QStringLiteral(", articles.id") + direction);
    if (groupId >= 0)
        q.SetParam(QStringLiteral("group_id"), groupId);
    q.Open();
    QList<TStockArticle> articles;
    // Reserves space from the record count before reading the rows.
    articles.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next()) {
        TStockArticle a;
        a.id = q.FieldAsInteger(QStringLiteral("id"));
        a.code = q.FieldAsString(QStringLiteral("code"));
        a.name = q.FieldAsString(QStringLiteral("name"));
        a.groupName = q.FieldAsString(QStringLiteral("group_name"));
        a.measure = q.FieldAsString(QStringLiteral("abbrev_bg"));
        a.notes = q.FieldAsString(QStringLiteral("notes"));
        a.currentQuantity = q.FieldAsFloat(QStringLiteral("current_quantity"));
        a.priceBase = q.FieldAsFloat(QStringLiteral("price_base"));
        a.price = q.FieldAsFloat(QStringLiteral("price"));
        articles.append(std::move(a));
    }
    q.Close();
    return articles;
}
