/*
 * Builds the document register: it checks a filter, composes one SQL statement per wanted document
 * type, and reads the results into rows with running totals. Run, Search and ListInvoices each
 * start with Clear, run their queries on db.Query, and hand each open query to Read. Read appends
 * rows and adds non-annulled amounts to three totals, so rows and totals span every type queried
 * in that call. The static helpers supply validation messages, sort-field names, and payment and
 * kind labels.
 */
#include "store/DocsReport.h"

#include "db/DB.h"
#include "db/Query.h"
#include "domain/Dates.h"
#include "domain/DocumentSums.h"
#include "domain/Numbering.h"
#include "store/ReportConditions.h"

namespace {

const QString kEPay = QStringLiteral("ePay");

// Run passes 1 for the end date, so a To of day D binds the start of D+1.
QString DateParam(const QString &text, int daysAfter)
{
    return DbDateText(ParseDate(text).addDays(daysAfter));
}

QString Alternatives(const QStringList &parts)
{
    // A single condition stays bare. Two or more are ORed inside parentheses so the outer AND
    // treats them as one term: "((a) OR (b))".
    return parts.size() == 1 ? parts.first() : QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString MethodCondition(int method)
{
    return QStringLiteral("(payment_method_id = %1)").arg(method);
}

} // namespace

TDocsReport::TCheck TDocsReport::Check(const TDocsReportFilter &f)
{
    // Checks run in this order and the first failure is returned, so a filter with no type and a
    // bad date reports only the missing type.
    if (!f.invoices && !f.credit && !f.debit && !f.proinvoices && !f.receipts && !f.protocols)
        return TCheck::NoType;
    // Blank or whitespace-only dates pass and mean an open end; only non-empty text must parse.
    if (!f.dateFrom.trimmed().isEmpty() && !IsValidDate(f.dateFrom))
        return TCheck::BadDateFrom;
    if (!f.dateTo.trimmed().isEmpty() && !IsValidDate(f.dateTo))
        return TCheck::BadDateTo;
    if (!f.paymentBank && !f.paymentCash)
        return TCheck::NoPayment;
    return TCheck::Ok;
}

QString TDocsReport::CheckMessage(TCheck check)
{
    switch (check) {
    case TCheck::NoType:
        return QStringLiteral("Моля изберете за кои документи желаете да направите справка!");
    case TCheck::BadDateFrom:
    case TCheck::BadDateTo:
        return QStringLiteral("Моля въведете коректна дата или я изберете от календара!");
    case TCheck::NoPayment:
        return QStringLiteral("Моля изберете начин на плащане!");
    case TCheck::Ok:
        break;
    }
    // Ok, and any value the switch does not name, give an empty message.
    return {};
}

const QStringList &TDocsReport::OrderFieldNames()
{
    static const QStringList names = {QStringLiteral("номер"),   QStringLiteral("дата"),           QStringLiteral("клиент"),
                                      QStringLiteral("телефон"), QStringLiteral("данъчна основа"), QStringLiteral("ДДС"),
                                      QStringLiteral("общо")};
    return names;
}

int TDocsReport::OrderFieldOfColumn(int column)
{
    // Дата, Клиент, Данъчна основа, ДДС, Общо.
    static const QList<int> fields = {-1, 1, 2, 4, 5, 6};
    // Returns an index into OrderFieldNames for a list column: column 1 gives 1 ("дата") and
    // column 3 gives 4 ("данъчна основа"). Column 0 and any column past 5 give -1.
    return fields.value(column, -1);
}

QString TDocsReport::PaymentName(int method)
{
    // These are the payment_method_id values ReportStatement filters on; any other value has no
    // name.
    switch (method) {
    case 0:
        return QStringLiteral("В брой");
    case 1:
        return QStringLiteral("Пл. нареждане");
    case 2:
        return QStringLiteral("На POS");
    case 3:
        return kEPay;
    default:
        return {};
    }
}

QString TDocsReport::KindName(TDocKind kind)
{
    switch (kind) {
    case TDocKind::CreditNote:
        return QStringLiteral("Кредитно известие");
    case TDocKind::DebitNote:
        return QStringLiteral("Дебитно известие");
    case TDocKind::Invoice:
        break;
    }
    // Invoice, and any value outside the switch, fall through to "Фактура".
    return QStringLiteral("Фактура");
}

QString TDocsReport::NumberText() const
{
    // The local file keeps numbers as REAL, whose text ends in ".0": match the whole number.
    return db.IsSQLite() ? QStringLiteral("CAST(doc_number AS INTEGER)") : QStringLiteral("doc_number");
}

QString TDocsReport::ReportStatement(TDocType type, const TDocsReportFilter &f) const
{
    QString select;
    // Only invoices select doc_kind. Receipts and protocols select no payment_method_id, which is
    // why Run asks Read for payment only for invoices and proformas.
    if (type == TDocType::Invoice)
        select = QStringLiteral("SELECT id, paid, doc_kind, doc_number, doc_date, cl_phone, cl_name, cl_eik, cl_dds, "
                                "cl_id, sum_all, dds, sum_dds, anul, creator, payment_method_id, payment_note, currency");
    else if (type == TDocType::Proforma)
        select = QStringLiteral("SELECT id, paid, doc_number, doc_date, cl_phone, cl_name, cl_eik, cl_dds, cl_id, "
                                "sum_all, dds, sum_dds, anul, creator, payment_method_id, payment_note, currency");
    else
        select = QStringLiteral("SELECT id, paid, doc_number, doc_date, cl_name, cl_phone, cl_eik, cl_dds, cl_id, "
                                "sum_all, dds, sum_dds, anul, creator, payment_note, currency");

    // Annulled documents are always excluded from this report.
    QStringList where = {QStringLiteral("(anul = 0)")};
    if (f.clientId != 0)
        where << QStringLiteral("(cl_id = %1)").arg(f.clientId);
    // A paid choice of 1, 2 or 3 selects stored paid 0, 1 or 2; any other value adds no condition.
    if (f.paid >= 1 && f.paid <= 3)
        where << QStringLiteral("(paid = %1)").arg(f.paid == 1 ? 0 : f.paid == 2 ? 1 : 2);
    // group_ids is matched as a comma-wrapped list: group 7 matches ",7," but not ",17,". A group
    // can therefore match only where the stored text has commas on both sides of its number.
    if (f.groupId > 0)
        where << QStringLiteral("(group_ids LIKE '%,%1,%')").arg(f.groupId);
    where << QStringLiteral("(numbers_id = %1)").arg(f.series);
    // Payment is filtered only for invoices and proformas, and only when the choice narrows it.
    // Bank and cash both ticked with bankType 0 means every method.
    const bool everyPayment = f.paymentBank && f.paymentCash && f.bankType == 0;
    if ((type == TDocType::Invoice || type == TDocType::Proforma) && !everyPayment) {
        QStringList methods;
        if (f.paymentBank) {
            // bankType picks a set of bank methods: 0 gives 1, 3 and 2, while 1, 2 and 3 give a
            // single method; an out-of-range type falls back to the first set. Bank with bankType
            // 2 plus cash gives "((payment_method_id = 3) OR (payment_method_id = 0))".
            static const QList<QList<int>> bank = {{1, 3, 2}, {1}, {3}, {2}};
            for (int method : bank.value(f.bankType, bank.first()))
                methods << MethodCondition(method);
        }
        if (f.paymentCash)
            methods << MethodCondition(0);
        where << Alternatives(methods);
    }
    // Placeholders are added under the same trimmed-empty tests Run uses to bind them, so the two
    // must change together.
    if (!f.dateFrom.trimmed().isEmpty())
        where << QStringLiteral("(doc_date >= :date_from)");
    // Half-open on the stored time stamp: the whole last day, and the index serves it.
    if (!f.dateTo.trimmed().isEmpty())
        where << QStringLiteral("(doc_date < :date_to)");
    // The kind filter is skipped when all three kinds are wanted. Run queries invoices only when
    // at least one kind is ticked, so under Run the list of kinds is not empty.
    if (type == TDocType::Invoice && !(f.invoices && f.credit && f.debit)) {
        QStringList kinds;
        if (f.invoices)
            kinds << QStringLiteral("(doc_kind = 0)");
        if (f.credit)
            kinds << QStringLiteral("(doc_kind = 1)");
        if (f.debit)
            kinds << QStringLiteral("(doc_kind = 2)");
        where << Alternatives(kinds);
    }
    // An empty author adds no condition; a non-empty one must match the creator exactly.
    if (!f.author.isEmpty())
        where << QStringLiteral("(creator = :creator)");

    static const QStringList columns = {QStringLiteral("id"),      QStringLiteral("doc_date"), QStringLiteral("cl_name"),
                                        QStringLiteral("cl_phone"), QStringLiteral("sum_all"), QStringLiteral("dds"),
                                        QStringLiteral("sum_dds")};
    // An out-of-range order field falls back to 0, which sorts by id.
    const int field = f.orderField >= 0 && f.orderField < columns.size() ? f.orderField : 0;
    const QString direction = f.descending ? QStringLiteral(" DESC") : QString();
    // Client name and phone are text and sort through db.Collated; the other fields sort by their
    // stored value.
    QString order = (field == 2 || field == 3 ? db.Collated(columns[field]) : columns[field]) + direction;
    // A sort on anything but id adds id in the same direction as a tie-break, so documents with
    // equal dates or sums keep a stable order.
    if (field != 0)
        order += QStringLiteral(", id") + direction;
    // HeaderTable supplies the header table of the type, so one statement serves all four types.
    return select + QStringLiteral(" FROM ") + HeaderTable(type) + QStringLiteral(" WHERE ")
           + where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ") + order;
}

void TDocsReport::Clear()
{
    rows.clear();
    totalSumAll = totalDDS = totalSumDDS = 0;
}

void TDocsReport::Run(const TDocsReportFilter &f)
{
    Clear();
    // The order of this list fixes the order of rows: invoices, proformas, receipts, then
    // protocols.
    const QList<std::pair<TDocType, bool>> types = {{TDocType::Invoice, f.invoices || f.credit || f.debit},
                                                    {TDocType::Proforma, f.proinvoices},
                                                    {TDocType::Receipt, f.receipts},
                                                    {TDocType::Protocol, f.protocols}};
    TQuery &q = db.Query;
    for (const auto &[type, wanted] : types) {
        if (!wanted)
            continue;
        q.SetSQL(ReportStatement(type, f));
        // The same date and creator values are bound for each type, because ReportStatement adds
        // the same placeholders under the same conditions.
        if (!f.dateFrom.trimmed().isEmpty())
            q.SetParam(QStringLiteral("date_from"), DateParam(f.dateFrom, 0));
        if (!f.dateTo.trimmed().isEmpty())
            q.SetParam(QStringLiteral("date_to"), DateParam(f.dateTo, 1));
        if (!f.author.isEmpty())
            q.SetParam(QStringLiteral("creator"), f.author);
        q.Open();
        // Only invoices carry a kind, and only invoices and proformas carry a payment method,
        // matching the columns each SELECT names.
        Read(q, type, type == TDocType::Invoice, type == TDocType::Invoice || type == TDocType::Proforma, true);
        q.Close();
    }
}

void TDocsReport::Search(const QString &text, int kind, int series)
{
    Clear();
    // One pattern serves every placeholder, so each searched field is matched against the same
    // text.
    const QString pattern = ContainsPattern(text);
    TQuery &q = db.Query;
    for (TDocType type : kDocTypes) {
        const bool invoice = type == TDocType::Invoice;
        const QString table = HeaderTable(type);
        QString sql;
        QStringList params;
        // Kind 1 searches article names in the document rows; any other value searches the header
        // fields.
        if (kind == 1) {
            const QString rowsTable = RowTable(type);
            // DISTINCT collapses several matching rows of one document into one. The header
            // columns come through the join, with doc_kind only for invoices. With empty text,
            // every document of the series that has rows is listed.
            sql = QStringLiteral("SELECT DISTINCT %1.doc_id, %2.id, %3%2.doc_number, %2.doc_date, %2.cl_name, %2.cl_id, "
                                 "%2.cl_phone, %2.cl_eik, %2.cl_dds, %2.sum_all, %2.dds, %2.sum_dds, %2.anul, %2.creator, "
                                 "%2.currency FROM %1 LEFT JOIN %2 ON %1.doc_id = %2.id WHERE (%2.numbers_id = %4)")
                      .arg(rowsTable, table, invoice ? table + QStringLiteral(".doc_kind, ") : QString())
                      .arg(series);
            if (!text.isEmpty()) {
                sql += QStringLiteral(" AND (%1.article_name LIKE :article_name ESCAPE '!')").arg(rowsTable);
                params << QStringLiteral("article_name");
            }
            // Results are ordered by document number, newest first, as in the header search below.
            sql += QStringLiteral(" ORDER BY %1.doc_number DESC").arg(table);
        } else {
            // Only what the rows keep: a search may read most of the documents.
            sql = invoice ? QStringLiteral("SELECT id, doc_kind, doc_number, doc_date, cl_phone, cl_name, cl_eik, "
                                           "cl_dds, sum_all, dds, sum_dds, anul, payment_method_id, currency")
                          : QStringLiteral("SELECT id, doc_number, doc_date, cl_name, cl_phone, cl_eik, cl_dds, "
                                           "sum_all, dds, sum_dds, anul, currency");
            sql += QStringLiteral(" FROM %1 WHERE (numbers_id = %2)").arg(table).arg(series);
            if (!text.isEmpty()) {
                // NumberText lets a number typed as digits match on SQLite as well.
                sql += QStringLiteral(" AND ((%1 LIKE :doc_number ESCAPE '!') OR (cl_name LIKE :cl_name ESCAPE '!') "
                                      "OR (cl_place LIKE :cl_place ESCAPE '!') OR (cl_eik LIKE :cl_eik ESCAPE '!') "
                                      "OR (cl_phone LIKE :cl_phone ESCAPE '!'))")
                           .arg(NumberText());
                params << QStringLiteral("doc_number") << QStringLiteral("cl_name") << QStringLiteral("cl_place")
                       << QStringLiteral("cl_eik") << QStringLiteral("cl_phone");
            }
            sql += QStringLiteral(" ORDER BY doc_number DESC");
        }
        q.SetSQL(sql);
        // Each placeholder name appears once in the SQL, so the pattern is bound under every name.
        for (const QString &name : params)
            q.SetParam(name, pattern);
        q.Open();
        // The article search selects no payment_method_id, so payment is read only for invoices in
        // the header search.
        Read(q, type, invoice, invoice && kind != 1, true);
        q.Close();
    }
}

void TDocsReport::ListInvoices(const QList<qint64> &ids)
{
    Clear();
    // An empty list leaves the report empty without running a query.
    if (ids.isEmpty())
        return;
    QStringList list;
    list.reserve(ids.size());
    // The IDs are integers formatted as numbers, so the IN list holds nothing but numbers and
    // commas.
    for (qint64 id : ids)
        list << QString::number(id);
    TQuery &q = db.Query;
    q.Open(QStringLiteral("SELECT id, paid, doc_kind, doc_number, doc_date, cl_phone, cl_name, cl_eik, cl_dds, cl_id, "
                          "sum_all, dds, sum_dds, anul, creator, payment_method_id, currency FROM invoices "
                          "WHERE id IN (%1) ORDER BY doc_date, id")
               .arg(list.join(QLatin1Char(','))));
    Read(q, TDocType::Invoice, true, true, true);
    q.Close();
}

void TDocsReport::Read(TQuery &q, TDocType type, bool hasKind, bool hasPayment, bool hasPhone)
{
    // An empty result returns at once, skipping the reserve and the column lookups.
    if (q.Eof())
        return;
    // Rows from several types accumulate, so the capacity grows by this query's count on top of
    // what is already held.
    rows.reserve(rows.size() + q.RecordCount());
    // Searches read tens of thousands of rows: the columns are found once.
    const int id = q.FieldIndex(QStringLiteral("id"));
    // A column that was not selected gets -1 and is never read, because the same flag guards its
    // use below.
    const int docKind = hasKind ? q.FieldIndex(QStringLiteral("doc_kind")) : -1;
    const int anul = q.FieldIndex(QStringLiteral("anul"));
    const int number = q.FieldIndex(QStringLiteral("doc_number"));
    const int date = q.FieldIndex(QStringLiteral("doc_date"));
    const int name = q.FieldIndex(QStringLiteral("cl_name"));
    const int phone = hasPhone ? q.FieldIndex(QStringLiteral("cl_phone")) : -1;
    const int eik = q.FieldIndex(QStringLiteral("cl_eik"));
    const int vat = q.FieldIndex(QStringLiteral("cl_dds"));
    const int sumAll = q.FieldIndex(QStringLiteral("sum_all"));
    const int dds = q.FieldIndex(QStringLiteral("dds"));
    const int sumDDS = q.FieldIndex(QStringLiteral("sum_dds"));
    const int currency = q.FieldIndex(QStringLiteral("currency"));
    const int payment = hasPayment ? q.FieldIndex(QStringLiteral("payment_method_id")) : -1;
    for (; !q.Eof(); q.Next()) {
        TDocsReportRow row;
        row.id = q.FieldAsInteger(id);
        row.type = type;
        // Types without a kind count as plain invoices, both in the row and for the totals below.
        row.kind = hasKind ? DocKindFromStored(int(q.FieldAsInteger(docKind))) : TDocKind::Invoice;
        row.annulled = q.FieldAsBoolean(anul);
        // The stored number passes through PadDocNumber before it is shown.
        row.number = PadDocNumber(q.FieldAsString(number));
        row.date = FormatDate(q.FieldAsDate(date));
        row.clientName = q.FieldAsString(name);
        if (hasPhone)
            row.clientPhone = q.FieldAsString(phone);
        row.clientEIK = q.FieldAsString(eik);
        row.clientVAT = q.FieldAsString(vat);
        row.sumAll = q.FieldAsFloat(sumAll);
        row.dds = q.FieldAsFloat(dds);
        row.sumDDS = q.FieldAsFloat(sumDDS);
        row.currency = CurrencyFromCode(q.FieldAsString(currency));
        if (hasPayment)
            row.paymentMethod = int(q.FieldAsInteger(payment));
        // Searches list annulled documents too; no total counts them.
        if (!row.annulled) {
            // Each amount passes through CountedAmount for the row's kind and EuroAmount for its
            // currency before it is added, so rows of different kinds and currencies add into one
            // total.
            totalSumAll += EuroAmount(CountedAmount(row.kind, row.sumAll), row.currency);
            totalDDS += EuroAmount(CountedAmount(row.kind, row.dds), row.currency);
            totalSumDDS += EuroAmount(CountedAmount(row.kind, row.sumDDS), row.currency);
        }
        rows.append(std::move(row));
    }
}
#include "store/ReportConditions.h"
