/*
 * Decides whether a stored invoice needs an e-invoice and builds it. Wanted stays false unless the
 * company profile enables e-invoice XML, the document is an invoice that opens, and its client
 * reads with the e-invoice flag set.
 */
#include "shell/StoredEInvoice.h"

#include "db/CompanyProfile.h"
#include "documents/DocumentModel.h"
#include "documents/DocumentStore.h"
#include "domain/ClientObject.h"
#include "interchange/EInvoiceBuilder.h"

TStoredEInvoice ReadStoredEInvoice(TDB &db, TDocType type, qint64 id)
{
    TStoredEInvoice result;
    if (!CompanyProfile.einvoice_xml || type != TDocType::Invoice)
        return result;
    TDocumentModel model;
    if (!TDocumentStore(db).OpenDocument(model, type, id))
        return result;
    TClientObject client;
    if (!ReadClient(db, model.Client.ID, client) || !client.EInvoice)
        return result;
    result.wanted = true;
    // A failed build that gave no reason still gets a generic message, so every failed build of a
    // wanted e-invoice carries a non-empty error.
    if (!BuildEInvoice(model.MakeSnapshot(), CompanyProfile, result.invoice, result.error) && result.error.isEmpty())
        result.error = QStringLiteral("Електронната фактура не може да бъде съставена.");
    return result;
}
