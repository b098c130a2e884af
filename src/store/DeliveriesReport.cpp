/*
 * Reads deliveries from the store table through TReportConditions. Movements lists each delivery
 * of goods through LoadArticleMovements, joined to suppliers for the owner name. BySupplierAndDay
 * sums quantity times price per supplier and calendar day. Both use the conditions from
 * AddCommonConditions and overwrite the report's total on each run.
 */
#include "store/DeliveriesReport.h"

#include "db/DB.h"
#include "store/ReportConditions.h"

namespace {

void AddCommonConditions(TReportConditions &where, const TDeliveriesFilter &filter)
{
    // Deliveries are entered by hand; goods a credit note brings back are no delivery.
    where.Add(QStringLiteral("(store.operation = 1)"));
    where.Add(QStringLiteral("(store.doc_id <= 0)"));
    // A supplier ID of 0 adds no condition, so every supplier is included.
    if (filter.SupplierID != 0)
        where.Add(QStringLiteral("(store.supplier_id = :supplier_id)"), QStringLiteral("supplier_id"), filter.SupplierID);
    where.AddPeriod(QStringLiteral("store.added"), filter.From, filter.To);
}

} // namespace

QList<TMovementLine> TDeliveriesReport::Movements(const TDeliveriesFilter &filter)
{
    // Only the per-movement list leaves out service articles.
    TReportConditions where;
    where.Add(QStringLiteral("(articles.service = 0)"));
    AddCommonConditions(where, filter);
    return LoadArticleMovements(db, where, filter.Search, filter.Descending, QStringLiteral("suppliers.supplier_name"),
                                QStringLiteral("suppliers ON store.supplier_id = suppliers.id"), total);
}

QList<TMovementLine> TDeliveriesReport::BySupplierAndDay(const TDeliveriesFilter &filter)
{
    TReportConditions where;
    AddCommonConditions(where, filter);
    // The day is one expression in SELECT, GROUP BY and ORDER BY, as ONLY_FULL_GROUP_BY wants.
    TQuery &q = db.Query;
    // MIN picks one name for each supplier group, so the column is allowed under
    // ONLY_FULL_GROUP_BY. The LEFT JOIN keeps deliveries whose supplier has no row.
    q.SetSQL(QStringLiteral("SELECT DATE(store.added) AS added_day, MIN(suppliers.supplier_name) AS supplier_name, "
                            "SUM(store.quantity * store.price) AS total FROM store LEFT JOIN suppliers ON "
                            "store.supplier_id = suppliers.id")
             + where.Where()
             + QStringLiteral(" GROUP BY store.supplier_id, DATE(store.added) ORDER BY DATE(store.added), "
                              "store.supplier_id"));
    where.Bind(q);
    q.Open();
    QList<TMovementLine> lines;
    // The total is reset before summing, so it reflects only this run.
    total = 0;
    for (; !q.Eof(); q.Next()) {
        TMovementLine line;
        // The grouped date becomes a date-time at midnight to fill the line's Added field.
        line.Added = q.FieldAsDate(QStringLiteral("added_day")).startOfDay();
        line.Owner = q.FieldAsString(QStringLiteral("supplier_name"));
        line.Total = q.FieldAsFloat(QStringLiteral("total"));
        // Line totals are added unrounded, so the report total can differ slightly from the sum of
        // the rounded figures shown.
        total += line.Total;
        lines.append(line);
    }
    q.Close();
    return lines;
}
