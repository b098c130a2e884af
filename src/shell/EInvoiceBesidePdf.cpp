/*
 * Installs the DocumentPdfExported hook. After a document's PDF is written, a stored e-invoice
 * marked as wanted is saved as XML beside it. A reading or writing error is shown, and the PDF
 * stays either way.
 */
#include "shell/EInvoiceBesidePdf.h"

#include "app/Messages.h"
#include "interchange/UblWriter.h"
#include "print/DocumentPrints.h"
#include "shell/StoredEInvoice.h"

#include <QFileInfo>

void RegisterEInvoiceBesidePdf()
{
    DocumentPdfExported = [](TDB &db, TDocType type, qint64 id, const QString &pdfPath) {
        TStoredEInvoice stored = ReadStoredEInvoice(db, type, id);
        if (!stored.wanted)
            return;
        const QFileInfo pdf(pdfPath);
        // Example: "out/inv.1.pdf" gives "out/inv.1.xml", because completeBaseName drops only the
        // last suffix.
        const QString xmlPath = pdf.path() + QLatin1Char('/') + pdf.completeBaseName() + QStringLiteral(".xml");
        if (stored.error.isEmpty())
            SaveUbl(stored.invoice, xmlPath, stored.error);
        if (!stored.error.isEmpty())
            ShowSysMessage(stored.error + QStringLiteral("\nPDF файлът е записан без нея."));
    };
}
