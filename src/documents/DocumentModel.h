#pragma once

#include "documents/DocumentRow.h"
#include "domain/AccountObject.h"
#include "domain/ClientObject.h"
#include "domain/Currency.h"
#include "domain/DocumentObject.h"
#include "domain/DocumentTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

inline constexpr int kMaxDocumentRows = 35;

inline const QString kNoPayTerm = QStringLiteral("без срок");

// Bank selector items: payment order, ePay, POS.
enum TBankPayment { bpOrder = 0, bpEPay = 1, bpPOS = 2 };

// The document being edited, as plain values: the header texts, the client, the rows and the
// totals. The editor window shows it; opening, totals, checks and save work on it alone.
struct TDocumentModel
{
    TDocType DocType = TDocType::Invoice;
    qint64 DocumentID = 0;
    bool Annulled = false;
    QString Number; // padded to 10 digits
    TDocKind Kind = TDocKind::Invoice;
    QString NoteNumber;
    QString NoteDate;
    // A note with goods rows moves them (a credit note back into the store, a debit note out);
    // without, it only corrects the price.
    bool ReturnsGoods = true;
    QString Date;
    QString EventDate;
    QString Place;
    TClientObject Client;
    QString Receiver;
    QString Creator;
    QString Reason;
    QString NullValue;
    QString PaymentNote;
    bool Bank = false;
    int BankPayment = bpOrder;
    TAccountObject Account; // IBAN, BIC and Bank follow their fields
    QString PayUntil = kNoPayTerm;
    QString Fixing;
    // Set when the document is first made and kept: amounts and their units are in it.
    TCurrency Currency = TCurrency::BGN;
    QString VatRate; // the selected rate's text; empty when none is selected
    // The totals as numbers on whole cents; windows and prints format them where they show them.
    double TaxBase = 0;
    double Vat = 0;
    double AmountDue = 0;
    double EuroTotal = 0;
    QList<TDocumentRow> Rows;
    bool HasPrevious = false;
    bool HasNext = false;
    TDocumentObject Snapshot;

    bool IsNew() const { return DocumentID == 0; }
    bool HasPaymentPanel() const { return DocType == TDocType::Invoice || DocType == TDocType::Proforma; }
    bool IsNote() const { return DocType == TDocType::Invoice && Kind != TDocKind::Invoice; }
    int StoreCode() const { return ::StoreCode(DocType, DocType == TDocType::Invoice ? Kind : TDocKind::Invoice); }
    // Cash, or by bank: payment order, ePay, POS.
    TPaymentMethod PaymentCode() const;
    void SetPaymentCode(TPaymentMethod code);
    // ",3,5,3," from the groups of the named rows' articles; empty when there is none.
    QString GroupIds() const;

    // Rows -> tax base -> VAT -> amount due, each figure from the rounded one before it.
    void RecalculateTotals();
    void UpdateVatAndTotal(bool recomputeVat);
    QString AmountDueInWords() const;
    // The zero-VAT reason that a rate of "0" fills in, from the company's reasons.
    static QString DefaultZeroVatReason(const QString &nullValues);
    // Shows or empties the zero-VAT reason after the rate changed.
    void ApplyZeroVatRule();

    TDocumentObject MakeSnapshot() const;
    void TakeSnapshot() { Snapshot = MakeSnapshot(); }
    bool IsDocumentModified() const;
};
