/*
 * Defines the xml command. RunXml accepts only the invoice type, parses the record number, opens
 * the company and loads the invoice into a document model. It builds an e-invoice from the model's
 * snapshot and the company profile, then saves it as UBL through WriteThroughTemporary, so FILE is
 * replaced whole or not at all. When data is missing, the builder's error text becomes the user's
 * message.
 */
#include "cli/CliCommands.h"

#include "app/Errors.h"
#include "cli/CliOutput.h"
#include "cli/CliStartup.h"
#include "interchange/ExportTarget.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "documents/DocumentModel.h"
#include "documents/DocumentStore.h"
#include "interchange/EInvoice.h"
#include "interchange/EInvoiceBuilder.h"
#include "interchange/UblWriter.h"

namespace {

int RunXml(const TCliArguments &arguments)
{
    // Only the literal "invoice" passes; unlike the pdf command, no other type name is accepted.
    if (arguments.positional[0] != QLatin1String("invoice"))
        return BadInput(QStringLiteral("Електронен документ се съставя само за фактура и известие (TYPE invoice)."),
                        QStringLiteral("TYPE"));
    bool ok = false;
    const qint64 id = arguments.positional[1].toLongLong(&ok);
    if (!ok || id <= 0)
        return BadInput(QStringLiteral("Номерът на запис трябва да бъде цяло положително число."), QStringLiteral("ID"));
    const QString target = arguments.positional[2];

    if (const int rc = OpenCompany(arguments))
        return rc;
    TDocumentModel model;
    if (!TDocumentStore(*DB).OpenDocument(model, TDocType::Invoice, id))
        return Failed(QStringLiteral("Няма фактура със запис %1.").arg(id));
    TEInvoice invoice;
    QString error;
    // A false result counts as bad input rather than a failure, because the document lacks data
    // the e-invoice needs. Its error text is shown, and nothing is written.
    if (!BuildEInvoice(model.MakeSnapshot(), CompanyProfile, invoice, error))
        return BadInput(error);
    WriteThroughTemporary(target, [&](const QString &temporary) {
        if (!SaveUbl(invoice, temporary, error))
            throw EFileError(error);
    });
    return kExitDone;
}

} // namespace

TCliCommand XmlCommand()
{
    TCliCommand command;
    command.name = QStringLiteral("xml");
    command.arguments = QStringLiteral("TYPE ID FILE");
    command.summary = QStringLiteral("записва електронна фактура (UBL 2.1, EN 16931)");
    command.details = QStringLiteral("TYPE: invoice (фактура, кредитно или дебитно известие); ID: номерът на записа.\n"
                                     "Документ с липсващи данни не се записва: съобщението казва какво липсва.\n"
                                     "Документ в лева се записва в евро по фиксирания курс.");
    command.minPositional = 3;
    command.maxPositional = 3;
    command.run = RunXml;
    return command;
}
