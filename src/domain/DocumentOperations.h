#pragma once

#include "domain/DocumentTypes.h"

#include "domain/ArticleObject.h"
#include "domain/DocumentLiteObject.h"
#include "domain/Outcome.h"
#include "domain/PaymentDocumentLiteObject.h"

#include <QDateTime>
#include <QList>
#include <QString>

class TDB;

// How a new document is made from another one.
enum TCreateMode {
    kMakeInvoice = 0,
    kCloneDocument = 1, // the same type as the source
    kMakeReceipt = 2,
    kMakeProtocol = 3,
    kMakeProforma = 4,
};

struct TNewDocument
{
    qint64 ID = 0;
    TDocType Type = TDocType::Invoice;
    QString Number;
};

// Every routine here writes in one transaction: it takes effect whole or not at all. Document
// ids of 0 or less are refused (EDatabaseError): store rows entered by hand carry such ids.
// None of them asks the user: the window asks first, the command line passes its flag.

// Whether saving a document of this type writes store movements: invoices of every kind and
// protocols do, goods receipts only while save_receipt_store_info is on, proformas never.
bool DocumentMovesStock(TDocType type);

// The type a mode makes from a source of sourceType.
TDocType TargetType(TDocType sourceType, int mode);

// Makes a new document in the current series from a stored one, with its rows and the store
// movements the new document needs. The new document is in the company's currency: a source in
// the other one gives it its rows' prices converted and the sums made again from them; the
// source stays as it is. Fails with kMaxNumberMessage when the series is full; then nothing is
// written.
TOutcome CreateDocumentFrom(TDB &db, TDocType sourceType, qint64 sourceId, int mode, TNewDocument *created = nullptr);

// The rows of a stored document in row order; Quantity and StoreQuantity hold the row quantity.
QList<TArticleObject> ReadDocumentRows(TDB &db, TDocType type, qint64 docId);

// The row and store part of a conversion, clone or restore: with copyRows the rows under the
// target id, then the target's movements from them (when it moves stock and, for a conversion,
// the source did not already move the goods), on the target's date. sourceKind, number and
// added are no longer read: the stored target tells them.
bool CopyDocumentRows(TDB &db, TDocType sourceType, TDocKind sourceKind, qint64 sourceId, int mode, bool copyRows,
                      const QString &number, TDocType targetType, qint64 targetId, const QDateTime &added = QDateTime());

// Deletes the document's movements and recomputes the current quantity of their articles.
void RemoveStoreMovements(TDB &db, qint64 id, TDocType type, TDocKind kind);

// A document with its rows and store movements.
TOutcome DeleteDocument(TDB &db, qint64 id, TDocType type, TDocKind kind);
TOutcome DeletePaymentDocument(TDB &db, qint64 id);
// Annuls a document (its movements go) or restores it (they are written again from its rows).
// A restore first drops any movements left, so the goods never leave twice. Updates
// document.Annulled.
TOutcome ToggleAnnul(TDB &db, TDocumentLiteObject &document);

// value: 0 unpaid, 1 paid, 2 partly paid.
void SetPaid(TDB &db, qint64 id, TPaidState value, TDocType type);

// A copy of a payment document dated today; false when the source is not found.
bool ClonePaymentDocument(TDB &db, const TPaymentDocumentLiteObject &document, qint64 *newId = nullptr);
