#pragma once

#include "domain/GroupObject.h"
#include "domain/IDObject.h"

#include <QVariant>

// An article, or a document row when a document holds it: then Quantity is the row quantity
// and StoreQuantity the signed quantity of its store movement.
struct TArticleObject : TIDObject
{
    QString Code;
    qint64 MeasureID = 0;
    QVariant Tag; // for the caller; nothing here reads it
    QString MeasureText;
    double PriceBase = 0;
    double PriceAgg = 0;
    double Price = 0;
    double Discount = 0;
    double PriceRetail = 0;
    double Quantity = 1;
    double StoreQuantity = 1;
    TGroupObject Group;
    bool Service = false;
    QString Barcode;
};
