/*
 * Defines the pdf command. RunPdf checks the document type and the record number given as
 * positional arguments, opens the company and builds the document's report. It then writes the PDF
 * through WriteThroughTemporary, so FILE is replaced whole or not at all. PdfCommand describes the
 * command and its copy and en options, which set the print's original flag and language before the
 * report is built.
 */
#include "cli/CliCommands.h"

#include "app/Errors.h"
#include "cli/CliOutput.h"
#include "cli/CliStartup.h"
#include "interchange/ExportTarget.h"
#include "db/DB.h"
#include "print/DocumentPrint.h"

namespace {

int RunPdf(const TCliArguments &arguments)
{
    const std::optional<TDocType> type = TypeFromStem(arguments.positional[0]);
    if (!type)
        return BadInput(QStringLiteral("Непознат вид документ „%1“. Видовете са: invoice, proinvoice, receipt, protocol.")
                            .arg(arguments.positional[0]));
    bool ok = false;
    // The ID must parse as a whole number above zero, so "12a", "0" and "-3" all stop here before
    // any company is opened.
    const qint64 id = arguments.positional[1].toLongLong(&ok);
    if (!ok || id <= 0)
        return BadInput(QStringLiteral("Номерът на запис трябва да бъде цяло положително число."), QStringLiteral("ID"));
    const QString target = arguments.positional[2];

    if (const int rc = OpenCompany(arguments))
        return rc;
    TDocumentPrint print(*DB);
    print.original = !arguments.Has(QStringLiteral("copy"));
    print.language = arguments.Has(QStringLiteral("en")) ? TPrintLanguage::English : TPrintLanguage::Bulgarian;
    // The report is built before the target is touched, so a record that cannot be printed leaves
    // FILE as it was.
    if (!print.BuildDocumentReport(*type, id))
        return kExitFailure;
    WriteThroughTemporary(target, [&](const QString &temporary) {
        if (!print.WritePdf(temporary))
            throw EFileError(QStringLiteral("PDF файлът %1 не може да бъде записан.").arg(target));
    });
    return kExitDone;
}

} // namespace

TCliCommand PdfCommand()
{
    TCliCommand command;
    command.name = QStringLiteral("pdf");
    command.arguments = QStringLiteral("TYPE ID FILE");
    command.summary = QStringLiteral("записва PDF на документа");
    command.details = QStringLiteral("TYPE: invoice, proinvoice, receipt или protocol; ID: номерът на записа, който "
                                     "извежда issue.\nFILE се заменя цял или изобщо не се променя.");
    command.options = {{QStringLiteral("copy"), QString(), QStringLiteral("копие вместо оригинал")},
                       {QStringLiteral("en"), QString(), QStringLiteral("на английски")}};
    // RunPdf indexes positional[0] to positional[2] directly and relies on these bounds.
    command.minPositional = 3;
    command.maxPositional = 3;
    command.run = RunPdf;
    return command;
}
