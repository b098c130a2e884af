#include "shell/EInvoiceBesidePdf.h"

#include "app/Messages.h"
#include "db/CompanyProfile.h"
#include "documents/DocumentModel.h"
#include "documents/DocumentStore.h"
#include "interchange/EInvoice.h"
#include "interchange/EInvoiceBuilder.h"
#include "interchange/UblWriter.h"
#include "print/DocumentPrints.h"

#include <QFileInfo>

void RegisterEInvoiceBesidePdf()
{
    DocumentPdfExported = [](TDB &db, TDocType type, qint64 id, const QString &pdfPath) {
        if (!CompanyProfile.einvoice_xml || type != TDocType::Invoice)
            return;
        TDocumentModel model;
        if (!TDocumentStore(db).OpenDocument(model, type, id))
            return;
        TClientObject client;
        if (!ReadClient(db, model.Client.ID, client) || !client.EInvoice)
            return;
        const QFileInfo pdf(pdfPath);
        const QString xmlPath = pdf.path() + QLatin1Char('/') + pdf.completeBaseName() + QStringLiteral(".xml");
        TEInvoice invoice;
        QString error;
        if (!BuildEInvoice(model.MakeSnapshot(), CompanyProfile, invoice, error) || !SaveUbl(invoice, xmlPath, error))
            ShowSysMessage(error + QStringLiteral("\nPDF файлът е записан без нея."));
    };
}
