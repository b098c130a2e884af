/*
 * Finds stock movements of non-service articles whose notes contain a text, optionally within one
 * article group, and returns them as report lines. Refusal is meant to be checked before Find.
 * Find builds its conditions, picks the sort column, runs one query on the shared db.Query and
 * reads each row into a TLine.
 */
#include "store/MotionsReport.h"

#include "catalogs/ArticlesList.h"
#include "db/DB.h"
#include "store/ReportConditions.h"

std::optional<QString> TMotionsReport::Refusal(const TFilter &filter)
{
    // Only an empty search text is refused; any other filter may run.
    if (filter.Text.isEmpty())
        return QStringLiteral("Моля въведете критерий!");
    return std::nullopt;
}

QList<TMotionsReport::TLine> TMotionsReport::Find(const TFilter &filter)
{
    TReportConditions where;
    where.Add(QStringLiteral("(articles.service = 0)"));
    // A negative GroupID adds no group condition.
    if (filter.GroupID >= 0)
        where.Add(QStringLiteral("(articles.group_id = :group_id)"), QStringLiteral("group_id"), filter.GroupID);
    where.AddContains({QStringLiteral("store.notes")}, QStringLiteral("notes"), filter.Text);
    QString order;
    switch (filter.Order) {
    case TOrder::Added:
        order = QStringLiteral("store.added");
        break;
    case TOrder::ArticleName:
        // Text columns are sorted through the database's collation wrapper; the added timestamp is
        // not.
        order = db.Collated(QStringLiteral("articles.name"));
        break;
    case TOrder::GroupName:
        order = db.Collated(QStringLiteral("articles_groups.group_name"));
        break;
    case TOrder::Notes:
        order = db.Collated(QStringLiteral("store.notes"));
        break;
    }
    // The direction applies to both the chosen column and store.id, so rows with equal keys keep a
    // fixed order, e.g. " ORDER BY store.added DESC, store.id DESC".
    const QString direction = filter.Descending ? QStringLiteral(" DESC") : QString();
    TQuery &q = db.Query;
    q.SetSQL(QStringLiteral("SELECT store.id, store.added, store.notes, store.article_id, store.quantity, store.doc_id, "
                            "store.doc_type, articles.name AS article_name, articles_groups.group_name AS group_name "
                            "FROM (store LEFT JOIN articles ON store.article_id = articles.id) LEFT JOIN `groups` AS "
                            "articles_groups ON articles.group_id = articles_groups.id")
             + where.Where() + QStringLiteral(" ORDER BY %1%2, store.id%2").arg(order, direction));
    where.Bind(q);
    q.Open();
    QList<TLine> lines;
    for (; !q.Eof(); q.Next()) {
        TLine line;
        line.MovementID = q.FieldAsInteger(QStringLiteral("id"));
        line.Added = q.FieldAsDateTime(QStringLiteral("added"));
        line.ArticleID = q.FieldAsInteger(QStringLiteral("article_id"));
        line.ArticleName = q.FieldAsString(QStringLiteral("article_name"));
        line.GroupName = q.FieldAsString(QStringLiteral("group_name"));
        // Articles with no group, or movements whose article is absent from the left join, get the
        // common group's name.
        if (line.GroupName.isEmpty())
            line.GroupName = kCommonGroup;
        line.Notes = q.FieldAsString(QStringLiteral("notes"));
        line.Quantity = q.FieldAsFloat(QStringLiteral("quantity"));
        line.DocumentID = q.FieldAsInteger(QStringLiteral("doc_id"));
        line.DocumentType = int(q.FieldAsInteger(QStringLiteral("doc_type")));
        lines.append(line);
    }
    q.Close();
    return lines;
}
