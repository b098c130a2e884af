#pragma once

#include "domain/DocumentTypes.h"
#include "interchange/EInvoice.h"

#include <QString>

class TDB;

// The e-invoice that goes with a stored document's PDF: wanted when the company writes
// e-invoices and the document's client asked for them. A wanted one whose data cannot form a
// valid e-invoice carries the reason instead.
struct TStoredEInvoice
{
    bool wanted = false;
    TEInvoice invoice;
    QString error;
};

TStoredEInvoice ReadStoredEInvoice(TDB &db, TDocType type, qint64 id);
