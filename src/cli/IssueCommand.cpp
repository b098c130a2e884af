/*
 * Implements "issue", which issues a document from JSON read from a file or from standard input.
 * TDocumentJson::Parse checks the text before the company is opened. The parsed document then
 * fills a TDocumentModel, and TDocumentStore saves it. While it saves, a TRecordingMessenger
 * collects the messages the save produces. Fill and save failures are mapped back to the JSON key
 * they concern. On success the messages and any seller-profile warning go to standard error, one
 * result line goes to standard output, and the daily backup check runs.
 */
#include "cli/CliCommands.h"

#include "cli/CliMessenger.h"
#include "cli/CliOutput.h"
#include "cli/CliStartup.h"
#include "cli/DocumentJson.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "documents/DocumentModel.h"
#include "documents/DocumentStore.h"
#include "domain/SellerProfile.h"
#include "interchange/AutoBackup.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// The type words shown in the unknown-type message; they should match the stems TypeFromStem
// accepts.
const QString kTypes = QStringLiteral("invoice, proinvoice, receipt, protocol");

int RunIssue(const TCliArguments &arguments)
{
    const std::optional<TDocType> type = TypeFromStem(arguments.positional[0]);
    if (!type)
        return BadInput(QStringLiteral("Непознат вид документ „%1“. Видовете са: %2.").arg(arguments.positional[0], kTypes));
    const QString path = arguments.positional[1];
    QFile file;
    // "-" reads standard input through a QFile wrapped around stdin.
    if (path == QLatin1String("-")) {
        if (!file.open(stdin, QIODevice::ReadOnly))
            return Failed(QStringLiteral("Стандартният вход не може да бъде прочетен."));
    } else {
        file.setFileName(path);
        // A path that is not a regular file is bad input. A file that exists but cannot be opened
        // is a failure.
        if (!QFileInfo(path).isFile())
            return BadInput(QStringLiteral("Файлът %1 не съществува.").arg(path));
        if (!file.open(QIODevice::ReadOnly))
            return Failed(QStringLiteral("Файлът %1 не може да бъде прочетен.").arg(path));
    }
    const QByteArray text = file.readAll();
    TDocumentJson document;
    // The JSON is parsed and checked before OpenCompany, so a malformed document is refused
    // without opening the database. A failure is reported with its key, such as "rows[0].price".
    if (const auto failure = TDocumentJson::Parse(text, *type, document))
        return BadInput(failure->Message, failure->Key);

    if (const int rc = OpenCompany(arguments))
        return rc;
    // The model is declared outside the inner block because its type, ID and number are printed
    // after the store and messenger are gone.
    TDocumentModel model;
    QStringList told;
    {
        // The messenger is created before the store and lives only in this block. Its messages are
        // copied into told before the block ends.
        TRecordingMessenger messenger;
        TDocumentStore store(*DB);
        // Fill reports a failure against the JSON key it concerns. In that case nothing is saved.
        if (const auto failure = document.Fill(*DB, store, model))
            return BadInput(failure->Message, failure->Key);
        const TSaveResult result = store.SaveDocument(model, false);
        // KeyOf turns the save failure into the JSON key it belongs to.
        if (result.Failure)
            return BadInput(result.Failure->Message, TDocumentJson::KeyOf(*result.Failure));
        // The document was not saved, yet there is no failure to report. The recorded messages are
        // the only reasons given, and the exit is kExitFailure rather than bad input.
        if (!result.Saved) {
            for (const QString &message : messenger.messages)
                PrintError(message);
            return kExitFailure;
        }
        told = messenger.messages;
    }
    // Messages go to standard error, so standard output holds only the result line.
    for (const QString &message : told)
        PrintError(message);
    if (const auto warning = SellerProfileWarning(model.DocType, CompanyProfile))
        PrintError(*warning);
    // The result line has three fields: the type stem, the new document's ID and its number,
    // separated by single spaces.
    PrintOut(QStringLiteral("%1 %2 %3").arg(DocTypeStem(model.DocType)).arg(model.DocumentID).arg(model.Number));
    // The first document of the day starts the daily archive, as a save in the editor does.
    TAutoBackup::Check(*DB);
    return kExitDone;
}

} // namespace

// Registers the command with two positional arguments, TYPE and FILE. The help text gives the full
// JSON layout the parser accepts.
TCliCommand IssueCommand()
{
    TCliCommand command;
    command.name = QStringLiteral("issue");
    command.arguments = QStringLiteral("TYPE FILE");
    command.summary = QStringLiteral("издава документ от JSON (FILE „-“ чете стандартния вход); извежда „TYPE ID НОМЕР“");
    command.details = QStringLiteral(
        "TYPE: invoice, proinvoice, receipt или protocol. Документът минава през проверките, номерирането и\n"
        "записа на редактора, с движенията в склада. Всеки ключ е незадължителен, освен когато проверките\n"
        "го изискват; липсващите вземат стойностите на нов документ в редактора (днешна дата, валутата на\n"
        "фирмата, мястото и съставителят по подразбиране, ставката на ДДС). Числата са JSON числа или текст\n"
        "с „.“ или „,“. Клиент с валиден ЕИК, който е в каталога, се попълва от каталога; дадените ключове\n"
        "имат предимство. Ред с article_id взема артикула както при избор от списъка с артикули. Мерната\n"
        "единица (unit) е от мерните единици на фирмата, със съкращението си („кг“) или с името си („Килограм“).\n"
        "\n"
        "{\"kind\": \"invoice|credit|debit\", \"returns_goods\": true,\n"
        " \"to\": {\"number\": \"0000000001\", \"date\": \"10.12.2026\"},\n"
        " \"date\": \"13.12.2026\", \"event_date\": \"13.12.2026\", \"place\": \"София\", \"currency\": \"EUR|BGN\",\n"
        " \"client\": {\"name\": \"\", \"place\": \"\", \"address\": \"\", \"eik\": \"\", \"vat\": \"\", \"mol\": \"\",\n"
        "            \"phone\": \"\", \"email\": \"\"},\n"
        " \"client_id\": 0, \"receiver\": \"\", \"creator\": \"\", \"vat_percent\": 20, \"vat_reason\": \"\",\n"
        " \"payment\": {\"method\": \"cash|bank|pos|epay\", \"iban\": \"\", \"bic\": \"\", \"bank\": \"\",\n"
        "             \"pay_until\": \"20.12.2026\"},\n"
        " \"notes\": \"\",\n"
        " \"rows\": [{\"name\": \"\", \"article_id\": 0, \"quantity\": 1, \"unit\": \"бр.\", \"price\": 0, \"discount\": 0}]}\n"
        "\n"
        "kind, returns_goods и to са само за фактури; event_date и payment - за фактури и проформа-фактури.\n"
        "returns_goods (по подразбиране true): стоките на кредитно известие се връщат в склада, на дебитно\n"
        "се изписват; с false известието само коригира цената и променя оборота и печалбата.\n"
        "При грешка съобщението излиза на стандартния изход за грешки след ключа, за който се отнася\n"
        "(„client.eik: ...“, „rows[0].price: ...“), изходният код е 2 и нищо не се записва.");
    command.minPositional = 2;
    command.maxPositional = 2;
    command.run = RunIssue;
    return command;
}
