#pragma once

#include "domain/DocumentLiteObject.h"

// One line of the documents list: the document and the columns shown beside it.
struct TDocsEntry
{
    TDocumentLiteObject Document;
    QString ClientName;
    double SumAll = 0;
    double DDS = 0;
    double SumDDS = 0;
    QString PaymentNote;
};
