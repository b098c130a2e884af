/*
 * Implements "list", which prints the documents of one type and their totals as CSV or JSON. The
 * type, the dates and the output format are checked before the company is opened. It then loads a
 * TDocsList with the given bounds, sorted by number ascending. It picks the currency for the
 * totals, euro if the list holds any euro document, and prints the list. Both printers share
 * PaidCode and KindCode, so the two outputs spell states the same way.
 */
#include "cli/CliCommands.h"

#include "cli/CliOutput.h"
#include "cli/CliStartup.h"
#include "db/DB.h"
#include "documents/DocsList.h"
#include "domain/Currency.h"
#include "domain/Dates.h"
#include "domain/Formats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// NotPaid breaks out to the return after the switch, so every state returns a value; a value
// outside the enum also gives "no".
QString PaidCode(TPaidState paid)
{
    switch (paid) {
    case TPaidState::Paid:
        return QStringLiteral("paid");
    case TPaidState::PartlyPaid:
        return QStringLiteral("partly");
    case TPaidState::NotPaid:
        break;
    }
    return QStringLiteral("no");
}

// Invoice falls to the shared "invoice" return after the switch, which also covers any value
// outside the enum.
QString KindCode(TDocKind kind)
{
    switch (kind) {
    case TDocKind::CreditNote:
        return QStringLiteral("credit");
    case TDocKind::DebitNote:
        return QStringLiteral("debit");
    case TDocKind::Invoice:
        break;
    }
    return QStringLiteral("invoice");
}

// The header, each document row and the total row all have twelve columns in the same order. Only
// the client name and the note go through CsvField; the other fields are joined as they are.
void PrintCsv(const TDocsList &list, const QString &totalsCurrency)
{
    PrintOut(QStringLiteral("id,number,date,client,sum_all,dds,sum_dds,currency,paid,annulled,kind,note"));
    for (const TDocsEntry &entry : list.Entries()) {
        const TDocumentLiteObject &d = entry.Document;
        PrintOut(QStringList{QString::number(d.ID), d.Number, d.Date, CsvField(entry.ClientName),
                             AmountText(entry.SumAll), AmountText(entry.DDS), AmountText(entry.SumDDS),
                             CurrencyCode(d.Currency), PaidCode(d.Paid), d.Annulled ? QStringLiteral("1") : QStringLiteral("0"),
                             KindCode(d.DocKind), CsvField(entry.PaymentNote)}
                     .join(QLatin1Char(',')));
    }
    // In the total row the id column holds "total" and the number column holds the count. The
    // currency column holds the totals currency, and the per-document columns are left empty.
    PrintOut(QStringList{QStringLiteral("total"), QString::number(list.Count()), QString(), QString(),
                         AmountText(list.TotalSumAll()), AmountText(list.TotalDDS()), AmountText(list.TotalSumDDS()),
                         totalsCurrency, QString(), QString(), QString(), QString()}
                 .join(QLatin1Char(',')));
}

// Carries the same fields as the CSV, with amounts rounded to two places and annulled as a JSON
// boolean. The root also gives the list's type stem and its from and to bounds.
void PrintJson(const TDocsList &list, const QString &totalsCurrency)
{
    QJsonArray documents;
    for (const TDocsEntry &entry : list.Entries()) {
        const TDocumentLiteObject &d = entry.Document;
        documents.append(QJsonObject{{QStringLiteral("id"), d.ID},
                                     {QStringLiteral("number"), d.Number},
                                     {QStringLiteral("date"), d.Date},
                                     {QStringLiteral("client"), entry.ClientName},
                                     {QStringLiteral("sum_all"), RoundTo(entry.SumAll, 2)},
                                     {QStringLiteral("dds"), RoundTo(entry.DDS, 2)},
                                     {QStringLiteral("sum_dds"), RoundTo(entry.SumDDS, 2)},
                                     {QStringLiteral("currency"), CurrencyCode(d.Currency)},
                                     {QStringLiteral("paid"), PaidCode(d.Paid)},
                                     {QStringLiteral("annulled"), d.Annulled},
                                     {QStringLiteral("kind"), KindCode(d.DocKind)},
                                     {QStringLiteral("note"), entry.PaymentNote}});
    }
    const QJsonObject totals{{QStringLiteral("count"), list.Count()},
                             {QStringLiteral("currency"), totalsCurrency},
                             {QStringLiteral("sum_all"), RoundTo(list.TotalSumAll(), 2)},
                             {QStringLiteral("dds"), RoundTo(list.TotalDDS(), 2)},
                             {QStringLiteral("sum_dds"), RoundTo(list.TotalSumDDS(), 2)}};
    const QJsonObject root{{QStringLiteral("type"), DocTypeStem(list.Type())},
                           {QStringLiteral("from"), list.DateFrom},
                           {QStringLiteral("to"), list.DateTo},
                           {QStringLiteral("documents"), documents},
                           {QStringLiteral("totals"), totals}};
    // trimmed() removes the newline that toJson adds at the end of the text.
    PrintOut(QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)).trimmed());
}

