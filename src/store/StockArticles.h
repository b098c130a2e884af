#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TDB;

// One good as the stock reports read it.
struct TStockArticle
{
    qint64 id = 0;
    QString code;
    QString name;
    // Empty for the common group and for a group that no longer exists.
    QString groupName;
    QString measure;
    QString notes;
    double currentQuantity = 0;
    double priceBase = 0;
    double price = 0;
};

// A sort option of a stock report: its caption in the order combo and the column it orders by.
struct TStockSortField
{
    QString caption;
    QString column;
    // Names sort through the collation, codes without regard to case, figures as numbers.
    enum { Name, Code, Number } kind = Name;
};

// The goods of the stock reports (services never), read in one pass: every group for a group id
// below 0, else that group (0: the common group). `conditions` are fixed texts of the report.
// Equal sort values keep the order of the ids, so a run gives the same list every time.
QList<TStockArticle> LoadStockArticles(TDB &db, qint64 groupId, const QStringList &conditions,
                                       const TStockSortField &order, bool descending);
