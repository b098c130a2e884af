#pragma once

#include "store/StockArticles.h"

// One good at its current stock: the prices shown (with VAT when asked) and the three amounts,
// each rounded to the cent as the row shows it.
struct TStoreConditionLine
{
    TStockArticle article;
    double priceBase = 0;
    double price = 0;
    double investment = 0;
    double yield = 0;
    double profit = 0;
};

// "Търговско състояние на склада": the money that the current stock stands for at delivery and
// at sale prices. The totals add up the rounded row amounts, so they match the rows on paper.
class TStoreConditionReport
{
public:
    // "име", "наличност", "мярка", "дост. цена", "прод. цена".
    static const QList<TStockSortField> &SortFields();

    qint64 GroupId = -1;
    bool WithVat = false;
    int VatPercent = 0;
    int SortField = 0;
    bool Descending = false;

    void Run(TDB &db);

    QList<TStoreConditionLine> Lines;
    double TotalInvestment = 0;
    double TotalYield = 0;
    double TotalProfit = 0;
};
