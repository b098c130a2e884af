#pragma once

#include "store/StockArticles.h"

#include <QDate>

// What the quantity filter of the current quantities lets through.
enum class TQuantityFilter { All, Critical, NonZero };

// One good of the current quantities: its stock at the end of the day and that stock's value
// at the delivery price.
struct TQuantitiesLine
{
    TStockArticle article;
    double quantity = 0;
    double value = 0;
};

// "Текущи складови наличности": the stock of every good at the end of a day. The stock of all
// goods comes from one statement over the ledger, whatever their number.
class TQuantitiesReport
{
public:
    // "име", "код", "група", "наличност", "мярка", "ед. цена".
    static const QList<TStockSortField> &SortFields();

    qint64 GroupId = -1;
    TQuantityFilter Filter = TQuantityFilter::All;
    QDate Day;
    int SortField = 0;
    bool Descending = false;

    void Run(TDB &db);

    QList<TQuantitiesLine> Lines;
    // The unrounded values added up.
    double Sum = 0;
};