// Type, dates and format are all checked before OpenCompany, so wrong input does not open the
// database.
int RunList(const TCliArguments &arguments)
{
    const std::optional<TDocType> type = TypeFromStem(arguments.positional[0]);
    if (!type)
        return BadInput(QStringLiteral("Непознат вид документ „%1“. Видовете са: invoice, proinvoice, receipt, protocol.")
                            .arg(arguments.positional[0]));
    // Each given date is checked for validity. A --from later than --to is not refused here.
    for (const QString &option : {QStringLiteral("from"), QStringLiteral("to")}) {
        if (arguments.Has(option) && !IsValidDate(arguments.Value(option)))
            return BadInput(QStringLiteral("Моля въведете коректна дата!"), QStringLiteral("--") + option);
    }
    // CSV is used when --format is absent; any other value than csv or json is bad input.
    const QString format = arguments.Has(QStringLiteral("format")) ? arguments.Value(QStringLiteral("format"))
                                                                    : QStringLiteral("csv");
    if (format != QLatin1String("csv") && format != QLatin1String("json"))
        return BadInput(QStringLiteral("Допустимите стойности са: csv, json."), QStringLiteral("--format"));

    if (const int rc = OpenCompany(arguments))
        return rc;
    TDocsList list(*DB);
    list.SetListType(*type);
    // Dates are parsed and formatted again before they go to the list. A side not given keeps the
    // list's default period, which runs from 1 January of the last document's year to its date.
    if (arguments.Has(QStringLiteral("from")))
        list.DateFrom = FormatDate(ParseDate(arguments.Value(QStringLiteral("from"))));
    if (arguments.Has(QStringLiteral("to")))
        list.DateTo = FormatDate(ParseDate(arguments.Value(QStringLiteral("to"))));
    // Scripts read the documents in the order they were issued.
    list.SortField = TDocsList::kByNumber;
    // Ascending by number, so the oldest document comes first.
    list.Descending = false;
    list.Load();
    // Leva and euro are never added: a list with a euro document sums in euro.
    const QString totalsCurrency = list.HasEuroDocuments() || (list.Count() == 0 && AmountCurrency() == TCurrency::EUR)
                                       ? CurrencyCode(TCurrency::EUR)
                                       : CurrencyCode(TCurrency::BGN);
    // The totals currency was chosen just above. It is euro if any document is in euro, or if the
    // list is empty and amounts default to euro; a list of only leva documents is totalled in
    // leva.
    if (format == QLatin1String("json"))
        PrintJson(list, totalsCurrency);
    else
        PrintCsv(list, totalsCurrency);
    return kExitDone;
}

} // namespace

// Registers the command with one TYPE argument and the --from, --to and --format options.
TCliCommand ListCommand()
{
    TCliCommand command;
    command.name = QStringLiteral("list");
    command.arguments = QStringLiteral("TYPE");
    command.summary = QStringLiteral("редовете и сумите от списъка с документи");
    command.details = QStringLiteral(
        "TYPE: invoice, proinvoice, receipt или protocol; документите от текущата номерация, по реда на издаване.\n"
        "Периодът по подразбиране е този на списъка: от 1 януари на годината на последния документ до\n"
        "датата му.\n"
        "CSV: колони id,number,date,client,sum_all,dds,sum_dds,currency,paid (no|paid|partly),annulled (0|1),\n"
        "kind (invoice|credit|debit),note; последният ред започва с „total“ и носи броя и сумите.\n"
        "Сумите на списък с документ в евро са в евро (левовите - по фиксирания курс), иначе в лева.");
    command.options = {{QStringLiteral("from"), QStringLiteral("ДД.ММ.ГГГГ"), QStringLiteral("от дата")},
                       {QStringLiteral("to"), QStringLiteral("ДД.ММ.ГГГГ"), QStringLiteral("до дата, включително")},
                       {QStringLiteral("format"), QStringLiteral("csv|json"), QStringLiteral("вид на изхода (csv)")}};
    command.minPositional = 1;
    command.maxPositional = 1;
    command.run = RunList;
    return command;
}
