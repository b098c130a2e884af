/*
 * Builds and runs the query behind the payment documents list and turns its rows into display
 * text. Prepare assembles the SELECT from the filter's search text, period and sort choice, then
 * binds the matching parameters. Load runs that statement and converts each row into a lite object
 * with the date and sum already formatted. Cells maps such an object to the six column texts, in
 * the same order as Columns and SortFieldNames. DefaultPeriod reads the latest stored send date so
 * the list can open on that year.
 */
#include "payments/PaymentDocsList.h"

#include "db/DB.h"
#include "domain/Catalogs.h"
#include "domain/Currency.h"
#include "domain/Dates.h"
#include "domain/Formats.h"
#include "payments/PaymentCodes.h"

// The order of these headers is the order of the sort expressions in Prepare and of the texts in
// Cells, so a column added here needs the same position in both.
QStringList TPaymentDocsList::Columns()
{
    return {QStringLiteral("Дата"),   QStringLiteral("Получател"), QStringLiteral("Банка"),
            QStringLiteral("Валута"), QStringLiteral("Сума"),      QStringLiteral("Тип документ")};
}

// The same six columns in lower case, index for index with the SortField values Prepare accepts.
QStringList TPaymentDocsList::SortFieldNames()
{
    return {QStringLiteral("дата"),   QStringLiteral("получател"), QStringLiteral("банка"),
            QStringLiteral("валута"), QStringLiteral("сума"),      QStringLiteral("тип документ")};
}

void TPaymentDocsList::Prepare(TQuery &query, const TPaymentDocsFilter &filter) const
{
    QStringList conditions;
    // The search text is matched anywhere in the payee name or the IBAN; each placeholder is bound
    // below to the same pattern.
    if (!filter.Search.isEmpty())
        conditions << QStringLiteral("((client_name LIKE :search1) OR (client_iban LIKE :search2))");
    if (!filter.DateFrom.isEmpty())
        conditions << QStringLiteral("(date_send >= :date_from)");
    // The next day's start: a stored time of day does not drop the last day.
    if (!filter.DateTo.isEmpty())
        conditions << QStringLiteral("(date_send < :date_to)");
    // Sort expressions indexed by filter.SortField; only the payee name goes through db.Collated.
    const QStringList fields = {QStringLiteral("date_send"), db.Collated(QStringLiteral("client_name")),
                                QStringLiteral("client_iban"), QStringLiteral("document_currency"),
                                QStringLiteral("document_sum"), QStringLiteral("document_type")};
    QString sql = QStringLiteral("SELECT id, document_type, date_send, client_name, client_iban, document_sum, "
                                 "document_currency FROM payment_documents");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // value() falls back to date_send for an index outside the list, so SortField 4 orders by
    // document_sum while SortField 9 orders by date.
    sql += QStringLiteral(" ORDER BY ") + fields.value(filter.SortField, fields[0]);
    // id breaks ties in the same direction as the main key, so rows with equal dates or sums keep
    // one order between reloads.
    sql += filter.Descending ? QStringLiteral(" DESC, id DESC") : QStringLiteral(", id");
    query.SetSQL(sql);
    if (!filter.Search.isEmpty()) {
        // A search of "ab" binds "%ab%"; a % or _ typed by the user stays a LIKE wildcard.
        const QString pattern = QLatin1Char('%') + filter.Search + QLatin1Char('%');
        query.SetParam(QStringLiteral("search1"), pattern);
        query.SetParam(QStringLiteral("search2"), pattern);
    }
    if (!filter.DateFrom.isEmpty())
        query.SetParam(QStringLiteral("date_from"), DbDateText(ParseDate(filter.DateFrom)));
    if (!filter.DateTo.isEmpty())
        query.SetParam(QStringLiteral("date_to"), DbDateText(ParseDate(filter.DateTo).addDays(1)));
}

QList<TPaymentDocumentLiteObject> TPaymentDocsList::Load(const TPaymentDocsFilter &filter) const
{
    TQuery q(db);
    Prepare(q, filter);
    q.Open();
    QList<TPaymentDocumentLiteObject> documents;
    // reserve uses the row count the query reports; the loop itself stops on Eof.
    documents.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next()) {
        TPaymentDocumentLiteObject d;
        d.ID = q.FieldAsInteger(QStringLiteral("id"));
        d.DocumentType = int(q.FieldAsInteger(QStringLiteral("document_type")));
        const QDate sent = q.FieldAsDate(QStringLiteral("date_send"));
        // A NULL or unreadable send date shows as empty text instead of a formatted invalid date.
        d.DateSend = sent.isValid() ? FormatDate(sent) : QString();
        d.ClientName = q.FieldAsString(QStringLiteral("client_name"));
        d.ClientIBAN = q.FieldAsString(QStringLiteral("client_iban"));
        d.DocumentSum = FormatFixed2(q.FieldAsFloat(QStringLiteral("document_sum")));
        d.DocumentCurrency = int(q.FieldAsInteger(QStringLiteral("document_currency")));
        documents.append(d);
    }
    return documents;
}

TDefaultPeriod TPaymentDocsList::DefaultPeriod(const QDate &today) const
{
    TQuery q(db);
    q.Open(QStringLiteral("SELECT MAX(date_send) AS doc_last_date FROM payment_documents"));
    // MAX over an empty table still yields one NULL row, so last is invalid and today's year and
    // date are used.
    const QDate last = q.Eof() ? QDate() : q.FieldAsDate(QStringLiteral("doc_last_date"));
    TDefaultPeriod period;
    period.Year = last.isValid() ? last.year() : today.year();
    period.LastDate = FormatDate(last.isValid() ? last : today);
    return period;
}

QStringList TPaymentDocsList::Cells(const TPaymentDocumentLiteObject &d)
{
    // The bank name is looked up from the payee IBAN each time a row is drawn, and the currency
    // and type codes are turned into text.
    return {d.DateSend,
            d.ClientName,
            BankByIBAN(d.ClientIBAN).Name,
            PaymentCurrencyCode(d.DocumentCurrency),
            d.DocumentSum,
            PaymentTypeName(PaymentTypeFromCode(d.DocumentType))};
}
