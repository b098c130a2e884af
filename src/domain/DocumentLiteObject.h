#pragma once

#include "domain/DocumentTypes.h"

#include "domain/Currency.h"
#include "domain/IDObject.h"

// One line of a documents list.
struct TDocumentLiteObject : TIDObject
{
    QString Number; // padded to 10 digits
    bool Annulled = false;
    qint64 ClientID = 0;
    QString SumDDS;
    QString Creator;
    QString Date; // "dd.MM.yyyy"
    TPaidState Paid = TPaidState::Paid;
    TDocType DocType = TDocType::Invoice;
    TDocKind DocKind = TDocKind::Invoice;
    // Kept forever from the day the document was made (column currency).
    TCurrency Currency = TCurrency::BGN;
};
