/*
 * Computes a document's money figures from its rows: RowValue prices one row, and SumsOfRows adds
 * the rounded rows into base, VAT and amount due.
 */
#include "domain/DocumentSums.h"

#include "app/SystemSettings.h"
#include "domain/Formats.h"
#include "domain/Vat.h"

#include <cmath>

double RowValue(double price, double discount, double quantity)
{
    const double discounted = price - price * discount / 100;
    // Example: price 10, discount 20, quantity 3 gives 8 x 3 = 24; quantity 0 gives 8.
    return quantity != 0 ? discounted * quantity : discounted;
}

double CountedAmount(TDocKind kind, double amount)
{
    // A credit note's 50 and -50 both count as -50.
    return kind == TDocKind::CreditNote ? -std::fabs(amount) : amount;
}

TDocumentSums SumsOfRows(const QList<TArticleObject> &rows, int ratePercent)
{
    double base = 0;
    for (const TArticleObject &row : rows)
        base += RoundTo(RowValue(row.Price, row.Discount, row.Quantity), SysSettings.currency_row_total_decimals);
    TDocumentSums sums;
    sums.TaxBase = RoundTo(base, 2);
    sums.Vat = ratePercent != 0 ? RoundTo(VatAmount(sums.TaxBase, ratePercent), 2) : 0;
    sums.AmountDue = RoundTo(sums.TaxBase + sums.Vat, 2);
    return sums;
}
