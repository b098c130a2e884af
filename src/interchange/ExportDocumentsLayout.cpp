/*
 * Builds the worksheet table and the XML rows for three document exports: the issued documents
 * list and the payment documents list, both read from a query, and the documents report, built
 * from the cells the report already shows. Each function fills one TExportLayout and appends a
 * table line and an XML attribute list for every source row in the same pass, so row i of both
 * describes the same document. Amounts go into the sheet as numbers and into the XML as text. Only
 * the report adds a totals line, summed in euro. The query loops start at the query's current row
 * and leave it at its end.
 */
#include "interchange/ExportDocumentsLayout.h"

#include "app/SystemSettings.h"
#include "db/Query.h"
#include "domain/Catalogs.h"
#include "domain/Currency.h"
#include "domain/Dates.h"
#include "domain/Formats.h"
#include "domain/Numbering.h"
#include "domain/PaymentType.h"

namespace {

using TAlign = TCellStyle::TAlign;
using V = TExportValue;

// Shorthands so that the column names below can be plain char literals.
QString Field(const TQuery &q, const char *name)
{
    return q.FieldAsString(QLatin1String(name));
}

double Amount(const TQuery &q, const char *name)
{
    return q.FieldAsFloat(QLatin1String(name));
}

// The sheet and the XML get the same date text, since both come from FormatDate.
QString DateField(const TQuery &q, const char *name)
{
    return FormatDate(q.FieldAsDate(QLatin1String(name)));
}

} // namespace

// The decimals are read from SysSettings on each call, so a changed setting applies to the next
// export.
QString ExportAmountText(double amount)
{
    return FormatRounded(amount, SysSettings.currency_decimals, QLatin1Char('.'));
}

QString ExportPaidText(qint64 paid)
{
    // Callers treat the empty result as "unknown": the sheet cell is left empty and the "paid" XML
    // attribute is omitted.
    switch (paid) {
    case 0:
        return QStringLiteral("Не");
    case 1:
        return QStringLiteral("Да");
    case 2:
        return QStringLiteral("Частично");
    default:
        return QString();
    }
}

// Each line carries its document's currency, so ToSheet formats that row's three money cells with
// that currency's symbol.
TExportLayout LayoutDocuments(TQuery &q)
{
    TExportLayout layout;
    TExportTable &t = layout.table;
    t.sheetName = QStringLiteral("Списък с издадени документи");
    t.title = QStringLiteral("СПИСЪК С ИЗДАДЕНИ ДОКУМЕНТИ");
    t.columns = {{QStringLiteral("Номер"), 12},
                 {QStringLiteral("Дата"), 10},
                 {QStringLiteral("Клиент"), 30},
                 {QStringLiteral("Данъчна основа"), 20, TColumnKind::Money},
                 {QStringLiteral("ДДС"), 16, TColumnKind::Money},
                 {QStringLiteral("Общо"), 12, TColumnKind::Money},
                 {QStringLiteral("Плащане"), 16},
                 {QStringLiteral("Пояснение"), 20}};
    layout.xml.root = QStringLiteral("documents");
    layout.xml.element = QStringLiteral("document");
    for (; !q.Eof(); q.Next()) {
        // The row's currency sets the money format of its amount cells and is written to the XML
        // as a code.
        const TCurrency currency = CurrencyFromCode(Field(q, "currency"));
        const qint64 paid = q.FieldAsInteger(QStringLiteral("paid"));
        const QString paidText = ExportPaidText(paid);
        TExportLine line;
        line.currency = currency;
        // Eight values for the eight columns, in the same order; an unknown paid state gives an
        // empty value rather than empty text.
        line.values = {V::Text(PadDocNumber(Field(q, "doc_number"))),
                       V::Text(DateField(q, "doc_date")),
                       V::Text(Field(q, "cl_name")),
                       V::Number(Amount(q, "sum_all")),
                       V::Number(Amount(q, "dds")),
                       V::Number(Amount(q, "sum_dds")),
                       paidText.isEmpty() ? V() : V::Text(paidText),
                       V::Text(Field(q, "payment_note"))};
        t.rows.append(line);

        // The XML carries the record id instead of the padded document number, and its amounts as
        // text with the configured decimals and a point.
        TExportXml::TAttributes a = {{QStringLiteral("id"), Field(q, "id")},
                                     {QStringLiteral("doc_date"), DateField(q, "doc_date")},
                                     {QStringLiteral("client_name"), Field(q, "cl_name")},
                                     {QStringLiteral("dds_base"), ExportAmountText(Amount(q, "sum_all"))},
                                     {QStringLiteral("dds"), ExportAmountText(Amount(q, "dds"))},
                                     {QStringLiteral("sum"), ExportAmountText(Amount(q, "sum_dds"))}};
        // Without a known paid state the attribute is skipped, so attribute lists can differ in
        // length between rows; payment_note and currency always follow.
        if (!paidText.isEmpty())
            a.append({QStringLiteral("paid"), paidText});
        a.append({QStringLiteral("payment_note"), Field(q, "payment_note")});
        a.append({QStringLiteral("currency"), CurrencyCode(currency)});
        layout.xml.rows.append(a);
    }
    return layout;
}

