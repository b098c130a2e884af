/*
 * Implements the "export" command, which writes a list or report to a file. The KIND word is
 * looked up in a table that gives the export kind, the dates the kind accepts and, for documents,
 * the document type. FORMAT is looked up the same way. The format is checked against the kind, the
 * dates against the kind's date rule and the file's extension against the format, all before the
 * company is opened. Only after that does it open the company and build the rows through SourceOf,
 * using the same list or report classes and defaults as the program. It then passes them to
 * RunExport, which writes the file.
 */
#include "cli/CliCommands.h"

#include "catalogs/AccountsList.h"
#include "catalogs/ArticlesList.h"
#include "catalogs/ClientsList.h"
#include "cli/CliOutput.h"
#include "cli/CliStartup.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "db/Query.h"
#include "documents/DocsList.h"
#include "domain/Currency.h"
#include "domain/Dates.h"
#include "interchange/Export.h"
#include "payments/PaymentDocsList.h"
#include "store/DeliveriesReport.h"
#include "store/GainReport.h"
#include "store/QuantitiesExtendedReport.h"
#include "store/QuantitiesReport.h"
#include "store/ReportCells.h"
#include "store/StoreConditionReport.h"

#include <optional>

namespace {

// Which dates a kind takes: none, the day of the stock, or a period.
enum class TDates { None, Day, Period };

// One row of the KIND table: the word the command line takes, the export it maps to and the dates
// it accepts. docType is read only for Documents rows; every other row keeps the Invoice default.
struct TKindName
{
    const char *name;
    TExportKind kind;
    TDates dates;
    TDocType docType = TDocType::Invoice;
};

// The table is a function-local static, built on the first call and kept for the whole run, so
// RunExportCommand can hold a pointer into it. The lookup keeps the last row whose name matches,
// so names must stay distinct.
const QList<TKindName> &KindNames()
{
    static const QList<TKindName> names = {
        {"invoices", TExportKind::Documents, TDates::Period, TDocType::Invoice},
        {"proinvoices", TExportKind::Documents, TDates::Period, TDocType::Proforma},
        {"receipts", TExportKind::Documents, TDates::Period, TDocType::Receipt},
        {"protocols", TExportKind::Documents, TDates::Period, TDocType::Protocol},
        {"clients", TExportKind::Clients, TDates::None},
        {"articles", TExportKind::Articles, TDates::None},
        {"accounts", TExportKind::Accounts, TDates::None},
        {"payment-documents", TExportKind::PaymentDocuments, TDates::Period},
        {"quantities", TExportKind::StoreQuantities, TDates::Day},
        {"quantities-extended", TExportKind::StoreQuantitiesExtended, TDates::Period},
        {"condition", TExportKind::StoreCondition, TDates::None},
        {"profit", TExportKind::Profits, TDates::Period},
        {"deliveries", TExportKind::Deliveries, TDates::Period},
        {"deliveries-by-day", TExportKind::DeliveriesByDay, TDates::Period},
    };
    return names;
}

// The FORMAT words and their formats; "zip" maps to DocumentsZip. The error text in
// RunExportCommand spells these names out separately, so a new entry needs that text changed too.
const QList<QPair<QString, TExportFormat>> &FormatNames()
{
    static const QList<QPair<QString, TExportFormat>> names = {
        {QStringLiteral("xlsx"), TExportFormat::Xlsx}, {QStringLiteral("xls"), TExportFormat::Xls},
        {QStringLiteral("xml"), TExportFormat::Xml},   {QStringLiteral("dais"), TExportFormat::Dais},
        {QStringLiteral("zip"), TExportFormat::DocumentsZip}};
    return names;
}

// Joins the KIND names in table order for the unknown-kind message, giving "invoices, proinvoices,
// receipts, ..." up to "deliveries-by-day".
QString KindList()
{
    QStringList names;
    for (const TKindName &kind : KindNames())
        names.append(QLatin1String(kind.name));
    return names.join(QStringLiteral(", "));
}

// The dates of the command line; an absent one stays invalid, an open side of the period.
struct TPeriod
{
    QDate from;
    QDate to;
};

// Turns each report line into its row of text cells with the given function, such as
// QuantitiesCells, keeping the order of the lines; an empty report gives no rows.
template <typename Line, typename Cells>
QList<QStringList> CellsOf(const QList<Line> &lines, Cells cells)
{
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (const Line &line : lines)
        rows.append(cells(line));
    return rows;
}

// The rows the kind's list or report shows with its defaults and the period given.
TExportSource SourceOf(const TKindName &name, const TPeriod &period)
{
    // DB is dereferenced without a check; RunExportCommand calls this only after OpenCompany has
    // returned zero.
    TDB &db = *DB;
    TQuery query(db);
    switch (name.kind) {
    case TExportKind::Documents: {
        // The period overrides the list's date bounds only on the sides that were given; a missing
        // side keeps what TDocsList sets, which is the list's own period. The filter is bound into
        // the query after the export statement is set.
        TDocsList list(db);
        list.SetListType(name.docType);
        if (period.from.isValid())
            list.DateFrom = FormatDate(period.from);
        if (period.to.isValid())
            list.DateTo = FormatDate(period.to);
        query.SetSQL(list.ExportStatement());
        list.BindFilter(query);
        TExportSource source = TExportSource::FromQuery(name.kind, query);
        // FromQuery is given only the kind, so the document type is added to the source
        // afterwards.
        source.docType = name.docType;
        return source;
    }
    case TExportKind::Clients: {
        const TClientsList list(db);
        query.SetSQL(list.ExportStatement());
        list.BindFilter(query);
        return TExportSource::FromQuery(name.kind, query);
    }
    case TExportKind::Articles:
        TArticlesList(db).Prepare(query);
        return TExportSource::FromQuery(name.kind, query);
    case TExportKind::Accounts:
        TAccountsList(db).Prepare(query, QString(), 0, false);
        return TExportSource::FromQuery(name.kind, query);
    case TExportKind::PaymentDocuments: {
        const TPaymentDocsList list(db);
        // Each side missing from the command line falls back to the list's default period for
        // today: From() for the start and LastDate for the end.
        const TDefaultPeriod defaults = list.DefaultPeriod(QDate::currentDate());
        TPaymentDocsFilter filter;
        filter.DateFrom = period.from.isValid() ? FormatDate(period.from) : defaults.From();
        filter.DateTo = period.to.isValid() ? FormatDate(period.to) : defaults.LastDate;
        list.Prepare(query, filter);
        return TExportSource::FromQuery(name.kind, query);
    }
    case TExportKind::StoreQuantities: {
        TQuantitiesReport report;
        // This kind is TDates::Day, so only --to can reach it; the stock is counted for that day,
        // or for today when --to is absent.
        report.Day = period.to.isValid() ? period.to : QDate::currentDate();
        report.Run(db);
        return TExportSource::FromRows(name.kind, CellsOf(report.Lines, QuantitiesCells));
    }
    case TExportKind::StoreQuantitiesExtended: {
        TQuantitiesExtendedReport report;
        const QDate today = QDate::currentDate();
        // Without dates the report runs from 1 January of the current year to today. If only --to
        // is given, it starts on 1 January of the current year. The bounds actually used are also
        // written onto the source as formatted dates.
        report.From = period.from.isValid() ? period.from : QDate(today.year(), 1, 1);
        report.To = period.to.isValid() ? period.to : today;
        report.Run(db);
        TExportSource source = TExportSource::FromRows(name.kind, CellsOf(report.Lines, QuantitiesExtendedCells));
        source.dateFrom = FormatDate(report.From);
        source.dateTo = FormatDate(report.To);
        return source;
    }
    case TExportKind::StoreCondition: {
        TStoreConditionReport report;
        // The report takes the VAT percent from the company profile that OpenCompany loaded.
        report.VatPercent = CompanyProfile.dds_percent;
        report.Run(db);
        return TExportSource::FromRows(name.kind, CellsOf(report.Lines, StoreConditionCells));
    }
    case TExportKind::Profits: {
        // Days are ordered by date. An absent --from or --to reaches the report as an invalid
        // QDate, which leaves that side of the period open.
        TGainReport report(db);
        return TExportSource::FromRows(name.kind, CellsOf(report.Days(period.from, period.to, TGainReport::TOrder::Date, false),
                                             GainDayCells));
    }
    case TExportKind::Deliveries:
    case TExportKind::DeliveriesByDay: {
        // Both deliveries kinds share one filter. Deliveries gives one row per movement, and
        // DeliveriesByDay gives totals per supplier and day.
        TDeliveriesFilter filter;
        filter.From = period.from;
        filter.To = period.to;
        TDeliveriesReport report(db);
        return name.kind == TExportKind::Deliveries
                   ? TExportSource::FromRows(name.kind, CellsOf(report.Movements(filter), DeliveryCells))
                   : TExportSource::FromRows(name.kind, CellsOf(report.BySupplierAndDay(filter), DeliveryDayCells));
    }
    // Every kind in the KIND table has a case above. A kind without one reaches this point and
    // exports as an empty source.
    default:
        break;
    }
    return TExportSource::FromRows(name.kind, {});
}

// Every check on the arguments comes before OpenCompany, so a wrong argument ends with BadInput
// without the database being opened. Reading positional[0] to [2] relies on minPositional and
// maxPositional being 3.
int RunExportCommand(const TCliArguments &arguments)
{
    const QString kindText = arguments.positional[0];
    const TKindName *name = nullptr;
    for (const TKindName &candidate : KindNames()) {
        if (kindText == QLatin1String(candidate.name))
            name = &candidate;
    }
    if (!name)
        return BadInput(QStringLiteral("Непознат списък „%1“. Списъците са: %2.").arg(kindText, KindList()),
                        QStringLiteral("KIND"));
    std::optional<TExportFormat> format;
    for (const auto &[text, value] : FormatNames()) {
        if (arguments.positional[1] == text)
            format = value;
    }
    if (!format)
        return BadInput(QStringLiteral("Допустимите формати са: xlsx, xls, xml, dais, zip."), QStringLiteral("FORMAT"));
    // FormatFits decides which formats go with which kind. Per the message, DAIS and ZIP are for
    // documents only, so "clients zip" is refused here.
    if (!FormatFits(name->kind, *format, true))
        return BadInput(QStringLiteral("Форматът %1 не се предлага за %2. DAIS и ZIP са само за документи.")
                            .arg(arguments.positional[1], kindText),
                        QStringLiteral("FORMAT"));

    TPeriod period;
    // Each option is checked against the kind's date rule: Period takes both options, Day takes
    // only --to and None takes neither. For example, "quantities" with --to passes, but with
    // --from it fails on "--from". A date that is given is validated and then parsed into its side
    // of the period.
    for (const QString &option : {QStringLiteral("from"), QStringLiteral("to")}) {
        if (!arguments.Has(option))
            continue;
        const bool fits = name->dates == TDates::Period || (name->dates == TDates::Day && option == QLatin1String("to"));
        if (!fits)
            return BadInput(QStringLiteral("Списъкът %1 не се избира по дата.").arg(kindText), QStringLiteral("--") + option);
        if (!IsValidDate(arguments.Value(option)))
            return BadInput(QStringLiteral("Моля въведете коректна дата!"), QStringLiteral("--") + option);
        (option == QLatin1String("from") ? period.from : period.to) = ParseDate(arguments.Value(option));
    }
    // The order is compared only when both sides are given; equal dates pass, so a one-day period
    // is allowed.
    if (period.from.isValid() && period.to.isValid() && period.from > period.to)
        return BadInput(QStringLiteral("Началната дата е след крайната."), QStringLiteral("--from"));
    // A name that says another workbook kind would hold a file its name belies.
    if (ExportFileFor(arguments.positional[2], *format).format != *format)
        return BadInput(QStringLiteral("Разширението на файла %1 е на друг формат, не на %2. Дайте име с разширението на "
                                       "формата или изберете формата, който казва името.")
                            .arg(arguments.positional[2], arguments.positional[1]),
                        QStringLiteral("FILE"));

    // OpenCompany returns a non-zero exit code when it fails, and that code is returned unchanged.
    if (const int rc = OpenCompany(arguments))
        return rc;
    const QString error = RunExport(*DB, SourceOf(*name, period), *format, arguments.positional[2]);
    // The too-many-documents error is matched by its exact text and reported as bad input, with
    // advice to shorten the period. Any other non-empty text is a failure, and an empty one means
    // the file was written.
    if (error == kTooManyDocuments)
        return BadInput(error + QStringLiteral(" Изберете по-кратък период с --from и --to."));
    if (!error.isEmpty())
        return Failed(error);
    return kExitDone;
}

} // namespace

