#pragma once

#include "store/StockArticles.h"

#include <QDate>

// One good over a period: opening + entered + writtenOff = closing.
struct TQuantitiesExtendedLine
{
    TStockArticle article;
    double opening = 0;
    double entered = 0;
    // Negative.
    double writtenOff = 0;
    double closing = 0;
};

// "Количествена справка": each good's stock before the period, what came in and went out in it,
// and its stock at its end. Three statements over the ledger serve every good.
class TQuantitiesExtendedReport
{
public:
    // "име", "код", "група".
    static const QList<TStockSortField> &SortFields();

    qint64 GroupId = -1;
    QDate From;
    QDate To;
    int SortField = 0;
    bool Descending = false;

    void Run(TDB &db);

    QList<TQuantitiesExtendedLine> Lines;
};
