#pragma once

#include "domain/IDObject.h"

// One store movement as the store window and the movement reports show it.
struct TQuantityObject : TIDObject
{
    QString DateText;
    QString TimeText;
    qint64 SupplierID = 0;
    qint64 DocumentID = 0;
    int DocumentType = 0;
    QString Notes;
    double Quantity = 1;
    int Direction = 1; // 1 in, 0 out
    double Discount = 0;
    double Price = 0;
    double PriceBase = 0;
    double Gain = 0;
    qint64 ArticleID = 0;
    bool NotPaid = false;
    bool NotCompleted = false;
};
