#pragma once

#include <QByteArray>

struct TEInvoice;

// The e-invoice as UBL 2.1 XML in UTF-8: an Invoice for invoices and debit notes, a CreditNote
// for credit notes, with the elements in the order the UBL schemas fix.
QByteArray WriteUbl(const TEInvoice &invoice);

class QString;

// Writes the XML to path through a temporary file beside it, so a failure leaves no half file;
// false with the reason in Bulgarian.
bool SaveUbl(const TEInvoice &invoice, const QString &path, QString &error);
