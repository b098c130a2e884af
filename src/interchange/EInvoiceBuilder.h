#pragma once

#include <QString>

struct TCompanyProfile;
struct TDocumentObject;
struct TEInvoice;

// The UN/ECE Recommendation 20 code of a unit of the measures catalog; "C62" (one) for a unit
// the standard has no code for and for units the user added.
QString UnitCodeOfMeasure(qint64 measureId);

// Fills the e-invoice from an invoice, credit note or debit note and the seller's profile.
// False, with a message that names every missing piece, when the data cannot form a valid
// e-invoice; then nothing should be written.
bool BuildEInvoice(const TDocumentObject &document, const TCompanyProfile &seller, TEInvoice &invoice,
                   QString &error);
