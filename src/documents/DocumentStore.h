#pragma once

#include "domain/DocumentTypes.h"

#include "documents/DocumentValidator.h"
#include "domain/AccountObject.h"
#include "domain/Outcome.h"

#include <optional>

class TDB;
struct TDocumentModel;
struct TDocumentRow;

// What a save did.
struct TSaveResult
{
    bool Saved = false;
    bool WasNew = false; // a new document was stored: lists of the last documents change
    std::optional<TCheckFailure> Failure; // the check or date-order rule that stopped it
};

// Opens documents into a model and stores a model, on one company database.
class TDocumentStore
{
public:
    explicit TDocumentStore(TDB &db) : db(db) {}

    // A stored document (id > 0) or a new one (id 0, with the client clientId when above 0).
    // A stored document that no longer exists is reported and a new one opened instead; then
    // the result is false.
    bool OpenDocument(TDocumentModel &m, TDocType type, qint64 id, qint64 clientId = 0);
    // A new, unsaved credit or debit note to the saved invoice invoiceId, of kind invoice: its
    // client and header fields as a clone takes them, the invoice's number and date as the
    // note's, the company's currency with the rows converted to it, and for a credit note the
    // quantities negated. Nothing is written. When there is no such invoice m stays as it was.
    TOutcome OpenNoteTo(TDocumentModel &m, qint64 invoiceId, TDocKind kind);
    // A new row as the editor adds it: default measure, zero price.
    static TDocumentRow NewRow();
    // Number of empty rows a new document of the type starts with.
    static int InitialRowCount(TDocType type);

    // Checks, then writes header, client, rows and store movements in one transaction. Every
    // value is read before the first write; on any failure nothing is written and the model is
    // left as it was. Database errors are raised; the transaction is then rolled back.
    TSaveResult SaveDocument(TDocumentModel &m, bool ask);

    // The neighbour ids in the current series; 0 when there is none (then a new document opens).
    qint64 PreviousId(const TDocumentModel &m);
    qint64 NextId(const TDocumentModel &m);

    QString NextDocumentNumber(TDocType type);
    TAccountObject LoadAccount(qint64 accountId);

private:
    void OpenStored(TDocumentModel &m, qint64 id);
    void OpenNew(TDocumentModel &m, qint64 clientId);
    qint64 CountDocuments(TDocType type, const QString &condition);
    qint64 SingleId(const QString &sql);
    void LoadRows(TDocumentModel &m);

    TDB &db;
};
