#include "store/QuantitiesOutReport.h"

#include "db/DB.h"
#include "store/ReportConditions.h"

#include <cmath>

std::optional<QString> TQuantitiesOutReport::Refusal(const TQuantitiesOutFilter &filter)
{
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
    if (!filter.Search.isEmpty())
        where.AddContains({QStringLiteral("articles.name"), QStringLiteral("articles.code"),
                           QStringLiteral("articles.barcode")},
                          QStringLiteral("search"), filter.Search);
    const QString direction = filter.Descending ? QStringLiteral(" DESC") : QString();
    TQuery &q = db.Query;
    q.SetSQL(QStringLiteral("SELECT store.added, store.quantity, store.price, articles.id, articles.code, articles.name, "
                            "measures_base.abbrev_bg, `groups`.group_name FROM ((store LEFT JOIN articles ON "
                            "store.article_id = articles.id) LEFT JOIN `groups` ON articles.group_id = `groups`.id) "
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
        line.Owner = q.FieldAsString(QStringLiteral("group_name"));
        line.Quantity = std::fabs(q.FieldAsFloat(QStringLiteral("quantity")));
        line.Measure = q.FieldAsString(QStringLiteral("abbrev_bg"));
        line.Price = q.FieldAsFloat(QStringLiteral("price"));
        line.Total = line.Price * line.Quantity;
        total += line.Total;
        lines.append(line);
    }
    q.Close();
    return lines;
}