// Registers the command with its help text and its two date options. It takes exactly three
// positional arguments, which RunExportCommand indexes without checking.
TCliCommand ExportCommand()
{
    TCliCommand command;
    command.name = QStringLiteral("export");
    command.arguments = QStringLiteral("KIND FORMAT FILE");
    command.summary = QStringLiteral("записва списък или справка в XLSX, XLS, XML, DAIS или ZIP");
    command.details = QStringLiteral(
        "KIND: invoices, proinvoices, receipts, protocols (документите за периода; без --from и --to - периодът\n"
        "на списъка), clients, articles, accounts, payment-documents (за периода), и справките:\n"
        "quantities (наличности към датата --to, днес по подразбиране), quantities-extended (количествена\n"
        "справка за периода; от 1 януари до днес по подразбиране), condition (търговско състояние на склада),\n"
        "profit (оборот и печалба по дни), deliveries, deliveries-by-day (доставки за периода).\n"
        "Справка без дати обхваща всички записи.\n"
        "FORMAT: xlsx, xls, xml; за документи още dais и zip (до 100 документа).\n"
        "Файлът се записва през временно име: при грешка не остава нищо.");
    command.options = {{QStringLiteral("from"), QStringLiteral("ДД.ММ.ГГГГ"), QStringLiteral("от дата")},
                       {QStringLiteral("to"), QStringLiteral("ДД.ММ.ГГГГ"), QStringLiteral("до дата, включително")}};
    command.minPositional = 3;
    command.maxPositional = 3;
    command.run = RunExportCommand;
    return command;
}
