#pragma once

#include <QDateTime>
#include <QString>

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