// The cells are the shown strings: 0 to 2 number, date and client; 3 to 5 the amounts; 6 and 7
// payment method and document type. The EIK and VAT number come from the row's own fields.
// QStringList::value gives empty text for a missing cell.
TExportLayout LayoutDocumentsReport(const QList<TExportRow> &rows)
{
    TExportLayout layout;
    TExportTable &t = layout.table;
    t.sheetName = QStringLiteral("Списък с издадени документи");
    t.title = QStringLiteral("СПИСЪК С ИЗДАДЕНИ ДОКУМЕНТИ");
    t.columns = {{QStringLiteral("Номер"), 10, TColumnKind::Text},
                 {QStringLiteral("Дата"), 10},
                 {QStringLiteral("Клиент"), 50, TColumnKind::Text},
                 {QStringLiteral("ЕИК"), 16, TColumnKind::Text},
                 {QStringLiteral("ИН по ДДС"), 16, TColumnKind::Text},
                 {QStringLiteral("Данъчна основа"), 16, TColumnKind::Money, TAlign::Right},
                 {QStringLiteral("ДДС"), 12, TColumnKind::Money, TAlign::Right},
                 {QStringLiteral("Общо"), 16, TColumnKind::Money, TAlign::Right},
                 {QStringLiteral("Метод на плащане"), 20},
                 {QStringLiteral("Вид на документ"), 20}};
    layout.xml.root = QStringLiteral("documents");
    layout.xml.element = QStringLiteral("document");
    // Leva and euro are not added as they stand: the totals are in euro, row by row.
    double totals[3] = {0, 0, 0};
    for (const TExportRow &row : rows) {
        const QStringList &c = row.cells;
        TExportLine line;
        line.currency = row.currency;
        line.values = {V::Text(c.value(0)), V::Text(c.value(1)), V::Text(c.value(2)), V::Text(row.clientEIK),
                       V::Text(row.clientVAT)};
        // An amount cell that ReadShownNumber can parse becomes a number and its EuroAmount value
        // is added to that column's total; a cell that cannot be parsed stays as text and adds
        // nothing.
        for (int i = 0; i < 3; ++i) {
            double amount = 0;
            if (ReadShownNumber(c.value(3 + i), amount)) {
                line.values.append(V::Number(amount));
                totals[i] += EuroAmount(amount, row.currency);
            } else {
                line.values.append(V::Text(c.value(3 + i)));
            }
        }
        line.values << V::Text(c.value(6)) << V::Text(c.value(7));
        t.rows.append(line);
        // The XML gets the shown strings as they are, amounts included; the EIK and VAT number are
        // not written to it.
        layout.xml.rows.append({{QStringLiteral("id"), c.value(0)},
                                {QStringLiteral("doc_date"), c.value(1)},
                                {QStringLiteral("client_name"), c.value(2)},
                                {QStringLiteral("dds_base"), c.value(3)},
                                {QStringLiteral("dds"), c.value(4)},
                                {QStringLiteral("sum"), c.value(5)},
                                {QStringLiteral("payment_type"), c.value(6)},
                                {QStringLiteral("doc_type"), c.value(7)}});
    }
    // The totals are already in euro, so the line is marked EUR to get the euro money format. The
    // label sits in column 4, just left of the three sums in columns 5 to 7. Each sum is rounded
    // to 2 places, whatever the decimals setting is.
    TExportLine sums;
    sums.currency = TCurrency::EUR;
    sums.values = {V(), V(), V(), V(), V::Text(QStringLiteral("ОБЩО:")), V::Number(RoundTo(totals[0], 2)),
                   V::Number(RoundTo(totals[1], 2)), V::Number(RoundTo(totals[2], 2))};
    t.totals = sums;
    // Strong columns are bold in the totals row and get a number format even when they are empty.
    t.strongTotals = {4, 5, 6, 7};
    return layout;
}

// Reads date_send, client_name, client_iban, document_currency, document_sum and document_type.
// The currency is shown as its own text column, and the lines set no currency.
TExportLayout LayoutPaymentDocuments(TDB &db, TQuery &q)
{
    TExportLayout layout;
    TExportTable &t = layout.table;
    t.sheetName = QStringLiteral("Списък с издадени документи");
    t.title = QStringLiteral("СПИСЪК С ИЗДАДЕНИ БАНКОВИ ДОКУМЕНТИ");
    t.columns = {{QStringLiteral("Дата"), 12},
                 {QStringLiteral("Получател"), 40},
                 {QStringLiteral("Банка"), 40},
                 {QStringLiteral("Валута"), 10, TColumnKind::Text},
                 {QStringLiteral("Сума"), 14, TColumnKind::Money},
                 {QStringLiteral("Тип документ"), 25}};
    layout.xml.root = QStringLiteral("payment_documents");
    layout.xml.element = QStringLiteral("document");
    for (; !q.Eof(); q.Next()) {
        const QString date = DateField(q, "date_send");
        // One bank lookup per row, through the database handle.
        const QString bank = BankByIBAN(db, Field(q, "client_iban")).Name;
        const QString currency = PaymentCurrencyCode(int(q.FieldAsInteger(QStringLiteral("document_currency"))));
        const double sum = Amount(q, "document_sum");
        const QString type = PaymentTypeName(PaymentTypeFromCode(q.FieldAsInteger(QStringLiteral("document_type"))));
        TExportLine line;
        line.values = {V::Text(date), V::Text(Field(q, "client_name")), V::Text(bank), V::Text(currency), V::Number(sum),
                       V::Text(type)};
        t.rows.append(line);
        // The XML reuses the sheet's date, bank, currency and type texts; only the sum is turned
        // back into text with the configured decimals.
        layout.xml.rows.append({{QStringLiteral("doc_date"), date},
                                {QStringLiteral("client_name"), Field(q, "client_name")},
                                {QStringLiteral("bank"), bank},
                                {QStringLiteral("currency"), currency},
                                {QStringLiteral("sum"), ExportAmountText(sum)},
                                {QStringLiteral("document_type"), type}});
    }
    return layout;
}
