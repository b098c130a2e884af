#include "store/DeliveriesReport.h"

#include "db/DB.h"
#include "store/ReportConditions.h"

namespace {

void AddCommonConditions(TReportConditions &where, const TDeliveriesFilter &filter)
{
    where.Add(QStringLiteral("(store.operation = 1)"));
    if (filter.SupplierID != 0)
        where.Add(QStringLiteral("(store.supplier_id = :supplier_id)"), QStringLiteral("supplier_id"), filter.SupplierID);
    where.AddPeriod(QStringLiteral("store.added"), filter.From, filter.To);
}

} // namespace

QList<TMovementLine> TDeliveriesReport::Movements(const TDeliveriesFilter &filter)
{
    TReportConditions where;
    where.Add(QStringLiteral("(articles.service = 0)"));
    AddCommonConditions(where, filter);
    if (!filter.Search.isEmpty())
        where.AddContains({QStringLiteral("articles.name"), QStringLiteral("articles.code"),
                           QStringLiteral("articles.barcode")},
                          QStringLiteral("search"), filter.Search);
    const QString direction = filter.Descending ? QStringLiteral(" DESC") : QString();
    TQuery &q = db.Query;
    q.SetSQL(QStringLiteral("SELECT store.added, store.quantity, store.price, articles.id, articles.code, articles.name, "
                            "measures_base.abbrev_bg, suppliers.supplier_name FROM ((store LEFT JOIN articles ON "
                            "store.article_id = articles.id) LEFT JOIN suppliers ON store.supplier_id = suppliers.id) "
                            "LEFT JOIN measures_base ON articles.measure_id = measures_base.measure_id")
             + where.Where() + QStringLiteral(" ORDER BY store.added%1, store.id%1").arg(direction));
    where.Bind(q);
    q.Open();
    QList<TMovementLine> lines;
    total = 0;
    for (; !q.Eof(); q.Next()) {
        TMovementLine line;
        line.Added = q.FieldAsDateTime(QStringLiteral("added"));
        line.ArticleID = q.FieldAsInteger(QStringLiteral("id"));
        line.Name = q.FieldAsString(QStringLiteral("name"));
        line.Code = q.FieldAsString(QStringLiteral("code"));
        line.Owner = q.FieldAsString(QStringLiteral("supplier_name"));
        line.Quantity = q.FieldAsFloat(QStringLiteral("quantity"));
        line.Measure = q.FieldAsString(QStringLiteral("abbrev_bg"));
        line.Price = q.FieldAsFloat(QStringLiteral("price"));
        line.Total = line.Price * line.Quantity;
        total += line.Total;
        lines.append(line);
    }
    q.Close();
    return lines;
}

QList<TMovementLine> TDeliveriesReport::BySupplierAndDay(const TDeliveriesFilter &filter)
{
    TReportConditions where;
    AddCommonConditions(where, filter);
    // The day is one expression in SELECT, GROUP BY and ORDER BY, as ONLY_FULL_GROUP_BY wants.
    TQuery &q = db.Query;
    q.SetSQL(QStringLiteral("SELECT DATE(store.added) AS added_day, MIN(suppliers.supplier_name) AS supplier_name, "
                            "SUM(store.quantity * store.price) AS total FROM store LEFT JOIN suppliers ON "
                            "store.supplier_id = suppliers.id")
             + where.Where()
             + QStringLiteral(" GROUP BY store.supplier_id, DATE(store.added) ORDER BY DATE(store.added), "
                              "store.supplier_id"));
    where.Bind(q);
    q.Open();
    QList<TMovementLine> lines;
    total = 0;
    for (; !q.Eof(); q.Next()) {
        TMovementLine line;
        line.Added = q.FieldAsDate(QStringLiteral("added_day")).startOfDay();
        line.Owner = q.FieldAsString(QStringLiteral("supplier_name"));
        line.Total = q.FieldAsFloat(QStringLiteral("total"));
        total += line.Total;
        lines.append(line);
    }
    q.Close();
    return lines;
}
