#pragma once

#include "domain/VatCategory.h"

#include <QDate>
#include <QList>
#include <QString>

// An invoice, debit note or credit note as the European e-invoice standard sees it: plain values,
// amounts as numbers in the document's currency. BuildEInvoice fills it from a stored document;
// WriteUbl writes it.

enum class TEInvoiceType { Invoice, CreditNote, DebitNote };

struct TEInvoiceParty
{
    QString Name;
    QString Street;
    QString City;
    QString Country; // ISO 3166-1 alpha-2
    QString LegalId; // EIK
    QString VatId;   // with its country prefix; empty when the party has none
    QString Email;
    QString Phone;
};

struct TEInvoiceLine
{
    QString Name;
    double Quantity = 0;
    QString UnitCode; // UN/ECE Recommendation 20
    double NetPrice = 0;   // after the row's discount
    double LineAmount = 0; // to the cent
    TVatCategory Category = TVatCategory::Standard;
    int VatPercent = 0;
};

enum class TEInvoicePayment { Cash, CreditTransfer, Card, Online };

struct TEInvoice
{
    TEInvoiceType Type = TEInvoiceType::Invoice;
    QString Number;
    QDate IssueDate;
    QDate TaxPointDate; // invalid: none
    QDate DeliveryDate; // invalid: none
    QString DeliveryCountry; // empty: no place of delivery is named
    QDate DueDate;      // invalid: none
    QString Currency;   // ISO 4217
    QString Note;
    QString PrecedingNumber; // the invoice a note corrects
    QDate PrecedingDate;
    TEInvoiceParty Seller;
    TEInvoiceParty Buyer;
    TEInvoicePayment Payment = TEInvoicePayment::Cash;
    QString Iban;
    QString Bic;
    QString ExemptionReason; // of the 0 % lines
    // What the paper document's tax base differs from the sum of the lines by, when its rows are
    // rounded to more than two decimals: a document-level charge (or allowance when negative).
    double Rounding = 0;
    QList<TEInvoiceLine> Lines;
};

// One VAT category and rate of the breakdown, with its sums.
struct TEInvoiceVatGroup
{
    TVatCategory Category = TVatCategory::Standard;
    int Percent = 0;
    double Taxable = 0;
    double Vat = 0;
};

// The breakdown per category and rate, in the order the lines first name them; the rounding
// amount counts in the group of the first line.
QList<TEInvoiceVatGroup> VatBreakdown(const TEInvoice &invoice);
double LinesTotal(const TEInvoice &invoice);
