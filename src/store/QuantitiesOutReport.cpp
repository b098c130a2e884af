/*
 * Lists write-offs, that is movements with operation 0 of non-service articles, within an optional
 * group and period. The rows come through LoadArticleMovements with the group as owner, and Total
 * holds the sum of the last Movements call.
 */
#include "store/QuantitiesOutReport.h"

#include "db/DB.h"
#include "store/ReportConditions.h"

std::optional<QString> TQuantitiesOutReport::Refusal(const TQuantitiesOutFilter &filter)
{
    // Only a search text or a chosen group lets the query run; a period alone is refused.
    if (filter.Search.isEmpty() && filter.GroupID < 0)
        return QStringLiteral("Моля въведете артикул или изберете група!");
    return std::nullopt;
}

QList<TMovementLine> TQuantitiesOutReport::Movements(const TQuantitiesOutFilter &filter)
{
    TReportConditions where;
    where.Add(QStringLiteral("(articles.service = 0)"));
    where.Add(QStringLiteral("(store.operation = 0)"));
    if (filter.GroupID >= 0)
        where.Add(QStringLiteral("(articles.group_id = :group_id)"), QStringLiteral("group_id"), filter.GroupID);
    where.AddPeriod(QStringLiteral("store.added"), filter.From, filter.To);
    return LoadArticleMovements(db, where, filter.Search, filter.Descending, QStringLiteral("`groups`.group_name"),
                                QStringLiteral("`groups` ON articles.group_id = `groups`.id"), total);
}
