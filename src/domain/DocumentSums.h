#pragma once

#include "domain/ArticleObject.h"
#include "domain/DocumentTypes.h"

#include <QList>

// (price - price x discount / 100) x quantity, or the discounted price alone when the quantity is 0.
double RowValue(double price, double discount, double quantity);

// A document's amount as it counts in totals over documents: a credit note takes away, whatever
// signs its rows were typed with.
double CountedAmount(TDocKind kind, double amount);

struct TDocumentSums
{
    double TaxBase = 0;
    double Vat = 0;
    double AmountDue = 0;
};

// The sums of a document's rows as the editor makes them: each row value rounded as its label
// shows it, the base to the cent, its VAT at the rate, the amount due from the rounded figures.
TDocumentSums SumsOfRows(const QList<TArticleObject> &rows, int ratePercent);
