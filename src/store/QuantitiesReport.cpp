/*
 * Builds the current-stock list. Run clears the previous result and reads every good's stock at
 * the end of Day in one pass. It then loads the goods of the group in the chosen order, keeps each
 * passing line with its value at the base price and sums those values.
 */
#include "store/QuantitiesReport.h"

#include "domain/Formats.h"
#include "domain/StoreLedger.h"

const QList<TStockSortField> &TQuantitiesReport::SortFields()
{
    static const QList<TStockSortField> fields = {
        {QStringLiteral("име"), QStringLiteral("articles.name"), TStockSortField::Name},
        {QStringLiteral("код"), QStringLiteral("articles.code"), TStockSortField::Code},
        {QStringLiteral("група"), QStringLiteral("articles_groups.group_name"), TStockSortField::Name},
        {QStringLiteral("наличност"), QStringLiteral("articles.current_quantity"), TStockSortField::Number},
        {QStringLiteral("мярка"), QStringLiteral("measures_base.abbrev_bg"), TStockSortField::Name},
        {QStringLiteral("ед. цена"), QStringLiteral("articles.price_base"), TStockSortField::Number},
    };
    return fields;
}

void TQuantitiesReport::Run(TDB &db)
{
    Lines.clear();
    Sum = 0;
    // The critical filter and the sort by stock look at the stored current quantity, not at
    // the stock of the day.
    QStringList conditions;
    if (Filter == TQuantityFilter::Critical)
        conditions << QStringLiteral("(articles.current_quantity <= articles.critical_quantity)");
    const QHash<qint64, double> stock = QuantitiesAt(db, Day);
    const QList<TStockArticle> articles =
        LoadStockArticles(db, GroupId, conditions, SortFields().value(SortField, SortFields().first()), Descending);
    Lines.reserve(articles.size());
    for (const TStockArticle &article : articles) {
        // Goods with no ledger entry get 0, so NonZero drops them; e.g. 0.004 rounds to 0 and is
        // skipped.
        const double quantity = stock.value(article.id);
        // What shows as 0.00 is no stock.
        if (Filter == TQuantityFilter::NonZero && RoundTo(quantity, 2) == 0)
            continue;
        const double value = quantity * article.priceBase;
        Lines.append({article, quantity, value});
        Sum += value;
    }
}
