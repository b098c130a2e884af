#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class TDB;
class TReportConditions;

// One movement of the deliveries or write-offs list, or one supplier's deliveries of a day.
struct TMovementLine
{
    QDateTime Added;
    qint64 ArticleID = 0;
    QString Name;
    QString Code;
    // The supplier of a delivery, the group of a write-off.
    QString Owner;
    double Quantity = 0;
    QString Measure;
    double Price = 0;
    double Total = 0;
};

// The article movements that pass `where` and contain the search text in the name, code or
// barcode, by time; `owner` names the joined column of the owner ("suppliers.supplier_name"),
// `ownerJoin` its join. Quantities are shown without their sign; `total` takes the sum.
QList<TMovementLine> LoadArticleMovements(TDB &db, TReportConditions &where, const QString &search, bool descending,
                                          const QString &owner, const QString &ownerJoin, double &total);
