#pragma once

#include "print/Print.h"

// A cash deposit note (type 0) or payment order (type 1) placed on the bank's form, two
// copies to a sheet with the cutting line under the first.
class TPaymentDocumentPrint : public TPrint
{
public:
    // False when the template, the form picture or the document is missing (the user is told).
    bool BuildPaymentDocumentReport(int type, qint64 id, bool printDate);
    void FillPaymentRow(int row);
};

void PrintPaymentDocument(int type, qint64 id, bool printDate);
// Asks where to save; the date is printed. Returns the path written or empty.
QString ExportPaymentDocumentPdf(int type, qint64 id);

// An IBAN or BIC spread over the form's cells: one blank after each character, two after every
// fourth when grouped.
QString SpreadOverCells(const QString &text, bool grouped);
