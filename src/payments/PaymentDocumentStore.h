#pragma once

#include "domain/PaymentDocumentObject.h"
#include "payments/PaymentCodes.h"

#include <optional>

class TDB;

// A stored payment document as navigation finds it.
struct TPaymentDocumentRef
{
    qint64 ID = 0;
    TPaymentType Type = TPaymentType::Note;
};

// Reads and writes payment_documents rows. Texts travel as bound parameters; dates as the
// database's date texts; the amount rounded to the cent.
class TPaymentDocumentStore
{
public:
    explicit TPaymentDocumentStore(TDB &db) : db(db) {}

    // A new document of the type with the defaults of the bank documents settings, dated today.
    // What those leave empty comes from the company: name, EIK and phone from its profile, and
    // for an order the IBAN of its default account with that account's bank.
    TPaymentDocumentObject NewDocument(TPaymentType type) const;

    // False when no row of that id and type exists. Dates come as "dd.mm.yyyy" or empty, the
    // amount with two decimals and the program's separator.
    bool Load(TPaymentType type, qint64 id, TPaymentDocumentObject &document);
    // Inserts a document with ID 0 or updates the stored one; returns its id. A note writes only
    // its own columns. The document must have passed ValidatePaymentDocument.
    qint64 Save(const TPaymentDocumentObject &document);
    void Delete(qint64 id);

    // Whether a document of either type has a smaller / larger id.
    bool HasBefore(qint64 id);
    bool HasAfter(qint64 id);
    // The nearest document before or after id of either type; from id 0 "before" is the last one.
    std::optional<TPaymentDocumentRef> Neighbour(qint64 id, bool next);

private:
    TDB &db;
};

// Every field of both types compared; what the editor calls modified.
bool SamePaymentDocument(const TPaymentDocumentObject &a, const TPaymentDocumentObject &b);
