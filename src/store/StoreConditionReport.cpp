/*
 * Builds the stock value report from LoadStockArticles. It works out each good's shown prices,
 * adding VAT on request, and its rounded amounts, and sums these into three totals.
 */
#include "store/StoreConditionReport.h"

#include "domain/Formats.h"

const QList<TStockSortField> &TStoreConditionReport::SortFields()
{
    // Each entry pairs a caption with the SQL column to sort on and whether that column sorts as
    // text or as a number.
    static const QList<TStockSortField> fields = {
        {QStringLiteral("име"), QStringLiteral("articles.name"), TStockSortField::Name},
        {QStringLiteral("наличност"), QStringLiteral("articles.current_quantity"), TStockSortField::Number},
        {QStringLiteral("мярка"), QStringLiteral("measures_base.abbrev_bg"), TStockSortField::Name},
        {QStringLiteral("дост. цена"), QStringLiteral("articles.price_base"), TStockSortField::Number},
        {QStringLiteral("прод. цена"), QStringLiteral("articles.price"), TStockSortField::Number},
    };
    return fields;
}

void TStoreConditionReport::Run(TDB &db)
{
    Lines.clear();
    TotalInvestment = TotalYield = TotalProfit = 0;
    const QList<TStockArticle> articles =
        LoadStockArticles(db, GroupId, {}, SortFields().value(SortField, SortFields().first()), Descending);
    Lines.reserve(articles.size());
    for (const TStockArticle &article : articles) {
        TStoreConditionLine line{article, article.priceBase, article.price};
        if (WithVat) {
            // With VatPercent 20, a price of 10 becomes 120 × 10 / 100 = 12.
            line.priceBase = (100 + VatPercent) * line.priceBase / 100;
            line.price = (100 + VatPercent) * line.price / 100;
        }
        const double q = article.currentQuantity;
        // For a stock of 3 at prices 12 and 15, the row shows 36.00, 45.00 and a profit of 9.00,
        // and the totals add up these rounded values.
        line.investment = RoundTo(q * line.priceBase, 2);
        line.yield = RoundTo(q * line.price, 2);
        line.profit = RoundTo((line.price - line.priceBase) * q, 2);
        TotalInvestment += line.investment;
        TotalYield += line.yield;
        TotalProfit += line.profit;
        Lines.append(line);
    }
    // Sums of cents, without the binary remainders of the additions.
    TotalInvestment = RoundTo(TotalInvestment, 2);
    TotalYield = RoundTo(TotalYield, 2);
    TotalProfit = RoundTo(TotalProfit, 2);
}
