#include "store/QuantitiesExtendedReport.h"

#include "domain/StoreLedger.h"

const QList<TStockSortField> &TQuantitiesExtendedReport::SortFields()
{
    static const QList<TStockSortField> fields = {
        {QStringLiteral("име"), QStringLiteral("articles.name"), TStockSortField::Name},
        {QStringLiteral("код"), QStringLiteral("articles.code"), TStockSortField::Code},
        {QStringLiteral("група"), QStringLiteral("articles_groups.group_name"), TStockSortField::Name},
    };
    return fields;
}

void TQuantitiesExtendedReport::Run(TDB &db)
{
    Lines.clear();
    // The opening stock is the one the period starts from, the end of the day before: a movement
    // of the first day is then entered or written off once, and the columns add up.
    const QHash<qint64, double> opening = QuantitiesAt(db, From.addDays(-1));
    const QHash<qint64, double> entered = QuantitiesInPeriod(db, true, From, To);
    const QHash<qint64, double> writtenOff = QuantitiesInPeriod(db, false, From, To);
    const QHash<qint64, double> closing = QuantitiesAt(db, To);
    const QList<TStockArticle> articles =
        LoadStockArticles(db, GroupId, {}, SortFields().value(SortField, SortFields().first()), Descending);
    Lines.reserve(articles.size());
    for (const TStockArticle &article : articles)
        Lines.append({article, opening.value(article.id), entered.value(article.id), writtenOff.value(article.id),
                      closing.value(article.id)});
}
