#pragma once

#include "domain/IDObject.h"

// One line of the payment documents list.
struct TPaymentDocumentLiteObject : TIDObject
{
    int DocumentType = 0; // 0 cash deposit note, 1 payment order
    QString DateSend;
    QString ClientName;
    QString ClientIBAN;
    QString DocumentSum;
    int DocumentCurrency = 0;
};
